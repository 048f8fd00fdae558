#pragma once
// Helpers every subsystem leans on: finding objects and components by path
// and name, destroying with the periodic asset sweep, time and number
// parsing, code-page length cuts, and the UI toolkit's sprites, labels,
// atlases, button messages and tweens.

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui/CWindowHost.h"

class CImageButton;
class CNetConnection;
class CResourceRegistry;
class CSpriteFrameAnim;
class UIAtlas;
class UILabel;
class UISlicedSprite;
class UISlider;
class UISprite;
class UITweener;
class TweenPosition;
class TweenScale;

// Put on an object (or a component under it) whose destruction through
// CCommonUtil::DestroyObject must not wait for the end of the frame.
class CImmediateDestroyMark : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CImmediateDestroyMark, engine::MonoBehaviour)
};

class CCommonUtil {
public:
    // The ancestor walk gives up after this many levels.
    static constexpr int kAncestorLevels = 50;
    // Every this many DestroyObject calls, unused assets are swept.
    static constexpr std::uint32_t kSweepInterval = 49;
    // FindGameObject's second try: the name an instantiated prefab carries.
    static constexpr std::string_view kFindSuffix = engine::Object::kCloneSuffix;
    // What TruncateToByteLength puts after every cut line.
    static constexpr std::string_view kLineSuffix = "\n";
    // The child of a window root whose sprite AddCollidedChild flags.
    static constexpr std::string_view kCollidedChildName = "Background";

    // ---- objects, components, transforms

    // The child at `path` (inactive ones included); none when absent.
    static engine::GameObject* FindChild(const engine::GameObject* object, std::string_view path);

    // T on the child at `path`; else the first T below the parent (inactive
    // ones included) whose object bears that name; none for an empty name,
    // a missing parent or no match.
    template <class T>
    static T* FindChildComponent(const engine::GameObject* parent, std::string_view path);

    // Walking up from the object's parent: the first ancestor whose own
    // parent bears `name`; the topmost ancestor when none does; the ancestor
    // reached after kAncestorLevels levels. An object without a parent is
    // its own answer; none for none.
    static engine::GameObject* FindAncestorNamed(engine::GameObject* object, std::string_view name);

    // The active object of that name, else of that name + kFindSuffix.
    static engine::GameObject* FindGameObject(std::string_view name);

    // T on the object; none for a missing object. A failure is logged as a
    // warning and gives none.
    template <class T>
    static T* GetComponentSafe(const engine::GameObject* object) noexcept;
    // T on the object, added when missing; none for a missing object.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object);
    // T on the window host's child of that name, added when missing; none
    // when there is no such holder.
    template <class T>
    static T* GetOrAddComponent(std::string_view holderName);

    // Changes the object's own active flag only when it differs.
    static void SetObjectActive(engine::GameObject* object, bool active);
    // The same for a component's object; nothing for a missing one.
    static void SetComponentActive(const engine::Component* component, bool active);
    // Local position with z replaced; nothing for a missing transform.
    static void SetLocalZ(engine::Transform* transform, float z);

    // Destroys at the end of the frame, or at once when `immediate` is set or
    // the object (or a component under it) carries CImmediateDestroyMark.
    // Every kSweepInterval-th call also sweeps unused assets. Nothing for none.
    static void DestroyObject(engine::Object* object, bool immediate = false);
    // The engine's unload of unused assets (which is also its collection);
    // skipped while IsSweepBlocked().
    static void SweepUnusedAssets();
    // True while one of the hub's two large item windows has a root; the
    // screens register the check (none: never blocked).
    static bool IsSweepBlocked();
    static bool SetSweepBlockCheck(bool (*check)()) noexcept {
        sweepBlockCheck_ = check;
        return true;
    }
    // Calls of DestroyObject so far (for the sweep's rhythm).
    static std::uint32_t destroyCallCount() noexcept { return destroyCalls_; }

    // For each component of the template that is a T, the object's T is
    // destroyed (when it has one) and a fresh one added.
    template <class T>
    static void RecreateMatchingComponents(engine::GameObject* object, const engine::GameObject* templateObject);

    // "Type::Method" of the function `depth` frames up the call stack: 0 is
    // the caller itself. Read from the stack where the symbols can be had;
    // otherwise the caller's own name (from `where`) stands in.
    static std::string GetCallerName(int depth = 0,
                                     std::source_location where = std::source_location::current());

    // True when the main controller's connection is connected and its
    // endpoint ("host:port") is one of the developer servers of the settings.
    static bool IsDeveloperServer();
    static bool IsDeveloperServer(CNetConnection* connection);
    static bool IsDeveloperEndpoint(std::string_view endpointText);

