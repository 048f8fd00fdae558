/*
 * Runs a window of three pages: entries, summaries, and the detail of the entry picked on the
 * first. Init finds the widgets and wires the buttons; SelectPage shows a page and fills its rows,
 * which are cloned from a template on first use. The progress controller supplies the data, while
 * currentEntry_ holds the chosen row, from which GetCurrentRecord derives the record page 3 works
 * on. An accepted answer there starts a timed chain of icon flight, pulse and bar update that can
 * end in the chapter popup.
 */
#include "screens/progress/CProgressListWindow.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module40/CModule40Controller.h"
#include "player/CPlayerInfo.h"
#include "player/CProgressController.h"
#include "player/CProgressStore.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module19/CModule19Window.h"
#include "screens/progress/CProgressEntryRow.h"
#include "screens/progress/CProgressStageRow.h"
#include "screens/progress/CProgressSummaryRow.h"
#include "services/CCommonUtil.h"
#include "services/CTweenHelper.h"
#include "services/TScaleStep.h"
#include "toolkit/SpringPanel.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEasing.h"
#include "tween/CTweenEngine.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

// These methods are reached by name, from button messages, delayed calls and tween completion
// messages, so they have to be registered here. Handlers bound through BindButton and
// BindValueButton are member pointers and need no entry.
ENGINE_REGISTER(CProgressListWindow, ENGINE_METHOD(OpenDetail), ENGINE_METHOD(OnOptionChosen),
                ENGINE_METHOD(HideNewMarks), ENGINE_METHOD(StartPulse), ENGINE_METHOD(PulseStepB),
                ENGINE_METHOD(ResultStep), ENGINE_METHOD(OnScaleSequenceStep));

namespace {

constexpr int kProgressListWindowRow = 165;
const engine::Vector3 kIconRest{0.0f, 0.0f, -15.0f};
const engine::Vector3 kOne{1.0f, 1.0f, 1.0f};
// StartPulse ends at this scale, and ResetResultAnimation restores it after PulseStepB has shrunk
// the widget to 0.5.
const engine::Vector3 kPercentRest{0.6f, 0.6f, 1.0f};

[[maybe_unused]] const bool kProgressListRows[] = {
    CManagerHub::AddSlotRow<CProgressListWindow, CManagerHub::ESlot::ProgressListWindow>(
        kProgressListWindowRow, "progress list window"),
};

// Throws instead of returning null, so callers use the result unchecked; code after the call does
// not run when the controller is absent.
CProgressController& ListProgress() {
    CManagerHub* hub = AppGlobals::GetHub();
    CProgressController* progress = hub ? hub->GetProgressController() : nullptr;
    if (!progress) throw engine::NullReferenceError("progress list: no progress controller");
    return *progress;
}

// Puts the account id before the suffix, which keeps the marks of two accounts on one device
// apart. Without a session the key is the suffix alone.
std::string ListSeenKey(std::string_view suffix) {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return (player ? player->accountId : std::string()) + std::string(suffix);
}

CMainWindow* ListMainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

CModule19Window* ListModule19Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

}  // namespace

// The first window to wake takes the hub slot; a later one finds it filled and leaves it alone.
void CProgressListWindow::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && !hub->GetProgressListWindow())
        hub->SetSlot(CManagerHub::ESlot::ProgressListWindow, this);
}

// Does nothing if the parent or the named child is missing. The handler holds a Ref and checks it
// at the press, so a press after the window is gone is ignored.
void CProgressListWindow::BindButton(engine::GameObject* parent, std::string_view name,
                                     void (CProgressListWindow::*method)()) {
    engine::GameObject* object = parent ? CCommonUtil::FindChild(parent, name) : nullptr;
    if (!object) return;
    engine::Ref<CProgressListWindow> self(this);
    CCommonUtil::SetupImageButton(object, [self, method] {
        if (CProgressListWindow* w = self.get()) w->Guard([w, method] { (w->*method)(); });
    });
}

