/*
 * Keeps the state of one tween in public fields beside the static functions that start and control
 * tweens. A launch leaves an argument table in the shared registry, and the component copies it
 * into its fields when it wakes. PrepareValues then fills the value lists and binds an apply
 * function, which the frame step calls through a member pointer with no arguments, so data passes
 * between preparation and stepping through the fields alone. Flags such as running, paused,
 * restarting and reversed decide which engine message acts and in which direction progress runs.
 */
#pragma once
// The tween engine: one component per running tween, which claims its
// argument table from the engine's registry, waits its delay, prepares its
// start and end values, steps once per frame through its kind's apply
// function and easing curve, sends its messages and releases itself; plus
// the static operations that launch, stop, pause and count tweens, follow
// targets frame by frame, place objects on paths and run the camera fade.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenDefaults.h"
#include "tween/CTweenEasing.h"
#include "tween/CTweenPaths.h"

namespace engine {
// Forward declarations are enough because the types appear here only behind Ref, shared_ptr and
// pointers.
class AudioClip;
class AudioSource;
class Rigidbody;
class Texture2D;
}  // namespace engine

// An object may carry several of these components at once, and ResolveConflicts decides which of
// those with equal kind and variant goes on. CTweenPaths is a base so that its path geometry can
// be called as if it belonged to this class.
class CTweenEngine : public engine::MonoBehaviour, public CTweenEasing, public CTweenPaths {
    ENGINE_COMPONENT(CTweenEngine, engine::MonoBehaviour)
  public:
    using LoopMode = TweenLoopMode;
    using ColorProperty = TweenColorProperty;
    // Bound by PrepareValues to the apply function of the tween's kind.
    using TweenApplyFunction = void (CTweenEngine::*)();

    // Kind texts (the Kind argument) and variant texts (the Variant argument).
    static constexpr std::string_view kKindValue = "value";
    // Some kinds borrow the text of an argument key, so changing that key in CTweenArgs changes
    // the kind text as well. Kinds are compared exactly, case included, unlike the names of
    // enumeration arguments.
    static constexpr std::string_view kKindColor = CTweenArgs::kColor;
    static constexpr std::string_view kKindAudio = "audio";
    static constexpr std::string_view kKindSound = "sound";
    static constexpr std::string_view kKindMove = "move";
    static constexpr std::string_view kKindScale = CTweenArgs::kScale;
    static constexpr std::string_view kKindRotate = "rotate";
    static constexpr std::string_view kKindLook = "look";
    static constexpr std::string_view kKindShake = "shake";
    static constexpr std::string_view kKindPunch = "punch";
    // A variant has meaning only together with its kind. The colour kind and the colour variant
    // share one text, which does no harm because they are kept in separate fields.
    static constexpr std::string_view kVariantTo = CTweenArgs::kTo;
    static constexpr std::string_view kVariantAdd = "add";
    static constexpr std::string_view kVariantBy = "by";
    static constexpr std::string_view kVariantPosition = CTweenArgs::kPosition;
    static constexpr std::string_view kVariantRotation = CTweenArgs::kRotation;
    static constexpr std::string_view kVariantScale = CTweenArgs::kScale;
    static constexpr std::string_view kVariantFloat = "float";
    static constexpr std::string_view kVariantVector2 = "vector2";
    static constexpr std::string_view kVariantVector3 = "vector3";
    static constexpr std::string_view kVariantRect = "rect";
    static constexpr std::string_view kVariantColor = CTweenArgs::kColor;

