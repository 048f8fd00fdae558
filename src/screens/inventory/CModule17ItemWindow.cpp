/*
 * Builds the window's contents, refreshes them from the inventory and tears them down again. Start
 * and Init both lead to SetUp, which makes the slot objects, binds them and the widgets to named
 * children of the root, and fills the list and panels. Showing through SetVisible runs Refresh,
 * which repeats the binding, so each binding step has to bear being run again. Close releases it
 * all and tells the server. The guide hooks work through flags that Show and Refresh consume.
 */
#include "screens/inventory/CModule17ItemWindow.h"

#include <exception>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "net/CNetConnection.h"
#include "player/CInventory.h"
#include "player/CNetMsgHandlers.h"
#include "player/CPlayerInfo.h"
#include "screens/developer/CCommandPanel.h"
#include "screens/inventory/CModule17ItemDetail.h"
#include "screens/inventory/CModule17MainSlot.h"
#include "screens/inventory/CModule17MaterialSet.h"
#include "screens/items/CItemPreviewPopup.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CButtonRow.h"
#include "widgets/CCheckboxRow.h"
#include "widgets/CItemPageView.h"
#include "widgets/CLabelGroup.h"
#include "widgets/CSlotCardView.h"
#include "widgets/CWorldMarkerList.h"

// SelectSortTab has to be registered here because the sort tabs are given it as a name,
// kSortMethod, and not as a pointer.
ENGINE_REGISTER(CModule17ItemWindow, ENGINE_METHOD(SelectSortTab), ENGINE_METHOD(RequestHide),
                ENGINE_METHOD(SendExecuteStepwise), ENGINE_METHOD(SendRequest10), ENGINE_METHOD(SendExecute));

CGuideController* CModule17ItemWindow::Guide() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGuideController() : nullptr;
}

// Constructor and destructor are defined here and not in the header because the unique_ptr members
// need the complete slot, material and detail types to destroy them.
CModule17ItemWindow::CModule17ItemWindow() = default;
// A copy starts without contents of its own: they are made when it starts.
CModule17ItemWindow::CModule17ItemWindow(const CModule17ItemWindow& other) : CWindowBase(other) {}
CModule17ItemWindow::~CModule17ItemWindow() = default;

void CModule17ItemWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        hub->SetSlot(CManagerHub::ESlot::Module17ItemWindow, this);
}

CItemPageView* CModule17ItemWindow::GetPageView() const { return pageView_.get(); }
CLabelGroup* CModule17ItemWindow::GetCostLabels() const { return costLabels_.get(); }
UIPanel* CModule17ItemWindow::GetReadyMark() const { return readyMark_.get(); }
CButtonRow* CModule17ItemWindow::GetButtonRow() const { return buttonRow_.get(); }

std::uint32_t CModule17ItemWindow::Currency2() const {
    const CPlayerInfo* self = AppGlobals::GetSession();
    // Throws instead of returning 0, so a missing player record is not mistaken for an empty
    // balance.
    if (!self) throw engine::NullReferenceError("module 17 item window: no player record");
    return self->GetCurrency2();
}

void CModule17ItemWindow::ShowTip(std::int32_t textId) const {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowTip(AppGlobals::GetText(textId), false);
}

void CModule17ItemWindow::Send(const std::string& payload) const {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 17 item window: no connection");
    connection->SendPacketDefault(payload);
}

void CModule17ItemWindow::AdvanceGuide() {
    if (CGuideController* guide = Guide()) guide->AdvanceStep();
}

// ---- life cycle

void CModule17ItemWindow::Start() {
    if (!GetRoot()) return;
    BindEvents();
    SetUp();
}

// Each root the registry attaches (after binding its events) is set up as a
// start with a root would.
void CModule17ItemWindow::Init() { SetUp(); }

void CModule17ItemWindow::SetUp() {
    Guard([this] {
        if (!GetRoot()) return;
        // Has to come before BindWidgets, which uses mainSlot_ and materialSet_ without a null
        // check.
        InitState();
        BindWidgets();
        SetUpPageView();
        InitListAndSort();
        RefreshPanels();
    });
}

void CModule17ItemWindow::InitState() {
    // The three owned objects are made only when absent, so a refresh reuses them while the lists,
    // cost and input lock below start over.
    if (!mainSlot_) {
        mainSlot_ = std::make_unique<CModule17MainSlot>();
        mainSlot_->SetOwner(this);
    }
    if (!materialSet_) {
        materialSet_ = std::make_unique<CModule17MaterialSet>();
        materialSet_->Init(this);
    }
    if (!detail_) {
        detail_ = std::make_unique<CModule17ItemDetail>();
        detail_->SetOwner(this);
    }
    // BindWidgets appends to this list on each pass; without the clear, a refresh would list the
    // same slots twice.
    slots_.clear();
    hoveredSlot_ = nullptr;
    draggedSlot_ = nullptr;
    cost_ = 0;
    inputLocked_ = false;
    WakeUpdate();
}