// As BindButton, but the button carries a number for the method: tabs pass their page, popup
// buttons a direction, claim buttons their row index.
void CProgressListWindow::BindValueButton(engine::GameObject* parent, std::string_view name, std::int32_t value,
                                          void (CProgressListWindow::*method)(std::int32_t)) {
    engine::GameObject* object = parent ? CCommonUtil::FindChild(parent, name) : nullptr;
    if (!object) return;
    engine::Ref<CProgressListWindow> self(this);
    CCommonUtil::BindImageButton(object, value, [self, method](int v) {
        if (CProgressListWindow* w = self.get()) w->Guard([w, method, v] { (w->*method)(v); });
    }, {}, {}, {});
}

// currentEntry_ counts rows, not records: with currentEntry_ 2 and that row's entryIndex 7 the
// result is 7. A negative index, one past the rows, or released rows give -1.
std::int32_t CProgressListWindow::GetCurrentRecord() const {
    if (currentEntry_ < 0 || static_cast<std::size_t>(currentEntry_) >= entryRows_.size()) return -1;
    const CProgressEntryRow* row = entryRows_[static_cast<std::size_t>(currentEntry_)];
    return row ? row->entryIndex : -1;
}

// ---- start

void CProgressListWindow::Init() {
    CWindowBase::Init();
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        CManagerHub* hub = AppGlobals::GetHub();
        if (CModule19Popup* popup = hub ? hub->GetModule19Popup() : nullptr) popup->SetValue(false);
        engine::Ref<CProgressListWindow> self(this);
        if (engine::GameObject* close = CCommonUtil::FindChild(root, kCloseButton))
            CCommonUtil::SetupImageButton(close, [self] {
                if (CProgressListWindow* w = self.get()) w->RequestClose();
            });
        const std::string_view tabNames[] = {kTab1, kTab2};
        // Tab values are page numbers, so index 0 gives 1. Page 3 has no tab; OpenDetail leads to
        // it.
        for (std::size_t t = 0; t < 2; ++t) {
            BindValueButton(root, tabNames[t], static_cast<std::int32_t>(t) + 1, &CProgressListWindow::SelectPage);
            tabs_[t] = CCommonUtil::FindChildComponent<CImageButton>(root, tabNames[t]);
        }
        for (std::size_t p = 0; p < 3; ++p)
            pages_[p] = CCommonUtil::FindChild(root, std::string(kPagePrefix) + std::to_string(p + 1));
        engine::GameObject* page3 = pages_[2].get();
        resultIcon_ = page3 ? CCommonUtil::FindChild(page3, kResultIcon) : nullptr;
        if (engine::GameObject* icon = resultIcon_.get()) icon->SetActive(false);
        // New marks: seen once the player's saved string is there.
        const std::string_view markNames[] = {kPage1Mark, kPage3Mark};
        const std::string_view seenKeys[] = {kSeenPage1Key, kSeenPage3Key};
        for (std::size_t m = 0; m < 2; ++m) {
            engine::GameObject* mark = CCommonUtil::FindChild(root, markNames[m]);
            newMarks_[m] = mark;
            if (!mark) continue;
            if (engine::GameObject* button = CCommonUtil::FindChild(mark, kMarkButton))
                CCommonUtil::SetButtonMessage(button, static_cast<int>(m) + 1, gameObject(), kMarkMethod, 0);
            mark->SetActive(false);
            // Any non-empty saved string counts as seen; MarkPageSeen writes it on the first
            // visit.
            seen_[m] = !engine::PlayerPrefs::GetString(ListSeenKey(seenKeys[m])).empty();
        }
        if (page3) {
            optionPopup_ = CCommonUtil::FindChild(page3, kOptionPopup);
            if (engine::GameObject* popup = optionPopup_.get()) {
                popup->SetActive(false);
                for (std::size_t o = 0; o < 3; ++o) {
                    engine::GameObject* option = CCommonUtil::FindChild(popup, std::string(kOptionPrefix) + std::to_string(o + 1));
                    optionLabels_[o] = option ? CCommonUtil::FindChildComponent<UILabel>(option, kOptionLabel) : nullptr;
                    // The option buttons send 1 to 3, the range OnOptionChosen accepts, while
                    // optionLabels_ counts from 0.
                    if (option) CCommonUtil::SetButtonMessage(option, static_cast<int>(o) + 1, gameObject(), kOptionMethod, 0);
                }
            }
            BindButton(page3, kAnswerButton1, &CProgressListWindow::OnAnswerButton);
            BindButton(page3, kAnswerButton2, &CProgressListWindow::OnAnswerButton);
            BindButton(page3, kBackButton, &CProgressListWindow::OnDetailBack);
            percentWidget_ = CCommonUtil::FindChild(page3, kPercentWidget);
            if (engine::GameObject* widget = percentWidget_.get())
                percentBar_ = CCommonUtil::FindChildComponent<UISprite>(widget, kPercentBar);
            stagePicture_ = CCommonUtil::FindChildComponent<UISprite>(page3, kStagePicture);
            if (UISprite* picture = stagePicture_.get()) picture->set_atlas(nullptr);
        }
        if (engine::GameObject* popup = CCommonUtil::FindChild(root, kChapterPopup)) {
            chapterPopup_ = popup;
            popup->SetActive(false);
            BindValueButton(popup, kPopupPrevious, -1, &CProgressListWindow::OnChapterPopupButton);
            BindValueButton(popup, kPopupNext, 1, &CProgressListWindow::OnChapterPopupButton);
            BindValueButton(popup, kPopupConfirm, 0, &CProgressListWindow::OnChapterPopupButton);
            BindButton(popup, kCloseButton, &CProgressListWindow::CloseChapterPopup);
            popupNeighbours_ = {CCommonUtil::FindChild(popup, kPopupPrevious), CCommonUtil::FindChild(popup, kPopupNext)};
            popupPercentBar_ = CCommonUtil::FindChildComponent<UISprite>(popup, kPopupPercentBar);
            popupTitle_ = CCommonUtil::FindChildComponent<UILabel>(popup, kTitleLabel);
            popupPercentLabel_ = CCommonUtil::FindChildComponent<UILabel>(popup, kPopupPercentLabel);
            CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
            // The popup takes an item panel under the window object's name, as the rows do under
            // theirs.
            if (engine::GameObject* panel = requests ? requests->Fetch(gameObject()->name()) : nullptr) {
                popupItemPanel_ = panel->GetComponent<CItemIcon>();
                panel->transform()->SetParent(popup->transform(), false);
                panel->transform()->set_localScale(engine::Vector3(0.9f, 0.9f, 1.0f));
                panel->transform()->set_localPosition(engine::Vector3(-120.0f, 13.5f, -1.0f));
            }
        }
        // Comes last because it uses the tabs, pages, marks and seen flags gathered above.
        SelectPage(1);
    });
}

