#pragma once
// The engine's error types. Every error names what failed; code reports them
// through the logger and goes on.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // The short type name the logger prints beside the message.
    virtual const char* TypeName() const noexcept { return "EngineError"; }
};

#define ENGINE_DECLARE_ERROR(Name)                                        \
    class Name : public EngineError {                                     \
    public:                                                               \
        using EngineError::EngineError;                                   \
        const char* TypeName() const noexcept override { return #Name; } \
    }

ENGINE_DECLARE_ERROR(NullReferenceError);
ENGINE_DECLARE_ERROR(IndexOutOfRangeError);
ENGINE_DECLARE_ERROR(OverflowError);
ENGINE_DECLARE_ERROR(FormatError);
ENGINE_DECLARE_ERROR(ArgumentError);
ENGINE_DECLARE_ERROR(InvalidOperationError);
ENGINE_DECLARE_ERROR(IOError);

#undef ENGINE_DECLARE_ERROR

// Throws IndexOutOfRangeError naming the container and the bad index.
[[noreturn]] void ThrowIndexOutOfRange(const char* what, std::ptrdiff_t index, std::size_t size);

// Checked element access for arrays, vectors and spans.
template <class Container>
auto& At(Container& c, std::ptrdiff_t index, const char* what = "index") {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(c))
        ThrowIndexOutOfRange(what, index, std::size(c));
    return c[static_cast<std::size_t>(index)];
}

// Narrows an integer, throwing OverflowError when the value does not fit.
template <class To, class From>
To CheckedCast(From value, const char* what = "value") {
    To out = static_cast<To>(value);
    if (static_cast<From>(out) != value || ((out < To{}) != (value < From{})))
        throw OverflowError(std::string(what) + " out of range for the target type");
    return out;
}

}  // namespace engine