void CModule17ItemWindow::BindWidgets() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    const auto child = [root](std::string_view name) { return CCommonUtil::FindChild(root, name); };
    if (engine::GameObject* a = child(kPageAnchorName)) pageAnchor_ = a->GetComponent<UIPanel>();
    // Added once, since this code runs again on each refresh and the root stays the same object
    // until a new one is attached.
    if (!costLabels_) {
        CLabelGroup* labels = root->AddComponent<CLabelGroup>();
        labels->SetLineCount(2);
        labels->SetNamePrefix(kLabelPrefix);
        costLabels_ = labels;
    }
    if (engine::GameObject* b = child(kHiddenName)) b->SetActive(false);
    if (engine::GameObject* c = child(kHintName)) {
        // Unlike the cost labels, the hint group is made anew on each pass, so the previous one is
        // released first.
        if (CLabelGroup* old = hintLabels_.get()) old->Release();
        CLabelGroup* labels = c->AddComponent<CLabelGroup>();
        labels->SetLineCount(1);
        labels->SetNamePrefix(kLabelPrefix);
        hintLabels_ = labels;
    }
    if (engine::GameObject* d = child(kButtonsName)) {
        CButtonRow* row = d->AddComponent<CButtonRow>();
        row->Last = 3;
        row->Collect();
        // The click handlers capture a Ref and look it up on each click, so a click does nothing
        // once the window is gone. Clicking button 3, for example, ends in OnExecuteButton inside
        // Guard.
        engine::Ref<CModule17ItemWindow> self(this);
        const auto bind = [&](std::int32_t n, void (CModule17ItemWindow::*handler)()) {
            row->SetRowClick(n, [self, handler](std::int32_t) {
                if (CModule17ItemWindow* w = self.get()) w->Guard([w, handler] { (w->*handler)(); });
            }, 1);
        };
        bind(1, &CModule17ItemWindow::OnCloseButton);
        bind(2, &CModule17ItemWindow::OnInfoButton);
        // Button 2 also has its area measured, for the hit test in IsPointerOverInfoButton.
        if (CImageButton* info = row->GetRow(2)) MeasureInfoButton(info->gameObject());
        bind(3, &CModule17ItemWindow::OnExecuteButton);
        buttonRow_ = row;
    }
    if (engine::GameObject* e = child(kSortTabsName)) {
        if (!sortTabs_) {
            CCheckboxRow* tabs = e->GetComponent<CCheckboxRow>();
            if (!tabs) tabs = e->AddComponent<CCheckboxRow>();
            sortTabs_ = tabs;
        }
        CCheckboxRow* tabs = sortTabs_.get();
        tabs->Last = 6;
        tabs->Collect();
        // The tab names the method to call on this window's object; tabs count from 1, matching
        // the loop.
        for (std::int32_t i = 1; i <= 6; ++i) tabs->SetRowMessage(i, gameObject(), kSortMethod, CCheckboxRow::kModeApply);
    }
    if (engine::GameObject* f = child(kMainSlotName)) {
        mainSlot_->BindObject(f);
        // The main slot goes in first and the materials follow in order, so with all children
        // found the list holds six entries.
        slots_.push_back(mainSlot_.get());
    }
    if (engine::GameObject* g = child(kMaterialsName)) {
        materialSet_->BindObjects(g);
        for (std::int32_t i = 1; i <= 5; ++i)
            if (CModule17MaterialSlot* slot = materialSet_->GetSlot(i)) slots_.push_back(slot);
    }
    if (!pageView_) pageView_ = root->AddComponent<CItemPageView>();
    if (engine::GameObject* h = child(kDetailName); h && detail_) detail_->Bind(h);
    if (engine::GameObject* i = child(kSlotCardName); i && !slotCard_) {
        CSlotCardView* card = i->AddComponent<CSlotCardView>();
        card->fixedPositions = false;
        card->buildOnStart = false;
        card->Init();
        i->SetActive(true);
        slotCard_ = card;
    }
    // Looked up only once, so a refresh doesn't hide a mark that is already showing.
    if (engine::GameObject* j = child(kReadyMarkName); j && !readyMark_) {
        readyMark_ = j->GetComponent<UIPanel>();
        j->SetActive(false);
    }
    if (engine::GameObject* k = child(kMarkerName)) {
        CWorldMarkerList* marker = k->GetComponent<CWorldMarkerList>();
        if (!marker) marker = k->AddComponent<CWorldMarkerList>();
        // The marker is kept only when its Bind succeeds; otherwise the member goes back to null,
        // dropping one from an earlier pass too.
        if (marker->Bind(k)) {
            marker_ = marker;
            marker->SetVisible(false);
        } else {
            marker_ = nullptr;
        }
    }
    if (engine::GameObject* l = child(kUsageLabelName)) usageLabel_ = l->GetComponent<UILabel>();
}

