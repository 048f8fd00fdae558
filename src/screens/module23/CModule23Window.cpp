/*
 * Shows the details of one player, either the session's own or a record handed in by another
 * screen. Two settings steer it: the subject, read through GetSubject, and viewMode_, which says
 * where the window was opened from. Both have to be set before RequestOpen, which already reads
 * them. Start23 binds the widgets, fills them and shows the first page; Show then closes other
 * windows, shows the page again and lets SwitchViewMode pick the controls for the mode. LeaveTo
 * uses the same mode to decide which window comes next. Button actions hold a reference that they
 * test, so a late click on a destroyed window does nothing.
 */
#include "screens/module23/CModule23Window.h"

#include <fmt/format.h>

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module24/CModule24Controller.h"
#include "features/module24/CModule24Entry.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module40/CModule40Controller.h"
#include "feedback/CChildSwitch.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupDetailWindow.h"
#include "screens/module24/CModule24Window.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/ranking/CModule42Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/GaugeFill.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule23Window, ENGINE_METHOD(RequestOpen), ENGINE_METHOD(OnCellClicked), ENGINE_METHOD(OnItemPopupClicked));

CModule23Window::CModule23Window() { destroyOnClose_ = true; }

// Beyond the base, a copy takes only the trace switch and the view mode. The subject record has a
// single owner and the widget references belong to one root, so these start from their defaults.
CModule23Window::CModule23Window(const CModule23Window& other)
    : CWindowBase(other), traceViewMode(other.traceViewMode), viewMode_(other.viewMode_) {}

CModule23Window::~CModule23Window() = default;

// Puts the component into the hub's slot, which is how code without a reference to it can reach
// it.
void CModule23Window::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module23Window, this);
}

// Searches by transform, because every game object has one whatever other components it carries.
engine::GameObject* CModule23Window::Find(std::string_view name) const {
    engine::Transform* t = FindPart<engine::Transform>(name);
    return t ? t->gameObject() : nullptr;
}

// Defined in this source and not in the header, so a type used from another source needs its own
// instantiation line below; without it the program does not link.
template <class T>
T* CModule23Window::FindPart(std::string_view name) const {
    engine::GameObject* root = GetRoot();
    return root ? CCommonUtil::FindChildComponent<T>(root, name) : nullptr;
}
// The kinds the window's other sources look up (they may build apart from this one).
template UIGrid* CModule23Window::FindPart<UIGrid>(std::string_view) const;
template UIDraggablePanel* CModule23Window::FindPart<UIDraggablePanel>(std::string_view) const;
template UIPanel* CModule23Window::FindPart<UIPanel>(std::string_view) const;
template UILabel* CModule23Window::FindPart<UILabel>(std::string_view) const;
template UISprite* CModule23Window::FindPart<UISprite>(std::string_view) const;
template CImageButton* CModule23Window::FindPart<CImageButton>(std::string_view) const;

void CModule23Window::SetChildActive(std::string_view name, bool active) const {
    if (GetRoot()) CChildSwitch::SetChildActive<engine::Transform>(this, name, active);
}

// The own player is read from the session on every call, so changes there show up at once, while
// another player's record is the window's own. Either can be null, so callers have to test the
// result.
CPlayerInfo* CModule23Window::GetSubject() const {
    return ownSubject_ ? AppGlobals::GetSession() : otherSubject_.get();
}

// Takes ownership and destroys the record held before; pointers from an earlier GetSubject call to
// that record end here. Passing null leaves the window with no subject rather than falling back to
// the session.
void CModule23Window::SetSubject(std::unique_ptr<CPlayerInfo> record) {
    otherSubject_ = std::move(record);
    ownSubject_ = false;
}

void CModule23Window::SetSubjectToSession() {
    ownSubject_ = true;
    otherSubject_.reset();
}

// Puts mode and subject back together. A mode of kOwn with another player's record would show that
// player with the controls meant for oneself.
void CModule23Window::ResetToOwn() {
    viewMode_ = kOwn;
    if (!ownSubject_) SetSubjectToSession();
}

void CModule23Window::RequestOpen() {
    Guard([this] {
        const CPlayerInfo* subject = GetSubject();
        // Without a subject the entry is logged with id 0 and an empty name.
        CScreenLogger::Log(fmt::format(kOpenLogFormat, viewMode_, subject ? subject->playerId : 0,
                                       subject ? subject->GetName() : std::string()));
    });
    CWindowBase::RequestOpen();
}

