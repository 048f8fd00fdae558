/*
 * Wires a row of buttons to one handler that closes the panel, and recomputes five badges whenever
 * the panel is shown. BindParts has to run with a root before the buttons respond. Show then
 * closes other windows, shows itself and fills the badges one after another from the controllers,
 * the player's record and a saved counter. Badges are addressed by their position in kBadgeNames:
 * 0 to 2 go through ShowCount, 3 through RefreshDailyBadge and 4 through SetBadge.
 */
#include "screens/main/CFlagPanelWindow.h"

#include <string>

#include "battle/CDailyFlag.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module24/CModule24Controller.h"
#include "features/module40/CModule40Controller.h"
#include "player/CPlayerInfo.h"
#include "screens/module14/CModule14Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CFlagPanelWindow, ENGINE_METHOD(OnButtonClick));

void CFlagPanelWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::FlagPanelWindow, this);
}

void CFlagPanelWindow::Start() {
    Guard([this] {
        // The root may not be there yet at this point; binding is then left to the later
        // BindEvents call.
        if (GetRoot()) BindEvents();
    });
}

// The prefab's root arrives through the window registry, which binds it here.
void CFlagPanelWindow::BindEvents() {
    CWindowBase::BindEvents();
    BindParts();
}

void CFlagPanelWindow::BindParts() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // Button messages go to the host object if there is one, otherwise to this component's own
    // object. The receiver must carry OnButtonClick under the registered name.
    engine::GameObject* target = GetHost() ? GetHost() : gameObject();
    if (engine::Transform* container = root->transform()->Find(kContainerName))
        for (std::string_view name : kButtonNames)
            if (engine::Transform* button = container->Find(name))
                CCommonUtil::SetButtonMessage(button->gameObject(), 0, target, kButtonMethod, 0);
    // Only the three badges driven by ShowCount are switched off here. The other two are left to
    // RefreshDailyBadge and SetBadge.
    for (std::size_t i = 0; i < 3; ++i)
        if (engine::GameObject* badge = Badge(i)) badge->SetActive(false);
}

// The index must be below 5, as the name array is read without a check. The child is looked up on
// each call, and the result is null without a root or a child of that name.
engine::GameObject* CFlagPanelWindow::Badge(std::size_t index) const {
    engine::GameObject* root = GetRoot();
    engine::Transform* t = root ? root->transform()->Find(kBadgeNames[index]) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Zero hides the badge and leaves its old text, which is not visible then. Any other count shows
// it with the number.
void CFlagPanelWindow::ShowCount(std::size_t index, std::int32_t count) {
    engine::GameObject* badge = Badge(index);
    if (!badge) return;
    badge->SetActive(count != 0);
    if (count == 0) return;
    if (auto* label = CCommonUtil::FindChildComponent<UILabel>(badge, kBadgeLabelName))
        label->set_text(std::to_string(count));
}

void CFlagPanelWindow::Show() {
    Guard([this] {
        // Every other shown window: the registry counts this one shown already.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        Refresh();
        RefreshPlayerBadge();
        RefreshListBadge();
        RefreshDailyBadge();
        // These checks come after the other badges are refreshed, so a missing controller or
        // player only leaves the counter badge undone.
        if (!AppGlobals::GetMainController()) throw engine::NullReferenceError("flag panel: no main controller");
        CPlayerInfo* player = AppGlobals::GetSession();
        if (!player) throw engine::NullReferenceError("flag panel: no local player record");
        std::int32_t counter = CMainController::GetPrefInt(kCounterKey);
        // The extra point is added to a local copy and not saved. A stored 2 with extras present
        // and their flag at 0 shows 3, and the next opening starts from 2 again.
        if (player->GetExtraCount() > 0 && player->GetExtraFlag() == 0) ++counter;
        SetBadge(counter > 0, std::to_string(counter));
    });
}

// The hub refreshes only after the base class has closed the window, just as Show refreshes it
// after showing.
void CFlagPanelWindow::Close() {
    Guard([this] {
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// The value is ignored, so all nine buttons do the same here. In UI mode one a click has no effect
// and the panel stays open.
void CFlagPanelWindow::OnButtonClick(std::int32_t) {
    if (AppGlobals::IsUIModeOne()) return;
    CScreenLogger::Log(kClosedLine);
    RequestClose();
}

void CFlagPanelWindow::Refresh() {
    Guard([this] {
        CMainController* mc = AppGlobals::GetMainController();
        CModule24Controller* module24 = mc ? mc->GetModule24Controller() : nullptr;
        CModule40Controller* module40 = mc ? mc->GetModule40Controller() : nullptr;
        // If either controller is missing, badge 0 keeps its last state instead of showing half a
        // count.
        if (!module24 || !module40) return;
        // Room in the module 24 list (fewer than 30 entries and a request
        // waiting), and unread module 40 entries.
        std::int32_t count = 0;
        if (module24->HasUnseen()) ++count;
        if (module40->HasOpenEntries()) ++count;
        // The number counts sources, not entries: it is 2 when both modules have something
        // waiting, however much that is.
        ShowCount(0, count);
    });
}

void CFlagPanelWindow::RefreshPlayerBadge() {
    Guard([this] {
        CPlayerInfo* player = AppGlobals::GetSession();
        // A nonzero stat shows as 1, whatever its size; without a player the badge is hidden.
        ShowCount(1, player && player->GetStat5() != 0 ? 1 : 0);
    });
}

void CFlagPanelWindow::RefreshListBadge() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule14Window* window = hub ? hub->GetModule14Window() : nullptr;
        // A missing window counts as 0 and so hides the badge.
        std::int32_t count = window ? window->CountUnseen() : 0;
        // Its pending count is recomputed, but never raises this badge.
        if (window && count == 0) window->UpdateBadgeCount();
        ShowCount(2, count);
    });
}

void CFlagPanelWindow::RefreshDailyBadge() {
    Guard([this] {
        CMainController* mc = AppGlobals::GetMainController();
        CDailyFlag* daily = mc ? mc->GetDailyFlag() : nullptr;
        engine::GameObject* badge = Badge(3);
        // Without the daily flag or the badge object nothing changes, so an earlier state stays.
        if (!daily || !badge) return;
        badge->SetActive(daily->IsPending());
        if (!daily->IsPending()) return;
        if (auto* label = CCommonUtil::FindChildComponent<UILabel>(badge, kBadgeLabelName))
            label->set_text(std::string(kDailyText));
    });
}

void CFlagPanelWindow::SetBadge(bool show, std::string_view text) {
    Guard([this, show, text] {
        engine::GameObject* badge = Badge(4);
        if (!badge) return;
        badge->SetActive(show);
        if (!show) return;
        // Sprite and label are switched on separately, because activating the badge does not
        // activate children that are themselves switched off.
        if (auto* sprite = CCommonUtil::FindChildComponent<UISprite>(badge, kBadgeSpriteName))
            sprite->gameObject()->SetActive(true);
        if (auto* label = CCommonUtil::FindChildComponent<UILabel>(badge, kBadgeLabelName)) {
            label->gameObject()->SetActive(true);
            label->set_text(std::string(text));
        }
    });
}
