#pragma once
// One choice of the module 3/69 choice window: the row object with its item
// icon in a slot holder, a highlight, the pick button (its id is the choice
// number) and the level requirement shown for a locked choice.

#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/objects/Object.h"

class CImageButton;
class UILabel;
namespace engine {
class GameObject;
}

class CModule3Sub69Row {
public:
    static constexpr std::string_view kPickButtonName = "PickButton";
    static constexpr std::string_view kSlotHolderName = "SlotHolder";
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kInfoObjectName = "InfoObject";
    static constexpr std::string_view kInfoChildName = "InfoChild";
    static constexpr std::string_view kRequirementLabelName = "RequirementLabel";
    static constexpr std::string_view kIconName = "ItemIcon";

    void Bind(engine::GameObject* object);
    void SetHighlight(bool shown);
    void SetItem(std::int32_t choice, const TItemSlot& item);
    void Clear();
    void Scale(float factor);

    engine::GameObject* GetRoot() const { return root_.get(); }
    engine::GameObject* GetSlotHolder() const { return slotHolder_.get(); }
    engine::GameObject* GetInfoObject() const { return infoObject_.get(); }
    engine::GameObject* GetHighlight() const { return highlight_.get(); }
    CImageButton* GetPickButton() const { return pickButton_.get(); }
    UILabel* GetRequirementLabel() const { return requirementLabel_.get(); }
    const TItemSlot& GetItem() const noexcept { return item_; }

private:
    engine::Ref<engine::GameObject> highlight_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> slotHolder_;
    engine::Ref<engine::GameObject> infoObject_;
    engine::Ref<engine::GameObject> infoChild_;
    engine::Ref<CImageButton> pickButton_;
    TItemSlot item_;
    engine::Ref<UILabel> requirementLabel_;
};
