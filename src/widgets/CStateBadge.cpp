/*
 * Turns an item id into a visible icon by way of a table row, an icon number and an asset name.
 * The setters store their extra value and then go through SetItem, which leads to Refresh. Refresh
 * copies the look of the asset's sprite if the asset is loaded; otherwise it shows a default
 * picture, registers the badge with the bundle object cache and asks for the bundle if needed. The
 * frame and the style marks are updated only after an icon was really shown.
 */
#include "widgets/CStateBadge.h"

#include <fmt/format.h>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CStateBadge);

namespace {

// Row keys are 16 bits wide, so the range is checked before the cast; without that, id 65537 would
// wrap to 1 and show the wrong item. Returns null for ids outside 1 to 65535 or while there is no
// table.
const CDataTable01Row* BadgeItemRow(std::int32_t id) {
    const CDataTable01* table = CTableRegistry::GetTable01();
    return table && id > 0 && id <= 0xFFFF ? table->GetRow(static_cast<std::uint16_t>(id)) : nullptr;
}

CBundleObjectCache* BadgeObjectCache() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetBundleObjectCache() : nullptr;
}

}  // namespace

void CStateBadge::SetItem(std::int32_t id) {
    itemId_ = id;
    count = id;
    if (id == 0) {
        SetVisible(false);
        return;
    }
    SetVisible(true);
    Refresh();
    // Clears an amount left over from an earlier entry, as a bare id carries none.
    ShowAmount(nullptr);
}

void CStateBadge::SetItemAndFrame(std::int32_t id, std::uint8_t frame) {
    // Stored before SetItem, because the Refresh inside it reads the value.
    frameVisible_ = frame;
    SetItem(id);
}

void CStateBadge::SetCountAndStyle(std::int32_t id, std::uint8_t style) {
    style_ = style;
    SetItem(id);
}

void CStateBadge::ShowEntry(const TModule3Cmd69Entry* entry) {
    SetItem(entry ? entry->itemId : 0);
    // Has to follow SetItem, which hides the amount for any item other than 0. A null entry hides
    // the badge and then its amount.
    ShowAmount(entry);
}

UILabel* CStateBadge::AmountLabel() {
    // A label given through SetAmountLabel is used as it is. Otherwise the child is searched for,
    // and a failed search is repeated on the next call.
    if (!amountLabel_)
        amountLabel_ = engine::Ref<UILabel>(CCommonUtil::FindChildComponent<UILabel>(gameObject(), kAmountChildName));
    return amountLabel_.get();
}

void CStateBadge::SetAmountLabel(UILabel* label) { amountLabel_ = engine::Ref<UILabel>(label); }

void CStateBadge::ShowAmount(const TModule3Cmd69Entry* entry) {
    UILabel* label = AmountLabel();
    if (!label) return;
    const CDataTable01Row* row = entry && entry->itemId != 0 ? BadgeItemRow(entry->itemId) : nullptr;
    // For an item of this kind, an extra of 3 reads "3x"; any other item falls through to
    // HideAmount.
    if (row && row->Data().category == kAmountKind) {
        label->gameObject()->SetActive(true);
        label->set_text(fmt::format("{}{}", entry->extra, kAmountSuffix));
        return;
    }
    HideAmount();
}

void CStateBadge::HideAmount() {
    UILabel* label = AmountLabel();
    if (!label) return;
    label->gameObject()->SetActive(false);
    label->set_text(std::string());
}

UISprite* CStateBadge::IconSprite() const {
    // Prefers the named child and falls back to a sprite on the badge's own object; the result can
    // still be null.
    if (UISprite* child = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kIconChildName)) return child;
    return GetComponent<UISprite>();
}