void CModule17ItemWindow::MeasureInfoButton(engine::GameObject* object) {
    auto* collider = object ? object->GetComponent<engine::BoxCollider>() : nullptr;
    engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
    // Without a collider or an anchor the area measured earlier stays in force.
    if (!collider || !anchor) return;
    const engine::Vector3 p = anchor->InverseTransformPoint(object->transform()->position());
    const engine::Vector3 centre = collider->center();
    const engine::Vector3 size = collider->size();
    // The corner is the centre less half the size, in the UI anchor's local space: with p.x 100,
    // centre 0 and width 40 the area starts at x 80 and reaches x 120.
    infoButtonArea_ = engine::Rect(p.x + centre.x - size.x * 0.5f, p.y + centre.y - size.y * 0.5f, size.x, size.y);
}

bool CModule17ItemWindow::IsPointerOverInfoButton() const {
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    return infoButtonArea_.Contains(engine::Vector2(p.x, p.y));
}

void CModule17ItemWindow::SetVisible(bool visible) {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    if (!visible) {
        root->SetActive(false);
        return;
    }
    // The root is activated before its contents are rebuilt; hiding returns earlier and leaves
    // them as they are.
    root->SetActive(true);
    Refresh();
}

void CModule17ItemWindow::Refresh() {
    Guard([this] {
        InitState();
        BindWidgets();
        CInventory* inventory = AppGlobals::GetInventory();
        // Position 0 stands for no pending item; it is also what OnCloseButton stores.
        const std::int32_t pending = inventory ? inventory->GetPendingUsePosition() : 0;
        if (mainSlot_) mainSlot_->ShowPlaceholder();
        if (materialSet_) materialSet_->ShowPlaceholders();
        ShowStartPanels(pending);
        BuildCandidateList();
        // Sorts by the kept key, so a refresh preserves the chosen order; Close puts the key back
        // to 0.
        SortCandidates(sortKey_, 2, 1);
        RefreshPanels();
        if (guideWaiting_) {
            // Cleared before the call, so a guide step that raises the flag again from within
            // AdvanceGuide is not lost.
            guideWaiting_ = false;
            AdvanceGuide();
        }
    });
}

void CModule17ItemWindow::Show() {
    Guard([this] {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        CWindowBase::Show();
        if (const CCommandPanel* panel = GetDeveloperPanel(); panel && panel->IsToggleActive()) ShowTip(kTipDeveloper);
        // Refresh tests the same flag; whichever of the two sees it first clears it, so one wait
        // advances the guide once. The lock that GuidePointAtExecute set is lifted here as well.
        if (guideWaiting_) {
            guideWaiting_ = false;
            inputLocked_ = false;
            WakeUpdate();
            AdvanceGuide();
        }
    });
}

void CModule17ItemWindow::Close() {
    Guard([this] {
        if (CItemPageView* view = pageView_.get()) view->Clear();
        pageView_ = nullptr;
        slotCard_ = nullptr;
        // Each owned object gets its Release or Clear call before it is destroyed. The null
        // pointers left behind make InitState build new ones at the next set-up.
        if (materialSet_) materialSet_->Release();
        materialSet_.reset();
        if (mainSlot_) mainSlot_->Release();
        mainSlot_.reset();
        if (detail_) detail_->Clear();
        detail_.reset();
        for (engine::Ref<CLabelGroup>* labels : {&costLabels_, &hintLabels_}) {
            if (CLabelGroup* group = labels->get()) group->ClearLines();
            *labels = nullptr;
        }
        readyMark_ = nullptr;
        candidates_.clear();
        // Clearing alone keeps the capacity, so this asks for the memory back too.
        candidates_.shrink_to_fit();
        cost_ = 0;
        sortKey_ = 0;
        buttonRow_ = nullptr;
        sortTabs_ = nullptr;
        pageAnchor_ = nullptr;
        marker_ = nullptr;
        usageLabel_ = nullptr;
        // These raw pointers refer to the slot objects destroyed above, so they must be dropped in
        // the same pass.
        slots_.clear();
        draggedSlot_ = nullptr;
        hoveredSlot_ = nullptr;
        CWindowBase::Close();
        if (CItemPreviewPopup* popup = AppGlobals::GetItemPreviewPopup()) popup->Hide();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        // Two raw bytes, 17 and 7. Send throws without a connection, so coming last it can't cut
        // the teardown short.
        Send(std::string{static_cast<char>(kModule), static_cast<char>(kCloseCommand)});
    });
}

void CModule17ItemWindow::RequestHide() {
    Guard([this] {
        RequestClose();
        AppGlobals::TrimAssetCaches();
    });
}

