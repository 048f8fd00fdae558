#pragma once
// The fields of a component class that prefab and scene documents may set by
// name. Each class lists them once in its source file, beside its method table:
//
//     ENGINE_FIELDS(CMyClass, ENGINE_FIELD(speed), ENGINE_FIELD(label),
//                   ENGINE_FIELD_AS(target_, "target"));
//
// Supported field types: integers and enums (as integers), float, double,
// bool, std::string, Vector2/3/4, Color, Rect, Ref<GameObject> and Ref<T> of a
// component class T (given in documents as a path inside the tree), and
// std::vector of any of these. Fields of base classes apply to derived ones.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/objects/ClassInfo.h"
#include "engine/math/Color.h"
#include "engine/objects/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class GameObject;

enum class FieldKind : std::uint8_t {
    Integer,
    Real,
    Boolean,
    Text,
    Vector2,
    Vector3,
    Vector4,
    Color,
    Rect,
    Reference,
    List,
};

// How a field's storage is written; made once per C++ type by FieldTypeOf.
struct FieldType {
    FieldKind kind;
    const char* typeName;  // as reports name it: "int", "float", "Vector3", "list of int" ...
    // Integer: the values the slot holds, and how to store one.
    long long minValue = 0;
    long long maxValue = 0;
    void (*storeInteger)(void* slot, long long value) = nullptr;
    // Real.
    void (*storeReal)(void* slot, double value) = nullptr;
    // Reference: true for Ref<GameObject>; else `assignComponent` points the
    // handle at a component when it is of the handle's class.
    bool refersToGameObject = false;
    bool (*assignComponent)(void* slot, Component* candidate) = nullptr;
    // List: the element type and the vector's storage.
    const FieldType* element = nullptr;
    void (*listResize)(void* list, std::size_t count) = nullptr;
    void* (*listAt)(void* list, std::size_t index) = nullptr;
};

// One settable field: its name in documents and where it lives in an object.
struct FieldInfo {
    std::string_view name;
    const FieldType* type;
    void* (*slot)(Component* self);
};

class Fields {
public:
    // Files the fields of a class; a second table for the same class replaces the first.
    static void Register(const ClassInfo& info, std::span<const FieldInfo> fields);
    // The field of that name of the class or of its bases (own first); null when none.
    static const FieldInfo* Find(const ClassInfo& info, std::string_view name);
    // The class's own fields (not its bases').
    static std::span<const FieldInfo> Own(const ClassInfo& info);
};

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
void StoreInteger(void* slot, long long value) {
    *static_cast<T*>(slot) = static_cast<T>(value);
}
template <class T>
void StoreReal(void* slot, double value) {
    *static_cast<T*>(slot) = static_cast<T>(value);
}
template <class T>
bool AssignComponent(void* slot, Component* candidate) {
    T* target = dynamic_cast<T*>(candidate);
    if (!target) return false;
    *static_cast<Ref<T>*>(slot) = Ref<T>(target);
    return true;
}
template <class V>
void ListResize(void* list, std::size_t count) {
    static_cast<V*>(list)->resize(count);
}
template <class V>
void* ListAt(void* list, std::size_t index) {
    return &(*static_cast<V*>(list))[index];
}

template <class T>
constexpr FieldType MakeFieldType();

template <class T>
inline constexpr FieldType kFieldType = MakeFieldType<T>();

template <class T>
constexpr FieldType MakeFieldType() {
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Boolean, "bool"};
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                          std::type_identity<T>>::type;
        static_assert(sizeof(Number) < sizeof(long long) || std::is_signed_v<Number>,
                      "64-bit unsigned fields are not supported");
        FieldType t{FieldKind::Integer, std::is_enum_v<T> ? "enum" : "int"};
        t.minValue = static_cast<long long>(std::numeric_limits<Number>::min());
        t.maxValue = static_cast<long long>(std::numeric_limits<Number>::max());
        t.storeInteger = &StoreInteger<T>;
        return t;
    } else if constexpr (std::is_floating_point_v<T>) {
        FieldType t{FieldKind::Real, "float"};
        t.storeReal = &StoreReal<T>;
        return t;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::Text, "string"};
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        return {FieldKind::Vector2, "Vector2"};
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        return {FieldKind::Vector3, "Vector3"};
    } else if constexpr (std::is_same_v<T, engine::Vector4>) {
        return {FieldKind::Vector4, "Vector4"};
    } else if constexpr (std::is_same_v<T, engine::Color>) {
        return {FieldKind::Color, "Color"};
    } else if constexpr (std::is_same_v<T, engine::Rect>) {
        return {FieldKind::Rect, "Rect"};
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        FieldType t{FieldKind::Reference, "object reference"};
        if constexpr (std::is_same_v<Target, GameObject>) {
            t.refersToGameObject = true;
        } else {
            static_assert(std::is_base_of_v<Component, Target>,
                          "a reference field holds Ref<GameObject> or Ref of a component class");
            t.assignComponent = &AssignComponent<Target>;
        }
        return t;
    } else if constexpr (IsStdVector<T>::value) {
        using Element = typename T::value_type;
        static_assert(!std::is_same_v<Element, bool>, "std::vector<bool> fields are not supported");
        static_assert(!IsStdVector<Element>::value, "lists of lists are not supported");
        FieldType t{FieldKind::List, "list"};
        t.element = &kFieldType<Element>;
        t.listResize = &ListResize<T>;
        t.listAt = &ListAt<T>;
        return t;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be set from documents");
        return {FieldKind::Integer, ""};
    }
}

template <class Self, auto Member>
void* FieldSlot(Component* self) {
    return &(static_cast<Self*>(self)->*Member);
}

template <class Self, auto Member>
constexpr FieldInfo MakeField(std::string_view name) {
    using Type = std::remove_cvref_t<decltype(std::declval<Self&>().*Member)>;
    return FieldInfo{name, &kFieldType<Type>, &FieldSlot<Self, Member>};
}

// The tag under which a class's field table is built (see ENGINE_FIELDS).
template <class Self>
struct FieldTable {};

struct FieldsRegistrar {
    explicit FieldsRegistrar(Component* (*build)()) { build(); }
};

}  // namespace detail
}  // namespace engine

// A field inside ENGINE_FIELDS, named in documents as the member is.
#define ENGINE_FIELD(member) ::engine::detail::MakeField<ThisClass, &ThisClass::member>(#member)
// A field named differently in documents (for members with a trailing underscore).
#define ENGINE_FIELD_AS(member, documentName) \
    ::engine::detail::MakeField<ThisClass, &ThisClass::member>(documentName)

// In the class's source file, at global or engine namespace scope. The table
// is built inside a specialisation of a member of ClassAccess, the engine's
// accessor that ENGINE_COMPONENT befriends, so private fields can be named.
#define ENGINE_FIELDS(Self, ...)                                                            \
    template <>                                                                            \
    ::engine::Component*                                                                   \
    engine::detail::ClassAccess::Create<::engine::detail::FieldTable<Self>>() {            \
        using ThisClass = Self;                                                            \
        static constexpr ::engine::FieldInfo fields[] = {__VA_ARGS__};                     \
        ::engine::Fields::Register(Self::StaticClass(), fields);                           \
        return nullptr;                                                                    \
    }                                                                                      \
    static const ::engine::detail::FieldsRegistrar ENGINE_CONCAT(fieldsRegistrar_, __COUNTER__)( \
        &::engine::detail::ClassAccess::Create<::engine::detail::FieldTable<Self>>)
