// The module 19 window's binding of a newly attached root: every area and
// button by its fixed name in the window's layout, the buttons' actions, the
// first group entry and the first entry object.

#include "battle/CItemNoticePanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CPipRow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIDragPanelContents.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CStatusBadge.h"
#include "widgets/CUiBinding.h"

using module19_window::ObjectOf;
using module19_window::Required;
using module19_window::ShowPart;

namespace {

// A null parent gives a null result, so lookups can be chained: in BindListPanel the search under
// groupHeader_ needs no test of its own when the layout has no such header.
engine::GameObject* Module19Find(const engine::GameObject* parent, std::string_view name) {
    return parent ? CCommonUtil::FindChild(parent, name) : nullptr;
}

void Module19Hide(engine::GameObject* object) {
    CCommonUtil::SetObjectActive(object, false);
}

}  // namespace

// Returns the button found by name under parent, or null when there is none; callers that cannot
// do without it pass the result through Required. A null action sets no click action here, which
// leaves the caller free to set one afterwards.
CImageButton* CModule19Window::BindButton(engine::GameObject* parent, std::string_view name,
                                          void (CModule19Window::*action)(), bool shifted) {
    CImageButton* button = Part<CImageButton>(parent, name);
    if (!button) return nullptr;
    // The offset is added to the position the button has now, so binding the same object twice
    // with shifted moves it twice: from x 10 with an offset of 5 it goes to 15, then to 20. The
    // method therefore counts on a root whose buttons still stand where the layout put them.
    if (shifted) {
        engine::Transform* t = button->gameObject()->transform();
        t->set_localPosition(t->localPosition() + buttonOffset);
    }
    if (action) {
        // The handler keeps a Ref and asks it for the window at each click instead of holding a
        // bare this pointer. When the Ref yields null the click does nothing.
        engine::Ref<CModule19Window> self(this);
        button->SetClickAction([self, action] {
            if (CModule19Window* window = self.get()) (window->*action)();
        });
    }
    return button;
}

// The order matters: areas are bound and hidden first, then waiting open requests run against the
// bound parts, and the hidden objects are recorded last. With no root it returns before touching
// any state, so a waiting open request stays for a later call.
void CModule19Window::BindChildren() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    CWindowBase::BindEvents();
    // Both lists refer to objects of the root bound before. They are emptied here because
    // BindListPanel appends the first entry of each; without this, a second binding would keep the
    // old ones in front.
    groupEntries_.clear();
    entryObjects_.clear();
    BindListPanel(root);

    resultGroup_ = Module19Find(root, kResultGroupName);
    if (engine::GameObject* group = resultGroup_.get()) {
        // Pieces are matched to names by index, so the order of kResultPieceNames decides which
        // object each slot of resultPieces_ refers to.
        for (std::size_t i = 0; i < kResultPieceNames.size(); ++i)
            resultPieces_[i] = Module19Find(group, kResultPieceNames[i]);
        // The panel component goes on the root, not on the result group, which is hidden just
        // below. It is added only while resultPanel_ yields nothing, so repeated bindings do not
        // stack a second one.
        if (useResultPanel && !resultPanel_.get())
            resultPanel_ = root->AddComponent<CItemNoticePanel>();
        Module19Hide(group);
    }
    BindDetailPanel(root);
    resultPopup_ = Module19Find(root, kResultPopupName);
    if (engine::GameObject* popup = resultPopup_.get()) {
        resultValueLabel_ = Part<UILabel>(popup, kResultValueName);
        resultAmountLabel_ = Part<UILabel>(popup, kResultAmountName);
        resultKindA_ = Module19Find(popup, kResultKindAName);
        resultKindAC_ = Module19Find(popup, kResultKindACName);
        resultKindB_ = Module19Find(popup, kResultKindBName);
        resultKindC_ = Module19Find(popup, kResultKindCName);
    }
    Module19Hide(resultPopup_.get());
    BindEndPanel(root);
    BindOverlays(root);

    // A busy mark left from before the binding would otherwise carry over to the new root.
    requestBusy_ = false;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19Controller* controller = hub->GetModule19Controller())
            controller->ClearCompletionShown();
    // These requests were made before there was a root to show them in. The flag is dropped before
    // OpenEntry, so code reached from that call no longer sees the request as waiting. If both A
    // and B wait, A opens first and B second.
    if (pendingOpenA_) {
        pendingOpenA_ = false;
        OpenEntry(pendingOpenIdA_);
        pendingOpenIdA_ = 0;
    }
    if (pendingOpenB_) {
        pendingOpenB_ = false;
        OpenEntry(pendingOpenIdB_);
        pendingOpenIdB_ = 0;
    }
    GetAutoTrigger()->Init();
    // The window stack activates the whole tree of a root it opens; the
    // first Show after the binding puts back what the binding left hidden.
    hiddenAtBind_.clear();
    // Runs after the panels were hidden and the waiting entries opened, so the list reflects the
    // final state of the binding. A widget hidden later than this line is not restored by
    // RestoreBoundVisibility.
    CollectHidden(root);
}

