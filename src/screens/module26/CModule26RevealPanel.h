/*
 * Declares the component that steps through the drawn items and then lists them, together with the
 * layout, timing and part names it works with. Init comes first, since it finds the parts that the
 * other methods use; ShowRows may follow without every item having been shown. SetMode only stores
 * the mode, which ShowRows reads to choose the repeat buttons and the counter, so it has to be set
 * before that call. Progress lives in the item index, the flash start time and two flags, which
 * the getters expose without changing them.
 */
#pragma once
// The reveal of a module 26 draw, on the reveal prefab the controller
// places: four objects fly in from the corners, a burst plays, a flash
// fades, and the next drawn item shows in a slot; a tap during the fly-in
// shows it at once and a tap on a shown item flies in the next. After the
// last the module 17 presentation runs, then the result list with its
// repeat buttons and the close button.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"
#include "features/module26/CModule26ResultEntry.h"

class CItemSlot;
class UITweener;
class UIWidget;

class CModule26RevealPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule26RevealPanel, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kFlyCount = 4;
    // Entry i belongs to flying object i and to tween group i. The z matches that of the end
    // point, so the objects move only within their plane.
    static constexpr std::array<engine::Vector3, kFlyCount> kFlyStart = {
        engine::Vector3{400.0f, 400.0f, -3.0f}, engine::Vector3{-400.0f, 400.0f, -3.0f},
        engine::Vector3{400.0f, -400.0f, -3.0f}, engine::Vector3{-400.0f, -400.0f, -3.0f}};
    static constexpr engine::Vector3 kFlyEnd{0.0f, 0.0f, -3.0f};
    static constexpr engine::Vector3 kPanelPosition{0.0f, 0.0f, -30.0f};
    static constexpr engine::Vector3 kSlotPosition{0.0f, 0.0f, -1.0f};
    static constexpr float kFlyMinSeconds = 0.9f;
    static constexpr float kFlyMaxSeconds = 1.2f;
    // Tied to the factor 2 in FlashStep: 0.5 seconds times 2 brings alpha to 1. Change both
    // together, or the flash ends too dim or runs past full alpha.
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr std::int32_t kBurstRate = 5;
    static constexpr std::int32_t kMarkerRate = 4;
    static constexpr engine::Vector4 kRowClip{0.0f, -100.0f, 0.0f, 300.0f};
    static constexpr float kListY = 102.0f;
    // Compared for equality, so only this exact grade brings the tip.
    static constexpr std::uint8_t kRareGrade = 4;
    static constexpr std::int32_t kRareTip = 500521;
    static constexpr std::int32_t kNoticeTip = 500522;
    // Same order and length as kRepeatButtonNames, as Init walks both with one index.
    static constexpr std::array<std::int32_t, 5> kRepeatIds = {1, 2, 7, 3, 4};

    static constexpr std::string_view kRevealGroupName = "RevealGroup";
    static constexpr std::string_view kItemAreaName = "ItemArea";
    static constexpr std::string_view kResultPanelName = "ResultPanel";
    // Equals the prefix plus 0, so renaming the objects in FlyIn keeps the first one's name.
    static constexpr std::string_view kFlyName = "Fly0";
    static constexpr std::string_view kFlyPrefix = "Fly";
    static constexpr std::string_view kBurstName = "Burst";
    static constexpr std::string_view kFlashName = "Flash";
    static constexpr std::string_view kSkipButtonName = "SkipButton";
    static constexpr std::string_view kNextMarkerName = "NextMarker";
    static constexpr std::string_view kNextMarkerPrefix = "next_";
    static constexpr std::string_view kListName = "List";
    // A path below the result panel. Copies are placed beside this row and numbered from 2.
    static constexpr std::string_view kRowTemplateName = "List/Row1";
    static constexpr std::string_view kRowPrefix = "Row";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::array<std::string_view, 5> kRepeatButtonNames = {
        "Variant1/Repeat1", "Variant1/Repeat2", "Variant1/Repeat7", "Variant3/Repeat3", "Variant3/Repeat4"};
    static constexpr std::string_view kVariant1Name = "Variant1";
    static constexpr std::string_view kVariant3Name = "Variant3";
    static constexpr std::string_view kCounterLabelName = "Counter";
    static constexpr std::string_view kCounterNoteName = "CounterNote";
    static constexpr std::string_view kNoticeName = "Notice";
    static constexpr std::string_view kFlySound = "fx_hit";
    static constexpr std::string_view kShowSound = "ui_open";

    CModule26RevealPanel() = default;
    CModule26RevealPanel(const CModule26RevealPanel& other);

    void Init();
    void ShowRows(const std::vector<CModule26ResultEntry>& entries);
    // True after a tap on the last item or once ShowRows is through; the skip button alone does
    // not set it.
    bool IsFinished() const noexcept { return finished_; }
    std::int32_t GetMode() const noexcept { return mode_; }
    void SetMode(std::int32_t mode) noexcept { mode_ = mode; }

    // The skip button, and the end of the last item: the module 17 presentation, then the rows.
    void Finish();
    void RequestRepeat(std::int32_t type);

    // While an item is on screen this is already the index of the one after it.
    std::int32_t GetItemIndex() const noexcept { return itemIndex_; }
    bool IsRevealed() const noexcept { return revealed_; }
    bool IsFlashing() const noexcept { return flashStart_ != 0.0f; }
    std::int32_t GetFlyDoneCount() const noexcept { return flyDoneCount_; }
    CItemSlot* GetRevealSlot() const { return revealSlot_.get(); }
    // Null for an index outside 0 to 3, and for the copies before the first FlyIn.
    engine::GameObject* GetFlyObject(std::int32_t i) const;

protected:
    void Update() override;

private:
    void ShowVariant(bool on);
    void FlyIn();
    void StartFly(std::int32_t i, engine::GameObject* fly);
    void OnFlyDone(UITweener* tweener);
    void StartFlash();
    void FlashStep();
    void ShowNextItem();
    void RefreshResultPanel();
    engine::GameObject* Part(std::string_view path) const;

    engine::Ref<engine::GameObject> revealGroup_;
    engine::Ref<engine::GameObject> itemArea_;
    engine::Ref<engine::GameObject> resultPanel_;
    // Entry 0 comes from the prefab, entries 1 to 3 are created in the first round and kept.
    std::array<engine::Ref<engine::GameObject>, kFlyCount> flyObjects_;
    engine::Ref<engine::GameObject> burstObject_;
    engine::Ref<UIWidget> flash_;
    engine::Ref<engine::GameObject> skipButton_;
    engine::Ref<engine::GameObject> nextMarker_;
    engine::Ref<engine::GameObject> rowTemplate_;
    // Counts landings since the round began, leaving out those during the flash. Objects fly
    // repeatedly, so it can exceed 4.
    std::int32_t flyDoneCount_ = 0;
    std::int32_t mode_ = 1;
    // Start time and state in one: 0 means that no flash is running.
    float flashStart_ = 0.0f;
    std::int32_t itemIndex_ = 0;
    engine::Ref<CItemSlot> revealSlot_;
    // Decides what a tap does: false shows the current item, true goes on to the next or to the
    // end.
    bool revealed_ = false;
    bool finished_ = false;
};
