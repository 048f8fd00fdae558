/*
 * Fills a strip of slots from table rows and waits for a mouse press. Init's steps depend on their
 * order: the list is emptied, FindChildren enters the layout's own slot as the first entry, and
 * BuildSlots clones the others from it and fills them all. Show and Update each ask anew whether
 * the module 29 sub-window is shown, which decides both the look and whether a press sends an
 * answer. Close destroys the clones but not the layout's slot.
 */
#include "screens/module2/CModule2Sub46Window.h"

#include <fmt/format.h>

#include <string>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/Input.h"
#include "features/module2/CModule2Cmd46Trigger.h"
#include "net/CNetConnection.h"
#include "screens/module29/CModule29SubWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStateBadge.h"

ENGINE_REGISTER(CModule2Sub46Window);

namespace {

// A missing hub or sub-window counts as not shown, so the window then takes its ordinary form.
bool OverModule29() {
    CManagerHub* hub = AppGlobals::GetHub();
    CModule29SubWindow* sub = hub ? hub->GetModule29SubWindow() : nullptr;
    return sub && sub->IsShown();
}

void SetActive(const engine::Ref<engine::GameObject>& part, bool active) {
    if (engine::GameObject* go = part.get()) go->SetActive(active);
}

}  // namespace

void CModule2Sub46Window::Init() {
    Guard([this] {
        BindEvents();
        PrepareSlotList();
        FindChildren();
        BuildSlots();
    });
}

// Has to run before FindChildren, which appends the template slot and relies on it landing at
// index 0.
void CModule2Sub46Window::PrepareSlotList() { slots_.clear(); }

void CModule2Sub46Window::FindChildren() {
    engine::GameObject* root = GetRoot();
    if (!root) throw engine::NullReferenceError("module 2/46 window: no root");
    const CModule2Cmd46Trigger* state = CModule2Cmd46Trigger::Find();
    // Without the trigger's state the marker goes to slot 1.
    const std::int32_t current = state ? state->GetValue() : 1;
    if (engine::GameObject* marker = CCommonUtil::FindChild(root, kMarkerName)) {
        // With a step of 60, slot 1 gives x = -180, slot 4 gives 0 and slot 7 gives 180, so the
        // marker's places are centred on its parent's origin.
        marker->transform()->set_localPosition({kSlotStep * static_cast<float>(current) - 240.0f, 0.0f, 0.0f});
        slotMarker_ = marker;
    }
    // A missing marker or overlay is passed over, but a missing slot is not: slotTemplate_ stays
    // unset and BuildSlots throws.
    if (engine::GameObject* container = CCommonUtil::FindChild(root, kSlotContainerName))
        if (engine::GameObject* slot = CCommonUtil::FindChild(container, kSlotTemplateName)) {
            slotTemplate_ = slot;
            slots_.emplace_back(slot);
        }
    if (engine::GameObject* container = CCommonUtil::FindChild(root, kOverlayContainerName))
        if (engine::GameObject* overlay = CCommonUtil::FindChild(container, kOverlayName)) overlayObject_ = overlay;
}

void CModule2Sub46Window::BuildSlots() {
    engine::GameObject* slotTemplate = slotTemplate_.get();
    if (!slotTemplate) throw engine::NullReferenceError("module 2/46 window: no slot template");
    // Starts at 1 because entry 0 is the template itself, which serves as the first slot.
    for (std::int32_t i = 1; i < kSlotCount; ++i) {
        auto* slot = static_cast<engine::GameObject*>(engine::Object::Instantiate(slotTemplate));
        slot->transform()->SetParent(slotTemplate->transform()->parent(), false);
        // Scale and position are local values, so they are set once the clone has its final
        // parent.
        slot->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        const engine::Vector3 at = slotTemplate->transform()->localPosition();
        // Offsets count from the template: the clone with i = 3 stands 180 units along x from it.
        slot->transform()->set_localPosition({at.x + kSlotStep * static_cast<float>(i), at.y, at.z});
        slots_.emplace_back(slot);
    }
    // Filling waits until all the clones exist; filling the template earlier would copy its icon
    // into every later clone. Table rows count from 1 and the list from 0, hence j - 1.
    for (std::int32_t j = 1; j <= kSlotCount; ++j)
        FillSlot(engine::At(slots_, j - 1, "module 2/46 slots").get(), j);
}

