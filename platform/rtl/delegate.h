#pragma once
// Comparable delegates: an object and one of its member functions, the form every event of the
// library takes. Listener lists add and remove handlers by identity, so two delegates are equal
// exactly when they name the same object and the same member function; std::function cannot
// tell that.

#include <array>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature>
class TDelegate;

template <class R, class... Args>
class TDelegate<R(Args...)> {
public:
    TDelegate() = default;
    TDelegate(std::nullptr_t) {}

    template <class C>
    TDelegate(C* object, R (C::*method)(Args...)) {
        Store(object, method, &Invoke<C, decltype(method)>);
    }

    template <class C>
    TDelegate(const C* object, R (C::*method)(Args...) const) {
        Store(const_cast<C*>(object), method, &Invoke<const C, decltype(method)>);
    }

    explicit operator bool() const noexcept { return FInvoker != nullptr; }
    void* Object() const noexcept { return FObject; }

    R operator()(Args... args) const { return FInvoker(FMethod.data(), FObject, std::forward<Args>(args)...); }

    friend bool operator==(const TDelegate& a, const TDelegate& b) noexcept {
        return a.FObject == b.FObject && a.FInvoker == b.FInvoker && a.FMethod == b.FMethod;
    }
    friend bool operator==(const TDelegate& a, std::nullptr_t) noexcept { return !a; }

private:
    // Every member function pointer fits in two words under the Itanium ABI.
    struct alignas(void*) MethodBytes {
        std::array<unsigned char, 2 * sizeof(void*)> Bytes{};
        const unsigned char* data() const noexcept { return Bytes.data(); }
        unsigned char* data() noexcept { return Bytes.data(); }
        friend bool operator==(const MethodBytes&, const MethodBytes&) = default;
    };
    using Invoker = R (*)(const unsigned char*, void*, Args...);

    template <class Method>
    void Store(void* object, Method method, Invoker invoker) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes) && alignof(Method) <= alignof(MethodBytes));
        FObject = object;
        FInvoker = invoker;
        new (FMethod.data()) Method(method);
    }

    template <class C, class Method>
    static R Invoke(const unsigned char* bytes, void* object, Args... args) {
        const Method& method = *std::launder(reinterpret_cast<const Method*>(bytes));
        return (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }

    void* FObject = nullptr;
    Invoker FInvoker = nullptr;
    MethodBytes FMethod{};
};

class TObject;
using TNotifyEvent = TDelegate<void(TObject* Sender)>;
