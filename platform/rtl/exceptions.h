#pragma once
// Exception classes of the run-time layer. Every error the library raises is an Exception with a
// message that handlers may rewrite (a calculated series puts its caption in front, for instance).

#include <exception>
#include <initializer_list>
#include <string>
#include <variant>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    void SetMessage(std::string message) { FMessage = std::move(message); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FMessage;
};

// Class names cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define HELVORA_EXCEPTION_CLASS(Name, Base) \
    class Name : public Base {              \
    public:                                 \
        using Base::Base;                   \
    }
// NOLINTEND(bugprone-macro-parentheses)

HELVORA_EXCEPTION_CLASS(EConvertError, Exception);
HELVORA_EXCEPTION_CLASS(ERangeError, Exception);
HELVORA_EXCEPTION_CLASS(EListError, Exception);
HELVORA_EXCEPTION_CLASS(EInvalidOperation, Exception);
HELVORA_EXCEPTION_CLASS(EComponentError, Exception);
HELVORA_EXCEPTION_CLASS(EDatabaseError, Exception);
HELVORA_EXCEPTION_CLASS(EOutOfMemory, Exception);
// A file that could not be read or written; ErrorCode is the system's error number, 0 where the
// fault is not the system's.
class EInOutError : public Exception {
public:
    using Exception::Exception;
    EInOutError(std::string message, int errorCode) : Exception(std::move(message)), FErrorCode(errorCode) {}
    int ErrorCode() const noexcept { return FErrorCode; }

private:
    int FErrorCode = 0;
};
HELVORA_EXCEPTION_CLASS(EFCreateError, EInOutError);
HELVORA_EXCEPTION_CLASS(EFOpenError, EInOutError);
HELVORA_EXCEPTION_CLASS(EFilerError, Exception);
HELVORA_EXCEPTION_CLASS(EReadError, EFilerError);
HELVORA_EXCEPTION_CLASS(EClassNotFound, EFilerError);
HELVORA_EXCEPTION_CLASS(EExternalException, Exception);
HELVORA_EXCEPTION_CLASS(EMathError, Exception);
HELVORA_EXCEPTION_CLASS(EInvalidOp, EMathError);
HELVORA_EXCEPTION_CLASS(EZeroDivide, EMathError);
HELVORA_EXCEPTION_CLASS(EOverflow, EMathError);
HELVORA_EXCEPTION_CLASS(EUnderflow, EMathError);

#undef HELVORA_EXCEPTION_CLASS

// Runs calls that must all take place although one of them may raise: the first error is kept
// and passes on at Rethrow.
class FirstError {
public:
    template <class Call>
    void Run(Call&& C) {
        try {
            C();
        } catch (...) {
            if (!FError) FError = std::current_exception();
        }
    }
    void Rethrow() const {
        if (FError) std::rethrow_exception(FError);
    }

private:
    std::exception_ptr FError;
};

// Messages of the floating-point faults, shared by every place that detects one.
inline constexpr const char* SInvalidOp = "Invalid floating point operation";
inline constexpr const char* SZeroDivide = "Floating point division by zero";
inline constexpr const char* SOverflow = "Floating point overflow";
inline constexpr const char* SOutOfMemory = "Out of memory";

// A small message formatter for the library's fixed texts: %d (integer), %s (string), %%.
// Our own on purpose: no locale, no printf undefined behaviour on a mismatched argument.
using FormatArg = std::variant<long long, std::string>;
std::string Format(const std::string& pattern, std::initializer_list<FormatArg> args);