// Going to one of these four pages also forgets the previous page; other pages leave it as it was.
void CModule23Window::SetPage(std::int32_t page) noexcept {
    page_ = page;
    if (page == kFigureListPage || page == kProfileTextPage || page == kPointAllocationPage || page == kRenamePage)
        previousPage_ = 0;
}

void CModule23Window::TraceViewMode() const {
    // Needs both the window's own switch and the global debug flag, so the trace stays quiet
    // unless both are on.
    if (!traceViewMode || AppGlobals::DebugFlag == 0) return;
    // Indexed by view mode, so the order must follow the numbers of the mode constants. The range
    // test below turns a mode outside 1 to 6 into a question mark instead of reading past the
    // array.
    static constexpr std::array<std::string_view, 7> kNames = {
        "",       "Own", "FromModule24Window", "FromGroupPanel", "FromModule21Window", "FromModule42ListWindow",
        "FromModule42Window"};
    const std::string_view name =
        viewMode_ >= 1 && viewMode_ <= 6 ? kNames[static_cast<std::size_t>(viewMode_)] : std::string_view("?");
    engine::Debug::LogError(std::string(kTraceText) + std::string(name));
}

// The order matters: events first, then the subject, then the widgets, and only then the text,
// since FillPlayerInfo has labels to write to only after BindChildren has found them.
void CModule23Window::Start23() {
    Guard([this] {
        if (!GetRoot()) return;
        BindEvents();
        // Drops a record left over from looking at another player. In the other modes the record
        // handed in before opening is kept.
        if (viewMode_ == kOwn) SetSubjectToSession();
        TraceViewMode();
        BindChildren();
        FillPlayerInfo(GetSubject());
        if (hasPendingPage) {
            // Cleared before the page is shown, so the request counts for one start only and the
            // next one falls back to the info page.
            hasPendingPage = false;
            ShowPage(pendingPage);
        } else {
            ShowPage(kInfoPage);
        }
    });
}