// Walks the whole tree below object, going into hidden children too; object itself is not
// recorded.
void CModule19Window::CollectHidden(engine::GameObject* object) {
    engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        // activeSelf is the child's own flag. A child that is switched on but sits under a hidden
        // parent is left out, so it appears as soon as that parent is shown.
        if (!child->activeSelf()) hiddenAtBind_.emplace_back(child);
        CollectHidden(child);
    }
}

// Works once per binding: the list is emptied after use, so further calls change nothing until
// BindChildren fills it again. Anything on the list that was shown since the binding is hidden
// again, so this has to run before a caller shows its own parts.
void CModule19Window::RestoreBoundVisibility() {
    for (const TObjectRef& object : hiddenAtBind_) CCommonUtil::SetObjectActive(object.get(), false);
    hiddenAtBind_.clear();
}

// Without the list panel nothing here is bound. The group part and the entry part are otherwise
// independent: a missing group scroll view skips the tabs and the group grid, but the entry panel
// is still bound.
void CModule19Window::BindListPanel(engine::GameObject* root) {
    listPanel_ = Module19Find(root, kListPanelName);
    engine::GameObject* list = listPanel_.get();
    if (!list) return;
    dragContents_ = list->GetComponent<UIDragPanelContents>();
    infoButton_ = Part<CImageButton>(list, kInfoButtonName);
    tab3Marker_ = Part<CImageButton>(list, kTab3MarkerName);
    module10Button_ =
        BindButton(list, kModule10ButtonName, &CModule19Window::OnModule10Button, false);
    // Only ever hides the button; when the flag is true, the visibility set in the layout stands.
    // tab3Button_ below differs, as its flag is applied both ways.
    if (!module10ButtonVisible_) ShowPart(module10Button_, false);
    ShowPart(tab3Marker_, false);

    groupScrollView_ = Module19Find(list, kGroupScrollName);
    if (engine::GameObject* scroll = groupScrollView_.get()) {
        // infoButton_ was looked up above without an action. It gets its action only when the
        // group scroll view exists as well, and then starts hidden.
        if (infoButton_.get()) {
            BindButton(list, kInfoButtonName, &CModule19Window::ShowInfoPanel, false);
            ShowPart(infoButton_, false);
        }
        groupGrid_ = Part<UIGrid>(scroll, kGroupGridName);
        if (UIGrid* grid = groupGrid_.get()) {
            // The template is not a spare copy: it is filled with the default group and becomes
            // the first element of groupEntries_, so code that empties or destroys entries must
            // keep in mind that groupEntryTemplate_ is the same object.
            groupEntryTemplate_ = Module19Find(grid->gameObject(), kGroupTemplateName);
            FillGroupEntry(groupEntryTemplate_.get(), kDefaultGroupId);
            groupEntries_.push_back(groupEntryTemplate_);
        }
        tab2Button_ = BindButton(list, kTab2ButtonName, &CModule19Window::OnTab2Button, false);
        tab1Button_ = BindButton(list, kTab1ButtonName, &CModule19Window::OnTab1Button, false);
        tab3Button_ = BindButton(list, kTab3ButtonName, &CModule19Window::OnTab3Button, false);
        overviewButton_ =
            BindButton(list, kOverviewButtonName, &CModule19Window::OnOverviewButton, false);
        ShowPart(tab3Button_, tab3Enabled_);
        RefreshSubPanel();
        UIGrid& grid = Required(groupGrid_.get(), kGroupGridName);
        // Set before Reposition so that this first layout already follows it; the list is scrolled
        // only once the entries have their places.
        grid.sorted = true;
        grid.Reposition();
        ScrollGroupList();
    }

    entryPanel_ = Module19Find(list, kEntryPanelName);
    engine::GameObject* entries = entryPanel_.get();
    if (!entries) return;
    entryScrollUpButton_ =
        BindButton(entries, kScrollUpName, &CModule19Window::ScrollEntriesUp, false);
    entryScrollDownButton_ =
        BindButton(entries, kScrollDownName, &CModule19Window::ScrollEntriesDown, false);
    backToGroupsButton_ =
        BindButton(entries, kBackToGroupsName, &CModule19Window::ShowGroupList, false);
    Required(entryScrollUpButton_.get(), kScrollUpName);
    Required(entryScrollDownButton_.get(), kScrollDownName);
    Required(backToGroupsButton_.get(), kBackToGroupsName);
    groupHeader_ = Module19Find(entries, kGroupHeaderName);
    Module19Hide(Module19Find(groupHeader_.get(), kTab3CountName));
    entryScrollView_ = Module19Find(entries, kEntryScrollName);
    if (engine::GameObject* scroll = entryScrollView_.get()) {
        entryGrid_ = Part<UIGrid>(scroll, kEntryGridName);
        if (UIGrid* grid = entryGrid_.get()) {
            entryTemplate_ = Module19Find(grid->gameObject(), kEntryTemplateName);
            engine::GameObject& entry = Required(entryTemplate_.get(), kEntryTemplateName);
            // The object's name carries the entry id after kEntryPrefix, and the same id is used
            // to fill it and as the argument of its button message. The three have to stay in
            // step.
            entry.set_name(std::string(kEntryPrefix) + std::to_string(kDefaultEntryId));
            // With x0 = 180 the two decorations land at x = 90 and x = 132.5, both at y = 0.
            for (std::int32_t j = 1; j <= 2; ++j) PutDecoration(&entry, j, 180.0f, 0.0f);
            // Needs entryGrid_ and entryTemplate_, both assigned above, and has to come before
            // Reposition, which would otherwise lay out the grid with the previous cell height.
            SetEntryCellSize();
            FillEntryObject(&entry, kDefaultEntryId);
            // The handler is given as text, so the compiler will not notice if OpenEntry is
            // renamed; this string has to be changed along with it.
            CCommonUtil::SetButtonMessage(&entry, kDefaultEntryId, gameObject(), "OpenEntry", 0);
            entryObjects_.push_back(entryTemplate_);
            grid->Reposition();
            ResetScrollPanel(scroll, kEntryScrollBase, kEntryClipBase);
        }
    }
    // The window starts on the group list; the entry panel is bound in full first and then hidden.
    Module19Hide(entries);
}