    // Fixed texts written to the console.
    static constexpr std::string_view kWarnColorProperty =
        "Tween: the colour property argument names no colour property; the main colour is used";
    // These warnings state the fallback that ClaimArguments passes to ReadEnum, so a text and its
    // fallback have to change together.
    static constexpr std::string_view kWarnLoop = "Tween: the loop argument names no loop mode; the tween runs once";
    static constexpr std::string_view kWarnEase = "Tween: the ease argument names no easing curve; the default curve is used";
    static constexpr std::string_view kWarnSpace = "Tween: the space argument names no space; the object's own space is used";
    // FireCallback logs this and then releases the tween, so the error is not repeated at each
    // frame.
    static constexpr std::string_view kErrMessageName = "Tween: a message argument must be a method name; the tween stops";
    static constexpr std::string_view kErrNoAudioSource = "Tween: the object has no audio source to tween";
    static constexpr std::string_view kErrNoLookTarget = "Tween: a look tween needs a look target";
    static constexpr std::string_view kErrSingleNodePath = "Tween: a path needs at least two nodes";
    static constexpr std::string_view kErrOddArguments = "Tween: the argument list must alternate keys and values";
    static constexpr std::string_view kErrValueArguments =
        "Tween: a value tween needs an update message, a from value and a to value";
    static constexpr std::string_view kErrValueType =
        "Tween: a value tween runs only on floats, 2D and 3D vectors, rectangles and colours";
    static constexpr std::string_view kErrNoFadeOverlay = "Tween: there is no camera fade overlay; create one first";
    static constexpr std::string_view kErrEditorPolyline = "Tween: a path line can only be drawn in a gizmo view";
    static constexpr std::string_view kErrEditorCurve = "Tween: a path curve can only be drawn in a gizmo view";
    static constexpr std::string_view kFadeOverlayName = "CameraFadeOverlay";
    static constexpr std::string_view kFadeComponentName = "GUITexture";

    CTweenEngine();
    // A copied object does not carry the tween along: the copy claims no table.
    CTweenEngine(const CTweenEngine& other);
    // The value lists' storage goes to the spare lists for the next tweens.
    ~CTweenEngine() override;

    // ----- the component's state (names as the engine's other tools read them)
    std::string tweenId;
    // Empty if the table gives no kind. LateUpdate, StartRunning, ResolveConflicts and FinishTween
    // branch on it, so it must not change once the tween runs.
    std::string kind;
    std::string variant;
    // GetEasingFunction turns this into easeFunction. A later change of the kind has no effect
    // until that method is called again.
    EaseKind easeKind = EaseKind::QuadIn;
    // Seconds from one end to the other, and the divisor in AdvanceProgress. At 0, any positive
    // elapsed time gives an infinite quotient, which FrameStep treats as the end.
    float duration = 0.0f;
    // Seconds to wait before the first pass and again before each loop pass. Zero or less starts
    // the tween without a wait.
    float delay = 0.0f;
    LoopMode loopMode = LoopMode::None;
    // Opens the frame steps. StartRunning sets it only when an apply function is bound, which is
    // why the steps call that pointer unchecked. FinishTween clears it first, so nothing moves
    // while a loop waits out its delay.
    bool running = false;
    // Tells a paused tween from a component that was merely disabled: OnEnable does nothing unless
    // this is set, and clears it.
    bool paused = false;
    // Unset means that the table has no name or an empty value for it; a name given as an empty
    // text still sets it.
    std::optional<std::string> tweenName;
    // Seconds spent in the current pass. It counts upwards in both directions and goes back to 0
    // when a loop begins again.
    float elapsed = 0.0f;
    // Position between start (0) and end (1) before easing. It can pass either end for a moment,
    // for instance 1.03, until FinishTween snaps it.
    float progress = 0.0f;
    // Game time at which the latest delay began. With a stamp of 12, a delay of 2 and a current
    // time of 12.5, 1.5 seconds are still to wait.
    float delayStartTime = 0.0f;
    bool localSpace = false;
    // Set by RestartAfterDelay before a loop pass, so that StartRunning reuses the prepared
    // values.
    bool restarting = false;
    // Flipped by LoopTween after each ping-pong pass. FrameStep then tests progress against 0
    // instead of 1.
    bool reversed = false;
    // One-shot permission for WaitDelay to start the run after a pause. OnEnable raises it and
    // WaitDelay takes it down again.
    bool resumeAfterDelay = false;
    // Chooses FixedUpdate over Update. Both messages test it, so a tween is never stepped by the
    // two in the same frame.
    bool usePhysics = false;
    // The table is shared with the registry, and OnDestroy finds its entry by comparing this
    // pointer. It is null if no table named this object, in which case Start does nothing and no
    // message is sent.
    TweenArgsRef args;
    // The initial value lasts until a table is claimed; ClaimArguments then writes the argument or
    // the configured default.
    engine::Space space = engine::Space::World;
    EaseCurveFunction easeFunction = nullptr;
    // Null until PrepareValues binds it. If it stays null, the tween never runs and stays on the
    // object without stepping.
    TweenApplyFunction applyFunction = nullptr;
    engine::Ref<engine::AudioSource> audioSource;
    // This list and the value lists below start empty but may already have capacity from an
    // earlier tween, so code must go by their size.
    std::vector<engine::Vector3> vector3Values;
    std::vector<engine::Vector2> vector2Values;
    // One row per coloured part: start, end, current.
    std::vector<std::array<engine::Color, 3>> colorValues;
    std::vector<float> floatValues;
    std::vector<engine::Rect> rectValues;
    // Set only for a tween along a path. Its points go to the spare lists when the component is
    // destroyed, so they must not be referred to after that.
    std::optional<TweenSpline> pathSpline;
    engine::Vector3 positionBefore;
    engine::Vector3 positionAfter;
    ColorProperty colorProperty = ColorProperty::Color;
    // Renewed at each step even when game time is used, so the next difference covers one step
    // only.
    float lastUnscaledTime = 0.0f;
    // Takes time from the real clock instead of deltaTime, so a tween stepped from Update goes on
    // while the time scale is 0.
    bool realTimeSteps = false;

