/*
 * Shows one queued gain at a time and sends its claim. Init builds the controls and calls
 * ShowNext, which copies the queue's next entry into the window and lets Refresh draw it; when the
 * queue has none, the window asks to close. Claim sends the copied values, and claimSent_ blocks a
 * second request until ShowNext loads an entry or Close resets it. In auto mode Refresh schedules
 * Claim by name, so the button and the timer share one path.
 */
#include "screens/module3/CModule3SubListWindow.h"

#include <string>

#include "assets/CAccountSettings.h"
#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CItemGainQueue.h"
#include "features/module3/CModule3Cmd69List.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "scenes/CScreenEffects.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CStateBadge.h"
#include "features/module19/CModule19AutoTrigger.h"

// Invoke finds Claim by its registered name, so kClaimMethod has to change along with the method.
ENGINE_REGISTER(CModule3SubListWindow, ENGINE_METHOD(Claim), ENGINE_METHOD(ShowNextIfOpen));

namespace {

// Lowers the label's z by one from where the layout put it, for example from 0 to -1, and keeps x
// and y. The shift is relative, so a second call on the same label adds to the first.
UILabel* FindLiftedLabel(engine::GameObject* root, std::string_view name) {
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(root, name);
    if (label) {
        engine::Transform* t = label->transform();
        t->set_localPosition(t->localPosition() - engine::Vector3(0.0f, 0.0f, 1.0f));
    }
    return label;
}

}  // namespace

// The hub's layout slot is tried first, the window registry second. Null can also mean that a
// window is there but lacks this component.
CModule3SubListWindow* CModule3SubListWindow::Find() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CWindowBase* window = hub ? hub->GetLayoutWindow(CManagerHub::ESlot::ItemGainWindow) : nullptr)
        if (auto* popup = window->GetComponent<CModule3SubListWindow>()) return popup;
    // Without a layout row for it, the registry made the popup under its class name.
    const CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    const CWindowRegistry::TEntry* entry = registry ? registry->FindEntry(kWindowName) : nullptr;
    CWindowBase* window = entry ? entry->window.get() : nullptr;
    return window ? window->GetComponent<CModule3SubListWindow>() : nullptr;
}

// An existing root means the window is already open, so repeated calls do not open it again.
void CModule3SubListWindow::EnsureOpen() {
    Guard([this] {
        if (GetRoot()) return;
        CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
        if (!registry) throw engine::NullReferenceError("item gain window: no window registry");
        registry->OpenWindow(kWindowName, 0);
    });
}

// Without a root nothing happens. This matters for the text popup's callback, as the window may
// have closed while that popup was up.
void CModule3SubListWindow::ShowNextIfOpen() {
    if (GetRoot()) ShowNext();
}

// Build has to come before ShowNext, because Refresh writes into the labels and the badge that
// Build finds.
void CModule3SubListWindow::Init() {
    Guard([this] {
        if (!GetRoot()) return;
        Build();
        ShowNext();
    });
}

void CModule3SubListWindow::Build() {
    engine::GameObject* root = GetRoot();
    root->transform()->set_localPosition({0.0f, 0.0f, kRootZ});
    if (CImageButton* claim = CCommonUtil::FindChildComponent<CImageButton>(root, kClaimButton))
        claim->SetClickAction([this] { Claim(); });
    descriptionLabel_ = FindLiftedLabel(root, kDescriptionLabel);
    nameLabel_ = FindLiftedLabel(root, kNameLabel);
    amountLabel_ = FindLiftedLabel(root, kAmountLabel);
    CMainController* mc = AppGlobals::GetMainController();
    if (CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr) {
        if (engine::GameObject* clone = cache->CloneObject(kIconPrefab, root)) {
            // Half of iconPos: the default (0, 45, 0) puts the icon at (0, 22.5, 0).
            clone->transform()->set_localPosition(iconPos * 0.5f);
            clone->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            icon_ = CCommonUtil::FindChildComponent<CStateBadge>(root, kIconName);
        }
    }
    if (engine::GameObject* hidden = CCommonUtil::FindChild(root, kHiddenChild); hidden && hidden->activeSelf())
        hidden->SetActive(false);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CScreenEffects* effects = hub ? hub->GetScreenEffects() : nullptr) {
        // A fade that is already up is moved behind this window instead of being shown a second
        // time.
        if (!effects->IsFadeShown()) effects->ShowFade(true, kFadeAlpha, kRootZ);
        else effects->PlaceBehind(root->transform()->localPosition().z);
    }
}