void CStateBadge::ClearSprite() {
    UISprite* icon = IconSprite();
    if (!icon) return;
    // Borrows the frame's atlas for the default sprite name; without a frame sprite the icon keeps
    // the atlas it had.
    if (const UISprite* back = CCommonUtil::FindChildComponent<UISprite>(gameObject(), kFrameChildName))
        icon->set_atlas(back->atlasAsset());
    icon->set_spriteName(std::string(kDefaultSpriteName));
}

void CStateBadge::ApplySprite(const UISprite& source) {
    UISprite* icon = IconSprite();
    if (!icon) return;
    icon->set_atlas(source.atlasAsset());
    icon->set_spriteName(source.spriteName());
    icon->MakePixelPerfect();
    // The transform is copied after MakePixelPerfect, so the source's values are the ones that
    // stand. The depth is taken from the source each time, so repeated refreshes do not add up: a
    // source at 0 always gives -0.5.
    engine::Vector3 position = source.transform()->localPosition();
    position.z -= 0.5f;
    icon->transform()->set_localPosition(position);
    icon->transform()->set_localRotation(source.transform()->localRotation());
    icon->transform()->set_localScale(source.transform()->localScale());
}

bool CStateBadge::Refresh() {
    const CDataTable01Row* row = BadgeItemRow(itemId_);
    if (!row) return false;
    // Only the low 16 bits are kept; an icon number of 120 leads to the asset name item_icon_120.
    iconNumber_ = row->Data().int8 & 0xFFFF;
    textA = std::string(kAssetPrefix);
    textB = textA + std::to_string(iconNumber_);
    // Must be set before AddWaiter, since the cache reads this name to know what the badge waits
    // for.
    bundleName = textB;
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> asset = AppGlobals::LoadUIAsset(textB, true, false, source);
    CBundleObjectCache* cache = BadgeObjectCache();
    if (!asset) {
        ClearSprite();
        // Asked before AddWaiter, so that this call's own registration cannot influence the
        // answer. A listed name needs no new request, and the badge just waits.
        const bool known = cache && cache->IsNameListed(textB);
        if (cache) cache->AddWaiter(this);
        if (known) return false;
        AppGlobals::RequestBundle(textB, kBundleKind, true, kBundleParam, true);
        return false;
    }
    if (cache) cache->AddWaiter(this);
    // The copy serves only as a source to read the sprite from. It is destroyed below, after
    // ApplySprite has taken what it needs, and the sprite pointer must not be used past that
    // point.
    engine::GameObject* copy = engine::Object::Instantiate(asset.get());
    const UISprite* sprite = copy ? CCommonUtil::FindChildComponent<UISprite>(copy, kIconChildName) : nullptr;
    bool shown = false;
    if (!sprite) {
        CScreenLogger::LogError(fmt::format("state badge: asset {} has no icon sprite", textB));
    } else {
        ApplySprite(*sprite);
        shown = true;
    }
    if (copy) engine::Object::DestroyImmediate(copy);
    if (shown) ShowFrameAndStyles();
    return shown;
}

void CStateBadge::ShowFrameAndStyles() {
    if (engine::GameObject* frame = CCommonUtil::FindChild(gameObject(), kFrameChildName)) {
        frame->SetActive(frameVisible_ != 0);
        UISprite* sprite = frame->GetComponent<UISprite>();
        // Fills in a missing atlas only, and only from an already cached prefab; nothing is
        // requested here, so the frame may stay without one.
        if (sprite && !sprite->atlasAsset())
            if (CBundleObjectCache* cache = BadgeObjectCache())
                if (auto* cached = dynamic_cast<engine::GameObject*>(cache->GetObject(kFramePrefabName)))
                    if (const UISprite* model = CCommonUtil::FindChildComponent<UISprite>(cached, kFrameChildName))
                        sprite->set_atlas(model->atlasAsset());
    }
    for (std::size_t i = 0; i < std::size(kStyleChildNames); ++i)
        if (engine::GameObject* mark = CCommonUtil::FindChild(gameObject(), kStyleChildNames[i]))
            mark->SetActive(style_ == i + 1);
}
