/*
 * Runs a window in which the player fills numbered positions in three lists, one per tab. Open
 * stores the request; Update notices a newly loaded root, and StartWindow then copies the lists
 * from the hub's mark lists, binds the children and shows the first page. Edits go to the window's
 * own copies, which OnSaveButton writes back, while CopyListAToC stores its result at once. Update
 * recomputes the totals in each visible frame. The callbacks set for an opening run at show, save,
 * go and close, and Close clears them.
 */
#include "screens/inventory/CSlotListWindow.h"

#include <fmt/format.h>

#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CItemRow.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "screens/inventory/CSlotTabWindow.h"
#include "widgets/CItemIcon.h"
#include "widgets/CItemPageView.h"
#include "widgets/CSlotCardView.h"
#include "widgets/CUiBinding.h"

ENGINE_REGISTER(CSlotListWindow, ENGINE_METHOD(OnPositionPressed), ENGINE_METHOD(OnSaveButton),
                ENGINE_METHOD(OnGoButton), ENGINE_METHOD(OnBackButton), ENGINE_METHOD(TogglePage),
                ENGINE_METHOD(OnInfoButton), ENGINE_METHOD(ShowRoot));

// Element 0 is a filler, as positions count from 1. They run left to right in two rows of five, 55
// apart: position 7 is the second of the lower row, so x is -223 + 55 = -168 and y is 54.
const std::array<engine::Vector3, CSlotListWindow::kPositions + 1> CSlotListWindow::kGridPoints{
    engine::Vector3{0.0f, 0.0f, -2.0f},       engine::Vector3{-223.0f, 142.5f, -2.0f},
    engine::Vector3{-168.0f, 142.5f, -2.0f},  engine::Vector3{-113.0f, 142.5f, -2.0f},
    engine::Vector3{-58.0f, 142.5f, -2.0f},   engine::Vector3{-3.0f, 142.5f, -2.0f},
    engine::Vector3{-223.0f, 54.0f, -2.0f},   engine::Vector3{-168.0f, 54.0f, -2.0f},
    engine::Vector3{-113.0f, 54.0f, -2.0f},   engine::Vector3{-58.0f, 54.0f, -2.0f},
    engine::Vector3{-3.0f, 54.0f, -2.0f}};
const engine::Vector3 CSlotListWindow::kDragOffset{0.0f, 30.0f, -16.0f};
const engine::Vector3 CSlotListWindow::kHighlightOffset{0.0f, 0.0f, -7.0f};
const engine::Vector3 CSlotListWindow::kCardAnchor{-113.0f, 101.0f, 0.0f};

namespace {

// The name of the module 21 window, whose line-up is list C.
constexpr std::string_view kLineUpModule21Name = "CModule21Window";

// This and the two hub lookups below give null without a hub, and their callers test for that.
CItemMarkLists* LineUpMarkLists() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetItemMarkLists() : nullptr;
}

CGuideController* LineUpGuide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

CModule3Cmd103Window* LineUpGauge() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule3Cmd103Window() : nullptr;
}

// A registered entry is not enough: the window object and its root must both exist.
bool LineUpModule21Loaded() {
    CWindowRegistry* registry = AppGlobals::GetWindowRegistry();
    const CWindowRegistry::TEntry* entry = registry ? registry->FindEntry(kLineUpModule21Name) : nullptr;
    const CWindowBase* window = entry ? entry->window.get() : nullptr;
    return window && window->GetRoot();
}

void LineUpShow(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void LineUpShowButton(CImageButton* button, bool active) {
    if (button) LineUpShow(button->gameObject(), active);
}

}  // namespace

CSlotListWindow::CSlotListWindow() { destroyOnClose_ = true; }

// Takes over the base and returnWindow_ only; the lists, tab and callbacks of the copy start at
// their defaults.
CSlotListWindow::CSlotListWindow(const CSlotListWindow& other)
    : CWindowBase(other), returnWindow_(other.returnWindow_) {}

void CSlotListWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::SlotListWindow, this);
    pendingTab_ = kNoPendingTab;
}

// ---- opening and closing