// ---- show and close

void CProgressListWindow::Show() {
    Guard([this] {
        CWindowBase::Show();
        CManagerHub* hub = AppGlobals::GetHub();
        if (hub) hub->RefreshGameState();
        if (CModule40Controller* module40 = CModule40Controller::Find()) module40->RemoveFlaggedEntries();
        CModule19Window* module19 = ListModule19Window();
        // Only a window that is showing gets hidden, and module19Hidden_ records it, so that Close
        // brings back just what was hidden here.
        if (module19 && module19->IsShown()) {
            module19Hidden_ = true;
            if (engine::GameObject* root = module19->GetRoot()) root->SetActive(false);
            if (CMainWindow* main = ListMainWindow()) main->SetVisible(false);
        }
    });
}

void CProgressListWindow::Close() {
    Guard([this] {
        // A pulse still waiting would otherwise start after the window has closed.
        CancelInvoke(kPulseMethod);
        if (module19Hidden_) {
            module19Hidden_ = false;
            if (CModule19Window* module19 = ListModule19Window())
                if (engine::GameObject* root = module19->GetRoot()) root->SetActive(true);
            if (CMainWindow* main = ListMainWindow()) main->SetVisible(true);
        }
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        ReleaseRows();
        // Stands last because ListProgress throws without a controller; by then the rows are
        // released and the other windows restored.
        ListProgress().ReleaseShownPicture();
    });
}

// Forgets the row pointers without destroying the objects. Empty lists make BuildRows look up the
// template again, and page 0 makes Refresh and RefreshListPage do nothing until a page is
// selected.
void CProgressListWindow::ReleaseRows() {
    entryRows_.clear();
    summaryRows_.clear();
    stageRows_.clear();
    shownPage_ = 0;
}

// ---- pages

