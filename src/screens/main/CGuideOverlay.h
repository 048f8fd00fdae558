#pragma once
// The hub's guide overlay: the view a guided lesson draws over the main
// window, with its caption, its marker, a pointer, four highlight frames,
// buttons A and B, three further parts and four choice controls. Its continue
// control advances the guide; buttons A and B advance it once a press, by
// their UI bindings while the guide's input gate waits for them, else by
// their own click. While it is shown the main window hides its badge marks.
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
    static constexpr std::string_view kCaptionName = "Caption";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kPointerName = "Pointer";
    static constexpr std::string_view kContinueName = "Continue";
    static constexpr std::string_view kButtonAName = "ButtonA";
    static constexpr std::string_view kButtonBName = "ButtonB";
    static constexpr std::array<std::string_view, 4> kFrameNames = {"Frame1", "Frame2", "Frame3",
                                                                    "Frame4"};
    static constexpr std::array<std::string_view, 3> kPartNames = {"Part1", "Part2", "Part3"};
    static constexpr std::array<std::string_view, 4> kChoiceNames = {"Choice1", "Choice2",
                                                                     "Choice3", "Choice4"};
    static constexpr std::int32_t kBundleCode = 25;
    static constexpr float kSpawnDepth = -9.0f;
    static constexpr float kRootZ = -62.0f;
    static constexpr float kCaptionZ = -2.0f;

    // Shows the view, instantiating it the first time; without its prefab
    // its bundle is asked for. The main window hides its badge marks.
    void Show();
    // The overlay's bundle arrived: the view is made, the kept caption
    // shows and the ready callback runs (it stays set).
    void OnPrefabLoaded(std::string_view prefabName);
    // Destroys the view and restores the main window's marks, view or not.
    void ClearModel();
    // The application's resume notification; the first one is ignored.
    void OnResumeState(bool state);
    using BoolCallback = std::function<void(bool)>;
    void SetResumeCallback(BoolCallback callback) { resume_ = std::move(callback); }
    // Shown now, or kept until the view loads.
    void SetCaption(std::string text);
    const std::string& GetCaption() const noexcept { return caption_; }
    void HideMarker();
    void ShowPointerAt(float x, float y, float z);
    void HidePointer();
    // Frames 1 to 4; others are ignored.
    void SetFrameShown(std::int32_t frame, bool shown);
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
    // Buttons A and B: the guide advances once a press.
    void OnButton(std::string_view name);
    void SetChildShown(std::string_view name, bool shown);
    void AllowButton(std::string_view name);

    engine::Ref<engine::GameObject> view_;
    std::string caption_;
    VoidCallback pendingStep_;
    VoidCallback ready_;
    std::array<VoidCallback, 4> choices_;
    BoolCallback resume_;
    bool skipNextResume_ = true;
};
