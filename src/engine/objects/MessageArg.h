#pragma once
// The optional argument of a message sent by name. Receivers declare a plain
// parameter type; numbers convert between their kinds as the engine allows.

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/objects/Errors.h"

namespace engine {

using MessageArg = std::any;

namespace detail {

[[noreturn]] void ThrowBadArgument(const std::type_info& have, const std::type_info& want);

template <class N>
bool AnyToNumber(const std::any& a, N& out) {
    const std::type_info& t = a.type();
    if (t == typeid(int)) out = static_cast<N>(std::any_cast<int>(a));
    else if (t == typeid(float)) out = static_cast<N>(std::any_cast<float>(a));
    else if (t == typeid(double)) out = static_cast<N>(std::any_cast<double>(a));
    else if (t == typeid(bool)) out = static_cast<N>(std::any_cast<bool>(a));
    else if (t == typeid(unsigned)) out = static_cast<N>(std::any_cast<unsigned>(a));
    else if (t == typeid(long)) out = static_cast<N>(std::any_cast<long>(a));
    else if (t == typeid(long long)) out = static_cast<N>(std::any_cast<long long>(a));
    else if (t == typeid(unsigned char)) out = static_cast<N>(std::any_cast<unsigned char>(a));
    else if (t == typeid(short)) out = static_cast<N>(std::any_cast<short>(a));
    else return false;
    return true;
}

}  // namespace detail

// Reads a message argument as T; throws ArgumentError when it cannot be one.
template <class T>
std::remove_cvref_t<T> ArgCast(const MessageArg& arg) {
    using U = std::remove_cvref_t<T>;
    if (const U* p = std::any_cast<U>(&arg)) return *p;
    if constexpr (std::is_arithmetic_v<U>) {
        U out{};
        if (detail::AnyToNumber(arg, out)) return out;
    } else if constexpr (std::is_same_v<U, std::string>) {
        if (const char* const* p = std::any_cast<const char*>(&arg)) return std::string(*p);
    } else if constexpr (std::is_same_v<U, MessageArg>) {
        return arg;
    } else if constexpr (std::is_pointer_v<U>) {
        if (!arg.has_value()) return nullptr;
    }
    detail::ThrowBadArgument(arg.type(), typeid(U));
}

}  // namespace engine
