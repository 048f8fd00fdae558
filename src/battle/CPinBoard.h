#pragma once
// A small board with two modes the player switches with buttons: placing
// drops numbered marks (1 to 5 in turn) where a pin is pressed, sound plays
// the pin's sound with a short indicator beside the pointer. While its
// buttons are out the dialogue window is hidden. It shows its idle controls
// only while a watched sprite of its parent shows the expected name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CBoardMark;
class CBoardPin;
class CDialogueWindow;
class UISprite;

class CPinBoard : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPinBoard, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kModeIdle = 0;
    static constexpr std::int32_t kModePlacing = 1;
    static constexpr std::int32_t kModeSound = 2;
    static constexpr std::int32_t kLastNumber = 5;
    static constexpr float kMarkScale = 0.5f;
    static constexpr float kIndicatorSeconds = 1.0f;
    static constexpr std::int32_t kIndicatorFramesPerSecond = 8;
    // Children of the board's object.
    static constexpr std::string_view kBoardName = "Board";
    static constexpr std::string_view kModeMarkerName = "ModeMarker";
    static constexpr std::string_view kMarkPrefabName = "MarkPrefab";
    // Children of the board.
    static constexpr std::string_view kOpenButtonName = "OpenButton";
    static constexpr std::string_view kPlacingButtonName = "PlaceButton";
    static constexpr std::string_view kSoundButtonName = "SoundButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kExtraName = "Extra";
    static constexpr std::string_view kIndicatorName = "Indicator";
    // The child of the board's parent whose sprite is watched.
    static constexpr std::string_view kWatchedSpriteName = "Face";
    static constexpr const char* kHideIndicatorMethod = "HideIndicator";

    CPinBoard() = default;
    CPinBoard(const CPinBoard& other);

    void Open();
    void SetPlacingMode();
    void SetSoundMode();
    void Close();
    void OnPinPressed(CBoardPin* pin);
    void HideIndicator();

    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetNextNumber() const noexcept { return nextNumber_; }
    const std::string& GetLastSound() const noexcept { return lastSound_; }
    bool IsIdleShown() const noexcept { return idleShown_; }
    std::size_t GetMarkCount() const noexcept { return marks_.size(); }
    CBoardMark* GetMark(std::size_t i) const;
    engine::GameObject* GetIndicator() const { return indicator_.get(); }
    // No operation sets it; empty as the board comes.
    const std::string& GetExpectedSprite() const noexcept { return expectedSprite_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Bind();
    void Watch();
    void ShowIdle();
    void PlaceMark();
    void PlayPinSound(const CBoardPin* pin);
    static CDialogueWindow* DialogueWindow();
    engine::GameObject* RequireModeMarker() const;

    std::int32_t mode_ = kModeIdle;
    std::vector<engine::Ref<CBoardMark>> marks_;
    std::string expectedSprite_;
    engine::Ref<engine::GameObject> board_;
    engine::Ref<engine::GameObject> openButton_;
    engine::Ref<engine::GameObject> placingButton_;
    engine::Ref<engine::GameObject> soundButton_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> extra_;
    engine::Ref<engine::GameObject> modeMarker_;
    engine::Ref<UISprite> watchedSprite_;
    engine::Ref<engine::GameObject> markPrefab_;
    engine::Ref<engine::GameObject> indicator_;
    std::string lastSound_;
    bool idleShown_ = false;
    std::int32_t nextNumber_ = 1;
    engine::Vector3 indicatorOffset_{20.0f, -20.0f, 0.0f};
};
