#pragma once
// Which arguments each tween operation of the tween event component accepts,
// and of which value type each one is. Stored tween events are written and
// read through it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// The operations a tween event can launch, in their stored numbering.
enum class TweenEventMethod : std::int32_t {
    TweenAudioFrom = 0,
    TweenAudioTo = 1,
    AudioFollow = 2,
    TweenFadeOverlayFrom = 3,
    TweenFadeOverlayTo = 4,
    TweenColorFrom = 5,
    TweenColorTo = 6,
    ColorFollow = 7,
    TweenAlphaFrom = 8,
    TweenAlphaTo = 9,
    FadeFollow = 10,
    TweenLookFrom = 11,
    TweenLookAt = 12,
    LookFollow = 13,
    TweenPositionAdd = 14,
    TweenPositionBy = 15,
    TweenPositionFrom = 16,
    TweenPositionTo = 17,
    MoveFollow = 18,
    TweenPunchPosition = 19,
    TweenPunchRotation = 20,
    TweenPunchScale = 21,
    TweenRotationAdd = 22,
    TweenRotationBy = 23,
    TweenRotationFrom = 24,
    TweenRotationTo = 25,
    RotateFollow = 26,
    TweenScaleAdd = 27,
    TweenScaleBy = 28,
    TweenScaleFrom = 29,
    TweenScaleTo = 30,
    ScaleFollow = 31,
    TweenShakePosition = 32,
    TweenShakeRotation = 33,
    TweenShakeScale = 34,
    PlayClip = 35,
};

// The value types of tween event arguments. PointChoice is a Vector3 or a
// Transform; PathChoice an array of either or the name of a tween path.
enum class TweenArgType : std::int32_t {
    Int,
    Float,
    Bool,
    Text,
    Vector3,
    Color,
    Space,
    EaseKind,
    LoopMode,
    GameObject,
    Transform,
    AudioClip,
    AudioSource,
    PointChoice,
    PathChoice,
};

// Marker of an argument given as a Vector3 or a Transform.
class CPointChoice {
  public:
    static constexpr int kVector = 0;
    static constexpr int kTransform = 1;
    static constexpr std::array<std::string_view, 2> choices = {"Vector3", "Transform"};
};

// Marker of an argument given as an array of Vector3, an array of Transform
// or the name of a registered tween path.
class CPathChoice {
  public:
    static constexpr int kVectors = 0;
    static constexpr int kTransforms = 1;
    static constexpr int kPathName = 2;
    static constexpr std::array<std::string_view, 3> choices = {"Vector3 list", "Transform list", "Path name"};
};

class TweenParamTable {
  public:
    static constexpr int kMethodCount = 36;
    using ArgumentTypes = std::unordered_map<std::string, TweenArgType>;

    // The arguments of a method; ArgumentError (key not found) for a value
    // outside the enumeration.
    static const ArgumentTypes& ArgumentsOf(TweenEventMethod method);
    // The type of one argument; ArgumentError (key not found) when the method
    // does not take it.
    static TweenArgType TypeOf(TweenEventMethod method, std::string_view key);
    // Entries over all methods.
    static std::size_t EntryCount();

  private:
    static const std::array<ArgumentTypes, kMethodCount>& Table();
};
