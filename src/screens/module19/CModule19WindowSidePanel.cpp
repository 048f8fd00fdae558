// The module 19 window's side indicator of pending group entries and the
// three panel flags that may hide it.

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"

void CModule19Window::SetSidePanelObject(engine::GameObject* indicator) {
    sidePanel_ = engine::Ref<engine::GameObject>(indicator);
    SetSidePanelActive(sidePanelActive_);
}

void CModule19Window::SetSidePanelActive(bool active) {
    sidePanelActive_ = active;
    if (engine::GameObject* indicator = sidePanel_.get(); indicator && indicator->activeSelf() != active)
        indicator->SetActive(active);
    RefreshSideButtonB();
}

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
        case 4: SetSidePanelActive(panelFlags_[0] != 0 ? false : followGroup); break;
        case 5: SetSidePanelActive(panelFlags_[1] != 0 && panelFlags_[2] == 0 ? false : followGroup); break;
        case 6: SetSidePanelActive(panelFlags_[2] == 0 ? false : followGroup); break;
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
