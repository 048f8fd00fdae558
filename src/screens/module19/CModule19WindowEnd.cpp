// The module 19 window's ways out of a finished run: the end panel's next,
// close and leave, the detail panel's switch, the entries the controller
// opens, and the slot list visit of the two item-mark buttons.

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable40.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module19/Module19WindowChildren.h"
#include "ui/CImageButton.h"

using module19_window::Later;
using module19_window::RequireController;
using module19_window::Required;
using module19_window::ShowPart;

namespace {
CSlotListWindow& Module19SlotList() {
    CManagerHub* hub = AppGlobals::GetHub();
    return Required(hub ? hub->GetSlotListWindow() : nullptr, "slot list window");
}
}  // namespace

void CModule19Window::LeaveEntry() {
    if (!GetRoot()) return;
    SetPanelMode(false);
    RequireController().ResetFlag();
    const std::uint8_t kind = module19_window::GroupKind(groupId_);
    if (kind == 4 || kind == 5) {
        GetAutoTrigger()->Stop(this);
        RequestClose();
        Required(GetModule10Window(), "module 10 window").RequestOpen();
        return;
    }
    if (engine::GameObject* result = resultGroup_.get(); result && result->activeSelf())
        CloseAllPanels();
    if (engine::GameObject* holder = modelHolder_.get(); holder && holder->activeSelf())
        RestoreMainMenu();
    CCommonUtil::SetObjectActive(endPanel_.get(), false);
    CCommonUtil::SetObjectActive(endBanner_.get(), false);
    ShowPanel(1);
    ResetTweens(endBannerNext_.get());
    ResetTweens(endBannerLast_.get());
    ResetTweens(endBannerCommon_.get());
    SetDetailPanelActive(false);
    CCommonUtil::SetObjectActive(listPanel_.get(), true);
    if (CMainWindow* main = module19_window::HubMainWindow()) main->HideSideButton();
    RebuildEntries();
    ShowGroupList();
    GetAutoTrigger()->Stop(this);
}

void CModule19Window::GoToNextEntry() {
    Required(endPanel_.get(), kEndPanelName).SetActive(false);
    Required(endBanner_.get(), kEndBannerName).SetActive(false);
    if (engine::GameObject* result = resultGroup_.get(); result && result->activeSelf())
        CloseAllPanels();
    if (engine::GameObject* holder = modelHolder_.get(); holder && holder->activeSelf())
        RestoreMainMenu();
    ResetTweens(endBannerNext_.get());
    ResetTweens(endBannerLast_.get());
    ResetTweens(endBannerCommon_.get());
    SetPanelMode(false);
    SetSidePanelActive(false);
    CModule19Controller& controller = RequireController();
    controller.ResetFlag();
    controller.ShowLinkedEntry(entryId_);
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings(); data && data->IsAutoMode())
        GetAutoTrigger()->TryTrigger(this);
}

void CModule19Window::OnNextButton() {
    GoToNextEntry();
}

void CModule19Window::CloseEndPanel() {
    Required(endPanel_.get(), kEndPanelName).SetActive(false);
    Required(endBanner_.get(), kEndBannerName).SetActive(false);
    ShowPanel(1);
    ResetTweens(endBannerNext_.get());
    ResetTweens(endBannerLast_.get());
    ResetTweens(endBannerCommon_.get());
    SetPanelMode(false);
    RequireController().ResetFlag();
}

void CModule19Window::OnNextLinkButton() {
    std::int32_t next = 0;
    std::int32_t group = 0;
    RequireController().FindLinkingEntry(entryId_, next, group);
    if (next == 0 || next == entryId_) return;
    const CDataTable40* table40 = CTableRegistry::GetTable40();
    const CDataTable40Row* row = table40 ? table40->GetRowByKeyA(next) : nullptr;
    if (!row) return;
    CModule10Window& map = Required(GetModule10Window(), "module 10 window");
    if (!CModule10Window::CanStart()) return;
    map.TryStart(row->GetData());
    RequestClose();
}

