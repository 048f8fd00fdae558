#include "screens/module10/CModule10Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/main/CMainWindow.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CModule10Window);

void CModule10Window::Show() {
    CWindowBase::Show();
    openFlag_ = true;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->EnsureShown();
}

void CModule10Window::Close() {
    CWindowBase::Close();
    openFlag_ = false;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->LeaveMinimalLayout();
}

void CModule10Window::OnRowPicked(const TDataTable40Row& row, engine::GameObject* cell) {
    selectedRow_ = row;
    highlightedCell_ = cell;
    const bool reached = CDataTable40::IsReachedByPlayer(row);
    if (engine::GameObject* detail = CCommonUtil::FindChild(GetRoot(), kDetailChildName)) detail->SetActive(reached);
}
