/*
 * Shows the first queued module 40 entry over the main or module 19 window and acts on its button.
 * The controller's stage works as the refill request: a non-zero stage makes the next refresh read
 * the queue, and a finished refresh sets it back to 0. Show binds the children once per root and
 * raises the stage; Update then runs the refresh, which sets visibility first and content second.
 * What was put on show is kept in shownKind_ and shownKey_ and in the controller's shown id, and
 * the button works from those, not from the queue.
 */
#include "screens/module19/CModule19Popup.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module40/CModule40Controller.h"
#include "feedback/CTipManager.h"
#include "screens/group/CGroupWindow.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module24/CModule24Window.h"
#include "screens/module40/CModule40Window.h"
#include "screens/progress/CProgressListWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/LabelBackground.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CModule19Popup);

namespace {

constexpr int kModule19PopupRow = 164;

// The constant exists for its initializer, which adds the popup's row to the hub's table during
// static initialization, before any hub code looks at it by slot.
[[maybe_unused]] const bool kModule19PopupRows[] = {
    CManagerHub::AddSlotRow<CModule19Popup, CManagerHub::ESlot::Module19Popup>(kModule19PopupRow,
                                                                               "module 19 popup"),
};

CModule40Controller* Module40() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule40Controller() : nullptr;
}

bool Shown(const CWindowBase* window) { return window && window->IsShown(); }

}  // namespace

// Bound widgets, ready_ and the base scale and position are left at their defaults, so a copy does
// its own SetUp on its first Show with a root.
CModule19Popup::CModule19Popup(const CModule19Popup& other)
    : CWindowBase(other), suppressed_(other.suppressed_), shownKey_(other.shownKey_), shownKind_(other.shownKind_) {}

// The first popup to wake keeps the slot; a later one leaves it alone.
void CModule19Popup::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && !hub->GetModule19Popup())
        hub->SetSlot(CManagerHub::ESlot::Module19Popup, this);
}

// Refills only while an entry of kind 1 is on show. Kind 0 is also the starting value, so an
// update before the first fill does nothing here.
void CModule19Popup::OnModule40Update() {
    CModule40Controller* module40 = Module40();
    if (GetRoot() && shownKind_ == 1 && module40) module40->SetStage(1);
}

// Without a root no Show can reach SetUp, so the stage is raised here; with one, SetUp raises it
// on the first Show after Init.
void CModule19Popup::Open() {
    RequestOpen();
    if (!GetRoot())
        if (CModule40Controller* module40 = Module40()) module40->SetStage(1);
}

// Raises the stage only from 0, so a stage that is already raised keeps its value.
void CModule19Popup::RaiseNewsFlag() {
    CModule40Controller* module40 = Module40();
    if (module40 && module40->GetStage() == 0) module40->SetStage(1);
}

// The window stack shows a root with all its children: the popup is set up
// once it shows.
void CModule19Popup::Init() { ready_ = false; }

// Sleeps only when the refresh reports nothing left to do. A false result keeps it running on the
// next frame, which is how a missing icon or a failed fill is tried again.
void CModule19Popup::Update() {
    if (RefreshPopup()) SleepUpdate(engine::kWakeOnScene);
}

void CModule19Popup::Show() {
    CWindowBase::Show();
    if (ready_ || !GetRoot()) return;
    // Set before SetUp runs, so a SetUp that throws is not repeated by later Shows until Init
    // clears the flag.
    ready_ = true;
    Guard([this] { SetUp(); });
}

void CModule19Popup::SetUp() {
    engine::GameObject* root = GetRoot();
    // A fresh root starts unsuppressed; the call also wakes Update.
    SetValue(false);
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->SetWindowFlag(root->name(), false);
    if (UIPanel* panel = root->GetComponent<UIPanel>()) {
        // The panel keeps this callback, so it holds a Ref and checks it when called instead of
        // capturing a bare this.
        engine::Ref<CModule19Popup> self(this);
        panel->thirdEvent.Add([self] {
            if (CModule19Popup* p = self.get()) p->RaiseNewsFlag();
        });
    }
    background_ = CCommonUtil::FindChildComponent<UISprite>(root, kBackground);
    entryLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kEntryLabel);
    CManagerHub* hub = AppGlobals::GetHub();
    // Throwing here leaves SetUp before the icon is fetched, the action button bound and the stage
    // raised.
    if (!hub || !hub->GetAssetRequestList()) throw engine::NullReferenceError("module 19 popup: no asset request list");
    icon_ = CItemIcon::FetchBeside(kIconAsset, background_.get(), baseScale_, basePosition_);
    engine::Ref<CModule19Popup> self(this);
    if (engine::GameObject* action = CCommonUtil::FindChild(root, kActionButton))
        CCommonUtil::SetupImageButton(action, [self] {
            if (CModule19Popup* p = self.get()) p->Guard([p] { p->OnAction(); });
        });
    // Last, so the first fill finds the background and label already looked up.
    if (CModule40Controller* module40 = Module40()) module40->SetStage(1);
}