void CSlotListWindow::Open(std::uint16_t requestId, std::uint8_t openMode) {
    // The id and the mode are stored before RequestOpen, so they are in place when the root starts
    // up. presetRequest_ is true only if table 03 has items for this id.
    Guard([&] {
        requestId_ = requestId;
        openMode_ = openMode;
        const CDataTable03* table = CTableRegistry::GetTable03();
        presetRequest_ = table && table->HasItems(requestId);
        RequestOpen();
    });
}

bool CSlotListWindow::IsDebugOpen() const noexcept { return AppGlobals::DebugFlag != 0 && openMode_ != 0; }

// When StartWindow calls this, the children are not bound yet: ChooseTab has to settle tab_ before
// the lists are loaded, and an afterShow callback cannot count on the widgets of the new root.
void CSlotListWindow::Show() {
    Guard([this] {
        page_ = 1;
        CWindowBase::Show();
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        ChooseTab();
        if (afterShow) afterShow();
    });
}

void CSlotListWindow::ChooseTab() {
    // A requested tab wins and is used up, so the next opening chooses for itself.
    if (pendingTab_ != kNoPendingTab) {
        tab_ = pendingTab_;
        pendingTab_ = kNoPendingTab;
        return;
    }
    // Module 21 uses list C, which is tab 2; noAutoTab_ keeps StartWindow from moving on to tab 1.
    if (returnWindow_ == kLineUpModule21Name || LineUpModule21Loaded()) {
        tab_ = 2;
        noAutoTab_ = true;
    } else {
        const CItemMarkLists* lists = LineUpMarkLists();
        // List numbers count from 1 and tabs from 0: active list 1 gives tab 0 and list 2 gives
        // tab 1. Without mark lists it is tab 0.
        tab_ = lists && lists->GetActiveList() >= 2 ? 1 : 0;
    }
    pendingTab_ = kNoPendingTab;
}

// The callbacks belong to one opening. onClose runs before it is cleared, and clearing all of them
// keeps a later opening from running old ones and IsRequestOpen from still counting them.
void CSlotListWindow::Close() {
    Guard([this] {
        CWindowBase::Close();
        if (onClose) onClose();
        afterSave.Clear();
        onClose.Clear();
        afterShow.Clear();
        beforeGo.Clear();
        onGo.Clear();
        // Only an opening that raised it puts it back.
        if (savedPriority_ != 0)
            if (CDownloadManager* downloads = CDownloadManager::Get()) downloads->SetPriority(savedPriority_);
        savedPriority_ = 0;
    });
}

void CSlotListWindow::ReleaseWidgets() {
    if (CItemPageView* view = pageView_.get()) view->Clear();
    for (std::int32_t p = 1; p <= kPositions; ++p)
        if (CItemIcon* icon = widgets_[Index(p)] ? widgets_[Index(p)]->GetComponent<CItemIcon>() : nullptr)
            icon->Clear();
}

// Resets what belongs to the request, including the pending marks in the mark lists, so that the
// next opening starts without them. The icons are cleared first, while the root is still there.
void CSlotListWindow::RequestClose() {
    Guard([this] {
        ReleaseWidgets();
        CWindowBase::RequestClose();
        requestId_ = 0;
        if (CItemMarkLists* lists = LineUpMarkLists()) {
            lists->SetPendingList(0);
            lists->SetPendingSlot(0);
            lists->SetPendingFlag(0);
            lists->SetPendingTarget(nullptr);
        }
        overCapacity_ = false;
        openMode_ = 0;
        guideWaiting_ = false;
        hintForced_ = false;
        presetRequest_ = false;
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        if (!returnWindow_.empty()) {
            // Taken out and cleared before Open, so that closing this window again during that
            // call does not open the other one twice. The clear is needed because a moved-from
            // string has no defined content.
            const std::string name = std::move(returnWindow_);
            returnWindow_.clear();
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(name);
        }
    });
}

