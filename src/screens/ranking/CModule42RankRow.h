#pragma once
// One of the module 42 window's 70 row objects: the rank, name and value
// labels, the item view standing for the player, and the button that shows
// the player in the module 23 window.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CItemIcon;
class UILabel;

class CModule42RankRow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule42RankRow, engine::MonoBehaviour)
public:
    // The module 23 window's mode for a player shown from this window.
    static constexpr std::int32_t kModule23Mode = 6;

    CModule42RankRow() = default;
    // A copy binds its own children: only the icon placement is kept.
    CModule42RankRow(const CModule42RankRow& other);

    engine::Vector3 iconPosition{-188.0f, 0.0f, -1.0f};
    engine::Vector3 iconScale{0.8f, 0.8f, 0.8f};

    void Bind();
    void Set(std::int32_t rank, std::int32_t playerId, const std::string& name, std::int32_t value,
             std::uint16_t iconId);
    // The row's item view, fetched and placed once.
    void PlaceIcon();
    void OnClick();

    std::int32_t GetPlayerId() const noexcept { return playerId_; }
    std::int32_t GetRank() const noexcept { return rank_; }
    CItemIcon* GetIconPanel() const;

private:
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UILabel> rankLabel_;
    engine::Ref<CItemIcon> iconPanel_;
    std::int32_t playerId_ = 0;
    std::int32_t rank_ = 0;
};
