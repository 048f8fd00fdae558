#pragma once
// A tween's argument table: lower-case key texts to boxed values, one entry
// per argument role. The launcher files one table per tween; the running
// tween reads it and writes a few entries back (its look target, the value of
// a value tween), so a table is shared by reference, never copied by accident.
// A table holds its entries in place and tables let go are kept for the next
// ones, so that launching a tween allocates no table.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "engine/math/Color.h"
#include "engine/objects/MessageArg.h"
#include "engine/objects/Object.h"
#include "engine/math/Rect.h"
#include "engine/objects/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/CTweenEasing.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// What a tween does at the end of a run.
enum class TweenLoopMode : std::int32_t { None = 0, Loop = 1, PingPong = 2 };

// The material colour properties a colour tween may write on renderers.
enum class TweenColorProperty : std::int32_t { Color = 0, SpecColor = 1, Emission = 2, ReflectColor = 3 };

// Arrays are boxed by reference, as the tables compare them by identity.
using TweenVector3Array = std::shared_ptr<const std::vector<engine::Vector3>>;
using TweenTransformArray = std::shared_ptr<const std::vector<engine::Ref<engine::Transform>>>;

// A boxed argument value; monostate is the null value.
using TweenValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 engine::Vector2, engine::Vector3, engine::Color, engine::Rect, CTweenEasing::EaseKind,
                 TweenLoopMode, engine::Space, TweenColorProperty, engine::Ref<engine::GameObject>,
                 engine::Ref<engine::Transform>, engine::Ref<engine::AudioSource>,
                 std::shared_ptr<engine::AudioClip>, TweenVector3Array, TweenTransformArray>;

// An argument table's key text. Keys up to kInline characters (every
// argument role's key among them) are held in place, so that filing the
// message receivers' and parameters' long keys takes nothing from the heap;
// a longer key is held in a string of its own.
class CTweenKey {
  public:
    static constexpr std::size_t kInline = 31;

    CTweenKey() = default;
    CTweenKey(std::string_view text) {  // NOLINT(google-explicit-constructor): keys are texts
        if (text.size() <= kInline) {
            if (!text.empty()) std::memcpy(inline_, text.data(), text.size());
            size_ = static_cast<std::uint8_t>(text.size());
        } else {
            long_.assign(text);
            size_ = kLong;
        }
    }

    std::string_view view() const noexcept {
        return size_ == kLong ? std::string_view(long_) : std::string_view(inline_, size_);
    }
    operator std::string_view() const noexcept { return view(); }  // NOLINT(google-explicit-constructor)
    std::string str() const { return std::string(view()); }
    std::size_t size() const noexcept { return view().size(); }

    // The key in lower case, in place.
    void Lower() noexcept;

    friend bool operator==(const CTweenKey& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const CTweenKey& a, const CTweenKey& b) noexcept { return a.view() == b.view(); }

  private:
    static constexpr std::uint8_t kLong = 0xFF;
    char inline_[kInline] = {};
    std::uint8_t size_ = 0;
    std::string long_;
};

class CTweenArgs;
using TweenArgsRef = std::shared_ptr<CTweenArgs>;

class CTweenArgs {
  public:
    // The key texts of the argument roles. Receiver keys are the message key
    // followed by kTarget, parameter keys the message key followed by
    // kParamSuffix; kTo, kColor, kScale, kPosition, kRotation, kX, kY and kZ
    // double as kind, variant and axis names.
    static constexpr std::string_view kKind = "kind";
    static constexpr std::string_view kVariant = "variant";
    static constexpr std::string_view kId = "id";
    static constexpr std::string_view kTarget = "target";
    static constexpr std::string_view kName = "name";
    static constexpr std::string_view kDuration = "duration";
    static constexpr std::string_view kSpeed = "speed";
    static constexpr std::string_view kDelay = "delay";
    static constexpr std::string_view kEase = "ease";
    static constexpr std::string_view kLoop = "loop";
    static constexpr std::string_view kRealTimeSteps = "realtimesteps";
    static constexpr std::string_view kStartMessage = "startmessage";
    static constexpr std::string_view kUpdateMessage = "updatemessage";
    static constexpr std::string_view kCompleteMessage = "completemessage";
    static constexpr std::string_view kParamSuffix = "param";
    static constexpr std::string_view kStartMessageTarget = "startmessagetarget";
    static constexpr std::string_view kUpdateMessageTarget = "updatemessagetarget";
    static constexpr std::string_view kCompleteMessageTarget = "completemessagetarget";
    static constexpr std::string_view kStartMessageParam = "startmessageparam";
    static constexpr std::string_view kUpdateMessageParam = "updatemessageparam";
    static constexpr std::string_view kCompleteMessageParam = "completemessageparam";
    static constexpr std::string_view kIncludeChildren = "includechildren";
    static constexpr std::string_view kChildCopy = "childcopy";
    static constexpr std::string_view kIsLocal = "islocal";
    static constexpr std::string_view kSpace = "space";
    static constexpr std::string_view kColor = "color";
    static constexpr std::string_view kColorR = "colorr";
    static constexpr std::string_view kColorG = "colorg";
    static constexpr std::string_view kColorB = "colorb";
    static constexpr std::string_view kColorA = "colora";
    static constexpr std::string_view kAlpha = "alpha";
    static constexpr std::string_view kAmount = "amount";
    static constexpr std::string_view kColorProperty = "colorproperty";
    static constexpr std::string_view kSource = "source";
    static constexpr std::string_view kVolume = "volume";
    static constexpr std::string_view kPitch = "pitch";
    static constexpr std::string_view kClip = "clip";
    static constexpr std::string_view kPosition = "position";
    static constexpr std::string_view kRotation = "rotation";
    static constexpr std::string_view kScale = "scale";
    static constexpr std::string_view kX = "x";
    static constexpr std::string_view kY = "y";
    static constexpr std::string_view kZ = "z";
    static constexpr std::string_view kPath = "path";
    static constexpr std::string_view kApproachPath = "approachpath";
    static constexpr std::string_view kLookTarget = "looktarget";
    static constexpr std::string_view kLookAxis = "lookaxis";
    static constexpr std::string_view kUpVector = "upvector";
    static constexpr std::string_view kFaceAlongPath = "facealongpath";
    static constexpr std::string_view kTurnTime = "turntime";
    static constexpr std::string_view kAheadFraction = "aheadfraction";
    static constexpr std::string_view kFrom = "from";
    static constexpr std::string_view kTo = "to";