// Types 3, 2 and 1 mean tabs 2, 1 and 0. Once tab 0 is pending, further requests are ignored until
// ChooseTab has used it.
void CSlotListWindow::RequestTab(std::int32_t type) noexcept {
    if (pendingTab_ == 0) return;
    if (type == 3) pendingTab_ = 2;
    else if (type == 2) pendingTab_ = 1;
    else if (type == 1) pendingTab_ = 0;
}

// Any callback that is set counts as a request, even with id 0. A waiting guide or a gauge that is
// not ready makes the answer false whatever else is set.
bool CSlotListWindow::IsRequestOpen() const {
    if (guideWaiting_) return false;
    if (const CModule3Cmd103Window* gauge = LineUpGauge(); gauge && !gauge->IsReady()) return false;
    return requestId_ != 0 || !afterSave.empty() || !onClose.empty() || !afterShow.empty() || !beforeGo.empty() ||
           !onGo.empty();
}

void CSlotListWindow::SetRootZ(float z) {
    if (engine::GameObject* root = GetRoot()) {
        engine::Vector3 p = root->transform()->localPosition();
        p.z = z;
        root->transform()->set_localPosition(p);
    }
}

engine::Vector3 CSlotListWindow::GetRootPosition() const {
    const engine::GameObject* root = GetRoot();
    return root ? root->transform()->localPosition() : engine::Vector3{};
}

// Update refreshes the totals once a frame; this recomputes them first, so that a change made
// earlier in the same frame already counts.
std::int32_t CSlotListWindow::GetFrontCostNow() {
    RecomputeTotals();
    return frontCost_;
}

std::int32_t CSlotListWindow::GetCappedCostNow() {
    RecomputeTotals();
    return cappedCost_;
}

// These are copies, so edits in the window do not reach the mark lists before they are saved.
// Without mark lists the old values stay.
void CSlotListWindow::LoadFromMarkLists() {
    CItemMarkLists* lists = LineUpMarkLists();
    if (!lists) return;
    CItemMarkLists::TListCopy copy;
    lists->CopyTo(copy);
    activeList_ = copy.active;
    positionLists_ = copy.lists;
    columnSwitches_ = copy.flags;
    listSwitch_ = copy.options;
}

// Lists count from 0 and positions from 1; anything outside is ignored. Only the array changes, so
// the widget has to be refreshed separately.
void CSlotListWindow::SetPositionEntry(std::int32_t list, std::int32_t position, std::uint16_t inventoryPosition) {
    if (list < 0 || list >= kTabs || position < 1 || position > kPositions) return;
    positionLists_[Index(list)][Index(position)] = inventoryPosition;
}

// ---- start of a loaded root

void CSlotListWindow::Update() {
    Guard([this] {
        // A closed window waits for its next root or for its root to be
        // switched on again.
        if (SleepUpdateWithoutRoot()) return;
        engine::GameObject* root = GetRoot();
        // Comparing with the bound root makes StartWindow run once for each loaded root. It comes
        // before the hidden check because StartWindow shows the window itself.
        if (boundRoot_.get() != root) StartWindow();
        if (SleepUpdateWhileHidden(false)) return;
        // The pointer is handled before the totals, so a drop counts in the totals of the same
        // frame.
        if (lineUpPanel_ && lineUpPanel_->activeSelf()) HandlePointer();
        RecomputeTotals();
        ShowStatLabel();
        UpdateEmptyHint();
    });
}

