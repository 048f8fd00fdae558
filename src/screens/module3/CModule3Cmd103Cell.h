#pragma once
// One item cell of the module 3 command 103 window: the item's icon, how
// many the player holds, its texts, and a button that uses two of them (or
// offers the item when none is held).

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CDataTable01Row;
class CImageButton;
class CStateBadge;
class UILabel;

class CModule3Cmd103Cell {
public:
    static constexpr std::string_view kButtonName = "Button";
    static constexpr std::string_view kCountName = "Count";
    static constexpr std::string_view kSecondName = "Second";
    static constexpr std::string_view kNameName = "Name";
    static constexpr std::string_view kIconSpotName = "IconSpot";
    static constexpr std::string_view kIconPrefabName = "shared_badge";
    static constexpr std::string_view kEnabledSprite = "button_on";
    static constexpr std::string_view kDisabledSprite = "button_off";
    static constexpr std::string_view kHeldPrefix = "[ffffff]";
    static constexpr std::string_view kNonePrefix = "[ff4040]";
    static constexpr std::int32_t kCountOpenText = 1600008;
    static constexpr std::int32_t kCountCloseText = 1600009;
    static constexpr std::int32_t kOfferText = 1600010;
    // Each press uses this many of the held item.
    static constexpr std::int32_t kUseCount = 2;
    static constexpr std::int32_t kGuideMode = 4;
    static constexpr std::int32_t kGuideStep = 3;
    static constexpr std::int32_t kGuideItem = 10002;

    // The button's press runs `onClick`, which the window routes back to
    // this cell's OnClick.
    void Init(engine::GameObject* root, std::int32_t itemId, std::function<void()> onClick = {});
    void Clear();
    std::int32_t GetItemId() const noexcept { return itemId_; }
    void SetItemId(std::int32_t id);
    void Reload();
    void Bind();
    void Refresh();
    void SetButtonLook(bool enabled);
    void OnClick();
    void ShowInfo();

    engine::GameObject* GetRoot() const { return root_.get(); }
    std::int32_t GetHeldCount() const noexcept { return heldCount_; }
    CStateBadge* GetIcon() const { return icon_.get(); }
    UILabel* GetCountLabel() const { return countLabel_.get(); }

private:
    // The item's table 01 row, looked up afresh (a table reload replaces the rows).
    const CDataTable01Row* Row() const;

    engine::Ref<engine::GameObject> root_;
    engine::Ref<CImageButton> button_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<UILabel> secondLabel_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<CStateBadge> icon_;
    std::int32_t itemId_ = 0;
    std::int32_t heldCount_ = -1;
    std::function<void()> onClick_;
};
