#pragma once
// A row of the module 21 side window: the rank, the entry's item icon (built
// in place of a placeholder sprite), the name, the value and the row's
// button. It owns nothing: its widgets belong to the side window's root.

#include <cstdint>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CImageButton;
class CItemIcon;
class UILabel;
class UISprite;

class CModule21RowView {
public:
    static constexpr std::int32_t kRankingKind = 1;
    static constexpr std::int32_t kFeaturedKind = 2;
    static constexpr float kRankingIconScale = 0.3888889f;
    static constexpr float kFeaturedIconScale = 0.6759259f;

    CModule21RowView() = default;
    virtual ~CModule21RowView() = default;
    CModule21RowView(const CModule21RowView&) = delete;
    CModule21RowView& operator=(const CModule21RowView&) = delete;

    // The placeholder is hidden and, once only, an item icon from the hub's
    // asset request list takes its place, its parent scaled by the kind.
    void AttachIcon(UISprite* sprite);
    virtual void Hide();
    // Everything but the placeholder, which stays under the icon.
    virtual void Show();

    UISprite* GetIconSprite() const;
    engine::GameObject* GetIconObject() const;
    CItemIcon* GetItemIcon() const;
    std::int32_t GetKind() const noexcept { return kind_; }

    engine::Ref<UILabel> rankLabel;
    engine::Ref<UILabel> nameLabel;
    engine::Ref<UILabel> valueLabel;
    engine::Ref<CImageButton> button;

protected:
    explicit CModule21RowView(std::int32_t kind) : kind_(kind) {}

private:
    engine::Ref<UISprite> iconSprite_;
    engine::Ref<engine::GameObject> iconObject_;
    engine::Ref<CItemIcon> itemIcon_;
    std::int32_t kind_ = kRankingKind;
};
