#pragma once
// The hub's guide overlay: the view a guided lesson draws over the main
// window, with its caption box, a pointer whose hand travels along
// a path while a ring fills under it, two pulsing rings (hints 1 to 4: the
// path, the small path, ring B, ring C), a tap-anywhere blocker, a group of
// buttons A and B and a target button, three decoration parts and four
// choice controls.
// Its continue control advances the guide; buttons A and B advance it once
// a press (by their UI bindings while the guide's input gate waits for
// them, else by their own click) and open the slot list and the module 17
// item window. While it is shown the main window hides its badge marks.
// Its view is instantiated on first use or, when its prefab is not there
// yet, after its bundle has arrived (completion code 25).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CGuideOverlay : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGuideOverlay, engine::MonoBehaviour)
  public:
    using VoidCallback = std::function<void()>;

    static constexpr std::string_view kPrefabName = "GuideOverlay";
    // The caption box with its label and icon; the box's panel can close it.
    static constexpr std::string_view kCaptionName = "Caption";
    static constexpr std::string_view kCaptionLabelName = "Caption/Label";
    static constexpr std::string_view kCaptionIconName = "Caption/Icon";
    static constexpr std::string_view kPointerName = "Pointer";
    static constexpr std::string_view kContinueName = "Continue";
    // The button group: its sprite, buttons A and B and the target button.
    static constexpr std::string_view kButtonGroupName = "Buttons";
    static constexpr std::string_view kGroupSpriteName = "Buttons/GroupSprite";
    static constexpr std::string_view kButtonAName = "Buttons/ButtonA";
    static constexpr std::string_view kButtonBName = "Buttons/ButtonB";
    static constexpr std::string_view kTargetButtonName = "Buttons/TargetButton";
    static constexpr std::string_view kHandName = "Pointer/Hand";
    static constexpr std::string_view kRingGroupName = "Rings";
    static constexpr std::string_view kRingAName = "Rings/RingA";
    static constexpr std::string_view kRingBName = "Rings/RingB";
    static constexpr std::string_view kRingCName = "Rings/RingC";
    static constexpr std::string_view kTapBlockerName = "TapBlocker";
    // The decoration child with its animation and sprite, and the extra object.
    static constexpr std::string_view kDecorationName = "Decoration";
    static constexpr std::string_view kExtraAnimName = "Decoration/ExtraAnim";
    static constexpr std::string_view kExtraSpriteName = "Decoration/ExtraSprite";
    static constexpr std::string_view kExtraObjectName = "ExtraObject";
    // The guide log's lines (its switch on): the blocker's state, a tap.
    static constexpr std::string_view kBlockerLogPrefix = "guide: tap blocker ";
    static constexpr std::string_view kTapLogLine = "guide: tap taken";
    static constexpr std::string_view kHandPointPrefix = "hand_point_";
    static constexpr std::string_view kHandRestPrefix = "hand_rest_";
    // The dialog lessons' parts 1 to 3: the group sprite, the extra
    // animation and the extra object.
    static constexpr std::array<std::string_view, 3> kPartNames = {kGroupSpriteName, kExtraAnimName,
                                                                   kExtraObjectName};
    static constexpr std::array<std::string_view, 4> kChoiceNames = {"Choice1", "Choice2",
                                                                     "Choice3", "Choice4"};
    static constexpr std::int32_t kBundleCode = 25;
    static constexpr float kSpawnDepth = -9.0f;
    static constexpr float kRootZ = -62.0f;
    static constexpr float kCaptionZ = -2.0f;
    // A ring fills in a second, stays full this long, then starts again.
    static constexpr float kFullRing = 0.99f;
    static constexpr float kRingHold = 0.3f;
    static constexpr float kSmallRingScale = 0.7f;
    static constexpr float kSmallRingTilt = -0.2f;
    static constexpr engine::Vector3 kRingAAt{0.0f, 36.9f, 0.0f};
    static constexpr engine::Vector3 kRingCAt{27.0f, 108.5f, 0.0f};
    using PathA = std::array<engine::Vector3, 5>;
    using PathB = std::array<engine::Vector3, 4>;

    // Shows the view, instantiating it the first time; without its prefab
    // its bundle is asked for. The main window hides its badge marks.
    void Show();
    // The hand's paths, from the UI anchor's space into the world's.
    void Start() override;
    // The tap check and the running hint.
    void Update() override;
    // The overlay's bundle arrived: the view is made, the kept caption
    // shows and the ready callback runs (it stays set).
    void OnPrefabLoaded(std::string_view prefabName);
    // Destroys the view and restores the main window's marks, view or not.
    void ClearModel();
    // The application's resume notification; the first one is ignored.
    void OnResumeState(bool state);
    using BoolCallback = std::function<void(bool)>;
    void SetResumeCallback(BoolCallback callback) { resume_ = std::move(callback); }
    // Shown in the caption box now, or kept until the view is bound.
    void SetCaption(std::string text);
    // The caption waiting for the view; empty once shown.
    const std::string& GetPendingCaption() const noexcept { return pendingCaption_; }
    bool IsCaptionShown() const;
    // Hides the caption box (its panel's third event does the same).
    void HideMarker();
    void SetCaptionIconVisible(bool visible);
    // The pointer shown with its hand standing at that local position.
    void ShowPointerAt(float x, float y, float z);
    // The pointer shown with its hand standing where the object stands.
    void ShowPointerOn(const engine::GameObject* target);
    void HidePointer();
    // Hints 1 to 4 (the path, the small path, ring B, ring C) shown or
    // hidden; others are ignored.
    void SetFrameShown(std::int32_t frame, bool shown);
    void ShowPathHint();
    void ShowPathHintSmall();
    void HidePathHint();
    void ShowRingHintB();
    void HideRingHintB();
    void ShowRingHintC();
    void HideRingHintC();
    // 0 none, 1 path, 2 small path, 3 ring B, 4 ring C.
    std::int32_t GetMode() const noexcept { return mode_; }
    const PathA& GetHandPathA() const noexcept { return pathA_; }
    const PathB& GetHandPathB() const noexcept { return pathB_; }
    // Shows or hides the blocker; shown, it arms the wait for a tap on it,
    // which runs the pending step once.
    void SetTapBlocker(bool active);
    bool IsWaitingForTap() const noexcept { return waitingForTap_; }
    // The target button: a press runs the pending step once, then the
    // action given here. Placed on a world position in x and y; the zero
    // vector leaves it where it is.
    void ShowTargetButton();
    void PlaceTargetButton(float x, float y, float z);
    void SetTargetAction(VoidCallback action);
    void HideTargetButton();
    // The button is allowed through the guide's input gate and shown.
    void AllowButtonA();
    void AllowButtonB();
    // Parts 1 to 3 of the dialog lessons.
    void SetPartShown(std::int32_t part, bool shown);
    // The four choice controls shown, each running its callback on a click.
    void ShowChoices(std::array<VoidCallback, 4> callbacks);

    engine::GameObject* GetView() const noexcept { return view_.get(); }
    // The view's child of that name; none without view or child.
    engine::GameObject* FindPart(std::string_view name) const;
    const VoidCallback& GetPendingStep() const noexcept { return pendingStep_; }
    void SetPendingStep(VoidCallback callback) { pendingStep_ = std::move(callback); }
    const VoidCallback& GetReadyCallback() const noexcept { return ready_; }
    void SetReadyCallback(VoidCallback callback) { ready_ = std::move(callback); }

  private:
    void SetUp(engine::GameObject* view);
    engine::GameObject* Instantiate(std::string_view name);
    // Buttons A and B: the guide advances once a press, the window the
    // lesson goes on in opens and the button hides.
    void OnButton(std::string_view name);
    void OnTargetButton();
    void RunPendingStep();
    void SetChildShown(std::string_view name, bool shown);
    void ShowInGroup(std::string_view name);
    void BindCaptionBox();
    void BindButtonGroup();
    void ShowPendingCaption();
    void AllowButton(std::string_view name);
    void CheckTap();
    // One frame of a ring's fill and hold; false while it is held full.
    bool PulseRing(std::string_view ring);
    void StartPathHint(std::int32_t mode);
    void ShowRingHint(std::string_view ring, std::int32_t mode);
    void HideRingHint(std::string_view ring);
    void SetHandPrefix(std::string_view prefix);

    engine::Ref<engine::GameObject> view_;
    std::string pendingCaption_;
    VoidCallback pendingStep_;
    VoidCallback ready_;
    std::array<VoidCallback, 4> choices_;
    BoolCallback resume_;
    bool skipNextResume_ = true;
    bool waitingForTap_ = false;
    std::int32_t mode_ = 0;
    float holdTimer_ = 0.0f;
    PathA pathA_{{{137.5f, -30.0f, -67.0f},
                  {85.0f, 56.75f, -67.0f},
                  {32.5f, 110.0f, -67.0f},
                  {-27.5f, 135.25f, -67.0f},
                  {-127.5f, 152.5f, -67.0f}}};
    PathB pathB_{{{80.0f, -105.5f, -67.0f},
                  {71.5f, -7.5f, -67.0f},
                  {32.5f, 85.0f, -67.0f},
                  {-24.5f, 149.5f, -67.0f}}};
};