void CProgressListWindow::SetTabLook(const engine::Ref<CImageButton>& tab, bool active) {
    CImageButton* button = tab.get();
    if (!button) return;
    // An active tab changes only when pressed; an inactive one uses a single sprite for normal,
    // hover and pressed.
    if (active) {
        button->normalSprite = button->hoverSprite = std::string(kTabActive);
        button->pressedSprite = std::string(kTabSelected);
    } else {
        button->normalSprite = button->hoverSprite = button->pressedSprite = std::string(kTabInactive);
    }
    UISprite* sprite = button->targetSprite.get();
    if (!sprite) sprite = button->gameObject()->GetComponent<UISprite>();
    if (!sprite) return;
    sprite->set_spriteName(button->normalSprite);
    sprite->MakePixelPerfect();
}

// Shows one page and refills it on each call, so it also serves as a refresh. A number outside 1
// to 3 hides all three pages and fills none.
void CProgressListWindow::SelectPage(std::int32_t page) {
    for (std::size_t p = 0; p < 3; ++p)
        if (engine::GameObject* root = pages_[p].get()) root->SetActive(page == static_cast<std::int32_t>(p) + 1);
    SetTabLook(tabs_[0], page == 1);
    SetTabLook(tabs_[1], page == 2);
    shownPage_ = page;
    switch (page) {
        case 1:
            // Leaving page 3 in mid-animation has to stop the flight and the waiting pulse, or the
            // chapter popup could open over the list.
            ResetResultAnimation();
            FillPage1();
            MarkPageSeen(1);
            break;
        case 2:
            ResetResultAnimation();
            FillPage2();
            break;
        case 3:
            FillPage3();
            ListProgress().ShowPicture(GetCurrentRecord(), stagePicture_.get());
            MarkPageSeen(3);
            break;
        default:
            break;
    }
}

// The template row gets the row component; the first time it is alone the
// clones follow it `step` apart, each named after its instantiated name and
// its index so that every row has its own item panel record.
template <class Row>
void CProgressListWindow::BuildRows(engine::GameObject* page, std::vector<Row*>& rows, std::int32_t count,
                                    float step, bool init, bool dropPanels) {
    // First use: the template itself becomes row 0. A page without a list, container or template
    // throws.
    if (rows.empty()) {
        engine::GameObject* list = page ? CCommonUtil::FindChild(page, kList) : nullptr;
        engine::GameObject* container = list ? CCommonUtil::FindChild(list, kRows) : nullptr;
        engine::GameObject* templateRow = container ? CCommonUtil::FindChild(container, kTemplate) : nullptr;
        if (!templateRow) throw engine::NullReferenceError("progress list: the page has no row template");
        Row* row = templateRow->AddComponent<Row>();
        if (init) row->Init();
        rows.push_back(row);
    }
    // More than one row means the clones exist, so a refill leaves them as they are.
    if (rows.size() != 1) return;
    engine::GameObject* templateRow = rows[0]->gameObject();
    engine::Transform* container = templateRow->transform()->parent();
    for (std::int32_t k = 1; k < count; ++k) {
        engine::GameObject* copy = engine::Object::Instantiate(templateRow);
        if (!copy) continue;
        // The rename has to precede Init, where AttachItemPanel reads the name.
        copy->set_name(copy->name() + std::to_string(k));
        copy->transform()->SetParent(container, false);
        engine::Vector3 at = templateRow->transform()->localPosition();
        // Replaces the template's y instead of adding to it: clone 3 sits at three steps whatever
        // the template's height, while x and z stay the template's.
        at.y = step * static_cast<float>(k);
        copy->transform()->set_localPosition(at);
        // Page 2 asks for this: each clone loses its own UIPanel, while the template row is left
        // untouched.
        if (dropPanels)
            if (UIPanel* panel = copy->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel, true);
        Row* row = copy->GetComponent<Row>();
        if (!row) row = copy->AddComponent<Row>();
        if (init) row->Init();
        rows.push_back(row);
    }
}