void CSlotListWindow::StartWindow() {
    engine::GameObject* root = GetRoot();
    // Set first, so the next Update does not start the same root again, even if a step below
    // throws.
    boundRoot_ = root;
    page_ = 1;
    Show();
    if (CDownloadManager* downloads = CDownloadManager::Get()) {
        savedPriority_ = downloads->GetPriority();
        downloads->SetPriority(2);
    }
    LoadFromMarkLists();
    // Also takes the committed mark pairs as the working ones.
    BuildItemCandidates();
    // Needs both steps above, as CopyListAToC copies list A's positions and its item candidates.
    if (const CItemMarkLists* lists = LineUpMarkLists(); tab_ == 2 && lists && lists->GetCopyAllowed()) CopyListAToC();
    BindChildren(*root);
    ShowTabState();
    ShowCandidateDetail(0);
    RefreshAllPositions();
    for (std::int32_t c = 1; c <= kColumns; ++c) RefreshColumn(c);
    RefreshColumn(0);
    AppGlobals::TraceStart(kTraceLabel, 2);
    SetUpPageView(*root);
    AppGlobals::TraceStop();
    SetSortButtonState(sortOrder_, true);
    // Turned back by the toggle, which sorts and shows page 0.
    sortAscending_ = false;
    ToggleSortDirection();
    UpdateEmptyHint();
    if (guideWaiting_) OnGuidedUse();
    if (CModule3Cmd103Window* gauge = LineUpGauge()) gauge->SetFlag(1);
    if (engine::GameObject* panel = lineUpPanel_.get())
        if (engine::Transform* card = panel->transform()->Find(kCardViewName))
            cardView_ = CCommonUtil::GetOrAddComponent<CSlotCardView>(card->gameObject());
    RefreshPageButton();
    // Needs the bound children, as SelectTab redraws the tabs, positions and page. It returns at
    // once if ChooseTab already picked tab 1.
    if (!guideWaiting_ && activeList_ > 1 && !noAutoTab_) SelectTab(1);
    noAutoTab_ = false;
}