// Starts from the fixed text and appends a number for kinds 1 and 2. Without the table or the row,
// or with another kind, the slot shows the fixed text alone.
void CModule2Sub46Window::FillSlot(engine::GameObject* slot, std::int32_t j) {
    if (!slot) throw engine::NullReferenceError("module 2/46 window: a slot is gone");
    const CDataTable34* table = CTableRegistry::GetTable34();
    const CDataTable34Row* row = table ? table->GetRow(j) : nullptr;
    std::string text = CTextManager::GetText(kAmountText);
    if (row) {
        // The row's item value: kind in bits 8-15, item id in 16-31, count in 32-63.
        const TDataTable34Row& value = row->Data();
        const std::uint8_t kind = value.byte2;
        const std::uint16_t itemId = value.word3;
        const std::int64_t count = value.int4;
        if (kind == 1) {
            const CDataTable01* units = CTableRegistry::GetTable01();
            const CDataTable01Row* unit = units ? units->GetRow(itemId) : nullptr;
            if (!unit) throw engine::NullReferenceError(fmt::format("module 2/46 window: no table 01 row {}", itemId));
            const std::uint8_t subKind = unit->Data().byte5;
            // For sub-kinds 5 to 7 a count of 3 with a unit value of 1000 reads 3000; for other
            // sub-kinds it reads 3.
            const std::int64_t number = subKind >= kValuedSubKindFirst && subKind <= kValuedSubKindLast
                                            ? count * unit->Data().unitValue
                                            : count;
            text += std::to_string(number);
            CMainController* mc = AppGlobals::GetMainController();
            // The icon is optional: without the controller, the cache or the clone, the slot still
            // shows its number.
            if (CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr)
                if (engine::GameObject* icon = cache->CloneObject(kUnitIconName, slot)) {
                    icon->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
                    icon->transform()->set_localScale({1.0f, 1.0f, 1.0f});
                    if (CStateBadge* badge = icon->GetComponent<CStateBadge>()) badge->SetCount(itemId);
                }
        } else if (kind == 2) {
            CAssetRequestList* requests = CAssetRequestList::Find();
            if (engine::GameObject* panel = requests ? requests->Fetch(kItemPanelKey) : nullptr) {
                panel->transform()->SetParent(slot->transform(), false);
                // The panel object brings a UIPanel of its own, which is removed once it hangs
                // under the slot, leaving its widgets to a panel further up.
                if (UIPanel* own = panel->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(own, true);
                panel->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
                panel->transform()->set_localScale({1.0f, 1.0f, 1.0f});
                const CItemTable* items = CTableRegistry::GetItemTable();
                if (const CItemRow* item = items ? items->GetRow(itemId) : nullptr)
                    if (CItemIcon* icon = panel->GetComponent<CItemIcon>()) icon->ShowItemRow(item);
            }
            text += std::to_string(count);
        }
    }
    // Unlike the icons, the label is required, and a slot without one throws.
    UILabel* label = CCommonUtil::FindChildComponent<UILabel>(slot, kAmountLabelPath);
    if (!label) throw engine::NullReferenceError("module 2/46 window: a slot has no amount label");
    label->set_text(text);
    slot->set_name(fmt::format(fmt::runtime(kSlotNameFormat), j));
}

void CModule2Sub46Window::Show() {
    Guard([this] {
        // This form returns before the other windows are closed, so the sub-window beneath stays
        // open, and it asks for no game state refresh.
        if (AppGlobals::GetHub() && OverModule29()) {
            SetActive(overlayObject_, true);
            SetActive(slotMarker_, false);
            CWindowBase::Show();
            if (engine::GameObject* root = GetRoot()) CCommonUtil::SetLocalZ(root->transform(), kOverlayZ);
            return;
        }
        SetActive(overlayObject_, false);
        SetActive(slotMarker_, true);
        // The window's own root is passed as the exception, so it does not close itself while
        // being shown.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        CWindowBase::Show();
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub) throw engine::NullReferenceError("module 2/46 window: no hub to refresh");
        hub->RefreshGameState();
    });
}

void CModule2Sub46Window::Update() {
    Guard([this] {
        // The button counts as down only in the frame of the press, so holding it does not answer
        // again each frame.
        if (!GetRoot() || !engine::Input::GetMouseButtonDown(0)) return;
        // The answer goes out before the close is requested; over the sub-window only the close
        // happens.
        if (!AppGlobals::GetHub() || !OverModule29()) SendAnswer();
        RequestClose();
    });
}

void CModule2Sub46Window::SendAnswer() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 2/46 window: no connection to send on");
    // The packet is just two bytes, 2 and 46. The braces matter: with parentheses std::string
    // would take the pair as a repeat count and a character.
    connection->SendPacketDefault(std::string{static_cast<char>(kModule), static_cast<char>(kCommand)});
}

void CModule2Sub46Window::DestroySlotClones() {
    engine::GameObject* slotTemplate = slotTemplate_.get();
    // The template came with the layout and not from Instantiate, so it is left alive and only
    // dropped from the list.
    for (const engine::Ref<engine::GameObject>& slot : slots_)
        if (engine::GameObject* go = slot.get(); go && go != slotTemplate) AppGlobals::DestroyUIObject(go, false);
    slots_.clear();
}

void CModule2Sub46Window::Close() {
    Guard([this] {
        DestroySlotClones();
        CWindowBase::Close();
        // The refresh comes last, after the base Close, and here a missing hub is passed over
        // where Show throws.
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}