// Decoration j of an entry object or the entry box: an icon widget from the
// hub's request list, at ((j - 1) * 85 + x0) / 2, y, scale 0.59375.
void CModule19Window::PutDecoration(engine::GameObject* parent, std::int32_t j, float x0, float y) {
    CManagerHub* hub = AppGlobals::GetHub();
    CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
    engine::GameObject* root = GetRoot();
    // The widget is requested under the root's name. If the hub, its request list, the root or the
    // widget is missing, the parent simply stays without this decoration.
    engine::GameObject* decoration = requests && root ? requests->Fetch(root->name()) : nullptr;
    if (!decoration) return;
    decoration->set_name(std::string(kDecorationPrefix) + std::to_string(j));
    engine::Transform* t = decoration->transform();
    // Passing false keeps the widget's local values rather than its place in the world. Scale and
    // position are then set outright, so whatever the fetched widget had before does not matter.
    t->SetParent(parent->transform(), false);
    t->set_localScale(engine::Vector3(kDecorationScale, kDecorationScale, 1.0f));
    t->set_localPosition(
        engine::Vector3((static_cast<float>(j - 1) * 85.0f + x0) * 0.5f, y, -1.0f));
    // A toolkit widget is drawn by the nearest panel above it. With its own panel gone, the
    // decoration belongs to the panel of the area it was put in and follows that panel's clipping
    // and depth.
    if (UIPanel* panel = decoration->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
}

// Fits the grid and the template's click area to the current tab. It does not move entries already
// placed, so the caller repositions the grid afterwards.
void CModule19Window::SetEntryCellSize() {
    engine::GameObject& entry = Required(entryTemplate_.get(), kEntryTemplateName);
    engine::BoxCollider& box =
        Required(entry.GetComponent<engine::BoxCollider>(), "entry collider");
    UIGrid& grid = Required(entryGrid_.get(), kEntryGridName);
    const bool tab3 = listTab_ == kTab3;
    // Tab 3 rows are twice as high: 95 with a collider of 85, against 47.5 with one of 42.5, which
    // leaves a gap of 10 or 5 between neighbouring click areas.
    grid.cellHeight = tab3 ? 95.0f : 47.5f;
    engine::Vector3 centre = box.center();
    // The taller collider grows mostly downwards. Centred at -20 with height 85 it spans 22.5 to
    // -62.5, while the plain one spans 21.25 to -21.25, so the upper edge hardly moves.
    centre.y = tab3 ? -20.0f : 0.0f;
    box.set_center(centre);
    engine::Vector3 size = box.size();
    size.y = tab3 ? 85.0f : 42.5f;
    box.set_size(size);
}

void CModule19Window::BindDetailPanel(engine::GameObject* root) {
    detailPanel_ = Module19Find(root, kDetailPanelName);
    // Called before the null test, so it happens even when the layout has no detail panel.
    WakeUpdate();
    engine::GameObject* detail = detailPanel_.get();
    if (!detail) return;
    actionButtonRow_ = Module19Find(detail, kActionRowName);
    if (engine::GameObject* row = actionButtonRow_.get()) {
        // Bound without an action; only its place and visibility are set here.
        requestButton_ = BindButton(row, kRequestButtonName, nullptr, true);
        Required(requestButton_.get(), kRequestButtonName);
        ShowPart(requestButton_, false);
        startButton_ = BindButton(row, kStartButtonName, &CModule19Window::OnStartButton, true);
        Required(startButton_.get(), kStartButtonName);
        continueButton_ =
            BindButton(row, kContinueButtonName, &CModule19Window::ValidateStartAndClearPopup, true);
        Required(continueButton_.get(), kContinueButtonName);
        ShowPart(continueButton_, false);
        groupViewButton_ =
            BindButton(row, kGroupViewButtonName, &CModule19Window::OpenGroupView, true);
        Required(groupViewButton_.get(), kGroupViewButtonName);
        markButtonB_ = BindButton(row, kMarkButtonBName, &CModule19Window::OnMarkButtonB, false);
        SetMarkButtonSprites(markButtonB_.get());
        sessionInfoButton_ = BindButton(row, kSessionInfoButtonName, nullptr, true);
        // The function is handed over directly, without a window to call it on, so it cannot go
        // through BindButton, which takes a member function and captures this window. StopAutoRun
        // below is set the same way.
        if (CImageButton* info = sessionInfoButton_.get())
            info->SetClickAction(&CModule19Window::OpenSessionInfoWindow);
        if (!showOptionalWidgets) {
            // Hide first, then drop the reference: once it is empty, ShowPart could no longer
            // reach the button. With the reference gone, later code treats the button as absent.
            ShowPart(sessionInfoButton_, false);
            sessionInfoButton_ = {};
        }
        markButtonA_ = BindButton(row, kMarkButtonAName, &CModule19Window::OnMarkButtonA, true);
        ShowPart(markButtonA_, false);
        SetMarkButtonSprites(markButtonA_.get());
        stopAutoButton_ = BindButton(row, kStopAutoButtonName, nullptr, true);
        if (CImageButton* stop = stopAutoButton_.get()) stop->SetClickAction(&CModule19Window::StopAutoRun);
        ShowPart(stopAutoButton_, false);
        // Shares OnNextButton with nextButton_ of the end panel, so a change to that handler
        // affects both places.
        againButton_ = BindButton(row, kAgainButtonName, &CModule19Window::OnNextButton, false);
        ShowPart(againButton_, false);
        offerButton_ = BindButton(row, kOfferButtonName, &CModule19Window::ShowOfferPanel, false);
        ShowPart(offerButton_, false);
        Required(stopAutoButton_.get(), kStopAutoButtonName);
        Required(againButton_.get(), kAgainButtonName);
        Required(offerButton_.get(), kOfferButtonName);
        sideButton_ = BindButton(row, kSideButtonName, &CModule19Window::OnSideButton, false);
        if (CImageButton* side = sideButton_.get()) {
            CManagerHub* hub = AppGlobals::GetHub();
            CMainWindow* main = hub ? hub->GetMainWindow() : nullptr;
            CImageButton* shared = main ? main->GetGroupShortcutButton() : nullptr;
            // The side button takes over the binding id of the main window's group shortcut
            // button. If any link is missing, from the hub to either CUiBinding, it keeps the id
            // it came with.
            CUiBinding* from = shared ? shared->gameObject()->GetComponent<CUiBinding>() : nullptr;
            CUiBinding* to = side->gameObject()->GetComponent<CUiBinding>();
            if (from && to) to->SetId(from->GetId());
            ShowPart(sideButton_, false);
            sideBadge_ = Part<UIPanel>(side->gameObject(), kSideButtonName);
            SetSidePanelObject(side->gameObject());
        }
        badgeButton_ = BindButton(row, kBadgeButtonName, nullptr, false);
        if (CImageButton* badge = badgeButton_.get()) {
            CStatusBadge* status = badge->gameObject()->GetComponent<CStatusBadge>();
            // A badge component already on the object is reused, so a repeated binding does not
            // add a second.
            statusBadge_ = status ? status : badge->gameObject()->AddComponent<CStatusBadge>();
            ShowPart(badgeButton_, false);
        }
    }
    sideButtonB_ = Part<CImageButton>(detail, kSideButtonBName);
    countPanel_ = Part<UIPanel>(detail, kCountPanelName);
    if (UIPanel* panel = countPanel_.get()) {
        countGrid_ = Part<UIGrid>(panel->gameObject(), kCountGridName);
        if (UIGrid* grid = countGrid_.get())
            if (engine::Transform* entry = grid->gameObject()->transform()->Find(kCountEntryName))
                countEntryTemplate_ = entry->gameObject();
        Module19Hide(panel->gameObject());
        // Set with each binding that finds the count panel, since the counters of a new root have
        // not been filled yet.
        counterFirstFill_ = true;
    }
    entryInfoBox_ = Module19Find(detail, kEntryInfoBoxName);
    if (engine::GameObject* box = entryInfoBox_.get()) {
        progressBar_ = Part<UISprite>(box, kProgressBarName);
        detailNameLabel_ = Part<UILabel>(box, kDetailNameName);
        progressLabel_ = Part<UILabel>(box, kProgressLabelName);
        detailNameLabel2_ = Part<UILabel>(box, kDetailName2Name);
        requirementValueLabel_ = Part<UILabel>(box, kRequirementValueName);
        requirementLabel_ = Part<UILabel>(box, kRequirementName);
        bagUsageLabel_ = Part<UILabel>(box, kBagUsageName);
        // With x0 = -612 the two decorations stand at x = -306 and x = -263.5, again 42.5 apart.
        for (std::int32_t j = 1; j <= 2; ++j) PutDecoration(box, j, -612.0f, kDropCellY);
        // pipRow_ has to exist before the detail panel is bound; each binding points it at the
        // template and marker of the current box.
        pipRow_->Init(Module19Find(box, kPipTemplateName), Module19Find(box, kPipMarkerName));
        if (UIPanel* badges = Part<UIPanel>(box, kBadgePanelName)) {
            badgeCountLabel_ = Part<UILabel>(badges->gameObject(), kBadgeCountName);
            badgeTextLabel_ = Part<UILabel>(badges->gameObject(), kBadgeTextName);
            if (!showOptionalWidgets) {
                // Hides each label's parent, so whatever else sits beside the label in that parent
                // disappears too. The references are cleared afterwards, because the loop still
                // needs them.
                for (UILabel* label : {badgeCountLabel_.get(), badgeTextLabel_.get()})
                    if (label)
                        Module19Hide(label->gameObject()->transform()->parent()->gameObject());
                badgeCountLabel_ = {};
                badgeTextLabel_ = {};
            }
        }
    }
    itemCountPanel_ = Part<UIPanel>(detail, kItemCountPanelName);
    if (UIPanel* panel = itemCountPanel_.get())
        itemCountLabel_ = Part<UILabel>(panel->gameObject(), kItemCountLabelName);
    Module19Hide(detail);
}

void CModule19Window::BindEndPanel(engine::GameObject* root) {
    endPanel_ = Module19Find(root, kEndPanelName);
    engine::GameObject* end = endPanel_.get();
    if (!end) return;
    endBanner_ = Module19Find(end, kEndBannerName);
    if (engine::GameObject* banner = endBanner_.get()) {
        endBannerNext_ = Module19Find(banner, kBannerNextName);
        endBannerLast_ = Module19Find(banner, kBannerLastName);
        endBannerCommon_ = Module19Find(banner, kBannerCommonName);
    }
    nextGroup_ = Module19Find(end, kNextGroupName);
    if (engine::GameObject* next = nextGroup_.get()) {
        const engine::GameObject* banner = endBanner_.get();
        // Puts the next group 2 below the banner's z: a banner at z = -5 gives -7, no banner gives
        // -2. This is why the banner is looked up first. The x and y from the layout are replaced
        // by 0.
        const float z = (banner ? banner->transform()->localPosition().z : 0.0f) - 2.0f;
        next->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, z));
        nextButton_ = BindButton(next, kNextButtonName, &CModule19Window::OnNextButton, false);
        endCloseButton_ =
            BindButton(next, kEndCloseButtonName, &CModule19Window::CloseEndPanel, false);
        endLeaveButton_ = BindButton(next, kEndLeaveButtonName, &CModule19Window::LeaveEntry, false);
        Required(nextButton_.get(), kNextButtonName);
        Required(endCloseButton_.get(), kEndCloseButtonName);
        Required(endLeaveButton_.get(), kEndLeaveButtonName);
        nextLinkButton_ =
            BindButton(next, kNextLinkButtonName, &CModule19Window::OnNextLinkButton, false);
        ShowPart(nextLinkButton_, false);
    }
    Module19Hide(end);
}

