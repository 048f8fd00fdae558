#pragma once
// One member row of the group detail window: the caller keeps the record
// and binds it to a row object, which then shows the member's name, rank
// value and second value and the member's item.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "player/TGroupMember.h"

class CItemIcon;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

struct TGroupMemberRow {
    static constexpr std::string_view kSelectionSpriteName = "Select";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kRankLabelName = "Rank";
    static constexpr std::string_view kValueLabelName = "Value";
    // The item panel's child that becomes the row's badge, and its new name.
    static constexpr std::string_view kBadgeChildName = "Marker";
    static constexpr std::string_view kBadgeName = "MemberBadge";
    static constexpr std::string_view kNoPanelText = "Group member row: no item panel";
    static constexpr engine::Vector3 kItemPanelPosition{-98.0f, 1.0f, 0.0f};
    // A member without an item shows this one.
    static constexpr std::int32_t kDefaultItemId = 10000;

    engine::Ref<engine::GameObject> root;
    engine::Ref<UISprite> selectionSprite;
    engine::Ref<UILabel> nameLabel;
    engine::Ref<UILabel> rankLabel;
    engine::Ref<UILabel> valueLabel;
    engine::Ref<engine::GameObject> badge;
    engine::Ref<engine::GameObject> itemPanelObject;
    engine::Ref<CItemIcon> itemPanel;
    std::int32_t SlotValue = 0;
    std::shared_ptr<TGroupMember> member;

    // Nothing for a null root; a null member throws. These operations leave
    // their errors to the caller.
    void Bind(engine::GameObject* rowRoot, std::int32_t slotValue,
              std::shared_ptr<TGroupMember> shown);
    void Reset();
    void BindWidgets();
    void Refresh();
    void ShowSelected(bool selected);
    void SetBadgeVisible(bool visible);
    std::int32_t GetSlotValue() const noexcept { return SlotValue; }
    void SetSlotValue(std::int32_t value) noexcept {
        if (value != 0) SlotValue = value;
    }
    TGroupMember* GetMember() const noexcept { return member.get(); }
    void SetMember(std::shared_ptr<TGroupMember> shown);
};