    // Entries held in the table itself; a table with more spills to the heap.
    static constexpr std::size_t kInlineEntries = 16;
    using Entry = std::pair<CTweenKey, TweenValue>;

    CTweenArgs() = default;
    explicit CTweenArgs(std::size_t capacity) { entries_.reserve(capacity); }

    // A new table, and a new table holding the entries of `other`.
    static TweenArgsRef Make(std::size_t capacity = 0);
    static TweenArgsRef MakeCopy(const CTweenArgs& other);

    // Boxes a plain value the way callers pass them: texts, object pointers,
    // arrays and numbers of any width.
    static TweenValue Box(TweenValue value) { return value; }
    static TweenValue Box(std::nullptr_t) { return std::monostate{}; }
    static TweenValue Box(bool value) { return value; }
    static TweenValue Box(float value) { return value; }
    static TweenValue Box(double value) { return value; }
    static TweenValue Box(unsigned value) { return static_cast<std::int64_t>(value); }
    static TweenValue Box(std::string text) { return text; }
    static TweenValue Box(engine::Ref<engine::GameObject> object) { return object; }
    static TweenValue Box(engine::Ref<engine::Transform> transform) { return transform; }
    static TweenValue Box(engine::Ref<engine::AudioSource> source) { return source; }
    static TweenValue Box(const char* text);
    static TweenValue Box(std::string_view text) { return std::string(text); }
    static TweenValue Box(int value) { return static_cast<std::int32_t>(value); }
    static TweenValue Box(long value) { return static_cast<std::int64_t>(value); }
    static TweenValue Box(long long value) { return static_cast<std::int64_t>(value); }
    static TweenValue Box(engine::GameObject* object);
    static TweenValue Box(engine::Transform* transform);
    static TweenValue Box(engine::AudioSource* source);
    static TweenValue Box(std::vector<engine::Vector3> points);
    static TweenValue Box(std::vector<engine::Transform*> transforms);

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const TweenValue* Find(std::string_view key) const;
    TweenValue* Find(std::string_view key);

    // The value when it is present and exactly of type T, else null.
    template <class T>
    const T* Get(std::string_view key) const {
        const TweenValue* v = Find(key);
        return v ? std::get_if<T>(v) : nullptr;
    }
    // The value when present; a value of another type is an invalid-cast
    // error (ArgumentError). Absent: null.
    template <class T>
    const T* GetChecked(std::string_view key) const {
        const TweenValue* v = Find(key);
        if (!v) return nullptr;
        if (const T* p = std::get_if<T>(v)) return p;
        ThrowInvalidCast(key);
    }

    // Puts the entry, replacing one under the same key.
    template <class T>
    void Set(std::string_view key, T&& value) {
        SetValue(key, Box(std::forward<T>(value)));
    }
    template <class T>
    void SetIfAbsent(std::string_view key, T&& value) {
        if (!Contains(key)) SetValue(key, Box(std::forward<T>(value)));
    }
    // Adds a new entry; a key already present is an ArgumentError.
    template <class T>
    void Add(std::string_view key, T&& value) {
        AddValue(key, Box(std::forward<T>(value)));
    }
    void SetValue(std::string_view key, TweenValue value);
    void AddValue(std::string_view key, TweenValue value);
    bool Remove(std::string_view key);

    const auto& entries() const noexcept { return entries_; }
    auto& entries() noexcept { return entries_; }

    // Object equality of two boxed values: values compare by value, engine
    // objects and boxed arrays by identity.
    static bool ValuesEqual(const TweenValue& a, const TweenValue& b);
    // The value as a message argument for a receiver.
    static engine::MessageArg ToMessageArg(const TweenValue& value);
    // The text of a value that is a text, else null.
    static const std::string* AsText(const TweenValue& value) { return std::get_if<std::string>(&value); }
    // The game object of a boxed game object value; null for anything else.
    static engine::GameObject* AsGameObject(const TweenValue& value);

    [[noreturn]] static void ThrowInvalidCast(std::string_view key);

  private:
    boost::container::small_vector<Entry, kInlineEntries> entries_;
};
