#pragma once
// Comparable delegates: an object and one of its member functions, the form every event of the
// library takes. Listener lists add and remove handlers by identity, so two delegates are equal
// exactly when they name the same object and the same member function; std::function cannot
// tell that.

#include <array>
#include <cstring>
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
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoker = R (*)(const unsigned char*, void*, Args...);

    template <class Method>
    void Store(void* object, Method method, Invoker invoker) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes));
        FObject = object;
        FInvoker = invoker;
        std::memcpy(FMethod.data(), &method, sizeof(Method));
    }

    template <class C, class Method>
    static R Invoke(const unsigned char* bytes, void* object, Args... args) {
        Method method{};
        std::memcpy(&method, bytes, sizeof(Method));
        return (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }

    void* FObject = nullptr;
    Invoker FInvoker = nullptr;
    MethodBytes FMethod{};
};

class TObject;
using TNotifyEvent = TDelegate<void(TObject* Sender)>;
