#pragma once
// The fixed panel of one battle slot: the bound unit's hit points and second
// value as fills and texts, its level for the boss, a status icon, two debug
// lines and, after the battle, an item icon. The unit view pushes its
// changes here; the controller eases the trailing fill each frame.
//
// Names the battle controller's steps use for these operations:
//   SetStatusMarker -> OnStatus0   ShowLabels -> new: show or hide the two
//     value texts (the controller's issue)   RefreshLifeText -> RefreshHpText
//   Rebuild -> Refresh   SetUp -> SetVisible   ResetIcon -> ClearItemIcon
//   Detach -> Unbind     UpdateBar -> UpdateTrailingFill
//   SetMarked -> SetHighlight   ShowItemIcon -> ShowItemIcon

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

#include "engine/objects/GameObject.h"

class CBattleUnitView;
class CImageButton;
class UILabel;
class UISprite;

class CBattleSlotHud {
public:
    static constexpr std::string_view kRootPrefix = "BattleSlot";
    static constexpr std::string_view kBackName = "Back";
    static constexpr std::string_view kFaceName = "Face";
    static constexpr std::string_view kHpFillName = "HpFill";
    static constexpr std::string_view kTrailingFillName = "TrailFill";
    static constexpr std::string_view kValue2FillName = "Value2Fill";
    static constexpr std::string_view kButtonName = "Button";
    static constexpr std::string_view kLevelLabelName = "LevelLabel";
    static constexpr std::string_view kHpTextName = "HpText";
    static constexpr std::string_view kValue2TextName = "Value2Text";
    static constexpr std::string_view kDebugAName = "DebugA";
    static constexpr std::string_view kDebugBName = "DebugB";
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kStatusIconName = "StatusIcon";
    static constexpr std::int32_t kLevelText = 1000018;
    static constexpr std::int32_t kDebugAText = 700004;
    static constexpr std::int32_t kDebugBText = 700005;
    static constexpr float kTrailRate = 2.0f;
    // The item icon's place under the face sprite's parent.
    static constexpr engine::Vector3 kItemIconPosition{34.0f, 7.75f, 3.0f};
    static constexpr engine::Vector3 kItemIconScale{0.75f, 0.75f, 1.0f};

    explicit CBattleSlotHud(std::int32_t slotNumber);
    CBattleSlotHud(const CBattleSlotHud&) = delete;
    CBattleSlotHud& operator=(const CBattleSlotHud&) = delete;

    void BindUnitView(CBattleUnitView* view);
    CBattleUnitView* GetUnitView() const noexcept { return unitView_; }
    void Unbind();
    void Refresh();
    // Both let a missing fill's error pass to the caller.
    void SetHpFill(float fill);
    void SetValue2Fill(float fill);
    void RefreshHpText();
    void OnHpChanged() { RefreshHpText(); }
    void RefreshValue2Text();
    void RefreshDebugStats();
    void SetVisible(bool on);
    // The two value texts (hit points and second value).
    void ShowLabels(bool on);
    void OnStatus0(bool on);
    void SetHighlight(bool on);
    bool GetHighlight() const noexcept { return highlight_; }
    void UpdateTrailingFill();
    void ShowItemIcon();
    void ClearItemIcon();
    void DestroyItemIcon();
    std::int32_t GetSide() const noexcept { return side_; }
    void SetSide(std::int32_t side) noexcept { side_ = side; }
    engine::GameObject* GetRoot() const noexcept { return root_.get(); }
    engine::GameObject* GetItemIcon() const noexcept { return itemIcon_.get(); }

private:
    // The icon's key in the hub's asset request list: the root's prefix and
    // the bound unit's view slot; throws without a bound unit.
    std::string ItemIconName() const;

    engine::Ref<engine::GameObject> root_;
    engine::Ref<UISprite> back_;
    engine::Ref<UISprite> face_;
    engine::Ref<UISprite> hpFill_;
    engine::Ref<UISprite> trailingFill_;
    engine::Ref<UISprite> value2Fill_;
    engine::Ref<CImageButton> button_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> hpText_;
    engine::Ref<UILabel> value2Text_;
    engine::Ref<UILabel> debugA_;
    engine::Ref<UILabel> debugB_;
    engine::Ref<engine::GameObject> highlightObject_;
    engine::Ref<UISprite> statusIcon_;
    engine::Ref<engine::GameObject> itemIcon_;
    std::int32_t side_ = 0;
    bool highlight_ = false;
    CBattleUnitView* unitView_ = nullptr;
};