    // Every T under the root (the root's own and inactive ones included)
    // registers its atlases with the registry, with the root's source kind
    // from the name registry (0 with skipLookup), or unregisters them.
    // Nothing without a registry or a root.
    template <class T>
    static void RegisterChildComponents(CResourceRegistry* registry, engine::GameObject* root, bool doRegister,
                                        bool skipLookup);

    // ---- time and numbers

    // The engine's unscaled real time since start-up has reached start + interval.
    static bool IsTimeElapsed(float start, float interval);
    // True (and `stored` becomes now) once `seconds` have passed since `stored`.
    static bool IntervalElapsed(float& stored, float seconds);
    static int Hours(float seconds);
    static int MinutesPart(float seconds);
    static int SecondsPart(float seconds);

    // The decimal value (surrounding blanks and one sign allowed); 0 for an
    // empty text, a lone sign, or a text that does not convert or fit.
    static std::int32_t ParseIntSafe(std::string_view text) noexcept;
    // False (value 0) unless the text is non-empty and every character is a
    // decimal digit; then the value, 0 when it does not fit.
    static bool TryParseDigits(std::string_view text, std::int32_t& value) noexcept;
    // atan2(b.y - a.y, b.x - a.x) in degrees, in [0, 360).
    static float AngleDegrees(const engine::Vector2& a, const engine::Vector2& b) noexcept;

    // Cuts the first line off `text`: its longest head that takes at most
    // maxBytes code-page bytes (a double-byte character counts 2 and is never
    // split), followed by kLineSuffix. The rest stays in `text`, empty when
    // all of it fitted.
    static std::string TruncateToByteLength(std::string& text, int maxBytes);

    // ---- UI toolkit

    // The pointer through the UI camera (the first dispatcher) in the local
    // space of the UI root above it; the zero vector without a UI camera.
    static engine::Vector3 GetMouseLocalPoint();
    // Sets the sprite's name and its pixel-perfect size, keeping its local z;
    // nothing for an empty name or a missing sprite.
    static void SetSpriteName(UISprite* sprite, std::string_view name);
    // The same for the sliced sprite kind.
    static void SetSpriteNamePixelPerfect(UISlicedSprite* sprite, std::string_view name);
    // Sets the text and moves the label by dz on z.
    static void SetLabelText(UILabel* label, std::string_view text, float dz);
    // An atlas holding that sprite among the atlases of the sprites below the
    // object (inactive ones too); none when no atlas has it.
    static std::shared_ptr<UIAtlas> FindAtlasWithSprite(const engine::GameObject* object, std::string_view spriteName);
    // Every plain sprite below the object without an atlas takes the atlas
    // of the template's sprite at the same relative path; the Alt form does
    // the same for sliced sprites.
    static void CopyMissingAtlases(engine::GameObject* object, const engine::GameObject* templateObject);
    static void CopyMissingAtlasesAlt(engine::GameObject* object, const engine::GameObject* templateObject);
    // Clears the atlas of every sprite below the object, inactive ones too.
    static void ReleaseSpriteAtlases(engine::GameObject* object);

    // Makes a window root eligible for the window depth stack: the toolkit's
    // drag-object component (added when missing), and the flag set on the
    // sprite of its child kCollidedChildName when it has one. The second
    // argument is the 0 every caller passes. Nothing for a missing object.
    static void AddCollidedChild(engine::GameObject* object, int unused = 0);

    // Gets or adds the button-message component and sets its value, target,
    // method and trigger (0 click, 1 over, 2 out, 3 press, 4 release, 5
    // double click); nothing for a missing object.
    static void SetButtonMessage(engine::GameObject* object, int value, engine::GameObject* target,
                                 std::string_view method, int trigger);

    // The object's image button (added when missing) with id 0 and the
    // click action. The three numbers are settings every caller leaves at 0;
    // they change nothing. None for a missing object.
    static CImageButton* SetupImageButton(engine::GameObject* object, std::function<void()> onClick, int a = 0,
                                          int b = 0, int c = 0);
    // The object's image button (added when missing) with the id and the
    // handlers that receive it: click, then hover-in, hover-out and press
    // (each set only when given). None for a missing object.
    static CImageButton* BindImageButton(engine::GameObject* object, int id, std::function<void(int)> onClick,
                                         std::function<void(int)> onHoverIn = {},
                                         std::function<void(int)> onHoverOut = {},
                                         std::function<void(int)> onPress = {});

