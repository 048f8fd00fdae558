/*
 * Shows one item with its texts and count until a key or touch arrives. ShowFor stores the item
 * first and then either refreshes the present root or requests an open, in which case Init finds
 * the widgets and calls Refresh with the stored values. Close resets those values, so each showing
 * starts from a new ShowFor.
 */
#include "screens/items/CItemPreviewWindow.h"

#include <string>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "widgets/CStateBadge.h"

ENGINE_REGISTER(CItemPreviewWindow);

// Registers the window in its hub slot, through which other code can reach it.
void CItemPreviewWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ItemPreviewWindow, this);
}

void CItemPreviewWindow::ShowFor(std::uint16_t itemId, std::uint8_t count) {
    Guard([&] {
        // Both values must be stored before RequestOpen, because Init reads them to decide whether
        // to refresh and what to show.
        itemId_ = itemId;
        count_ = count;
        if (GetRoot()) Refresh();
        else RequestOpen();
    });
}

void CItemPreviewWindow::Init() {
    Guard([this] {
        // The old references are dropped first, so if the content is missing Refresh finds nulls
        // and stops instead of writing to widgets of an earlier root.
        firstLabel_.reset();
        secondLabel_.reset();
        countLabel_.reset();
        icon_.reset();
        engine::GameObject* content = CCommonUtil::FindChild(GetRoot(), kContent);
        if (!content) return;
        firstLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kFirstLabel);
        secondLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kSecondLabel);
        countLabel_ = CCommonUtil::FindChildComponent<UILabel>(content, kCountLabel);
        const CMainController* mc = AppGlobals::GetMainController();
        CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
        // The icon is cloned into the content rather than found there. If the controller, cache or
        // clone is missing, icon_ stays empty and Refresh writes nothing.
        if (engine::GameObject* clone = cache ? cache->CloneObject(kIconObject, content) : nullptr) {
            clone->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -1.0f));
            clone->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            icon_ = clone->GetComponent<CStateBadge>();
        }
        // An id of 0 means no item has been asked for, so the widgets keep their initial content.
        if (itemId_ != 0) Refresh();
    });
}

void CItemPreviewWindow::Refresh() {
    Guard([this] {
        CStateBadge* icon = icon_.get();
        UILabel* first = firstLabel_.get();
        UILabel* second = secondLabel_.get();
        UILabel* count = countLabel_.get();
        // All four widgets are required; a single missing one leaves the whole window unfilled.
        if (!icon || !first || !second || !count) return;
        icon->SetCount(itemId_);
        const CDataTable01* table = CTableRegistry::GetTable01();
        const CDataTable01Row* row = table ? table->GetRow(itemId_) : nullptr;
        if (!row) return;
        second->set_text(row->Data().name);
        // count_ is an 8-bit value, but to_string widens it to an integer, so 5 is shown as the
        // digit 5 and not as a character code.
        count->set_text(std::to_string(count_));
        first->set_text(row->Data().text2);
    });
}

// Closed, it sleeps until a root comes; open, only a key or touch wakes it.
void CItemPreviewWindow::Update() {
    if (SleepUpdateWithoutRoot()) return;
    // The update goes back to sleep only when no key went down in this frame; otherwise the close
    // is requested straight away.
    if (engine::Input::anyKeyDown()) RequestClose();
    else SleepUpdate(engine::kWakeOnInput);
}

void CItemPreviewWindow::Close() {
    Guard([this] {
        CWindowBase::Close();
        // Clearing the id makes a later Init skip Refresh until ShowFor supplies another item.
        itemId_ = 0;
        count_ = 0;
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}
