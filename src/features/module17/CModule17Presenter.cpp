#include "features/module17/CModule17Presenter.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "features/module17/CModule17Controller.h"
#include "data/TItemSlot.h"
#include "scenes/CScreenEffects.h"
#include "screens/items/CItemRevealWindow.h"

ENGINE_REGISTER(CModule17Presenter, ENGINE_METHOD(ShowNextItem), ENGINE_METHOD(SkipToEnd));

namespace {

CItemRevealWindow* HubRevealWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetItemRevealWindow() : nullptr;
}

}  // namespace

CModule17Presenter* CModule17Presenter::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CModule17Presenter>() : nullptr;
}

void CModule17Presenter::ShowNextItem() {
    if (index_ < 0 || index_ >= GetItemCount()) {
        EndReveal();
        return;
    }
    const std::uint16_t id = itemIds_[static_cast<std::size_t>(index_)];
    CMainController* mc = AppGlobals::GetMainController();
    if (!mc) throw engine::NullReferenceError("module 17 reveal: no main controller");
    CTableRegistry* registry = mc->GetTableRegistry();
    if (!registry) throw engine::NullReferenceError("module 17 reveal: no table registry");
    const CItemTable* table = registry->ItemTable();
    if (!table) throw engine::NullReferenceError("module 17 reveal: no item table");
    const CItemRow* row = table->GetRow(id);
    if (!row) {
        // Skipped: the window stays in its prepare state and tries the next id next frame.
        CScreenLogger::LogError(fmt::format("{}{}{}", kMissingRowText, id, kMissingRowTail));
        ++index_;
        return;
    }
    TItemSlot slot;
    slot.Reset();
    slot.InitFromItem(row);
    if (CItemRevealWindow* window = HubRevealWindow()) window->ShowItem(slot);
    ++index_;
}

void CModule17Presenter::SkipToEnd() {
    if (GetItemCount() <= 1) return;
    index_ = GetItemCount();
    ShowNextItem();
}

void CModule17Presenter::EndReveal() {
    if (CItemRevealWindow* window = HubRevealWindow()) window->Teardown();
    CModule17Controller* controller = CModule17Controller::Find();
    if (engine::Object* handBack = handBack_.get()) {
        if (controller) controller->TakeHandBack(handBack);
        handBack_ = nullptr;
    }
    // joins: CModule17Presenter (the presenter's own clean-up after a reveal)
    if (controller && controller->GetState().phase != kNoFadePhase)
        if (CScreenEffects* effects = CScreenEffects::Find()) effects->ShowFadeDefault(true);
    if (controller) controller->ContinueAfterReveal();
}
