#pragma once
// A badge on a button of several screens: the player's reserve against its
// maximum as a localized text with a full/not-full sprite, and how many of
// item 10078 the player holds; a tap uses one such item, or tells the player
// there is none. The screens forward their refreshes to it.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CImageButton;
class UILabel;
class UISprite;

class CStatusBadge : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CStatusBadge, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kItemId = 10078;
    static constexpr std::int32_t kFullText = 1600016;
    static constexpr std::int32_t kPartText = 1600015;
    static constexpr std::int32_t kManySuffixText = 1000019;
    static constexpr std::int32_t kNoItemTip = 100294;
    static constexpr std::int32_t kCountLimit = 100;
    static constexpr std::string_view kValueLabelName = "ValueLabel";
    static constexpr std::string_view kStateSpriteName = "StateSprite";
    static constexpr std::string_view kCountLabelName = "CountLabel";
    static constexpr std::string_view kFullSprite = "badge_full";
    static constexpr std::string_view kPartSprite = "badge_part";

    void Start() override;
    void RefreshValue();
    void RefreshItemCount();
    void OnClick();

private:
    static std::int32_t HeldCount();

    engine::Ref<CImageButton> button_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UISprite> stateSprite_;
    engine::Ref<UILabel> countLabel_;
};