    // ----- static state
    // Argument tables of the tweens launched and not yet released, newest first.
    static std::vector<TweenArgsRef> registry;
    // One overlay is shared by the whole program. The Ref reads as null once the object is
    // destroyed.
    static engine::Ref<engine::GameObject> fadeOverlay;

    // ----- operations of one tween
    void ClaimArguments();
    // Called at the start of each pass: from Start, at the end of a delay, and for a loop. The
    // start message is therefore sent again for each pass.
    void StartRunning();
    void ResolveConflicts();
    // Needs a bound apply function, which it calls without a test. FrameStep gets here only while
    // running is set, and that ensures it.
    void StepTween();
    void AdvanceProgress();
    // Clears running before anything else, then applies the exact end value, loops or releases,
    // and sends the completion message last.
    void FinishTween();
    void LoopTween();
    // The receiver may destroy this component, and a method argument that is not text releases the
    // tween. A caller that goes on afterwards must hold a Ref to itself and test it.
    void FireCallback(std::string_view roleKey);
    engine::Routine WaitDelay();
    engine::Routine RestartAfterDelay();
    void ResumeDelayWait();
    // Takes the table out of the registry at once, so a later scan no longer finds it there, and
    // then asks for the component's destruction.
    void Release();
    void GetEasingFunction();
    // Must bind applyFunction for the tween to move at all. It runs once, before the first pass,
    // and is skipped for loops.
    void PrepareValues();

    // The member name of a colour property: the material property it writes.
    static std::string_view ColorPropertyName(ColorProperty property);
    // start + the shortest turn towards end, scaled by t (degrees).
    static float ShortestAngleLerp(float start, float end, float t);
    static float PunchCurve(float amplitude, float value);

    // ----- arguments and launching
    template <class... Values>
    static TweenArgsRef MakeArgs(Values&&... values) {
        // Boxed in order into a list on the stack.
        const std::array<::TweenValue, sizeof...(Values)> list{CTweenArgs::Box(std::forward<Values>(values))...};
        // The boxed values live in this function's frame, so MakeArgsFrom must not keep the span
        // it is given.
        return MakeArgsFrom(list);
    }
    // Keys and values alternating; null (and a console error) for an odd count.
    static TweenArgsRef MakeArgsFrom(std::span<const ::TweenValue> values);
    static TweenArgsRef NormalizeArgs(const TweenArgsRef& args);
    // The component claims its table in Awake, so the table has to be in the registry, with its
    // target set, before the component is added.
    static void AttachTween(engine::GameObject* target, const TweenArgsRef& args);
    // Release removes the first table with an equal id, so ids must differ between live tweens, or
    // one tween would take out another's entry.
    static std::string MakeTweenId();

