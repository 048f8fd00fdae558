#pragma once
// What the engine knows of a component class: its name, its base, how to make
// and copy one, the lifecycle messages it answers and the methods it exposes
// by name. Each class declares it once, beside the class, with
// ENGINE_COMPONENT in the class body and ENGINE_REGISTER in its source file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/objects/MessageArg.h"
#include "engine/objects/Routine.h"

namespace engine {

class Component;
class ClassInfo;
class MonoBehaviour;

// A method callable by name (send-message, invoke, coroutines, handlers).
struct MethodInfo {
    std::string_view name;
    bool takesArg = false;
    bool isRoutine = false;
    // Calls the method on `self`; a routine method returns its routine, a
    // plain method an empty one. Throws ArgumentError when the argument does
    // not fit or a required one is missing.
    Routine (*call)(Component* self, const MessageArg* arg) = nullptr;

    Routine Invoke(Component* self, const MessageArg* arg = nullptr) const {
        return call(self, arg);
    }
};

// Lifecycle messages answered per frame; a class gets into the frame lists
// only for the ones it overrides.
enum FrameMessage : std::uint32_t {
    kMsgUpdate = 1u << 0,
    kMsgLateUpdate = 1u << 1,
    kMsgFixedUpdate = 1u << 2,
    kMsgOnGUI = 1u << 3,
};

class ClassInfo {
public:
    using CreateFn = Component* (*)();
    using CloneFn = Component* (*)(const Component&);

    ClassInfo(std::string_view name, const std::type_info& type, const ClassInfo* base,
              std::span<const MethodInfo> methods, CreateFn create, CloneFn clone,
              std::uint32_t frameMessages);

    std::string_view name() const { return name_; }
    const std::type_info& type() const { return *type_; }
    const ClassInfo* base() const { return base_; }
    std::uint32_t frameMessages() const { return frameMessages_; }
    bool IsA(const ClassInfo& other) const;
    bool IsA(std::string_view className) const;
    bool CanCreate() const { return create_ != nullptr; }
    Component* Create() const { return create_ ? create_() : nullptr; }
    Component* Clone(const Component& original) const;

    // The method of that name, this class's own before its bases'; null when none.
    const MethodInfo* FindMethod(std::string_view name) const;
    // Every method named prefix + number for numbers first..last, in number order.
    std::vector<std::pair<int, const MethodInfo*>> FindNumberedMethods(std::string_view prefix,
                                                                       int first, int last) const;

    // Component classes by name, for adding by name and for prefabs.
    static const ClassInfo* Find(std::string_view name);
    static void Register(const ClassInfo& info);

private:
    void BuildLookup() const;

    std::string_view name_;
    const std::type_info* type_;
    const ClassInfo* base_;
    std::span<const MethodInfo> methods_;
    CreateFn create_;
    CloneFn clone_;
    std::uint32_t frameMessages_;
    // Open-addressed index over own and inherited methods, built on first use.
    mutable std::vector<const MethodInfo*> lookup_;
    mutable bool lookupBuilt_ = false;
};

namespace detail {

template <class T>
concept RoutineType = std::is_same_v<std::remove_cvref_t<T>, Routine>;

template <class M>
struct MethodTraits;
template <class C, class R>
struct MethodTraits<R (C::*)()> {
    using Class = C;
    using Result = R;
    static constexpr bool takesArg = false;
    using Arg = void;
};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A)> {
    using Class = C;
    using Result = R;
    static constexpr bool takesArg = true;
    using Arg = A;
};

template <class C, class R>
struct MethodTraits<R (C::*)() const> : MethodTraits<R (C::*)()> {};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A) const> : MethodTraits<R (C::*)(A)> {};
template <class C, class R>
struct MethodTraits<R (C::*)() noexcept> : MethodTraits<R (C::*)()> {};
template <class C, class R, class A>
struct MethodTraits<R (C::*)(A) noexcept> : MethodTraits<R (C::*)(A)> {};