void CModule17ItemWindow::OnCloseButton() {
    Guard([this] {
        // Forgets the pending item, so the next refresh starts from position 0. RequestHide leaves
        // it in place, and the item can come back.
        if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SetPendingUsePosition(0);
        RequestClose();
    });
}

void CModule17ItemWindow::ShowStartPanels(std::int32_t pending) {
    if (CLabelGroup* labels = costLabels_.get()) {
        labels->SetLineNumber(0, 1);
        if (const CPlayerInfo* self = AppGlobals::GetSession()) labels->SetLineNumber(self->GetCurrency2(), 2);
    }
    if (CLabelGroup* hint = hintLabels_.get()) hint->gameObject()->SetActive(false);
    if (mainSlot_) {
        // The pending item, when there is one, becomes the main item again.
        mainSlot_->EnsureDragDetector();
        const CSlotDisplayOptions options{IModule17Slot::kMainScale, 0.0f};
        mainSlot_->Place(pending, &options);
    }
}

TItemSlot CModule17ItemWindow::GetMainSlotRecord() const { return mainSlot_ ? mainSlot_->GetSlot() : TItemSlot{}; }

// ---- cost and currency

void CModule17ItemWindow::SetCost(std::uint32_t cost) {
    // Stored first because ShowCost reads the member.
    cost_ = cost;
    ShowCost();
}

void CModule17ItemWindow::ShowCost() {
    CLabelGroup* labels = costLabels_.get();
    if (!labels) return;
    // Only a cost above the balance gets the marker: with 300 in hand, 500 is marked and 300 is
    // shown plain.
    if (Currency2() < cost_) labels->SetLinePrefixed(cost_, 1, kShortMarker);
    else labels->SetLineNumber(cost_, 1);
}

void CModule17ItemWindow::OnExecuteResult(std::int32_t amount) {
    // A zero amount changes nothing, so the cost stays on display.
    if (amount == 0) return;
    Guard([this, amount] {
        const std::uint32_t currency = Currency2();
        // The sum is made in 64 bits because the balance is unsigned: 500 with an amount of -600
        // gives -100, where 32 bits would wrap to 4294967196.
        if (CNetMsgHandlers* handlers = AppGlobals::GetNetMsgHandlers())
            handlers->AnnounceAmountChange(kCurrencyKind, currency, static_cast<std::int64_t>(currency) + amount);
        if (CLabelGroup* labels = costLabels_.get()) labels->SetLineNumber(currency, 2);
        cost_ = 0;
        ShowCost();
    });
}

void CModule17ItemWindow::OnCurrencyChanged() {
    Guard([this] {
        if (CLabelGroup* labels = costLabels_.get()) labels->SetLineNumber(Currency2(), 2);
        RefreshPanels();
    });
}

void CModule17ItemWindow::RefreshPanels() {
    Guard([this] {
        UpdateCost();
        UpdateButtons();
        UpdateGradeHint();
        UpdateUsageLabel();
    });
}

void CModule17ItemWindow::UpdateUsageLabel() {
    UILabel* label = usageLabel_.get();
    const CInventory* inventory = AppGlobals::GetInventory();
    if (label && inventory) label->set_text(inventory->FormatSlotUsage());
}

std::int32_t CModule17ItemWindow::GetPageSelection() const {
    const CItemPageView* view = pageView_.get();
    // Without a page view the answer is 0, which a caller can't tell from a selected index of 0.
    return view ? view->GetSelectedItemIndex() : 0;
}

// ---- guide hooks

void CModule17ItemWindow::GuideExpectMain() {
    if (CItemPageView* view = pageView_.get()) view->RegisterCellsWithGuide();
    guideExpectsMain_ = true;
}

void CModule17ItemWindow::GuidePointAtExecute() {
    // Both flags are raised even when there is no guide or button to point at. Row 3 is the
    // execute button, as bound in BindWidgets.
    guideWaiting_ = true;
    inputLocked_ = true;
    CButtonRow* row = buttonRow_.get();
    CImageButton* execute = row ? row->GetRow(3) : nullptr;
    if (CGuideController* guide = Guide(); guide && execute) guide->AllowObject(execute->gameObject());
}

void CModule17ItemWindow::SetPageViewOption(std::int32_t value) {
    if (CItemPageView* view = pageView_.get()) view->SetCellOption(value != 0);
}

void CModule17ItemWindow::ShowCandidateByItemId(std::uint16_t itemId) {
    CItemPageView* view = pageView_.get();
    // The loop goes on after a match, so among duplicates the last one ends up shown: ids 7, 9, 7
    // searched for 7 call ShowPage(0) and then ShowPage(2). No match leaves the page alone.
    for (std::size_t i = 0; i < candidates_.size(); ++i)
        if (candidates_[i].ItemId == itemId && view) view->ShowPage(static_cast<std::int32_t>(i));
}
