#pragma once
// The small JSON codec: values, objects and arrays parsed from text and
// written back, and the lenient mapping of JSON objects onto described
// records (members by name; members the record lacks are ignored, record
// fields the object does not name keep their zero value). A value of the
// wrong kind, a number out of the field's range or malformed text throws
// FormatError naming the field; it never reads past the input.

#include <boost/describe/members.hpp>
#include <boost/describe/modifiers.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/objects/Errors.h"

// A class read as the described record it holds: a specialization gives
// `static R& Record(T&)`, the record inside the class.
template <class T>
struct TJsonRecordIn;

class CJsonCodec {
public:
    // The whole text as one value; an empty or blank text is null. Throws
    // FormatError with the parser's message for malformed text.
    static boost::json::value Parse(std::string_view text, boost::json::storage_ptr storage = {});
    static std::string Serialize(const boost::json::value& value);

    // Maps `value` onto `out` (a described record, a vector of them, a
    // number, bool or text). Null leaves `out` empty.
    template <class T>
    static void Map(const boost::json::value& value, T& out) {
        MapValue(value, out, std::string_view{});
    }

    // Parse and map in one step, the parse's memory released at the end.
    template <class T>
    static T ParseAs(std::string_view text) {
        boost::json::monotonic_resource resource;
        T out{};
        Map(Parse(text, &resource), out);
        return out;
    }

    // Parse and Map in one pass over the text, without building the value
    // tree: the same rules and the same errors (a syntax fault is found
    // where it stands, so a kind fault before it is the one reported).
    // `expectedElements` is how many elements an array at the top will
    // likely hold, reserved up front.
    template <class T>
    static void ParseInto(std::string_view text, T& out, std::size_t expectedElements = 0) {
        out = T{};
        Stream(text, &out, TypeOf<T>(), expectedElements);
    }

    // ParseInto for an array at the top whose elements join the ones `out`
    // already holds, room made for `expectedElements` more; null or a blank
    // text adds none. On a failure `out` holds what was read before it.
    template <class E>
    static void ParseAppend(std::string_view text, std::vector<E>& out, std::size_t expectedElements = 0) {
        Stream(text, &out, TypeOf<std::vector<E>>(), expectedElements, true);
    }

private:
    // What the one-pass reader knows of a target type: its kind and, for
    // arrays and records, how to fill one. Integers keep their width and
    // signedness in the kind.
    enum class EKind : std::uint8_t {
        kBool, kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kUInt64,
        kFloat, kDouble, kString, kVector, kRecord
    };
    struct TStreamType;
    struct TStreamMember {
        std::string_view name;
        std::size_t offset = 0;
        const TStreamType* type = nullptr;
        EKind kind = EKind::kBool;  // the type's, at hand
        // The name and its closing quote as two words (first byte lowest) and
        // the bytes of them that count; `shortKey` when they fit.
        std::array<std::uint64_t, 2> keyWords{};
        std::array<std::uint64_t, 2> keyMask{};
        bool shortKey = false;
    };
    static void SetKeyWords(TStreamMember& member) noexcept;
    // A record's short keys by a hash of their words: each slot holds the
    // member's place + 1, 0 for no member, kSharedKeySlot where two share it.
    static constexpr std::size_t kKeySlotCount = 1024;
    static constexpr std::uint8_t kSharedKeySlot = 0xFF;
    using TKeySlots = std::array<std::uint8_t, kKeySlotCount>;
    static std::size_t KeySlot(std::uint64_t w0, std::uint64_t w1) noexcept {
        return static_cast<std::size_t>(((w0 * 0x9E3779B97F4A7C15ull) ^ (w1 * 0xC2B2AE3D27D4EB4Full)) >> 54);
    }
    static void FillKeySlots(const TStreamMember* members, std::size_t count, TKeySlots& slots) noexcept;
    struct TStreamType {
        EKind kind = EKind::kBool;
        const TStreamType* element = nullptr;  // vectors
        void (*clear)(void*) = nullptr;        // vectors: empty; records: back to zero
        void* (*append)(void*) = nullptr;      // vectors: a new zero element
        void (*reserve)(void*, std::size_t) = nullptr;
        const TStreamMember* members = nullptr;  // records, in declaration order
        std::size_t memberCount = 0;
        const TKeySlots* keySlots = nullptr;  // records
    };
    class CRowReader;

