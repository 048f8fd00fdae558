// The module 19 window's side indicator of pending group entries, the
// three panel flags that may hide it, and the side button's way out.

#include <memory>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "feedback/CWaitIndicator.h"
#include "screens/group/CGroupWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/CCodePageConverter.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CReturnRoute.h"
#include "ui/CReturnRouteList.h"
#include "widgets/CUiBinding.h"

// Keeps the side indicator and its badge in step with the group window's pending state, and hands
// over to that window when the side button is pressed. Each flag setter stores its byte and calls
// CloseSidePanel with its own kind, which works out whether the indicator shows and then refreshes
// the badge. The wanted state is kept in sidePanelActive_, so an indicator attached later takes it
// on at once. The side button hides this window and leaves a return route with callbacks for
// showing and closing it.
void CModule19Window::SetSidePanelObject(engine::GameObject* indicator) {
    sidePanel_ = engine::Ref<engine::GameObject>(indicator);
    SetSidePanelActive(sidePanelActive_);
}

void CModule19Window::SetSidePanelActive(bool active) {
    sidePanelActive_ = active;
    // The object is switched only on a real change; the side button below is refreshed in either
    // case.
    if (engine::GameObject* indicator = sidePanel_.get(); indicator && indicator->activeSelf() != active)
        indicator->SetActive(active);
    RefreshSideButtonB();
}

// Can show the indicator as well as hide it: kind 1 with something pending in the group window
// turns it on.
void CModule19Window::CloseSidePanel(std::int32_t kind) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) throw engine::NullReferenceError("module 19 window: no hub for the side indicator");
    const CGroupWindow* group = hub->GetGroupWindow();
    if (!group) throw engine::NullReferenceError("module 19 window: no group window for the side indicator");
    const bool followGroup = group->HasPending();
    switch (kind) {
        case 1:
        case 2:
        case 7:
        case 9: SetSidePanelActive(followGroup); break;
        // A set first flag hides the indicator even with something pending; at 0 the pending state
        // decides.
        case 4: SetSidePanelActive(panelFlags_[0] != 0 ? false : followGroup); break;
        // The condition is the whole of the && expression. Second flag 1 and third flag 0 hide the
        // indicator; 1 and 1, or a second flag of 0, follow the pending state.
        case 5: SetSidePanelActive(panelFlags_[1] != 0 && panelFlags_[2] == 0 ? false : followGroup); break;
        // The third flag works the other way round from the first: here 0 hides.
        case 6: SetSidePanelActive(panelFlags_[2] == 0 ? false : followGroup); break;
        // An unknown kind leaves the indicator alone, but the badge is still refreshed.
        default: break;
    }
    RefreshGroupBadge();
}

void CModule19Window::RefreshGroupBadge() {
    UIPanel* badge = sideBadge_.get();
    if (!badge) return;
    engine::GameObject* object = badge->gameObject();
    if (CGroupWindow::CountGroupNotices(1) <= 0) {
        if (object->activeSelf()) object->SetActive(false);
        return;
    }
    if (!object->activeSelf()) object->SetActive(true);
    // One mark, whatever the count.
    if (UILabel* count = CCommonUtil::FindChildComponent<UILabel>(object, kSideBadgeCountName)) count->set_text("1");
    CGroupWindow::SetBadgeSprite(CGroupWindow::GetGroupNoticeState(1),
                                 CCommonUtil::FindChildComponent<UISprite>(object, kSideBadgeSpriteName));
}

// Kinds 4, 5 and 6 belong to the first, second and third flag. The byte is stored first because
// CloseSidePanel reads it back from the array.
void CModule19Window::SetFirstPanelFlag(std::uint8_t value) {
    panelFlags_[0] = value;
    CloseSidePanel(4);
}

void CModule19Window::SetSecondPanelFlag(std::uint8_t value) {
    panelFlags_[1] = value;
    CloseSidePanel(5);
}

void CModule19Window::SetThirdPanelFlag(std::uint8_t value) {
    panelFlags_[2] = value;
    CloseSidePanel(6);
}

// The side button leaves for the group window through the event its binding
// names; the group window comes back here by the return route.
void CModule19Window::OnSideButton() {
    if (const CWaitIndicator* wait = AppGlobals::GetWaitIndicator(); wait && wait->GetLocalWaitCount() > 0) return;
    const CImageButton* side = sideButton_.get();
    const CUiBinding* binding = side ? side->gameObject()->GetComponent<CUiBinding>() : nullptr;
    const std::int32_t id = binding ? binding->GetId() : 0;
    // With a result on screen, the automatic run is stopped before the window is hidden, so it
    // does not go on behind the group window.
    if (resultShown_) StopAutoRun();
    CCommonUtil::SetObjectActive(GetRoot(), false);
    if (CMainWindow* main = module19_window::HubMainWindow()) main->SetVisible(false);
    if (CEventManager* events = AppGlobals::GetEventManager())
        events->RunEventToken(CCodePageConverter::EncodeToPacket(CEventToken::Make(id)));
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    CGroupWindow* group = hub->GetGroupWindow();
    auto route = std::make_shared<CReturnRoute>(this, group);
    // The root and the main window were hidden above, so coming back goes through this callback;
    // the next one serves a route that closes instead.
    route->AddCallback(module19_window::Later(this, &CModule19Window::ShowWithMainWindow), CReturnRoute::kShowKind);
    route->AddCallback(module19_window::Later(this, &CModule19Window::CloseFromRoute), CReturnRoute::kCloseKind);
    if (CReturnRouteList* routes = hub->GetReturnRouteList()) routes->Push(std::move(route));
    if (group) group->SetSuppressGuideClose(true);
}