    // ----- table forms
    static void TweenPositionTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenPositionFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenPositionAdd(engine::GameObject* target, TweenArgsRef args);
    static void TweenPositionBy(engine::GameObject* target, TweenArgsRef args);
    static void TweenScaleTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenScaleFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenScaleAdd(engine::GameObject* target, TweenArgsRef args);
    static void TweenScaleBy(engine::GameObject* target, TweenArgsRef args);
    static void TweenRotationTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenRotationFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenRotationAdd(engine::GameObject* target, TweenArgsRef args);
    static void TweenRotationBy(engine::GameObject* target, TweenArgsRef args);
    static void TweenLookAt(engine::GameObject* target, TweenArgsRef args);
    static void TweenLookFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenShakePosition(engine::GameObject* target, TweenArgsRef args);
    static void TweenShakeScale(engine::GameObject* target, TweenArgsRef args);
    static void TweenShakeRotation(engine::GameObject* target, TweenArgsRef args);
    static void TweenPunchPosition(engine::GameObject* target, TweenArgsRef args);
    static void TweenPunchRotation(engine::GameObject* target, TweenArgsRef args);
    static void TweenPunchScale(engine::GameObject* target, TweenArgsRef args);
    static void TweenColorTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenColorFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenAlphaTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenAlphaFrom(engine::GameObject* target, TweenArgsRef args);
    static void TweenAudioTo(engine::GameObject* target, TweenArgsRef args);
    static void TweenAudioFrom(engine::GameObject* target, TweenArgsRef args);
    static void PlayClip(engine::GameObject* target, TweenArgsRef args);
    // Inside the class this function hides the global type of the same name, which is why the
    // value type is written with a leading :: here and in the source.
    static void TweenValue(engine::GameObject* target, TweenArgsRef args);
    static void TweenFadeOverlayTo(TweenArgsRef args);
    static void TweenFadeOverlayFrom(TweenArgsRef args);