    static void Stream(std::string_view text, void* out, const TStreamType& type, std::size_t expectedElements,
                       bool append = false);

    template <class T>
    static constexpr EKind IntegerKind() {
        constexpr bool s = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) return s ? EKind::kInt8 : EKind::kUInt8;
        else if constexpr (sizeof(T) == 2) return s ? EKind::kInt16 : EKind::kUInt16;
        else if constexpr (sizeof(T) == 4) return s ? EKind::kInt32 : EKind::kUInt32;
        else {
            static_assert(sizeof(T) == 8, "CJsonCodec cannot map this integer width");
            return s ? EKind::kInt64 : EKind::kUInt64;
        }
    }

    // One table per type, built on first use.
    template <class T>
    static const TStreamType& TypeOf() {
        static const TStreamType type = BuildType<T>();
        return type;
    }

    template <class T>
    static TStreamType BuildType() {
        TStreamType type;
        if constexpr (std::is_same_v<T, bool>) {
            type.kind = EKind::kBool;
        } else if constexpr (std::is_integral_v<T>) {
            type.kind = IntegerKind<T>();
        } else if constexpr (std::is_same_v<T, float>) {
            type.kind = EKind::kFloat;
        } else if constexpr (std::is_same_v<T, double>) {
            type.kind = EKind::kDouble;
        } else if constexpr (std::is_same_v<T, std::string>) {
            type.kind = EKind::kString;
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            type.kind = EKind::kVector;
            type.element = &TypeOf<E>();
            type.clear = [](void* v) { static_cast<T*>(v)->clear(); };
            if constexpr (SetWholeByDefault<E>()) {
                // Built by its members' own initializers: the zeroing of the
                // whole record that a value-initialized one takes first costs
                // more than the row's reading for a wide row.
                type.append = [](void* v) -> void* { return &static_cast<T*>(v)->emplace_back(TDefaultBuilt{}); };
            } else {
                type.append = [](void* v) -> void* { return &static_cast<T*>(v)->emplace_back(); };
            }
            type.reserve = [](void* v, std::size_t more) {
                T& vector = *static_cast<T*>(v);
                vector.reserve(vector.size() + more);
            };
        } else if constexpr (boost::describe::has_describe_members<T>::value) {
            using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
            static const auto members = [] {
                std::array<TStreamMember, boost::mp11::mp_size<Members>::value> table{};
                const T probe{};
                const char* base = reinterpret_cast<const char*>(&probe);
                std::size_t i = 0;
                boost::mp11::mp_for_each<Members>([&](auto member) {
                    using Field = std::remove_cvref_t<decltype(probe.*member.pointer)>;
                    table[i].name = member.name;
                    table[i].offset =
                        static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member.pointer)) - base);
                    table[i].type = &TypeOf<Field>();
                    table[i].kind = table[i].type->kind;
                    SetKeyWords(table[i]);
                    ++i;
                });
                return table;
            }();
            static const TKeySlots slots = [] {
                TKeySlots made{};
                FillKeySlots(members.data(), members.size(), made);
                return made;
            }();
            type.kind = EKind::kRecord;
            type.clear = [](void* r) { *static_cast<T*>(r) = T{}; };
            type.members = members.data();
            type.memberCount = members.size();
            type.keySlots = &slots;
        } else if constexpr (IsRecordHolder<T>) {
            // The held record's members, at their places in the holder.
            using R = HeldRecord<T>;
            const TStreamType& held = TypeOf<R>();
            static const std::vector<TStreamMember> members = [&held] {
                T probe{};
                const std::size_t shift = static_cast<std::size_t>(
                    reinterpret_cast<const char*>(&TJsonRecordIn<T>::Record(probe)) -
                    reinterpret_cast<const char*>(&probe));
                std::vector<TStreamMember> table(held.members, held.members + held.memberCount);
                for (TStreamMember& member : table) member.offset += shift;
                return table;
            }();
            type = held;
            type.clear = [](void* r) { *static_cast<T*>(r) = T{}; };
            type.members = members.data();
        } else {
            static_assert(sizeof(T) == 0, "CJsonCodec cannot map this type");
        }
        return type;
    }

    template <class T>
    static constexpr bool IsRecordHolder = requires(T& t) { TJsonRecordIn<T>::Record(t); };
    template <class T>
    using HeldRecord = std::remove_cvref_t<decltype(TJsonRecordIn<T>::Record(std::declval<T&>()))>;

    // Whether default initialization of a record sets each of its members as
    // value initialization does: an aggregate whose every member has an
    // initializer or a constructor of its own (so a const one may be made
    // without an initializer), its record members alike.
    template <class E>
    static constexpr bool SetWholeByDefault() {
        if constexpr (IsRecordHolder<E>) {
            // A holder of nothing but its record.
            return sizeof(E) == sizeof(HeldRecord<E>) && requires { new const E; } &&
                   SetWholeByDefault<HeldRecord<E>>();
        } else if constexpr (!std::is_aggregate_v<E> || !requires { new const E; }) {
            return false;
        } else {
            bool whole = true;
            boost::mp11::mp_for_each<boost::describe::describe_members<E, boost::describe::mod_public>>([&](auto member) {
                using Field = std::remove_cvref_t<decltype(std::declval<E&>().*member.pointer)>;
                if constexpr (boost::describe::has_describe_members<Field>::value) whole = whole && SetWholeByDefault<Field>();
            });
            return whole;
        }
    }
    // Converts to a default-initialized record, made in the element's place.
    struct TDefaultBuilt {
        template <class E>
        operator E() const {
            E made;
            return made;
        }
    };

    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    [[noreturn]] static void Mismatch(std::string_view field, const char* wanted, const boost::json::value& got);
    [[noreturn]] static void Mismatch(std::string_view field, const char* wanted, const char* got);
    [[noreturn]] static void OutOfRange(std::string_view field);

    template <class T>
    static void MapValue(const boost::json::value& value, T& out, std::string_view field) {
        if (value.is_null()) {
            out = T{};
            return;
        }
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_bool()) Mismatch(field, "a bool", value);
            out = value.get_bool();
        } else if constexpr (std::is_integral_v<T>) {
            MapInteger(value, out, field);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (value.is_double()) out = static_cast<T>(value.get_double());
            else if (value.is_int64()) out = static_cast<T>(value.get_int64());
            else if (value.is_uint64()) out = static_cast<T>(value.get_uint64());
            else Mismatch(field, "a number", value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) Mismatch(field, "a text", value);
            const auto& s = value.get_string();
            out.assign(s.data(), s.size());
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) Mismatch(field, "an array", value);
            const auto& array = value.get_array();
            out.clear();
            out.resize(array.size());
            for (std::size_t i = 0; i < array.size(); ++i) MapValue(array[i], out[i], field);
        } else if constexpr (boost::describe::has_describe_members<T>::value) {
            if (!value.is_object()) Mismatch(field, "an object", value);
            MapObject(value.get_object(), out);
        } else {
            static_assert(sizeof(T) == 0, "CJsonCodec cannot map this type");
        }
    }

    template <class T>
    static void MapInteger(const boost::json::value& value, T& out, std::string_view field) {
        if (value.is_int64()) {
            const std::int64_t v = value.get_int64();
            if constexpr (std::is_signed_v<T>) {
                if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) OutOfRange(field);
            } else {
                if (v < 0 || static_cast<std::uint64_t>(v) > std::numeric_limits<T>::max()) OutOfRange(field);
            }
            out = static_cast<T>(v);
        } else if (value.is_uint64()) {
            const std::uint64_t v = value.get_uint64();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(field);
            out = static_cast<T>(v);
        } else {
            Mismatch(field, "an integer", value);
        }
    }

    // Rows are usually written in the record's own order, so each member is
    // first looked for at the position after the previous one; any other
    // order falls back to a lookup by name.
    template <class T>
    static void MapObject(const boost::json::object& object, T& out) {
        using Members = boost::describe::describe_members<T, boost::describe::mod_public>;
        std::size_t cursor = 0;
        boost::mp11::mp_for_each<Members>([&](auto member) {
            const std::string_view name = member.name;
            const boost::json::value* found = nullptr;
            if (cursor < object.size()) {
                const auto& entry = object.begin()[cursor];
                if (std::string_view(entry.key()) == name) {
                    found = &entry.value();
                    ++cursor;
                }
            }
            if (!found) {
                auto it = object.find(name);
                if (it == object.end()) return;
                found = &it->value();
                cursor = static_cast<std::size_t>(it - object.begin()) + 1;
            }
            MapValue(*found, out.*member.pointer, name);
        });
    }
};