void CProgressListWindow::FillPage1() {
    // Read before BuildRows changes the size, so that the buttons are wired in the call that makes
    // the rows and not on later refills.
    const bool building = entryRows_.size() <= 1;
    BuildRows(pages_[0].get(), entryRows_, kEntryRows, kEntryRowStep, true, false);
    // The message carries the row index, not the record, so it stays valid when the controller
    // puts other records into the rows.
    if (building)
        for (std::size_t k = 0; k < entryRows_.size(); ++k)
            CCommonUtil::SetButtonMessage(entryRows_[k]->gameObject(), static_cast<int>(k), gameObject(),
                                          kOpenDetailMethod, 0);
    ListProgress().FillEntryRows(entryRows_);
}

void CProgressListWindow::FillPage2() {
    const bool building = summaryRows_.size() <= 1;
    BuildRows(pages_[1].get(), summaryRows_, kSummaryRows, kSummaryRowStep, false, true);
    if (building)
        for (std::size_t k = 0; k < summaryRows_.size(); ++k)
            BindValueButton(summaryRows_[k]->gameObject(), kClaimButton, static_cast<std::int32_t>(k),
                            &CProgressListWindow::OpenChapterPopup);
    ListProgress().FillProgressRows(summaryRows_);
}

void CProgressListWindow::FillPage3() {
    engine::GameObject* page3 = pages_[2].get();
    // Has to run before BuildRows fills stageRows_. The lookup is repeated only after ReleaseRows
    // has emptied the list.
    if (stageRows_.empty() && page3) {
        if (engine::GameObject* list = CCommonUtil::FindChild(page3, kList)) stageList_ = list->GetComponent<UIPanel>();
        detailTitle_ = CCommonUtil::FindChildComponent<UILabel>(page3, kTitleLabel);
    }
    BuildRows(page3, stageRows_, kStageRows, kStageRowStep, false, false);
    const CProgressStore* record = ListProgress().GetEntry(GetCurrentRecord());
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = record && items ? items->GetRow(record->itemId) : nullptr;
    // A missing record, table or item clears the title, so the name of the entry viewed before
    // does not linger.
    if (UILabel* title = detailTitle_.get()) title->set_text(item ? item->Data().name : std::string());
    RefillStages();
}

// Rewrites the conversation rows, keeps their line count in stageLines_ and scrolls to match. This
// also returns the list to its unshifted position, which ShowOptionPopup relies on.
void CProgressListWindow::RefillStages() {
    CProgressController& progress = ListProgress();
    const std::int32_t record = GetCurrentRecord();
    const CProgressStore* entry = progress.GetEntry(record);
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CItemRow* item = entry && items ? items->GetRow(entry->itemId) : nullptr;
    stageLines_ = progress.FillConversationRows(record, item, stageRows_);
    ScrollStageList(stageLines_);
    if (UISprite* bar = percentBar_.get()) bar->set_fillAmount(progress.GetScoreFraction(record));
}

// Moves the panel and its clip centre by opposite amounts, so the visible window stays put while
// the content slides: the two y values set here add up to -21.04 for any line count.
void CProgressListWindow::ScrollStageList(std::int32_t lines) {
    UIPanel* panel = stageList_.get();
    if (!panel) return;
    float offset = 0.0f;
    // Whole-number division makes each odd count add 64 and each even one 45: 5 lines give -64, 6
    // give -109, 7 give -173. With 6 lines clip.y becomes -121.24 and the panel's y 100.2. Up to 4
    // lines nothing moves.
    if (lines > 4) offset = static_cast<float>((lines - 3) / 2) * -64.0f + static_cast<float>((lines - 4) / 2) * -45.0f;
    engine::Vector4 clip = panel->clipRange();
    clip.y = offset - 12.24f;
    panel->set_clipRange(clip);
    engine::Transform* t = panel->transform();
    engine::Vector3 at = t->localPosition();
    at.y = -8.8f - offset;
    t->set_localPosition(at);
    // The spring would otherwise pull the list back to its old target.
    if (SpringPanel* spring = panel->gameObject()->GetComponent<SpringPanel>()) spring->target = t->localPosition();
}