bool CModule19Window::IsLastEntryOfGroup() {
    try {
        const CDataTable21* table21 = CTableRegistry::GetTable21();
        const CDataTable21Row* row = table21 ? table21->FindRowByKey(entryId_) : nullptr;
        if (!row) return false;
        const CModule19Controller::TEntryMap* entries = RequireController().FindEntry(row->Data().group);
        if (!entries) return false;
        std::size_t counted = 0;
        for (const auto& [id, entry] : *entries) {
            ++counted;
            if (id == entryId_) break;
        }
        return counted == entries->size();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
}

void CModule19Window::UpdateSessionInfoButton(bool show) {
    CImageButton* info = sessionInfoButton_.get();
    if (!info) return;
    const CMainController* mc = AppGlobals::GetMainController();
    const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    info->gameObject()->SetActive(show && list && list->GetTotal() > 0);
}

void CModule19Window::SetDetailPanelActive(bool show) {
    CCommonUtil::SetObjectActive(detailPanel_.get(), show);
    if (!show) listIdleTime_ = 0.0f;
}

bool CModule19Window::IsDetailPanelActive() const {
    const engine::GameObject* detail = detailPanel_.get();
    return detail && detail->activeSelf();
}

void CModule19Window::OpenEntryOrDefer(std::int32_t entryId, bool& pending, std::int32_t& pendingId) {
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    groupId_ = Required(table21 ? table21->FindRowByKey(entryId) : nullptr, "table 21 row").Data().group;
    if (GetRoot()) {
        OpenEntry(entryId);
        return;
    }
    pending = true;
    pendingId = entryId;
    RequestOpen();
}

void CModule19Window::OpenEntryOrDeferA(std::int32_t entryId) {
    OpenEntryOrDefer(entryId, pendingOpenA_, pendingOpenIdA_);
}

void CModule19Window::OpenEntryOrDeferB(std::int32_t entryId) {
    OpenEntryOrDefer(entryId, pendingOpenB_, pendingOpenIdB_);
}

void CModule19Window::VisitSlotList(void (CModule19Window::*closed)(), bool confirm) {
    RequireController().ForwardResultToMarkLists();
    CSlotListWindow& slots = Module19SlotList();
    slots.afterShow = Later(this, &CModule19Window::OnSlotListShown);
    slots.onClose = Later(this, closed);
    if (confirm) slots.onGo = Later(this, &CModule19Window::OnSlotListConfirmed);
    slots.RequestOpen();
}

void CModule19Window::OnMarkButtonA() {
    VisitSlotList(&CModule19Window::OnSlotListClosed, true);
}

void CModule19Window::OnMarkButtonB() {
    VisitSlotList(&CModule19Window::OnSlotListClosed, false);
}

void CModule19Window::OpenSlotListFromMain() {
    VisitSlotList(&CModule19Window::OnSlotListClosedToMain, false);
}

void CModule19Window::OnSlotListShown() {
    CCommonUtil::SetObjectActive(GetRoot(), false);
    if (CMainWindow* main = module19_window::HubMainWindow()) main->SetVisible(false);
}

void CModule19Window::OnSlotListClosed() {
    LeaveSlotList();
    Invoke(kMainUnlessRunningMethod, kSlotListReturnDelay);
}

void CModule19Window::OnSlotListClosedToMain() {
    LeaveSlotList();
    if (CMainWindow* main = module19_window::HubMainWindow()) {
        main->SetVisible(true);
        main->ShowSideButton();
    }
}

void CModule19Window::LeaveSlotList() {
    CSlotListWindow& slots = Module19SlotList();
    slots.afterShow.Clear();
    slots.onClose.Clear();
    slots.onGo.Clear();
    CCommonUtil::SetObjectActive(GetRoot(), true);
}

void CModule19Window::OnSlotListConfirmed() {
    ValidateStartAndClearPopup();
}

void CModule19Window::ShowMainWindowUnlessRunning() {
    if (RequireController().GetSessionMode() == 1) return;
    if (CMainWindow* main = module19_window::HubMainWindow()) {
        main->SetVisible(true);
        main->ShowSideButton();
    }
}

void CModule19Window::RefreshMarkButtonA() {
    if (CImageButton* button = markButtonA_.get()) SetMarkButtonSprites(button);
}

void CModule19Window::RefreshMarkButtonB() {
    if (CImageButton* button = markButtonB_.get()) SetMarkButtonSprites(button);
}
