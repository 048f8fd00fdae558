#pragma once
// Shows one inventory slot as a card: an item slot widget, up to six labels
// and a five-line label group. The card rests 500 units above its shown
// place and slides in (0.15 s) when it gets an item, out when it is reset.

#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CItemSlot;
class CLabelGroup;
class UILabel;

class CSlotCardView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSlotCardView, engine::MonoBehaviour)
public:
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr std::int32_t kLineCount = 5;
    static constexpr std::string_view kLinePrefix = "Line";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kValueLabelName = "Value";
    static constexpr std::string_view kCountLabelName = "Count";
    static constexpr std::string_view kClassLevelLabelName = "ClassLevel";
    static constexpr std::string_view kLevelLabelName = "Level";
    static constexpr std::string_view kClassLabelName = "Class";
    static constexpr std::string_view kSlotName = "CardSlot";
    static constexpr std::string_view kNamePrefix = "";
    static constexpr std::string_view kLine5Text = "-";
    static constexpr std::string_view kResetText = "0";

    engine::Vector3 shownPosition{119.0f, 0.0f, -10.0f};
    engine::Vector3 restPosition{119.0f, 500.0f, -20.0f};
    engine::Vector3 slotPosition{-1.5f, -60.0f, -1.0f};
    bool buildOnStart = true;
    bool fixedPositions = true;

    void Init();
    void ComputePositions();
    // Places the card at rest and finds or makes its parts; a missing main
    // controller or item icon list raises NullReferenceError.
    void Build();
    // Item id 0 resets the card and keeps the held record.
    void ShowItemText(TItemSlot record);
    void ResetView();
    bool IsShowing() const noexcept { return showing_; }
    void SetShowing(bool value) noexcept { showing_ = value; }
    TItemSlot GetItem() const { return item_; }

    const engine::Vector3& GetTargetShown() const noexcept { return targetShown_; }
    const engine::Vector3& GetTargetRest() const noexcept { return targetRest_; }
    CItemSlot* GetItemSlot() const { return itemSlot_.get(); }
    CLabelGroup* GetLabelGroup() const { return labelGroup_.get(); }
    UILabel* GetNameLabel() const { return nameLabel_.get(); }
    UILabel* GetValueLabel() const { return valueLabel_.get(); }

protected:
    void Start() override {
        if (buildOnStart) Init();
    }

private:
    void SlideTo(const engine::Vector3& to);

    bool showing_ = false;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UILabel> classLevelLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> classLabel_;
    engine::Vector3 targetShown_;
    engine::Vector3 targetRest_;
    engine::Ref<CItemSlot> itemSlot_;
    engine::Ref<CLabelGroup> labelGroup_;
    TItemSlot item_;
};
