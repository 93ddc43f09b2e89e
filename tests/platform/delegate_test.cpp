/*
 * Checks TDelegate: it calls a member bound to an object and returns its result, compares equal
 * only on the same object and method, and an empty delegate is false and equals nullptr.
 */
#include "platform/rtl/delegate.h"

#include <gtest/gtest.h>

namespace {

struct Listener {
    int calls = 0;
    int last = 0;
    void OnValue(int v) {
        ++calls;
        last = v;
    }
    void OnOther(int v) { last = -v; }
    int Twice(int v) const { return 2 * v; }
};

struct Base {
    virtual ~Base() = default;
    virtual int Kind() { return 1; }
};
struct Derived : Base {
    int Kind() override { return 2; }
};

}  // namespace

TEST(DelegateTest, CallsTheBoundMember) {
    Listener l;
    TDelegate<void(int)> d(&l, &Listener::OnValue);
    ASSERT_TRUE(d);
    d(7);
    EXPECT_EQ(l.calls, 1);
    EXPECT_EQ(l.last, 7);
    EXPECT_EQ(TDelegate<int(int)>(&l, &Listener::Twice)(4), 8);
}

TEST(DelegateTest, EqualityIsObjectAndMethod) {
    Listener a, b;
    using D = TDelegate<void(int)>;
    EXPECT_EQ(D(&a, &Listener::OnValue), D(&a, &Listener::OnValue));
    EXPECT_FALSE(D(&a, &Listener::OnValue) == D(&b, &Listener::OnValue));
    EXPECT_FALSE(D(&a, &Listener::OnValue) == D(&a, &Listener::OnOther));
    EXPECT_EQ(D(), nullptr);
    EXPECT_FALSE(D());
}

TEST(DelegateTest, VirtualMethodsDispatchOnTheObject) {
    Derived d;
    // Bound through Base::Kind on a Derived object, the call reaches Derived::Kind, so the
    // delegate keeps virtual dispatch.
    TDelegate<int()> call(static_cast<Base*>(&d), &Base::Kind);
    EXPECT_EQ(call(), 2);
}
