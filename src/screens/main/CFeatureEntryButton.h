#pragma once
// The unlock goal button of the hub: the player's next goal, the first row of
// the unlock table's goal list not unlocked yet, with the number of rows that
// have become available. Hidden in battle, below the goal's level and while
// the goal's event cannot run; a press runs the goal's event. With the debug
// flag a list of every goal and its state can be drawn.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CDataTable07Row;
class CImageButton;
class UILabel;

class CFeatureEntryButton : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFeatureEntryButton, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefabName = "FeatureEntryButton";
    static constexpr std::string_view kFullPage = "FullPage";
    static constexpr std::string_view kCompactPage = "CompactPage";
    static constexpr std::string_view kGoalButton = "GoalButton";
    static constexpr std::string_view kCollapseButton = "CollapseButton";
    static constexpr std::string_view kGoalLabel = "GoalLabel";
    static constexpr std::string_view kCountLabel = "CountLabel";
    static constexpr std::string_view kExpandButton = "ExpandButton";
    static constexpr float kPrefabZ = -21.0f;
    static constexpr float kPlaceX = 350.0f;
    static constexpr float kPlaceY = -250.0f;
    static constexpr std::int32_t kInitialDebugTop = 30;
    static constexpr float kDebugLineHeight = 12.0f;
    static constexpr std::string_view kDebugRebuild = "goal states";
    static constexpr std::string_view kDebugLineWord = "goal";
    static constexpr std::string_view kDebugUnlocked = "unlocked";
    static constexpr std::string_view kDebugLocked = "locked";
    static constexpr std::string_view kDebugIndexWord = "current goal";
    // Headless, the console tells which goal the button shows.
    static constexpr std::string_view kShownLine = "goal button: ";

    std::int32_t GetGoalIndex() const noexcept { return goalIndex_; }
    void SetGoalIndex(std::int32_t index) noexcept {
        if (index != goalIndex_) goalIndex_ = index;
    }
    const std::vector<std::uint32_t>& GetGoalIds() const noexcept { return goalIds_; }
    // The current goal's row, looked up by its serial in the goal list (a
    // table reload cannot leave it dangling); none without a goal.
    const CDataTable07Row* GetCurrentRow() const;
    // The current goal's required level; 0 without table, row or id.
    std::uint8_t GetRequiredLevel() const;

    void Setup();
    void ShowFullPage();
    void ShowCompactPage();
    void Show();
    void Hide();
    void BuildGoalList();
    // Called when the tree changes and with the main window's refresh.
    void RefreshBadge();
    void AdvanceGoal();
    void UpdateVisibility();
    // Visibility without the counts (the idle monitor and the module 19 window).
    void Refresh(bool allowed);
    void OnGoalPressed();
    bool IsGoalEventAvailable() const;
    // The game reset.
    void Reset();
    void BuildDebugStates();
    void SetDebugDrawing(bool on) noexcept {
        debugDrawing_ = on;
        WakeGUI();
    }

    engine::GameObject* GetRoot() const { return root_.get(); }
    bool IsShown() const;

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    std::vector<std::uint32_t> goalIds_;
    std::int32_t goalIndex_ = 1;
    // The goal-list serial of the current row; 0 for none.
    std::int32_t currentSerial_ = 0;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> fullPage_;
    engine::Ref<engine::GameObject> compactPage_;
    engine::Ref<CImageButton> goalButton_;
    engine::Ref<CImageButton> collapseButton_;
    engine::Ref<UILabel> goalLabel_;
    engine::Ref<CImageButton> expandButton_;
    engine::Ref<UILabel> fullCountLabel_;
    engine::Ref<UILabel> compactCountLabel_;
    std::int32_t debugTop_ = kInitialDebugTop;
    std::vector<std::int32_t> debugStates_;
    bool debugDrawing_ = false;
};