// Children are looked up by path below the root and may be missing: find and bind then give null,
// and later code tests for it. The handlers hold self, a reference, so a click after the window is
// gone does nothing.
void CSlotListWindow::BindChildren(engine::GameObject& root) {
    auto find = [&root](std::string_view path) -> engine::GameObject* {
        engine::Transform* t = root.transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    auto bind = [&](std::string_view path, std::function<void()> action) -> CImageButton* {
        engine::GameObject* object = find(path);
        return object ? CCommonUtil::SetupImageButton(object, std::move(action)) : nullptr;
    };
    engine::Ref<CSlotListWindow> self(this);
    auto call = [self](void (CSlotListWindow::*method)()) {
        return [self, method] {
            if (CSlotListWindow* w = self.get()) (w->*method)();
        };
    };
    lineUpPanel_ = find(kLineUpPanelName);
    altPanel_ = find(kAltPanelName);
    LineUpShow(altPanel_.get(), false);
    if (engine::GameObject* alt = altPanel_.get()) {
        CSlotTabWindow* view = CCommonUtil::GetOrAddComponent<CSlotTabWindow>(alt);
        view->iconOwnerName = root.name();
        altView_ = view;
    }
    engine::GameObject* detail = find(kDetailGroupName);
    for (std::size_t i = 0; i < kDetailLabelNames.size(); ++i)
        detailLabels_[i] = detail ? CCommonUtil::FindChildComponent<UILabel>(detail, kDetailLabelNames[i]) : nullptr;
    marker_ = find(kMarkerName);
    sortDirectionButton_ = bind(kSortDirectionName, call(&CSlotListWindow::ToggleSortDirection));
    // The button's id is the sort order itself, so one handler serves all of them.
    for (std::int32_t order : kSortOrders)
        sortButtons_[Index(order)] = CCommonUtil::BindImageButton(
            find(fmt::format("{}{}", kSortButtonPrefix, order)), order, [self](int id) {
                if (CSlotListWindow* w = self.get()) w->OnSortButton(id);
            });
    infoButton_ = bind(kInfoButtonName, call(&CSlotListWindow::OnInfoButton));
    SetCardArea(infoButton_ ? infoButton_->gameObject() : nullptr);
    highlight_ = find(kHighlightName);
    LineUpShow(highlight_.get(), false);
    emptyHint_ = find(kEmptyHintName);
    headerSprite_ = CCommonUtil::FindChildComponent<UISprite>(&root, kHeaderSpriteName);
    cappedTotalLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kCappedTotalName);
    playerValuesLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kPlayerValuesName);
    frontTotalLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kFrontTotalName);
    backTotalLabel_ = CCommonUtil::FindChildComponent<UILabel>(&root, kBackTotalName);
    for (std::int32_t t = 0; t < kTabs; ++t) {
        const std::string name = fmt::format("{}{}", kTabButtonPrefix, t);
        engine::GameObject* object = find(name);
        tabSprites_[Index(t)] = object ? object->GetComponent<UISprite>() : nullptr;
        CCommonUtil::BindImageButton(object, t, [self](int id) {
            if (CSlotListWindow* w = self.get()) w->SelectTab(id);
        });
    }
    saveButton_ = bind(kSaveButtonName, call(&CSlotListWindow::OnSaveButton));
    backButton_ = bind(kBackButtonName, call(&CSlotListWindow::OnBackButton));
    LineUpShowButton(backButton_.get(), false);
    goButton_ = bind(kGoButtonName, call(&CSlotListWindow::OnGoButton));
    pageButton_ = bind(kPageButtonName, call(&CSlotListWindow::TogglePage));
    altPanelButton_ = bind(kAltPanelButtonName, call(&CSlotListWindow::OnAltPanelButton));
    extraButton_ = bind(kExtraButtonName, call(&CSlotListWindow::OnExtraButton));
    engine::GameObject* panel = lineUpPanel_.get();
    for (std::int32_t p = 1; p <= kPositions; ++p) {
        // Position names have two digits, so position 3 ends in 03 and position 10 in 10; the
        // column names below are not padded.
        const std::string name = fmt::format("{}{:02}", kPositionPrefix, p);
        engine::Transform* t = panel ? panel->transform()->Find(name) : nullptr;
        engine::GameObject* widget = t ? t->gameObject() : nullptr;
        widgets_[Index(p)] = widget;
        valueLabels1_[Index(p)] = nullptr;
        valueLabels2_[Index(p)] = nullptr;
        // A missing position is logged and skipped with its references set to null, so the others
        // still work.
        if (!widget) {
            CScreenLogger::LogWarning(fmt::format("line-up window: no widget for position {}", p));
            continue;
        }
        valueLabels1_[Index(p)] = CCommonUtil::FindChildComponent<UILabel>(widget, kValueLabel1Name);
        valueLabels2_[Index(p)] = CCommonUtil::FindChildComponent<UILabel>(widget, kValueLabel2Name);
        ClearPositionLabels(p);
        widget->transform()->set_localPosition(kGridPoints[Index(p)]);
        // The press is sent by name to the window's object with p as its argument, so the method
        // has to stay registered above.
        CCommonUtil::SetButtonMessage(widget, p, gameObject(), kPositionPressMethod, 3);
    }
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        const std::string marker = fmt::format("{}{}", kColumnMarkerPrefix, c);
        engine::Transform* m = panel ? panel->transform()->Find(marker) : nullptr;
        columnMarkers_[Index(c)] = m ? m->gameObject() : nullptr;
        LineUpShow(columnMarkers_[Index(c)].get(), false);
        columnButtons_[Index(c)] =
            CCommonUtil::BindImageButton(find(fmt::format("{}{}", kColumnButtonPrefix, c)), c, [self](int id) {
                if (CSlotListWindow* w = self.get()) w->OnColumnButton(id);
            });
    }
    listSwitchButton_ = CCommonUtil::BindImageButton(find(kListSwitchButtonName), 0, [self](int id) {
        if (CSlotListWindow* w = self.get()) w->OnListSwitchButton(id);
    });
}

void CSlotListWindow::SetUpPageView(engine::GameObject& root) {
    CItemPageView* view = CCommonUtil::GetOrAddComponent<CItemPageView>(&root);
    pageView_ = view;
    engine::Ref<CSlotListWindow> self(this);
    // The page view knows its cells by index; these handlers turn an index into a candidate, a
    // drop, the info view or the detail labels. If the window is gone they return an empty slot,
    // an empty argument or 0.
    view->Init(
        SlotDropHandler([self](std::int32_t index, const engine::Vector3& at) {
            CSlotListWindow* w = self.get();
            return w ? w->DropCandidate(index, at.x, at.y) : 0;
        }),
        SlotAtIndexHandler([self](std::int32_t index) {
            CSlotListWindow* w = self.get();
            return w ? w->GetCandidateAt(index) : TItemSlot{};
        }),
        marker_.get(),
        ItemAtIndexHandler([self](std::int32_t index) {
            if (CSlotListWindow* w = self.get()) w->OpenCandidateInfo(index);
            return engine::MessageArg();
        }),
        SlotActionHandler(),
        ItemAtIndexHandler([self](std::int32_t index) {
            if (CSlotListWindow* w = self.get()) w->ShowCandidateDetail(index);
            return engine::MessageArg();
        }),
        true, kCardAnchor.x, kCardAnchor.y, kCardAnchor.z, false, false, [self] {
            if (CSlotListWindow* w = self.get()) w->ResetCardView();
        });
    // Applies an option that SetCellOption stored before the page view existed.
    view->SetCellOption(cellOption_ != 0);
}