void CProgressListWindow::ShowOptionPopup(bool show) {
    if (UIPanel* panel = stageList_.get()) {
        // Refilling first resets the scroll position, so the shift below starts from the same base
        // and does not add up over repeated openings.
        RefillStages();
        UIDraggablePanel* drag = panel->gameObject()->GetComponent<UIDraggablePanel>();
        SpringPanel* spring = panel->gameObject()->GetComponent<SpringPanel>();
        engine::Transform* t = panel->transform();
        if (show) {
            // Lifted while the popup is open, because the shift can take the list past the limits
            // the drag panel would pull it back to.
            if (drag) drag->restrictWithinPanel = false;
            if (stageLines_ >= 3) {
                // Three lines move by 37.5, four or more by 75, fewer not at all. With 5 lines
                // clip.y goes from -76.24 to -151.24 and the panel's y from 55.2 to 130.2.
                const float shift = stageLines_ == 3 ? 37.5f : 75.0f;
                engine::Vector4 clip = panel->clipRange();
                clip.y -= shift;
                panel->set_clipRange(clip);
                engine::Vector3 at = t->localPosition();
                at.y += shift;
                t->set_localPosition(at);
                if (spring) spring->target = t->localPosition();
            }
        } else {
            // RefillStages has already undone the shift, so the spring just takes the current
            // position before the limits apply again.
            if (spring) spring->target = t->localPosition();
            if (drag) drag->restrictWithinPanel = true;
        }
    }
    if (engine::GameObject* popup = optionPopup_.get()) popup->SetActive(show);
}

// ---- page 3's controls

void CProgressListWindow::OpenDetail(std::int32_t index) {
    Guard([this, index] {
        // Set before SelectPage, as the page 3 steps find their record through GetCurrentRecord.
        currentEntry_ = index;
        SelectPage(3);
    });
}

void CProgressListWindow::OnAnswerButton() {
    if (!ListProgress().ShowOptions(GetCurrentRecord(), optionLabels_[0].get(), optionLabels_[1].get(),
                                optionLabels_[2].get()))
        return;
    engine::GameObject* popup = optionPopup_.get();
    // Works as a toggle: a second press on an answer button closes the popup again.
    ShowOptionPopup(!(popup && popup->activeSelf()));
}

void CProgressListWindow::OnOptionChosen(std::int32_t option) {
    Guard([this, option] {
        if (option < 1 || option > 3) return;
        ShowOptionPopup(false);
        std::int32_t grade = 1;
        if (!ListProgress().ChooseOption(GetCurrentRecord(), option, grade, stagePicture_.get())) return;
        // Refills the page without SelectPage, which would also call ShowPicture; the picture was
        // already handed to ChooseOption.
        FillPage3();
        PlayResultAnimation(grade);
    });
}

// The popup is closed while page 3 is still in view, since closing refills its list and restores
// its drag limits for the next visit.
void CProgressListWindow::OnDetailBack() {
    ShowOptionPopup(false);
    ResetResultAnimation();
    if (engine::GameObject* page3 = pages_[2].get()) page3->SetActive(false);
    SelectPage(1);
}

// ---- the reward animation

void CProgressListWindow::PlayResultAnimation(std::int32_t grade) {
    engine::GameObject* icon = resultIcon_.get();
    if (!icon) return;
    icon->SetActive(true);
    icon->transform()->set_localScale(kOne);
    std::string_view sprite;
    std::string_view sound;
    // Grades 0 and 1 share the first sprite, 2 takes the second and 3 the third. Grade 0 has no
    // sound; a grade outside 0 to 3 gets an empty sprite name and silence.
    if (grade >= 0 && grade <= 3) {
        sprite = kGradeSprites[static_cast<std::size_t>(grade == 0 ? 0 : grade - 1)];
        if (grade != 0) sound = kGradeSounds[static_cast<std::size_t>(grade - 1)];
    }
    if (UISprite* s = CCommonUtil::FindChildComponent<UISprite>(icon, kResultSprite)) s->set_spriteName(std::string(sprite));
    if (!sound.empty()) AppGlobals::PlaySound(sound, false);
    CTweenHelper::FadeIn(icon, 1.0f);
    CTweenHelper::StartScaleSequence(icon, gameObject(),
                                     {TScaleStep{engine::Vector3(1.2f, 1.2f, 1.0f), 1.0f, 31},
                                      TScaleStep{engine::Vector3(0.2f, 0.2f, 1.0f), 1.0f, 15}});
    using K = CTweenArgs;
    CTweenEngine::TweenPositionTo(
        icon, CTweenEngine::MakeArgs(K::kPath, std::vector<engine::Vector3>{kIconRest, engine::Vector3(-40.0f, 107.0f, -15.0f)},
                                     K::kDuration, kPathSeconds, K::kIsLocal, true, K::kEase,
                                     static_cast<CTweenEasing::EaseKind>(kPathEase)));
    // The rest of the chain hangs on this call: StartPulse, then PulseStepB, then ResultStep, the
    // last two each started by the completion message of the tween before.
    Invoke(kPulseMethod, kPulseDelay);
}