// Looks up the parts of all pages at once. A part this root lacks gives a null reference and no
// click action, and the rest is still bound.
void CModule23Window::BindChildren() {
    engine::Ref<CModule23Window> self(this);
    // Wires a named object's click to a member function and returns its button, or null if the
    // object is missing. Most callers ignore the result; it is stored only for buttons that are
    // needed again.
    const auto bind = [this, self](std::string_view name, void (CModule23Window::*method)()) -> CImageButton* {
        engine::GameObject* go = Find(name);
        if (!go) return nullptr;
        return CCommonUtil::SetupImageButton(go, [self, method] {
            if (CModule23Window* w = self.get()) (w->*method)();
        });
    };
    valueRowAnchor_ = FindPart<engine::Transform>(kValueRowAnchor);
    decorSprite_ = FindPart<UISprite>(kDecorSprite);
    if (Find(kInfoPanel)) {
        bind(kInfoCloseButton, &CModule23Window::CloseWindow);
        bind(kFigureListButton, &CModule23Window::OnFigureListButton);
        bind(kProfileTextButton, &CModule23Window::OnProfileTextButton);
        bind(kPointsButton, &CModule23Window::OnPointsButton);
        levelLabel_ = FindPart<UILabel>(kLevelLabel);
        expLabel_ = FindPart<UILabel>(kExpLabel);
        profileNumberLabel_ = FindPart<UILabel>(kProfileNumberLabel);
        framedNameLabel_ = FindPart<UILabel>(kFramedNameLabel);
        profileTextLabel_ = FindPart<UILabel>(kProfileTextLabel);
        nameLabel_ = FindPart<UILabel>(kNameLabel);
        if (engine::GameObject* entry = Find(kRenameEntry)) {
            bind(kRenameButton, &CModule23Window::OnRenameButton);
            const CModule3Cmd69List* list = CModule3Cmd69List::Find();
            // The rename entry shows if the player holds at least one of either item: counts of 0
            // and 2 show it, 0 and 0 hide it, and so does a missing list.
            entry->SetActive(list && (list->SumCount(kRenameItem) >= 1 || list->SumCount(kRenameItemB) > 0));
        }
    }
    bind(kModule40Button, &CModule23Window::OnModule40Button);
    bind(kLeaveButton, &CModule23Window::OnLeaveButton);
    bind(kRemoveButton, &CModule23Window::OnRemoveEntryButton);
    bind(kReturnButton, &CModule23Window::OnReturnButton);
    // The accept and add buttons share one handler, which tells accepting from requesting by the
    // current tab of the module 24 window.
    bind(kAcceptButton, &CModule23Window::OnAddEntryButton);
    bind(kAddButton, &CModule23Window::OnAddEntryButton);
    bind(kRejectButton, &CModule23Window::OnRejectEntryButton);
    BindGrid();
    profileFramedNameLabel_ = FindPart<UILabel>(kProfileFramedNameLabel);
    // The same name is looked up twice, once for the input component and once for the label that
    // belongs to it.
    profileInput_ = FindPart<UIInput>(kProfileInput);
    profileEditLabel_ = FindPart<UILabel>(kProfileInput);
    stat2Label_ = FindPart<UILabel>(kStat2Label);
    stat4Label_ = FindPart<UILabel>(kStat4Label);
    stat5Label_ = FindPart<UILabel>(kStat5Label);
    addStat2Button_ = bind(kAddStat2Button, &CModule23Window::OnAddStat2Point);
    subStat2Button_ = bind(kSubStat2Button, &CModule23Window::OnSubStat2Point);
    addStat4Button_ = bind(kAddStat4Button, &CModule23Window::OnAddStat4Point);
    subStat4Button_ = bind(kSubStat4Button, &CModule23Window::OnSubStat4Point);
    pointsSpentSprite_ = FindPart<UISprite>(kPointsSpentSprite);
    CCommonUtil::SetObjectActive(Find(kPointsSpentSprite), false);
    for (std::string_view name : kReclaimSprites) CCommonUtil::SetObjectActive(Find(name), false);
    reclaimTabButton_ = bind(kReclaimTabButton, &CModule23Window::OnReclaimTabButton);
    allocateTabButton_ = bind(kAllocateTabButton, &CModule23Window::OnAllocateTabButton);
    reclaimItemCountLabel_ = FindPart<UILabel>(kReclaimItemCountLabel);
    bind(kSuggestNameButton, &CModule23Window::RequestNameSuggestion);
    // The rename fields start with the session player's name even while the window shows someone
    // else, since only one's own name can be edited. Without a session they keep the text of the
    // design.
    const CPlayerInfo* session = AppGlobals::GetSession();
    renameOwnNameLabel_ = FindPart<UILabel>(kRenameOwnNameLabel);
    if (UILabel* label = renameOwnNameLabel_.get(); label && session) label->set_text(session->GetName());
    renameInput_ = FindPart<UIInput>(kRenameInput);
    if (UIInput* input = renameInput_.get(); input && session) input->set_text(session->GetName());
    actionButton_ = bind(kActionButton, &CModule23Window::OnActionButton);
    confirmButton_ = bind(kConfirmButton, &CModule23Window::OnConfirmButton);
    backButton_ = bind(kBackButton, &CModule23Window::OnBackButton);
    closeButton_ = bind(kCloseButton, &CModule23Window::CloseWindow);
}

// Looks at the session and not at the subject, so the badge is about one's own points whoever is
// shown. It only signals that there are some: the text is a fixed one, not the number.
void CModule23Window::RefreshPointsBadge() {
    engine::GameObject* badge = Find(kPointsBadge);
    if (!badge) return;
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!session || session->GetStat5() == 0) {
        badge->SetActive(false);
        return;
    }
    badge->SetActive(true);
    if (UILabel* label = FindPart<UILabel>(kPointsBadgeLabel)) label->set_text(std::string(kPointsBadgeText));
}

void CModule23Window::Show() {
    Guard([this] {
        RefreshPointsBadge();
        CManagerHub* hub = AppGlobals::GetHub();
        // Opened from the module 24 window, the group panel or a module 42
        // window, the window shows over its opener, which its return button
        // goes back to.
        engine::GameObject* opener = nullptr;
        if (hub && viewMode_ == kFromModule24Window)
            if (CModule24Window* module24 = hub->GetModule24Window()) opener = module24->GetRoot();
        if (hub && viewMode_ == kFromGroupPanel)
            if (CGroupDetailWindow* group = hub->GetGroupDetailWindow()) opener = group->GetRoot();
        if (hub && viewMode_ == kFromModule42ListWindow)
            if (CModule42ListWindow* list = hub->GetModule42ListWindow()) opener = list->GetRoot();
        if (hub && viewMode_ == kFromModule42Window)
            if (CModule42Window* ranking = hub->GetModule42Window()) opener = ranking->GetRoot();
        // For a window opened from the module 21 window the opener stays null, so that window is
        // closed with the others; LeaveTo opens it again by name.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry())
            registry->CloseAllShownExcept(GetRoot(), opener);
        CWindowBase::Show();
        // Comes after the base call here and in Close, so the game state is worked out with the
        // window's new visibility.
        if (hub) hub->RefreshGameState();
        if (const CPlayerInfo* subject = GetSubject()) ShowFigure(subject->GetStanding());
        TraceViewMode();
        // Bringing the root up activates its whole tree: the page's panels go back as they were.
        const std::int32_t previous = previousPage_;
        ShowPage(page_);
        // Showing a page can clear this value, as SetPage does for some pages. Here the page is
        // only shown again, so the value from before is put back.
        previousPage_ = previous;
        RefreshPointsBadge();
        // Has to come last: bringing up the tree and showing the page can switch on controls that
        // the current mode hides.
        SwitchViewMode();
    });
}