    // ----- short forms
    static void TweenPositionTo(engine::GameObject* target, engine::Vector3 position, float duration);
    static void TweenPositionFrom(engine::GameObject* target, engine::Vector3 position, float duration);
    static void TweenPositionAdd(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenPositionBy(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenPositionBy(engine::GameObject* target);
    static void TweenScaleTo(engine::GameObject* target, engine::Vector3 scale, float duration);
    static void TweenScaleFrom(engine::GameObject* target, engine::Vector3 scale, float duration);
    static void TweenScaleAdd(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenScaleBy(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenRotationTo(engine::GameObject* target, engine::Vector3 angles, float duration);
    static void TweenRotationFrom(engine::GameObject* target, engine::Vector3 angles, float duration);
    static void TweenRotationAdd(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenRotationBy(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenLookAt(engine::GameObject* target, engine::Vector3 point, float duration);
    static void TweenLookFrom(engine::GameObject* target, engine::Vector3 point, float duration);
    static void TweenShakePosition(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenShakeScale(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenShakeRotation(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenPunchPosition(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenPunchRotation(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenPunchScale(engine::GameObject* target, engine::Vector3 amount, float duration);
    static void TweenColorTo(engine::GameObject* target, engine::Color color, float duration);
    static void TweenColorFrom(engine::GameObject* target, engine::Color color, float duration);
    // Alpha and duration are both plain floats, so exchanged arguments would compile without a
    // word.
    static void TweenAlphaTo(engine::GameObject* target, float alpha, float duration);
    static void TweenAlphaFrom(engine::GameObject* target, float alpha, float duration);
    static void TweenFadeOverlayTo(float amount, float duration);
    static void TweenFadeOverlayFrom(float amount, float duration);
    // Volume comes before pitch and the duration last; the compiler cannot tell the three floats
    // apart.
    static void TweenAudioTo(engine::GameObject* target, float volume, float pitch, float duration);
    static void TweenAudioFrom(engine::GameObject* target, float volume, float pitch, float duration);
    // The last number is a delay, while in the forms above it is a duration.
    static void PlayClip(engine::GameObject* target, std::shared_ptr<engine::AudioClip> clip, float delay);

    // ----- stop, pause, resume and count
    static void StopTweens();
    static void StopTweens(std::string_view kindPrefix);
    static void StopTweens(engine::GameObject* object);
    static void StopTweens(engine::GameObject* object, bool includeChildren);
    static void StopTweens(engine::GameObject* object, std::string_view kindPrefix);
    // A text literal is a kind prefix, not an include-children flag.
    static void StopTweens(engine::GameObject* object, const char* kindPrefix) {
        // A pointer converts to bool by a standard conversion, which overload resolution prefers
        // to building a string_view. Without this overload, a call with "move" would select the
        // includeChildren form with true.
        StopTweens(object, std::string_view(kindPrefix ? kindPrefix : ""));
    }
    static void StopTweens(engine::GameObject* object, std::string_view kindPrefix, bool includeChildren);
    // Has a name of its own because a tween name and a kind prefix are both string views and could
    // not be told apart as overloads.
    static void StopNamedTweens(std::string_view name);
    static void StopNamedTweens(engine::GameObject* object, std::string_view name);
    static void StopNamedTweens(engine::GameObject* object, std::string_view name, bool includeChildren);
    static void PauseTweens();
    static void PauseTweens(std::string_view kindPrefix);
    static void PauseTweens(engine::GameObject* object);
    static void PauseTweens(engine::GameObject* object, bool includeChildren);
    static void PauseTweens(engine::GameObject* object, std::string_view kindPrefix);
    // A text literal is a kind prefix, not an include-children flag.
    static void PauseTweens(engine::GameObject* object, const char* kindPrefix) {
        // A string_view must not be built from a null pointer, so null becomes an empty prefix.
        PauseTweens(object, std::string_view(kindPrefix ? kindPrefix : ""));
    }
    static void PauseTweens(engine::GameObject* object, std::string_view kindPrefix, bool includeChildren);
    static void ResumeTweens();
    static void ResumeTweens(std::string_view kindPrefix);
    static void ResumeTweens(engine::GameObject* object);
    static void ResumeTweens(engine::GameObject* object, bool includeChildren);
    static void ResumeTweens(engine::GameObject* object, std::string_view kindPrefix);
    // A text literal is a kind prefix, not an include-children flag.
    static void ResumeTweens(engine::GameObject* object, const char* kindPrefix) {
        // The explicit string_view selects the overload that does the work; passing the pointer on
        // would call this function again without end.
        ResumeTweens(object, std::string_view(kindPrefix ? kindPrefix : ""));
    }
    static void ResumeTweens(engine::GameObject* object, std::string_view kindPrefix, bool includeChildren);
    static int CountTweens();
    static int CountTweens(std::string_view kindPrefix);
    static int CountTweens(engine::GameObject* object);
    static int CountTweens(engine::GameObject* object, std::string_view kindPrefix);

    // ----- paths (the geometry is CTweenPaths')
    using CTweenPaths::MeasurePath;
    using CTweenPaths::PathPointAt;
    // The using declarations above keep the inherited overloads visible. Without them, declaring
    // these two would hide the versions that take points.
    static float MeasurePath(std::span<engine::Transform* const> nodes);
    static engine::Vector3 PathPointAt(std::span<engine::Transform* const> nodes, float percent);
    static void PlaceOnPath(engine::GameObject* object, std::span<const engine::Vector3> nodes, float percent);
    static void PlaceOnPath(engine::GameObject* object, std::span<engine::Transform* const> nodes, float percent);
    static void PlaceOnPath(engine::Transform* object, std::span<const engine::Vector3> nodes, float percent);
    static void PlaceOnPath(engine::Transform* object, std::span<engine::Transform* const> nodes, float percent);
    static void DrawPolyline(std::span<const engine::Vector3> nodes, engine::Color color = CTweenDefaults::lineColor);
    static void DrawPolyline(std::span<engine::Transform* const> nodes, engine::Color color = CTweenDefaults::lineColor);
    static void DrawPolylineAsGizmo(std::span<const engine::Vector3> nodes,
                                    engine::Color color = CTweenDefaults::lineColor);
    static void DrawPolylineAsGizmo(std::span<engine::Transform* const> nodes,
                                    engine::Color color = CTweenDefaults::lineColor);
    static void DrawPolylineInEditor(std::span<const engine::Vector3> nodes,
                                     engine::Color color = CTweenDefaults::lineColor);
    static void DrawPolylineInEditor(std::span<engine::Transform* const> nodes,
                                     engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurve(std::span<const engine::Vector3> nodes, engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurve(std::span<engine::Transform* const> nodes, engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurveAsGizmo(std::span<const engine::Vector3> nodes,
                                     engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurveAsGizmo(std::span<engine::Transform* const> nodes,
                                     engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurveInEditor(std::span<const engine::Vector3> nodes,
                                      engine::Color color = CTweenDefaults::lineColor);
    static void DrawPathCurveInEditor(std::span<engine::Transform* const> nodes,
                                      engine::Color color = CTweenDefaults::lineColor);
    // The world positions of transforms, in order (NullReferenceError for a missing one).
    static std::vector<engine::Vector3> PositionsOf(std::span<engine::Transform* const> nodes);

    // ----- camera fade
    static engine::GameObject* CreateFadeOverlay(std::shared_ptr<engine::Texture2D> texture, int depth);
    static engine::GameObject* CreateFadeOverlay(std::shared_ptr<engine::Texture2D> texture);
    static engine::GameObject* CreateFadeOverlay();
    static void SetFadeDepth(int depth);
    static void SetFadeTexture(std::shared_ptr<engine::Texture2D> texture);
    static void DestroyFadeOverlay();
    static std::shared_ptr<engine::Texture2D> MakeScreenTexture(engine::Color color);

    // ----- follow functions (one smoothed step per call)
    static void ColorFollow(engine::GameObject* object, TweenArgsRef args);
    static void ColorFollow(engine::GameObject* object, engine::Color color, float duration);
    static void FadeFollow(engine::GameObject* object, TweenArgsRef args);
    static void FadeFollow(engine::GameObject* object, float alpha, float duration);
    static void AudioFollow(engine::GameObject* object, TweenArgsRef args);
    static void AudioFollow(engine::GameObject* object, float volume, float pitch, float duration);
    static void RotateFollow(engine::GameObject* object, TweenArgsRef args);
    static void RotateFollow(engine::GameObject* object, engine::Vector3 angles, float duration);
    static void ScaleFollow(engine::GameObject* object, TweenArgsRef args);
    static void ScaleFollow(engine::GameObject* object, engine::Vector3 scale, float duration);
    static void MoveFollow(engine::GameObject* object, TweenArgsRef args);
    static void MoveFollow(engine::GameObject* object, engine::Vector3 position, float duration);
    static void LookFollow(engine::GameObject* object, TweenArgsRef args);
    static void LookFollow(engine::GameObject* object, engine::Vector3 point, float duration);
    static float StepFloatToward(float current, float target, float speed);
    static engine::Vector2 StepVector2Toward(engine::Vector2 current, engine::Vector2 target, float speed);
    static engine::Vector3 StepVector3Toward(engine::Vector3 current, engine::Vector3 target, float speed);
    static engine::Rect StepRectToward(engine::Rect current, engine::Rect target, float speed);

    static constexpr std::string_view kErrFollowNoAudioSource = "Tween: the object has no audio source to follow with";
    static constexpr std::string_view kErrFollowNoLookTarget = "Tween: a look follow needs a look target";

  protected:
    // Claims the table, so that delay and args are in place when Start reads them.
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // Also called when the component is first enabled; paused is still false then, so nothing
    // happens.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // The engine's random ranges: floats in [min, max], integers in [min, max).
    static float RandomRange(float min, float max);
    // The argument types choose the overload: RandomRange(0, 3) gives 0, 1 or 2, while
    // RandomRange(0.0f, 3.0f) may also return 3.
    static int RandomRange(int min, int max);

    // One look step over a table that is already normalised (the tween's own,
    // every frame), so nothing is copied.
    static void LookStep(engine::GameObject* object, const CTweenArgs& args);

    // Shared by Update and FixedUpdate. It steps while progress is short of its end and otherwise
    // finishes the pass, so the exact end value is applied one step after progress passes it.
    void FrameStep();
    float Ease(float start, float end) const;

    // Preparations (start and end values per kind).
    void PrepareFloatValues();
    void PrepareVector2Values();
    void PrepareVector3Values();
    void PrepareValueColorValues();
    void PrepareRectValues();
    void PrepareColorValues();
    void PrepareAudioValues();
    void PrepareSoundValues();
    void PrepareMoveToValues();
    void PrepareMoveAddValues();
    void PreparePathValues();
    void PrepareScaleToValues();
    void PrepareScaleByValues();
    void PrepareScaleAddValues();
    void PrepareRotateToValues();
    void PrepareRotateAddValues();
    void PrepareRotateByValues();
    void PrepareShakePositionValues();
    void PrepareShakeScaleValues();
    void PrepareShakeRotationValues();
    void PreparePunchPositionValues();
    void PreparePunchRotationValues();
    void PreparePunchScaleValues();
    void PrepareLookValues();
    void ApplySpeed(float distance);

    // Apply functions (one per kind and variant).
    void ApplyFloatValue();
    // Functions bound to TweenApplyFunction take no arguments and must read their input from the
    // fields. Progress may jump: FinishTween calls them with exactly 0 or 1, and a loop goes from
    // 1 straight back to 0.
    void ApplyVector2Value();
    void ApplyVector3Value();
    void ApplyColorValue();
    void ApplyRectValue();
    void ApplyColor();
    void ApplyAudio();
    void ApplySound();
    void ApplyMoveOnPath();
    void ApplyMoveTo();
    void ApplyMoveBy();
    // One translation step to `offset` from the start (slots 2 and 3 hold the offsets).
    void TranslateToOffset(const engine::Vector3& offset);
    void ApplyScale();
    void ApplyLook();
    void ApplyRotateTo();
    void ApplyRotateBy();
    void ApplyShakePosition();
    void ApplyShakeScale();
    void ApplyShakeRotation();
    void ApplyPunchPosition();
    void ApplyPunchRotation();
    void ApplyPunchScale();

    void BeginPhysicsStep(bool angles);
    void EndPhysicsStep(bool angles);
    engine::Vector3 EaseVector(const engine::Vector3& start, const engine::Vector3& end) const;
    engine::Vector3 ShakeOffset(const engine::Vector3& amount) const;
    engine::Vector3 PunchOffsets(const engine::Vector3& amount, engine::Vector3 offsets) const;
    void WriteColor(std::size_t column);

    // The storage of finished tweens' value lists, handed to new tweens so
    // that a launch in a steady scene takes nothing from the heap.
    void TakeSpareLists();
    // Meant for the destructor: it moves the storage away, so the value lists can no longer be
    // relied on afterwards.
    void KeepSpareLists();
    static void TakeSparePoints(std::vector<engine::Vector3>& into);

    // Looked up once while the table is claimed; it stays null on an object without a rigid body.
    engine::Ref<engine::Rigidbody> body_;
    // StartRunning plays it only if audioSource is set as well, at full volume and as a one-shot.
    std::shared_ptr<engine::AudioClip> soundClip_;
    // The first delay wait is the start's own; it starts the run when it ends.
    bool initialWait_ = false;
    // Release has taken this tween's table out of the registry.
    bool released_ = false;
};