template <class Self, auto Fn>
Routine CallMethod(Component* self, const MessageArg* arg) {
    using Traits = MethodTraits<decltype(Fn)>;
    auto* obj = static_cast<Self*>(self);
    if constexpr (Traits::takesArg) {
        if (!arg || !arg->has_value()) {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<typename Traits::Arg>>) {
                if constexpr (RoutineType<typename Traits::Result>) return (obj->*Fn)(nullptr);
                else {
                    (obj->*Fn)(nullptr);
                    return {};
                }
            } else {
                throw ArgumentError("the method requires an argument and none was given");
            }
        } else {
            if constexpr (RoutineType<typename Traits::Result>)
                return (obj->*Fn)(ArgCast<typename Traits::Arg>(*arg));
            else {
                (obj->*Fn)(ArgCast<typename Traits::Arg>(*arg));
                return {};
            }
        }
    } else {
        if constexpr (RoutineType<typename Traits::Result>) return (obj->*Fn)();
        else {
            (obj->*Fn)();
            return {};
        }
    }
}

template <class Self, auto Fn>
constexpr MethodInfo MakeMethod(std::string_view name) {
    using Traits = MethodTraits<decltype(Fn)>;
    return MethodInfo{name, Traits::takesArg, RoutineType<typename Traits::Result>,
                      &CallMethod<Self, Fn>};
}

template <class... M>
constexpr std::array<MethodInfo, sizeof...(M)> Methods(M... m) {
    return {m...};
}

struct ClassRegistrar {
    explicit ClassRegistrar(const ClassInfo& info) { ClassInfo::Register(info); }
};

// Reaches the lifecycle overrides of a class, whatever their access.
struct ClassAccess {
    template <class T, class Base>
    static constexpr std::uint32_t FrameMessages() {
        std::uint32_t mask = 0;
        if constexpr (requires { &T::Update; })
            if constexpr (!std::is_same_v<decltype(&T::Update), void (Base::*)()>) mask |= kMsgUpdate;
        if constexpr (requires { &T::LateUpdate; })
            if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Base::*)()>)
                mask |= kMsgLateUpdate;
        if constexpr (requires { &T::FixedUpdate; })
            if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Base::*)()>)
                mask |= kMsgFixedUpdate;
        if constexpr (requires { &T::OnGUI; })
            if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Base::*)()>) mask |= kMsgOnGUI;
        return mask;
    }

    template <class T>
    static Component* Create() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) return new T();
        else return nullptr;
    }

    template <class T>
    static Component* Clone(const Component& original) {
        if constexpr (std::is_abstract_v<T>) return nullptr;
        else if constexpr (std::is_copy_constructible_v<T>) return new T(static_cast<const T&>(original));
        else if constexpr (std::is_default_constructible_v<T>) return new T();
        else return nullptr;
    }
};

}  // namespace detail
}  // namespace engine

// In the class body: declares the class to the engine. `Base` is its direct base.
#define ENGINE_COMPONENT(Self, Base)                                                       \
public:                                                                                    \
    using Super = Base;                                                                    \
    using ThisClass = Self;                                                                \
    static const ::engine::ClassInfo& StaticClass();                                       \
    const ::engine::ClassInfo& GetClass() const override { return StaticClass(); }         \
    const char* TypeName() const noexcept override { return #Self; }                       \
    friend struct ::engine::detail::ClassAccess;                                           \
                                                                                           \
private:

// A method of the class exposed by name, inside ENGINE_REGISTER.
#define ENGINE_METHOD(name) ::engine::detail::MakeMethod<ThisClass, &ThisClass::name>(#name)

// In the class's source file: defines its class record and registers it by name.
#define ENGINE_REGISTER(Self, ...)                                                          \
    const ::engine::ClassInfo& Self::StaticClass() {                                       \
        static constexpr auto methods = ::engine::detail::Methods(__VA_ARGS__);            \
        static const ::engine::ClassInfo info(                                             \
            #Self, typeid(Self), &Self::Super::StaticClass(), methods,                                   \
            &::engine::detail::ClassAccess::Create<Self>,                                  \
            &::engine::detail::ClassAccess::Clone<Self>,                                   \
            ::engine::detail::ClassAccess::FrameMessages<Self, ::engine::MonoBehaviour>()); \
        return info;                                                                       \
    }                                                                                      \
    static const ::engine::detail::ClassRegistrar ENGINE_CONCAT(classRegistrar_, __COUNTER__)( \
        Self::StaticClass())

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