// Each mode sets the controls it cares about both on and off, so nothing depends on what an
// earlier mode left behind. A mode outside the known ones changes nothing.
void CModule23Window::SwitchViewMode() {
    const auto buttons = [this](std::initializer_list<std::string_view> names, bool active) {
        for (std::string_view name : names) SetChildActive(name, active);
    };
    const auto ownControls = [this](bool active) {
        for (std::string_view name : kOwnViewControls) SetChildActive(name, active);
    };
    CManagerHub* hub = AppGlobals::GetHub();
    switch (viewMode_) {
        case kOwn:
            ownControls(true);
            SetProgressVisible(true);
            buttons({kModule40Button, kLeaveButton, kRemoveButton, kReturnButton, kAcceptButton, kAddButton,
                     kRejectButton},
                    false);
            break;
        case kFromModule24Window: {
            ownControls(false);
            // All buttons that depend on the tab are hidden first; then the tab of the module 24
            // window turns on those that fit. The contact tab gives remove, the search tab add,
            // and the request tab add and reject.
            buttons({kRemoveButton, kAcceptButton, kAddButton, kRejectButton}, false);
            SetProgressVisible(false);
            buttons({kLeaveButton, kReturnButton, kModule40Button}, true);
            if (CModule40Controller* module40 = CModule40Controller::Find())
                SetModule40ButtonState(module40->IsSlotDone(1, false));
            if (CModule24Window* module24 = hub ? hub->GetModule24Window() : nullptr) {
                const std::int32_t tab = module24->GetCurrentTab();
                if (tab == CModule24Window::kContactTab) buttons({kRemoveButton}, true);
                if (tab == CModule24Window::kSearchTab) buttons({kAddButton}, true);
                // Accepting a request also goes through the add button; OnAddEntryButton sees the
                // request tab and accepts instead of sending a request.
                if (tab == CModule24Window::kRequestTab) buttons({kAddButton, kRejectButton}, true);
            }
            RearrangeForOther();
            break;
        }
        case kFromGroupPanel:
        case kFromModule21Window:
        case kFromModule42ListWindow:
        case kFromModule42Window: {
            ownControls(false);
            buttons({kRemoveButton, kAddButton, kRejectButton, kAcceptButton, kModule40Button}, false);
            buttons({kLeaveButton, kReturnButton}, true);
            // The bar shows the session player's values, so it is right only when the subject is
            // that player. It is switched on first and, once the subject turns out to be someone
            // else, off again below.
            SetProgressVisible(true);
            const CPlayerInfo* subject = GetSubject();
            if (!subject) break;
            const CPlayerInfo* session = AppGlobals::GetSession();
            // Finding oneself in a list leaves only the leave and return buttons and the bar; one
            // cannot add or present to oneself.
            if (session && subject->playerId == session->playerId) break;
            CModule24Controller* module24 = CModule24Controller::Find();
            // Without a controller the player counts as not listed, so the add button shows.
            if (!module24 || !module24->FindEntry(subject->playerId)) buttons({kAddButton}, true);
            buttons({kModule40Button}, true);
            if (CModule40Controller* module40 = CModule40Controller::Find())
                SetModule40ButtonState(module40->IsSlotDone(1, false));
            SetProgressVisible(false);
            RearrangeForOther();
            break;
        }
        default: break;
    }
}