    // The sprite frame animation of the object (added when missing), reset
    // when asked, given prefix, rate, scale and completion callback, and
    // started: repeating in range mode, else once (then hidden). None
    // without the object or its sprite.
    static CSpriteFrameAnim* ConfigureSpriteAnim(engine::GameObject* owner, std::string_view prefix, bool rangeMode,
                                                 int framesPerSecond, std::function<void()> onDone, bool restart,
                                                 float scaleX, float scaleY);
    // The same, always restarted.
    static CSpriteFrameAnim* ConfigureSpriteAnimDefault(engine::GameObject* owner, std::string_view prefix,
                                                        bool rangeMode, int framesPerSecond,
                                                        std::function<void()> onDone, float scaleX, float scaleY);
    // Every frame of the sprite's atlas, in range mode, restarted, scale 1 × 1.
    static CSpriteFrameAnim* PlaySpriteAnimOn(engine::GameObject* object, int framesPerSecond,
                                              std::function<void()> onDone);
    // The same over the frames whose names begin with the prefix.
    static CSpriteFrameAnim* PlaySpriteAnimWithPrefix(engine::GameObject* object, std::string_view prefix,
                                                      int framesPerSecond, std::function<void()> onDone);
    // Stops the frame stepping of the object's sprite frame animation (rate 0).
    static void StopSpriteAnimAt(engine::GameObject* object);

    // (Re)starts the toolkit's position tween from `from` to `to` (local
    // positions); at its end `method` is sent to the receiver, when given.
    static TweenPosition* BeginTween(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                     float duration, const engine::Vector3& from, const engine::Vector3& to);
    // The same with the scale tween.
    static TweenScale* BeginTween2(engine::GameObject* object, engine::GameObject* receiver, std::string_view method,
                                   float duration, const engine::Vector3& from, const engine::Vector3& to);
    // The position tween with a group value the completion reads from the tween.
    static TweenPosition* BeginTweenWithMethod(engine::GameObject* object, int group,
                                               std::function<void(UITweener*)> onFinished, float duration,
                                               const engine::Vector3& from, const engine::Vector3& to);

    // The index of the slider's value among `count` equal steps (a value up
    // to 1/count is 0); -1 for count <= 1 or no slider.
    static int GetSliderStep(const UISlider* slider, int count);
    // A two-state bar's thumb at its start when the value is 0.5 or less,
    // else at the full size.
    static void SnapSliderThumb(UISlider* slider);
    static void SnapSliderThumb(UISlider* slider, float value);

    // Forgets the destroy count (a fresh process).
    static void ResetForTests() noexcept { destroyCalls_ = 0; }

private:
    static void RegisterEach(CResourceRegistry* registry, engine::GameObject* root,
                             std::span<engine::Component* const> components, bool doRegister, bool skipLookup);
    static bool CarriesImmediateMark(engine::Object* object);
    static void LogWarning(std::string_view what, const std::exception& error) noexcept;

    static inline std::uint32_t destroyCalls_ = 0;
    static inline bool (*sweepBlockCheck_)() = nullptr;
};

template <class T>
T* CCommonUtil::FindChildComponent(const engine::GameObject* parent, std::string_view path) {
    if (!parent || path.empty()) return nullptr;
    if (engine::Transform* child = parent->transform()->Find(path))
        if (T* atPath = child->gameObject()->template GetComponent<T>()) return atPath;
    T* found = nullptr;
    for (T* candidate : parent->template GetComponentsInChildren<T>(true)) {
        if (candidate->gameObject() == parent || candidate->gameObject()->name() != path) continue;
        found = candidate;
        break;
    }
    return found;
}

template <class T>
T* CCommonUtil::GetComponentSafe(const engine::GameObject* object) noexcept {
    if (!object || object->IsDestroyed()) return nullptr;
    try {
        return object->template GetComponent<T>();
    } catch (const std::exception& e) {
        LogWarning("GetComponentSafe", e);
        return nullptr;
    }
}

template <class T>
T* CCommonUtil::GetOrAddComponent(engine::GameObject* object) {
    if (!object || object->IsDestroyed()) return nullptr;
    if (T* existing = object->template GetComponent<T>()) return existing;
    return object->template AddComponent<T>();
}

template <class T>
T* CCommonUtil::GetOrAddComponent(std::string_view holderName) {
    CWindowHost* host = AppGlobals::GetWindowHost();
    return host ? GetOrAddComponent<T>(host->FindChildObject(holderName)) : nullptr;
}

template <class T>
void CCommonUtil::RegisterChildComponents(CResourceRegistry* registry, engine::GameObject* root, bool doRegister,
                                          bool skipLookup) {
    if (!registry || !root || root->IsDestroyed()) return;
    const std::vector<T*> found = root->template GetComponentsInChildren<T>(true);
    const std::vector<engine::Component*> components(found.begin(), found.end());
    RegisterEach(registry, root, components, doRegister, skipLookup);
}

template <class T>
void CCommonUtil::RecreateMatchingComponents(engine::GameObject* object, const engine::GameObject* templateObject) {
    if (!object || !templateObject) return;
    for (std::size_t i = 0, n = templateObject->template GetComponents<T>().size(); i < n; ++i) {
        if (T* old = object->template GetComponent<T>()) engine::Object::DestroyImmediate(old);
        object->template AddComponent<T>();
    }
}