void CProgressListWindow::OnScaleSequenceStep(std::int32_t id) { CTweenHelper::AdvanceScaleSequence(id); }

// Pulse step A: the icon fades out while the percent widget comes to rest.
void CProgressListWindow::StartPulse() {
    engine::GameObject* widget = percentWidget_.get();
    if (engine::GameObject* icon = resultIcon_.get()) CTweenHelper::FadeOut(icon, 1.0f);
    // Without the widget there is no tween to send a completion message, so the chain ends here
    // and ResultStep does not run.
    if (!widget) return;
    using K = CTweenArgs;
    CTweenEngine::TweenScaleTo(widget, CTweenEngine::MakeArgs(
                                           K::kScale, kPercentRest, K::kDuration, 0.6f, K::kEase,
                                           static_cast<CTweenEasing::EaseKind>(31), K::kCompleteMessage,
                                           std::string(kPulseBMethod), K::kCompleteMessageTarget,
                                           engine::Ref<engine::GameObject>(gameObject())));
}

void CProgressListWindow::PulseStepB() {
    engine::GameObject* widget = percentWidget_.get();
    if (!widget) return;
    using K = CTweenArgs;
    CTweenEngine::TweenScaleTo(widget, CTweenEngine::MakeArgs(
                                           K::kScale, engine::Vector3(0.5f, 0.5f, 0.5f), K::kDuration, 0.5f,
                                           K::kEase, static_cast<CTweenEasing::EaseKind>(28), K::kCompleteMessage,
                                           std::string(kResultStepMethod), K::kCompleteMessageTarget,
                                           engine::Ref<engine::GameObject>(gameObject())));
}

// Runs once both scale tweens are done. If the record has now ended, its chapter popup opens here
// and not at the answer, which lets the reward animation play out first.
void CProgressListWindow::ResultStep() {
    Guard([this] {
        CProgressController& progress = ListProgress();
        const std::int32_t record = GetCurrentRecord();
        if (UISprite* bar = percentBar_.get()) bar->set_fillAmount(progress.GetScoreFraction(record));
        if (progress.IsEnded(record)) OpenChapterPopup(record);
    });
}

// Returns the icon and the percent widget to their starting state. Tweens are stopped before the
// values are written, since a running one would overwrite them, and a StartPulse still waiting is
// cancelled.
void CProgressListWindow::ResetResultAnimation() {
    engine::GameObject* icon = resultIcon_.get();
    engine::GameObject* widget = percentWidget_.get();
    if (!icon || !widget) return;
    CTweenEngine::StopTweens(icon, true);
    icon->SetActive(false);
    icon->transform()->set_localPosition(kIconRest);
    icon->transform()->set_localScale(kOne);
    CTweenEngine::StopTweens(widget, true);
    CancelInvoke(kPulseMethod);
    widget->transform()->set_localScale(kPercentRest);
}

// ---- the chapter popup

void CProgressListWindow::OpenChapterPopup(std::int32_t record) {
    Guard([this, record] {
        CProgressController& progress = ListProgress();
        if (!progress.IsEnded(record)) return;
        // Kept for the popup's buttons, which carry only a direction.
        popupRecord_ = record;
        popupChapter_ = progress.ShowResultIfEnded(record, popupItemPanel_.get(), popupTitle_.get(),
                                                   popupPercentLabel_.get(), popupPercentBar_.get(),
                                                   popupNeighbours_[0].get(), popupNeighbours_[1].get());
        // Chapter 0 means there is no result to show, so the popup is not opened.
        if (popupChapter_ != 0)
            if (engine::GameObject* popup = chapterPopup_.get()) popup->SetActive(true);
    });
}

void CProgressListWindow::CloseChapterPopup() {
    if (engine::GameObject* popup = chapterPopup_.get()) popup->SetActive(false);
}