// Hides the experience row and moves the profile number's row to the anchor. Whole rows are
// handled, not single labels, so captions go along. A repeated call finds the same row under the
// anchor and leaves it there.
void CModule23Window::RearrangeForOther() {
    if (UILabel* exp = expLabel_.get())
        if (engine::Transform* row = exp->transform()->parent()) row->gameObject()->SetActive(false);
    UILabel* number = profileNumberLabel_.get();
    engine::Transform* anchor = valueRowAnchor_.get();
    if (!number || !anchor) return;
    if (engine::Transform* row = number->transform()->parent()) {
        row->SetParent(anchor, false);
        // SetParent with false keeps the old local position, which was measured from another
        // parent; zeroing it puts the row exactly on the anchor.
        row->set_localPosition({0, 0, 0});
    }
}

void CModule23Window::Close() {
    Guard([this] {
        CWindowBase::Close();
        HideItemPopup();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        ReleaseFigure();
        // A name asked for before the close no longer counts as awaited when the window opens
        // again.
        awaitingNameSuggestion_ = false;
    });
}

void CModule23Window::SetModule40ButtonState(bool enabled) {
    Guard([&] {
        CImageButton* button = FindPart<CImageButton>(kModule40Button);
        if (!button) return;
        button->set_enabled(enabled);
        // Hover and pressed share one sprite while enabled. When disabled, all three states use
        // the same one, so the button no longer reacts visibly to the pointer.
        if (enabled) {
            button->normalSprite = std::string(kModule40On);
            button->hoverSprite = button->pressedSprite = std::string(kModule40Down);
        } else {
            button->normalSprite = button->hoverSprite = button->pressedSprite = std::string(kModule40Off);
        }
        // Changing the state names does not by itself redraw the button, so the sprite is set here
        // too, including one on an inactive child.
        CCommonUtil::SetSpriteName(button->gameObject()->GetComponentInChildren<UISprite>(true),
                                   button->normalSprite);
    });
}

void CModule23Window::SetProgressVisible(bool visible) {
    if (GetRoot()) CChildSwitch::SetChildActive<UIPanel>(this, kProgressPanel, visible);
    // The refresh does nothing while the window is not shown, so values that changed in the
    // meantime are caught up when the bar is switched on.
    if (visible) RefreshProgressBar();
}

void CModule23Window::RefreshProgressBar() {
    Guard([this] {
        if (!GetRoot() || !IsShown()) return;
        const CPlayerInfo* session = AppGlobals::GetSession();
        if (!session) return;
        // A maximum of 0 reads as 1, by the one gauge rule.
        const float fill = gauge::Fill(session->GetReserve(), session->GetReserveMax());
        // Rounds down, so 100 appears only when the bar is full: a fill of 0.375 reads 37 and one
        // of 0.996 reads 99.
        if (UILabel* label = FindPart<UILabel>(kProgressLabel))
            label->set_text(fmt::format(fmt::runtime(kProgressFormat), static_cast<int>(std::floor(fill * 100.0f))));
        if (UISprite* sprite = FindPart<UISprite>(kProgressFill)) sprite->set_fillAmount(fill);
    });
}

void CModule23Window::OnModule40Button() {
    Guard([this] {
        const CPlayerInfo* subject = GetSubject();
        const CPlayerInfo* session = AppGlobals::GetSession();
        // An id of 0 stands for no real player, and one's own id is refused as well, so nothing is
        // presented in either case.
        if (!subject || subject->playerId == 0 || (session && subject->playerId == session->playerId)) return;
        if (CModule40Controller* module40 = CModule40Controller::Find())
            module40->PresentEntry(subject->playerId, subject->GetName());
    });
}

void CModule23Window::OnLeaveButton() {
    Guard([this] { LeaveTo(false); });
}

void CModule23Window::OnReturnButton() {
    Guard([this] { LeaveTo(true); });
}