// One of two hosts must be there: the module 19 window with its main panel active, or the main
// window. Anything after that can only veto. For example, with the main window shown and the bag
// window shown too, r goes true and then false.
bool CModule19Popup::CanShow() const {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return false;
    const CModule19Window* module19 = hub->GetModule19Window();
    bool r = Shown(module19) && module19->IsMainPanelActive();
    r = r || Shown(hub->GetMainWindow());
    r = r && !Shown(hub->GetSlotListWindow());
    // The full-screen windows the popup never covers.
    for (const CWindowBase* window : {static_cast<const CWindowBase*>(hub->GetModule24Window()),
                                      static_cast<const CWindowBase*>(hub->GetModule23Window()),
                                      static_cast<const CWindowBase*>(hub->GetModule40Window()),
                                      static_cast<const CWindowBase*>(hub->GetBagWindow()),
                                      static_cast<const CWindowBase*>(hub->GetGroupWindow())})
        r = r && !Shown(window);
    // The overlays are checked even when the module 19 window is not shown, so one whose own
    // active flag is still on also hides the popup over the main window.
    if (module19)
        for (engine::GameObject* overlay : {module19->GetOverlayA(), module19->GetOverlayB(), module19->GetOverlayC(),
                                             module19->GetOverlayD()})
            if (overlay) r = r && !overlay->activeSelf();
    return r && !suppressed_;
}

// Returns true when Update may sleep: no root, hidden, or no raised stage. The stage is lowered as
// the last step, so an early return or an exception leaves it raised and the same entry is tried
// again next frame.
bool CModule19Popup::RefreshPopup() {
    try {
        engine::GameObject* root = GetRoot();
        if (!root) return true;
        const bool show = CanShow();
        // Switches the root only on a real change, since this runs on every waking frame.
        if (root->activeSelf() != show) root->SetActive(show);
        if (!show) return true;
        CModule40Controller* module40 = Module40();
        if (!module40 || module40->GetStage() == 0) return true;
        const CModule40Entry* entry = module40->PeekQueued();
        // A raised stage with an empty queue means there is nothing to show, so the popup closes
        // itself.
        if (!entry) {
            RequestClose();
            return false;
        }
        // Works on a copy, so the calls below do not depend on the queue still holding the entry
        // behind the pointer.
        const CModule40Entry shown = *entry;
        shownKind_ = shown.GetState();
        // Without the icon object an entry cannot be put on show. The icon
        // widget may arrive after the popup opened: it is fetched once it is.
        if (!icon_) icon_ = CItemIcon::FetchBeside(kIconAsset, background_.get(), baseScale_, basePosition_);
        if (!icon_) return false;
        ShowItemIcon(shown.GetEntryId());
        ShowEntryText(shown.GetFirstText(), shown.GetSecondText());
        module40->SetShownId(shown.GetValue());
        shownKey_ = shown.GetFirstText();
        module40->SetStage(0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return false;
}

void CModule19Popup::ShowItemIcon(std::int32_t itemId) {
    engine::GameObject* icon = icon_.get();
    if (!icon) return;
    UISprite* background = background_.get();
    if (background) CScreenLogger::Log(kIconLine);
    CItemIcon::ShowLeftOf(icon, background, itemId, kIconScale, kIconWidth);
}

// Any early return leaves the label's previous text in place. Kind 0 needs both texts, other kinds
// only the second. With first "A" and second "B", kind 0 gives the claim prefix, A, a line break
// and B, while kind 1 gives the list prefix and B.
void CModule19Popup::ShowEntryText(const std::string& first, const std::string& second) {
    if (shownKind_ == 0 && first.empty()) return;
    UILabel* label = entryLabel_.get();
    if (second.empty() || !label) return;
    if (shownKind_ != 0) label->set_text(fmt::format("{}{}", kListPrefix, second));
    else label->set_text(fmt::format("{}{}{}{}", kClaimPrefix, first, kSeparator, second));
    // Comes after set_text because the fit works from the label's new lines.
    FitBackgroundToLines(background_.get(), *label, baseScale_, basePosition_);
}

// Kind 1 opens the progress list, kind 0 claims the shown entry or tells the player to wait, and
// other kinds do nothing.
void CModule19Popup::OnAction() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (shownKind_ == 1) {
        if (hub)
            if (CProgressListWindow* list = hub->GetProgressListWindow()) list->RequestOpen();
        // Suppresses the popup: CanShow now fails, and the wake lets the next refresh hide the
        // root.
        SetValue(true);
        return;
    }
    if (shownKind_ != 0) return;
    CModule40Controller* module40 = Module40();
    // A shown id of 0 means no entry has been put on show to claim.
    if (!module40 || module40->GetShownId() == 0) return;
    CModule40Window* window = hub ? hub->GetModule40Window() : nullptr;
    if (module40->IsSlotDone(1, true) && window) {
        // The claim opens the window on the entry's sender: mode 1, its name and id.
        window->Open(1, shownKey_, module40->GetShownId());
        SetValue(true);
        return;
    }
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (!tips) throw engine::NullReferenceError("module 19 popup: no tip manager");
    // Whole division drops the remainder: a countdown of 150 shows 2, and one of 59 shows 0.
    tips->ShowPlainTip(fmt::format("{}{}{}", CTextManager::GetText(kWaitTextA), module40->GetSlotCountdown() / 60,
                                   CTextManager::GetText(kWaitTextB)));
}
