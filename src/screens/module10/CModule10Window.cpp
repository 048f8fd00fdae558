#include "screens/module10/CModule10Window.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "screens/main/CMainWindow.h"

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
