/*
 * Opens a window on one item id and lays a scratch cover over the slot that shows it. ShowItem
 * stores the id and asks the base class to open. Show then needs a root, and draws the item before
 * it starts the cover. Close works the other way round, taking the cover off before the base
 * closes. The slot widget is found or built on demand, so a refresh works with whichever root is
 * current.
 */
#include "screens/main/CScratchItemWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/TItemSlot.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "player/CScratchCover.h"
#include "services/CCommonUtil.h"
#include "toolkit/UITools.h"
#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CScratchItemWindow);

namespace {

[[maybe_unused]] const bool kScratchItemWindowRows[] = {
    CManagerHub::AddEmptySlotRow<CScratchItemWindow, CManagerHub::ESlot::ScratchItemWindow>(
        CManagerHub::kScratchItemWindowRow, "scratch item window"),
};

}  // namespace

void CScratchItemWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::ScratchItemWindow, this);
}

void CScratchItemWindow::ShowItem(std::uint16_t itemId) {
    Guard([&] {
        if (itemId == 0) return;
        itemId_ = itemId;
        RequestOpen();
    });
}

void CScratchItemWindow::Show() {
    Guard([&] {
        // Without a root the base Show is skipped too, so no cover starts over nothing.
        if (!GetRoot()) return;
        CWindowBase::Show();
        Refresh();
        StartCover();
    });
}

void CScratchItemWindow::Close() {
    Guard([&] {
        EndCover();
        slotWidget_ = nullptr;
        CWindowBase::Close();
    });
}

engine::GameObject* CScratchItemWindow::SlotWidget() {
    engine::GameObject* root = GetRoot();
    if (!root) return nullptr;
    // The kept widget counts only while it hangs directly under the current root; after a root
    // change it is looked up again by name.
    if (engine::GameObject* widget = slotWidget_.get(); widget && widget->transform()->parent() == root->transform())
        return widget;
    slotWidget_ = CCommonUtil::FindChild(root, kSlotWidgetName);
    if (!slotWidget_.get()) {
        // Each new root gets its own copy of the slot template, once that has arrived.
        CItemIconList* icons = CItemIconList::Find();
        if (engine::GameObject* slotTemplate = icons ? icons->GetSlotTemplate() : nullptr) {
            engine::GameObject* widget = UITools::AddChild(root, slotTemplate);
            // The name lets the next FindChild meet this copy instead of adding a second one.
            widget->set_name(std::string(kSlotWidgetName));
            widget->SetActive(true);
            slotWidget_ = widget;
        }
    }
    return slotWidget_.get();
}

void CScratchItemWindow::Refresh() {
    Guard([&] {
        engine::GameObject* widget = SlotWidget();
        CItemSlot* slot = widget ? widget->GetComponent<CItemSlot>() : nullptr;
        if (!slot) return;
        // The item itself, whether or not the bag holds one.
        TItemSlot record;
        record.ItemId = itemId_;
        slot->SetItem(record);
    });
}

void CScratchItemWindow::OnItemIconReady(std::int32_t itemId) {
    if (GetRoot() && itemId != 0 && itemId == itemId_) Refresh();
}

void CScratchItemWindow::StartCover() {
    engine::GameObject* cover = CCommonUtil::FindChild(GetRoot(), kCoverName);
    if (!cover) return;
    CScratchCover* scratch = cover->GetComponent<CScratchCover>();
    // A new cover begins with its own activation.
    if (scratch) scratch->Begin();
    else scratch = cover->AddComponent<CScratchCover>();
    cover_ = scratch;
}

void CScratchItemWindow::EndCover() {
    CScratchCover* scratch = cover_.get();
    // Emptied before Restore, so GetCover returns null from here on. Destroy takes the component,
    // not the cover object, so the next StartCover can add a new one.
    cover_ = nullptr;
    if (!scratch) return;
    scratch->Restore();
    engine::Object::Destroy(scratch);
}
