/*
 * Swaps a placeholder sprite for a fetched item icon and turns the row's widgets on and off
 * together. AttachIcon comes first, as Show and Hide reach the icon through what it stored. A row
 * without an icon still shows and hides its other parts.
 */
#include "screens/module21/CModule21RowView.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "screens/module21/Module21Parts.h"
#include "widgets/CItemIcon.h"

using module21::SetPartActive;

UISprite* CModule21RowView::GetIconSprite() const { return iconSprite_.get(); }
engine::GameObject* CModule21RowView::GetIconObject() const { return iconObject_.get(); }
CItemIcon* CModule21RowView::GetItemIcon() const { return itemIcon_.get(); }

void CModule21RowView::AttachIcon(UISprite* sprite) {
    iconSprite_ = sprite;
    if (!sprite) return;
    sprite->gameObject()->SetActive(false);
    // Set only by a successful fetch, so a repeat call builds no second icon, while after a failed
    // fetch the next call tries again.
    if (iconObject_) return;
    CAssetRequestList* requests = CAssetRequestList::Find();
    engine::GameObject* icon = requests ? requests->Fetch(sprite->gameObject()->name()) : nullptr;
    if (!icon) return;
    iconObject_ = icon;
    itemIcon_ = icon->GetComponent<CItemIcon>();
    engine::Transform* parent = sprite->transform()->parent();
    icon->transform()->SetParent(parent, false);
    icon->transform()->set_localPosition(sprite->transform()->localPosition());
    if (parent) {
        const float scale = kind_ == kFeaturedKind ? kFeaturedIconScale : kRankingIconScale;
        // Scales the placeholder's parent, so everything under it shrinks, not just the icon.
        parent->set_localScale(engine::Vector3(scale, scale, scale));
    }
}

// The placeholder is switched off here too, although Show does not switch it on.
void CModule21RowView::Hide() {
    SetPartActive(rankLabel, false);
    SetPartActive(iconSprite_, false);
    SetPartActive(nameLabel, false);
    SetPartActive(valueLabel, false);
    SetPartActive(button, false);
    if (engine::GameObject* icon = iconObject_.get()) icon->SetActive(false);
}

void CModule21RowView::Show() {
    SetPartActive(rankLabel, true);
    SetPartActive(nameLabel, true);
    SetPartActive(valueLabel, true);
    SetPartActive(button, true);
    if (engine::GameObject* icon = iconObject_.get()) icon->SetActive(true);
}
