/*
 * Ties one row object to the offer or range reward it shows and opens the item information on a
 * click. SetRowObject drives it: an object leads to Bind, which looks up the widgets and hooks the
 * button, and null leads to Release, which drops the data and destroys the icon and badge objects.
 * The click action reaches the view through the shared holder self_, so it can outlive the view.
 * The other setters only store what they are given.
 */
#include "screens/module29/CModule29RowView.h"

#include <memory>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CSlotInfoView.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStateBadge.h"

namespace {

constexpr std::string_view kLogContext = "CModule29RowView";

}  // namespace

CModule29RowView::~CModule29RowView() {
    // The button may outlive the view. Clearing the pointer inside the holder also covers a click
    // action that has already locked it.
    if (self_) *self_ = nullptr;
}

void CModule29RowView::SetRowObject(engine::GameObject* object) {
    rowObject_ = object;
    Bind();
}

void CModule29RowView::SetIconObject(engine::GameObject* object) { iconObject_ = object; }

void CModule29RowView::SetItemIcon(CItemIcon* icon) { itemIcon_ = icon; }

void CModule29RowView::SetBadgeClone(engine::GameObject* clone) { badgeClone_ = clone; }

void CModule29RowView::SetStateBadge(CStateBadge* badge) { stateBadge_ = badge; }

void CModule29RowView::Bind() {
    try {
        engine::GameObject* row = rowObject_.get();
        if (!row) {
            Release();
            return;
        }
        // Created once and reused by later binds, so the actions of all binds share one holder.
        if (!self_) self_ = std::make_shared<CModule29RowView*>(this);
        if (CImageButton* button = CCommonUtil::FindChildComponent<CImageButton>(row, kButtonName)) {
            button_ = button;
            // The action keeps only a weak reference; when the view is gone, either the lock fails
            // or the pointer is null, and the click does nothing.
            std::weak_ptr<CModule29RowView*> weak = self_;
            button->SetClickAction([weak] {
                if (auto holder = weak.lock(); holder && *holder) (*holder)->OnClick();
            });
        }
        if (UISprite* mark = CCommonUtil::FindChildComponent<UISprite>(row, kMarkName)) {
            markSprite_ = mark;
            // Each bind starts with the mark hidden, so a reused row does not show the one it had
            // before.
            mark->gameObject()->SetActive(false);
        }
        backgroundSprite_ = CCommonUtil::FindChildComponent<UISprite>(row, kBackgroundName);
        goodsLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kGoodsLabelName);
        priceLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kPriceLabelName);
        stateLabel_ = CCommonUtil::FindChildComponent<UILabel>(row, kStateLabelName);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule29RowView::Release() {
    try {
        offer_.reset();
        rangeReward_.reset();
        markSprite_.reset();
        backgroundSprite_.reset();
        goodsLabel_.reset();
        priceLabel_.reset();
        stateLabel_.reset();
        button_.reset();
        if (engine::GameObject* badge = badgeClone_.get()) CCommonUtil::DestroyObject(badge);
        badgeClone_.reset();
        stateBadge_.reset();
        CManagerHub* hub = AppGlobals::GetHub();
        // The pending icon request is keyed by the icon pointer, so it is removed while itemIcon_
        // still holds it, before the icon is destroyed.
        if (CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr)
            requests->RemovePair(kIconRequestName, itemIcon_.get());
        if (engine::GameObject* icon = iconObject_.get()) CCommonUtil::DestroyObject(icon);
        if (CItemIcon* icon = itemIcon_.get()) CCommonUtil::DestroyObject(icon);
        iconObject_.reset();
        itemIcon_.reset();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}

void CModule29RowView::OnClick() {
    try {
        // Either source with goods of another kind ends the click, as only items have an
        // information view.
        if (offer_ && offer_->goodsKind != CModule29Offer::kKindItem) return;
        if (rangeReward_ && rangeReward_->goodsKind != CModule29Offer::kKindItem) return;
        std::int32_t goodsId = 0;
        // The offer comes first and the range reward fills in: an offer with goods id 0 beside a
        // reward with id 501 opens item 501.
        if (offer_ && offer_->goodsId != 0) goodsId = offer_->goodsId;
        else if (rangeReward_) goodsId = rangeReward_->goodsId;
        const CItemTable* items = CTableRegistry::GetItemTable();
        // The item table takes 16-bit ids, so the low 16 bits of the goods id are used. No row
        // means no window.
        const CItemRow* row = items ? items->GetRow(static_cast<std::uint16_t>(goodsId & 0xffff)) : nullptr;
        if (!row) return;
        if (CSlotInfoView* info = CSlotInfoView::Find()) info->ShowItem(row);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kLogContext, e);
    }
}