// ---- tabs and pages

void CSlotListWindow::SelectTab(std::int32_t tab) {
    // Choosing the current tab does nothing. Tab 1 makes list 2 active and tab 0 list 1, while tab
    // 2 leaves activeList_ as it was, so looking at list C does not change which of the other two
    // is active.
    Guard([&] {
        if (tab == 2) {
            if (tab_ == 2) return;
            if (const CItemMarkLists* lists = LineUpMarkLists(); lists && lists->GetCopyAllowed()) CopyListAToC();
            tab_ = 2;
        } else if (tab == 1) {
            if (tab_ == 1) return;
            tab_ = 1;
            activeList_ = 2;
        } else if (tab == 0) {
            if (tab_ == 0) return;
            tab_ = 0;
            activeList_ = 1;
        } else {
            return;
        }
        ShowTip(kTabTexts[Index(tab)]);
        PlaySound(kTabSound);
        ShowTabState();
        RefreshAllPositions();
        // Sorted before RefreshPage, so that the page shows the new tab's candidates in order.
        SortCandidates();
        RefreshPage();
        RefreshAllColumns();
    });
}

void CSlotListWindow::ShowTabState() {
    if (UISprite* header = headerSprite_.get()) header->set_spriteName(std::string(kHeaderSprites[tab_ == 2 ? 1 : 0]));
    for (std::int32_t t = 0; t < kTabs; ++t)
        if (UISprite* sprite = tabSprites_[Index(t)].get())
            sprite->set_color(t == tab_ ? engine::Color::white : engine::Color::grey);
}

// Copies positions, switches and candidates, and stores the list in the mark lists at once instead
// of waiting for the save button. It does not ask for permission itself; callers test
// GetCopyAllowed first.
void CSlotListWindow::CopyListAToC() {
    for (std::int32_t p = 1; p <= kPositions; ++p) positionLists_[2][Index(p)] = positionLists_[0][Index(p)];
    for (std::int32_t c = 1; c <= kColumns; ++c) columnSwitches_[2][Index(c)] = columnSwitches_[0][Index(c)];
    listSwitch_[2] = listSwitch_[0];
    if (CItemMarkLists* lists = LineUpMarkLists()) lists->SaveThirdList(positionLists_[2], columnSwitches_[2], listSwitch_[2]);
    itemCandidates_[2] = itemCandidates_[0];
}

void CSlotListWindow::TogglePage() {
    Guard([this] {
        page_ = page_ == 1 ? 2 : 1;
        RefreshPageButton();
        ShowPage(0);
    });
}

void CSlotListWindow::SetPage(std::int32_t page) {
    // Other values are ignored, since TogglePage and RefreshPageButton know pages 1 and 2 only.
    if (page != 1 && page != 2) return;
    page_ = page;
    RefreshPageButton();
    ShowPage(0);
}

void CSlotListWindow::RefreshPageButton() {
    CImageButton* button = pageButton_.get();
    if (!button) return;
    const std::string name(kPageSprites[page_ == 2 ? 1 : 0]);
    // All three pointer states get the same sprite, so hovering or pressing does not bring the
    // other page's picture back.
    button->normalSprite = name;
    button->hoverSprite = name;
    button->pressedSprite = name;
    if (UISprite* sprite = button->GetComponent<UISprite>()) sprite->set_spriteName(name);
}