// Shared end of the leave and return buttons. The mode is read after the close request, so closing
// must not reset viewMode_, or the window would not know where to go.
void CModule23Window::LeaveTo(bool returning) {
    RequestClose();
    CManagerHub* hub = AppGlobals::GetHub();
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    const auto reopen = [registry](std::string_view name) {
        if (registry) registry->Open(name);
    };
    switch (viewMode_) {
        case kFromModule24Window:
            if (CModule24Window* module24 = hub ? hub->GetModule24Window() : nullptr) {
                // Leaving closes the module 24 window as well, while returning brings back its
                // list and refreshes it, since entries may have been added or removed here.
                if (!returning) {
                    module24->RequestClose();
                    break;
                }
                module24->ReturnToList();
                module24->RefreshList();
            }
            break;
        case kFromGroupPanel:
            if (CGroupDetailWindow* group = hub ? hub->GetGroupDetailWindow() : nullptr) {
                if (returning) group->ReturnFromPlayerInfo();
                else group->CloseFromPlayerInfo();
            }
            break;
        case kFromModule21Window:
            // Mode and subject go back to one's own before the other window opens, so the next
            // opening starts from the session player unless a caller sets something else. This
            // case opens the ranking window again for both buttons; the two below do so only on
            // return.
            ResetToOwn();
            reopen(kModule21WindowName);
            break;
        case kFromModule42ListWindow:
            ResetToOwn();
            if (returning) reopen(kModule42ListWindowName);
            break;
        case kFromModule42Window:
            ResetToOwn();
            if (returning) reopen(kModule42WindowName);
            break;
        default: break;
    }
}

// Does one of three things. From the module 24 window it accepts the selected request or sends a
// request to the selected search result; from elsewhere it sends a request to the player shown.
void CModule23Window::OnAddEntryButton() {
    Guard([this] {
        CModule24Controller* module24 = CModule24Controller::Find();
        if (!module24) throw engine::NullReferenceError("module 23 window: no module 24 controller");
        CManagerHub* hub = AppGlobals::GetHub();
        CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
        if (viewMode_ == kFromModule24Window && window) {
            // Selected rows count from 1 and the controller's lists from 0, so row 3 is index 2.
            const std::int32_t index = window->GetSelectedRow() - 1;
            if (window->GetCurrentTab() == CModule24Window::kRequestTab) {
                // The buttons go away only if the controller reports a non-zero result, so a
                // request that was not accepted can be tried again.
                if (module24->AcceptRequest(index) != 0) {
                    SetChildActive(kAddButton, false);
                    SetChildActive(kRejectButton, false);
                }
            } else if (window->GetCurrentTab() == CModule24Window::kSearchTab) {
                module24->RequestCandidate(index);
                SetChildActive(kAddButton, false);
                window->SetChildActive(CModule24Window::kButtonNames[4], false);
            }
            window->RefreshList();
            return;
        }
        // Reached when the module 24 window is gone: its selection went with it, so there is no
        // row to act on.
        if (viewMode_ == kFromModule24Window) return;
        const CPlayerInfo* subject = GetSubject();
        // Uses the player's id, as there is no list row here. The button stays when nothing was
        // sent.
        if (subject && module24->SendCmd4(subject->playerId) != 0) SetChildActive(kAddButton, false);
    });
}

void CModule23Window::OnRejectEntryButton() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
        CModule24Controller* module24 = CModule24Controller::Find();
        if (!window || !module24) return;
        // Unlike accepting, no result is checked, so both buttons are hidden in any case.
        module24->RejectRequest(window->GetSelectedRow() - 1);
        SetChildActive(kAddButton, false);
        SetChildActive(kRejectButton, false);
        window->RefreshList();
    });
}

// The question comes from two texts with the name between them: head, separator, name, separator,
// tail. Translations have to fit that order.
std::string CModule23Window::RemoveQuestion(std::string_view name) const {
    return CTextManager::GetText(kRemoveQuestionHead) + std::string(kQuestionBeforeName) + std::string(name) +
           std::string(kQuestionAfterName) + CTextManager::GetText(kRemoveQuestionTail);
}

void CModule23Window::OnRemoveEntryButton() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
        CModule24Controller* module24 = CModule24Controller::Find();
        if (!window || !module24) return;
        const CModule24Entry* entry = module24->GetEntryAt(window->GetSelectedRow() - 1);
        if (!entry) return;
        // The hub needs no test of its own, because window is non-null only if the hub was there.
        CConfirmDialog* dialog = hub->GetConfirmDialog();
        if (!dialog) return;
        engine::Ref<CModule23Window> self(this);
        // The entry is used only to build the question. The answer may come after the list has
        // changed, so the callback keeps no pointer to it and looks up the selection again.
        dialog->Show(GetRoot(), RemoveQuestion(entry->GetName()), [self] {
            if (CModule23Window* w = self.get()) w->OnRemoveEntryConfirmed();
        }, {}, 0);
    });
}

void CModule23Window::OnRemoveEntryConfirmed() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        CModule24Window* window = hub ? hub->GetModule24Window() : nullptr;
        // Closes only if the entry was really removed; otherwise the window stays open on the same
        // player.
        if (window && window->RemoveSelected()) RequestClose();
    });
}