void CProgressListWindow::OnChapterPopupButton(std::int32_t value) {
    CProgressController& progress = ListProgress();
    // Reads popupChapter_ at the time of the call, so the chapter has to be changed first.
    auto show = [&] {
        progress.ShowResult(popupRecord_, popupChapter_, popupItemPanel_.get(), popupTitle_.get(),
                            popupPercentLabel_.get(), popupPercentBar_.get(), popupNeighbours_[0].get(),
                            popupNeighbours_[1].get());
    };
    switch (value) {
        case -1:
            --popupChapter_;
            show();
            break;
        case 1: {
            // Next has two outcomes. From chapter 2, a chapter 3 that already has a score is shown
            // in the popup; one without a score is requested from the controller and the popup
            // closes.
            if (!progress.IsNextChapterUnscored(popupRecord_, popupChapter_)) {
                ++popupChapter_;
                show();
                break;
            }
            progress.RequestChapter(popupRecord_, popupChapter_ + 1);
            CloseChapterPopup();
            const CProgressStore* shown = progress.GetEntry(popupRecord_);
            // Makes the row with the same item the current entry. Items are compared, not record
            // indices, and without a match currentEntry_ keeps its value.
            for (std::size_t k = 0; shown && k < entryRows_.size(); ++k) {
                const CProgressEntryRow* row = entryRows_[k];
                const CProgressStore* entry = row ? progress.GetEntry(row->entryIndex) : nullptr;
                if (!entry || entry->itemId != shown->itemId) continue;
                currentEntry_ = static_cast<std::int32_t>(k);
                break;
            }
            SelectPage(1);
            break;
        }
        case 0:
            progress.RequestChapter(popupRecord_, popupChapter_);
            CloseChapterPopup();
            SelectPage(1);
            break;
        default:
            break;
    }
}

// ---- new marks, outside requests and the click outside

void CProgressListWindow::MarkPageSeen(std::int32_t page) {
    if (page != 1 && page != 3) return;
    const std::size_t m = page == 1 ? 0 : 1;
    // The flag and the saved string are written as the mark appears, not when the player dismisses
    // it, so a later visit does not show it again.
    if (seen_[m]) return;
    if (engine::GameObject* mark = newMarks_[m].get()) mark->SetActive(true);
    seen_[m] = true;
    engine::PlayerPrefs::SetString(ListSeenKey(page == 1 ? kSeenPage1Key : kSeenPage3Key), kSeenValue);
}

// Serves both mark buttons: whichever was pressed, both marks are hidden.
void CProgressListWindow::HideNewMarks() {
    for (const auto& mark : newMarks_)
        if (engine::GameObject* m = mark.get()) m->SetActive(false);
}

// Redraws only what the record can affect: page 1 is refilled for any index, page 3 just for the
// record it shows, and page 2 is left alone.
void CProgressListWindow::Refresh(std::int32_t recordIndex) {
    if (!GetRoot()) return;
    Guard([this, recordIndex] {
        if (shownPage_ == 1) {
            FillPage1();
        } else if (shownPage_ == 3 && recordIndex == GetCurrentRecord()) {
            // The record is on screen, so it is marked seen before the page is refilled.
            ListProgress().MarkSeen(recordIndex);
            FillPage3();
        }
    });
}

// Unlike Refresh, this goes through SelectPage and so also sets the tabs again; other pages are
// not disturbed.
void CProgressListWindow::RefreshListPage() {
    if (!GetRoot() || shownPage_ != 1) return;
    Guard([this] {
        ResetResultAnimation();
        SelectPage(1);
    });
}

void CProgressListWindow::Update() {
    // Only a press closes the option popup: a frame without input has
    // nothing to look at.
    if (!engine::Input::GetMouseButtonDown(0)) {
        SleepUpdate(engine::kWakeOnInput);
        return;
    }
    engine::GameObject* popup = optionPopup_.get();
    if (!GetRoot() || !popup || !popup->activeSelf()) return;
    Guard([this] {
        // Only the height counts: a press above kClickOutsideY closes the popup, one at or below
        // it leaves it open.
        if (CCommonUtil::GetMouseLocalPoint().y > kClickOutsideY) ShowOptionPopup(false);
    });
}