// ---- panels

void CSlotListWindow::ShowLineUpPanel() {
    // The reverse of OnAltPanelButton: a control hidden there has to be shown here. The empty hint
    // is the exception, as UpdateEmptyHint looks after it in Update.
    LineUpShowButton(goButton_.get(), true);
    LineUpShow(lineUpPanel_.get(), true);
    LineUpShow(altPanel_.get(), false);
    LineUpShowButton(pageButton_.get(), true);
    LineUpShowButton(altPanelButton_.get(), true);
    LineUpShowButton(backButton_.get(), false);
    LineUpShowButton(saveButton_.get(), true);
    if (CItemPageView* view = pageView_.get()) view->SetRootActive(true);
    LineUpShowButton(infoButton_.get(), true);
}

void CSlotListWindow::OnAltPanelButton() {
    Guard([this] {
        LineUpShow(lineUpPanel_.get(), false);
        if (altPanel_) {
            LineUpShow(altPanel_.get(), true);
            LineUpShowButton(goButton_.get(), false);
            if (CSlotTabWindow* view = altView_.get()) view->RefreshCurrentTab();
        }
        LineUpShow(emptyHint_.get(), false);
        LineUpShowButton(pageButton_.get(), false);
        LineUpShowButton(altPanelButton_.get(), false);
        LineUpShowButton(backButton_.get(), true);
        if (CItemPageView* view = pageView_.get()) view->SetRootActive(false);
        LineUpShowButton(saveButton_.get(), false);
        LineUpShowButton(infoButton_.get(), false);
    });
}

// In the other panel, back means the line-up; in the line-up, or without a line-up panel, it
// closes the window.
void CSlotListWindow::OnBackButton() {
    Guard([this] {
        if (lineUpPanel_ && !lineUpPanel_->activeSelf()) ShowLineUpPanel();
        else RequestClose();
    });
}

void CSlotListWindow::OnExtraButton() {
    Guard([] {
        if (CModule3Cmd103Window* gauge = LineUpGauge()) {
            gauge->SetFlag(1);
            gauge->SetValues(2, 0);
        }
    });
}

// ---- save and go

void CSlotListWindow::OnSaveButton() {
    Guard([this] {
        // From the other panel this only returns to the line-up and saves nothing.
        if (lineUpPanel_ && !lineUpPanel_->activeSelf()) {
            ShowLineUpPanel();
            return;
        }
        CItemMarkLists* lists = LineUpMarkLists();
        if (!lists) throw engine::NullReferenceError("line-up window: no item mark lists");
        // The values are matched to the fields of TListCopy by their order alone.
        CItemMarkLists::TListCopy copy{activeList_, positionLists_, columnSwitches_, listSwitch_};
        // While the guide's gate waits for the save button's binding, that
        // binding moves the guide on itself: the window only clears its wait.
        const CUiBinding* binding = saveButton_ ? saveButton_->GetComponent<CUiBinding>() : nullptr;
        // Worked out before SaveLists and afterSave run, so that nothing they do to the guide can
        // change the answer.
        const bool gateAdvances = CUiBinding::GuideRestricted && binding && binding->GetId() == CUiBinding::GuideTargetId;
        // If the save is refused the window stays open with the edits, and afterSave does not run.
        if (!lists->SaveLists(copy)) return;
        if (afterSave) afterSave();
        if (gateAdvances) guideWaiting_ = false;
        else OnGuidedUse();
        RequestClose();
    });
}

void CSlotListWindow::OnGoButton() {
    Guard([this] {
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub || hub->GetGameState() != 4) return;
        // beforeGo runs even without an onGo; the request is sent only when onGo is set.
        if (beforeGo) beforeGo();
        if (onGo) {
            if (CLoadingController* loading = hub->GetLoadingController()) loading->PlayClickSound();
            SendGo();
            if (CGuideController* guide = LineUpGuide()) guide->Finish();
            // Taken first: the callback may open this window again and set a new one.
            VoidCallback go = onGo;
            onGo.Clear();
            go();
        }
        eventPending_ = false;
        beforeGo.Clear();
        onGo.Clear();
        RequestClose();
    });
}

