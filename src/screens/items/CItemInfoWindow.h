#pragma once
// The item information window: shows the item the item information view
// holds (its texts, class, level and level cap, linked texts, progress,
// slot and value) over the screen fade, and closes at the next press of the
// mouse button or a touch. The view's record is read once as the window starts.

#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

class UILabel;
class UISlider;

class CItemInfoWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemInfoWindow, CWindowBase)
public:
    static constexpr std::string_view kTextLabelName = "ItemText";
    static constexpr std::string_view kClassLabelName = "ClassLabel";
    static constexpr std::string_view kLevelLabelName = "LevelLabel";
    static constexpr std::string_view kLevelCapLabelName = "LevelCapLabel";
    static constexpr std::string_view kLinkedNameLabelName = "LinkedName";
    static constexpr std::string_view kLinkedTextLabelName = "LinkedText";
    static constexpr std::string_view kProgressSliderName = "LevelProgress";
    static constexpr std::string_view kSlotParentName = "SlotParent";
    static constexpr std::string_view kValueLabelName = "ValueLabel";
    // The class label of an item of kind kNoClassKind, and before the class is known.
    static constexpr std::string_view kClassText = "-";
    static constexpr std::string_view kNoLinkedText = "-";
    static constexpr int kNoClassKind = 4;
    static constexpr int kLinkedTable = 12;
    static constexpr engine::Vector3 kRootPosition{0.0f, 0.0f, -52.0f};
    static constexpr float kLabelLift = -1.0f;

    CItemInfoWindow() = default;
    CItemInfoWindow(const CItemInfoWindow& other);

    void Init() override;
    void Setup();
    void Tick();

    UILabel* GetTextLabel() const { return textLabel_.get(); }
    UILabel* GetClassLabel() const { return classLabel_.get(); }
    UILabel* GetLevelLabel() const { return levelLabel_.get(); }
    UILabel* GetLevelCapLabel() const { return levelCapLabel_.get(); }
    UILabel* GetLinkedNameLabel() const { return linkedNameLabel_.get(); }
    UILabel* GetLinkedTextLabel() const { return linkedTextLabel_.get(); }
    UISlider* GetProgressSlider() const { return progressSlider_.get(); }
    engine::GameObject* GetSlotObject() const { return slotObject_.get(); }
    UILabel* GetValueLabel() const { return valueLabel_.get(); }

protected:
    void Update() override { Tick(); }

private:
    void FindWidgets(engine::GameObject* root);
    void Fill();
    void CloseAndForget();

    engine::Ref<engine::GameObject> widgetsRoot_;
    engine::Ref<UILabel> textLabel_;
    engine::Ref<UILabel> classLabel_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> levelCapLabel_;
    engine::Ref<UILabel> linkedNameLabel_;
    engine::Ref<UILabel> linkedTextLabel_;
    engine::Ref<UISlider> progressSlider_;
    engine::Ref<engine::GameObject> slotParent_;
    engine::Ref<engine::GameObject> slotObject_;
    engine::Ref<UILabel> valueLabel_;
};