// The entry's fields are copied, so the window does not depend on the queue keeping the entry.
// claimSent_ is cleared with them, as a flag left from the previous gain would block the claim of
// this one.
void CModule3SubListWindow::ShowNext() {
    Guard([this] {
        CItemGainQueue* queue = CItemGainQueue::Find();
        if (!queue) throw engine::NullReferenceError("item gain window: no item gain queue");
        if (const CItemGain* entry = queue->Next()) {
            itemId_ = entry->ItemId;
            amount_ = entry->Amount;
            reference_ = entry->GainId;
            claimSent_ = false;
            Refresh();
            return;
        }
        RequestClose();
        // The root is tested after the close request, so only a window that still has one hands
        // itself to the trigger.
        if (GetRoot() && CModule19AutoTrigger::IsAutoModeOn())
            if (CModule19AutoTrigger* trigger = CModule19AutoTrigger::Find()) trigger->TryTrigger(this);
    });
}

void CModule3SubListWindow::Refresh() {
    const CDataTable01* table = CTableRegistry::GetTable01();
    if (const CDataTable01Row* row = table ? table->GetRow(itemId_) : nullptr) {
        if (UILabel* label = descriptionLabel_.get()) label->set_text(row->Data().text2);
        if (UILabel* label = nameLabel_.get()) label->set_text(row->Data().name);
        // amount_ is a byte, but std::to_string works on it as an int, so 7 is shown as the digit
        // and not as a character code.
        if (UILabel* label = amountLabel_.get()) label->set_text(std::to_string(amount_));
    }
    // The badge gets the item id, not the amount, and gets it even when table 1 has no such row.
    if (CStateBadge* badge = icon_.get()) badge->SetCount(itemId_);
    // Auto mode is read anew for each gain, so a value given through SetAutoMode lasts until the
    // next Refresh.
    autoMode_ = CModule19AutoTrigger::IsAutoModeOn();
    autoDelay_ = autoMode_ ? kAutoDelay : 0.0f;
    if (autoMode_) ScheduleClaim();
}

// Switching it on while a gain is shown starts the full one-second delay from this moment.
void CModule3SubListWindow::SetAutoMode(bool on) {
    autoMode_ = on;
    autoDelay_ = on ? kAutoDelay : 0.0f;
    if (on) ScheduleClaim();
}

void CModule3SubListWindow::ScheduleClaim() {
    if (autoMode_) Invoke(kClaimMethod, autoDelay_);
}

// A claim already sent ends this silently, a missing list, popup or connection throws, and a full
// list brings up the text popup. The last two leave claimSent_ false, so the same gain can be
// claimed later.
void CModule3SubListWindow::Claim() {
    Guard([this] {
        if (claimSent_) return;
        CMainController* mc = AppGlobals::GetMainController();
        const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
        if (!list) throw engine::NullReferenceError("item gain window: no module 3/69 list");
        if (list->FreeSlots() == 0) {
            std::string text;
            for (std::int32_t id : kFullListTexts) text += AppGlobals::GetText(id);
            CManagerHub* hub = AppGlobals::GetHub();
            CTextPopup* popup = hub ? hub->GetTextPopup() : nullptr;
            if (!popup) throw engine::NullReferenceError("item gain window: no text popup");
            // The popup may outlast the window, so its callback asks the reference for the window
            // again. ShowNextIfOpen then reads the queue afresh and, in auto mode, schedules
            // another attempt if there is an entry.
            engine::Ref<CModule3SubListWindow> self(this);
            popup->ShowText(std::move(text), [self] {
                if (CModule3SubListWindow* window = self.get()) window->ShowNextIfOpen();
            });
            return;
        }
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) throw engine::NullReferenceError("item gain window: no connection");
        std::string request = CPacketCodec::EncodeByte(kModule);
        request += CPacketCodec::EncodeByte(kCmdEntry);
        request += CPacketCodec::EncodeByte(kSubClaim);
        // The cast keeps the bit pattern of the signed reference: -1 would go out as 4294967295.
        request += CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(reference_));
        request += CPacketCodec::EncodeByte(kClaimCount);
        request += CPacketCodec::EncodeUInt16(itemId_);
        connection->SendPacketDefault(request);
        // Set after the send call has returned, so an exception on the way leaves the claim open
        // for another press.
        claimSent_ = true;
    });
}

void CModule3SubListWindow::Show() {
    Guard([this] {
        // The other shown windows close; this one stays.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
    });
    // The hub refreshes its state after the base call, when this window already counts as shown.
    CWindowBase::Show();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

void CModule3SubListWindow::Close() {
    CWindowBase::Close();
    // A pending automatic claim would otherwise still run after the close and work with the zeroed
    // reference and item id.
    CancelInvoke(kClaimMethod);
    itemId_ = 0;
    amount_ = 0;
    reference_ = 0;
    claimSent_ = false;
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}
