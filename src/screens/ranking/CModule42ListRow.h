#pragma once
// One shown row of the module 42 list window: the entry it shows and the
// row object it is bound to, with its three labels, its button and sprite,
// and the item view that stands for the player. Dropped on each rebuild;
// the row objects stay with the window's pool.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CImageButton;
class CItemIcon;
class UILabel;
class UISprite;

class CModule42ListRow {
public:
    // Children of a row object (the module 42 window's rows use the same).
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kRankLabelName = "Rank";
    static constexpr std::string_view kValueLabelName = "Value";
    static constexpr std::string_view kButtonName = "Button";
    static constexpr std::string_view kSpriteName = "Sprite";
    static constexpr std::string_view kItemViewName = "ItemView";
    static constexpr std::string_view kLogContext = "CModule42ListRow";
    // The module 23 window's mode for a player shown from this list.
    static constexpr std::int32_t kModule23Mode = 5;

    CModule42ListRow() { Reset(); }
    ~CModule42ListRow();
    // Its button calls back into the row.
    CModule42ListRow(const CModule42ListRow&) = delete;
    CModule42ListRow& operator=(const CModule42ListRow&) = delete;

    void Reset();
    void Set(std::int32_t rank, std::int32_t playerId, std::uint16_t iconId, std::string name, std::int32_t value);
    std::int32_t GetRank() const noexcept { return rank_; }
    void SetRank(std::int32_t rank) noexcept { rank_ = rank; }
    std::int32_t GetPlayerId() const noexcept { return playerId_; }
    void SetPlayerId(std::int32_t id) noexcept { playerId_ = id; }
    std::uint16_t GetIconId() const noexcept { return iconId_; }
    void SetIconId(std::uint16_t id) noexcept { iconId_ = id; }
    const std::string& GetName() const noexcept { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::int32_t GetValue() const noexcept { return value_; }
    void SetValue(std::int32_t value) noexcept { value_ = value; }
    engine::GameObject* GetView() const { return view_.get(); }
    void SetView(engine::GameObject* view);
    // Binds the view's children, or resets the row without a view.
    void BindView();
    void UpdateLabels();
    // The own row opens the module 23 window on the own record; another
    // player's asks the server for that player's summary (24/9).
    void OnClick();

    engine::GameObject* GetIconObject() const { return iconObject_.get(); }
    void SetIconObject(engine::GameObject* object);
    CItemIcon* GetIconPanel() const;
    void SetIconPanel(CItemIcon* panel);

private:
    void ReleaseButton();

    std::int32_t rank_ = 0;
    std::int32_t playerId_ = 0;
    std::uint16_t iconId_ = 0;
    std::string name_;
    std::int32_t value_ = 0;
    engine::Ref<engine::GameObject> view_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> rankLabel_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<CImageButton> button_;
    engine::Ref<UISprite> sprite_;
    engine::Ref<engine::GameObject> iconObject_;
    engine::Ref<CItemIcon> iconPanel_;
};