// Each overlay is handled by itself: its parts are looked up, its buttons bound, and it is hidden.
// One that the layout lacks skips only its own parts.
void CModule19Window::BindOverlays(engine::GameObject* root) {
    presentBlocker_ = Module19Find(root, kPresentBlockerName);
    Module19Hide(presentBlocker_.get());
    slidePanel_ = Module19Find(root, kSlidePanelName);
    if (engine::GameObject* slide = slidePanel_.get()) {
        slideBanner_ = Module19Find(slide, kSlideBannerName);
        // The banner's move waits for ShowBanner; its end slides the banner out.
        if (TweenPosition* move = Part<TweenPosition>(slide, kSlideBannerName)) {
            move->set_enabled(false);
            // onFinished passes the tweener, which SlideBannerOut does not take, so the lambda
            // drops it and calls the wrapped method.
            move->onFinished = [out = module19_window::Later(this, &CModule19Window::SlideBannerOut)](
                                   UITweener*) { out(); };
        }
        Module19Hide(slide);
    }
    modelHolder_ = Module19Find(root, kModelHolderName);
    encounterNameLabel_ = Part<UILabel>(modelHolder_.get(), kEncounterNameName);
    encounterTextLabel_ = Part<UILabel>(modelHolder_.get(), kEncounterTextName);
    Module19Hide(modelHolder_.get());
    transitionRoot_ = Module19Find(root, kTransitionRootName);
    if (engine::GameObject* transition = transitionRoot_.get()) {
        // As with the result pieces, a slot's index is its position in the name table.
        for (std::size_t i = 0; i < kTransitionPieceNames.size(); ++i)
            transitionPieces_[i] = Module19Find(transition, kTransitionPieceNames[i]);
        Module19Hide(transition);
    }
    flySource_ = Module19Find(root, kFlySourceName);
    if (engine::GameObject* fly = flySource_.get()) {
        flyIcon_ = Module19Find(fly, kFlyIconName);
        Module19Hide(fly);
    }
    choicePanel_ = Module19Find(root, kChoicePanelName);
    if (engine::GameObject* choice = choicePanel_.get()) {
        choiceCloseButton_ =
            BindButton(choice, kChoiceCloseName, &CModule19Window::OnChoiceCloseButton, false);
        choiceButtonA_ = BindButton(choice, kChoiceAName, &CModule19Window::OnChoiceButtonA, false);
        choiceButtonB_ = BindButton(choice, kChoiceBName, &CModule19Window::OnChoiceButtonB, false);
        Module19Hide(choice);
    }
    offerPanel_ = Module19Find(root, kOfferPanelName);
    if (engine::GameObject* offer = offerPanel_.get()) {
        offerCloseButton_ = BindButton(offer, kOfferCloseName, &CModule19Window::HideOfferPanel, false);
        offerBuyButton_ = BindButton(offer, kOfferBuyName, &CModule19Window::OnOfferBuyButton, false);
        if (CImageButton* buy = offerBuyButton_.get()) {
            // Switched on explicitly, so the buy button shows with the offer panel even if the
            // layout has it off. The two buttons then stand side by side at y = -45, buy at x =
            // -50 and close at x = 55; without a buy button, close keeps its place from the
            // layout.
            buy->gameObject()->SetActive(true);
            buy->gameObject()->transform()->set_localPosition(engine::Vector3(-50.0f, -45.0f, -1.0f));
            if (CImageButton* close = offerCloseButton_.get())
                close->gameObject()->transform()->set_localPosition(engine::Vector3(55.0f, -45.0f, -1.0f));
        }
        Module19Hide(offer);
    }
    infoPanel_ = Module19Find(root, kInfoPanelName);
    if (engine::GameObject* info = infoPanel_.get()) {
        infoCloseButton_ = BindButton(info, kInfoCloseName, &CModule19Window::HideInfoPanel, false);
        Module19Hide(info);
    }
    purchasePanel_ = Module19Find(root, kPurchasePanelName);
    if (engine::GameObject* purchase = purchasePanel_.get()) {
        purchaseCancelButton_ =
            BindButton(purchase, kPurchaseCancelName, &CModule19Window::HidePurchasePanel, false);
        purchaseConfirmButton_ =
            BindButton(purchase, kPurchaseConfirmName, &CModule19Window::OnPurchaseConfirmButton, false);
        // Hidden last, like the overlays above, so CollectHidden records the panel and the first
        // show does not leave it open.
        Module19Hide(purchase);
    }
}