void CSlotListWindow::SendGo() {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("line-up window: no connection to send on");
    // Two bytes, module and then command, with no data after them.
    connection->SendPacketDefault(std::string{static_cast<char>(kGoModule), static_cast<char>(kGoCommand)});
}

// ---- server data

void CSlotListWindow::RefreshIfShown() {
    Guard([this] {
        if (!IsShown()) return;
        BuildEntryCandidates();
        if (page_ == 2) ShowPage(0);
        const std::int32_t entryId = MarkEntry(tab_);
        const std::int32_t markPosition = MarkPosition(tab_);
        if (entryId == 0 || markPosition == 0) return;
        const TItemSlot entry = SlotFromEntry(entryId);
        const CItemRow* row = entry.IsEmpty() ? nullptr : RowOf(entry.ItemId);
        if (row) {
            for (std::int32_t p = 1; p <= kPositions; ++p) {
                if (p == markPosition) continue;
                const TItemSlot other = GetPositionSlot(p);
                if (other.IsEmpty()) continue;
                const CItemRow* otherRow = RowOf(other.ItemId);
                const std::uint16_t family = row->Data().group;
                // A clash is the same item or the same group elsewhere in the list. Group 0 means
                // no group: two different items with group 0 may both stay, while two with group 7
                // clash and the marked position is cleared.
                if (other.ItemId == entry.ItemId || (family != 0 && otherRow && otherRow->Data().group == family)) {
                    ClearPosition(markPosition);
                    if (CItemMarkLists* lists = LineUpMarkLists()) {
                        std::string body;
                        // The body is a zero entry: uint32 0, byte 0, list A's switch, uint32 0,
                        // byte 0, which makes 11 bytes.
                        CPacketCodec::AppendUInt32(body, 0);
                        body += '\0';
                        body += static_cast<char>(listSwitch_[0]);
                        CPacketCodec::AppendUInt32(body, 0);
                        body += '\0';
                        lists->SendListMessage(body);
                    }
                    break;
                }
            }
        }
        // Read again, because ClearPosition may have dropped the mark; the entry is placed only if
        // its mark is still at the same position.
        if (MarkEntry(tab_) > 0 && MarkPosition(tab_) == markPosition) {
            const TItemSlot again = SlotFromEntry(MarkEntry(tab_));
            positionLists_[Index(tab_)][Index(markPosition)] = again.UniqueId;
            ShowSlotAt(markPosition, again);
        }
    });
}

// ---- the guide

void CSlotListWindow::GuideSelectCell() {
    if (CItemPageView* view = pageView_.get()) view->RegisterCellsWithGuide();
    // From now on OnGuidedUse advances the guide once, and IsRequestOpen stays false until the
    // wait is cleared.
    guideWaiting_ = true;
}

void CSlotListWindow::SetCellOption(std::int32_t option) {
    cellOption_ = option;
    if (CItemPageView* view = pageView_.get()) view->SetCellOption(option != 0);
}

void CSlotListWindow::GuidePointAtSave() {
    if (CGuideController* guide = LineUpGuide()) guide->AllowObject(saveButton_ ? saveButton_->gameObject() : nullptr);
    guideWaiting_ = true;
}

void CSlotListWindow::OnGuidedUse() {
    if (!guideWaiting_) return;
    // Cleared before AdvanceStep, so a next step that calls GuideSelectCell or GuidePointAtSave
    // can set it again without losing it here.
    guideWaiting_ = false;
    if (CGuideController* guide = LineUpGuide()) guide->AdvanceStep();
}

void CSlotListWindow::SetHintForced(bool forced) {
    // Before the hint is bound the call is dropped, flag included.
    if (!emptyHint_) return;
    hintForced_ = forced;
    LineUpShow(emptyHint_.get(), forced);
}

// ---- small helpers

void CSlotListWindow::ShowTip(std::int32_t textId) const {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(CTextManager::GetText(textId), false);
}

void CSlotListWindow::PlaySound(std::string_view name) { AppGlobals::PlaySound(name, false); }
