/*
 * Keeps an index into a list of goal ids read from table 07 and turns the first goal not yet
 * unlocked into a button with a name and a count. Setup must run first: it finds or spawns the
 * prefab, wires the clicks and builds the list. After that, RefreshBadge leads through
 * AdvanceGoal, which picks the goal, to UpdateVisibility, which decides whether it may show. The
 * row lookup, the level test, the event test and the press all depend on currentSerial_, where 0
 * means there is no goal and the event test fails.
 */
#include "screens/main/CFeatureEntryButton.h"

#include <charconv>
#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CDisabledFeatureList.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "engine/gui/GUI.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventToken.h"
#include "events/TEventContent.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module19/CModule19Window.h"
#include "services/CCommonUtil.h"
#include "services/CDrawHelper.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CFeatureEntryButton, ENGINE_METHOD(OnGoalPressed), ENGINE_METHOD(ShowFullPage),
                ENGINE_METHOD(ShowCompactPage));

namespace {

// Accepts null and destroyed objects, so the page and root switches below do nothing when Setup
// found no prefab or part.
void SetGoalPartActive(engine::GameObject* go, bool active) {
    if (go && !go->IsDestroyed()) go->SetActive(active);
}

}  // namespace

void CFeatureEntryButton::Awake() {
    // Its developer lines are placed by rectangles: no Layout pass to run.
    set_useGUILayout(false);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::FeatureEntryButton, this);
}

void CFeatureEntryButton::Start() {
    try {
        Setup();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Looks the row up afresh on each call instead of caching a pointer. Callers must expect null for
// serial 0, a missing table or a serial the table does not have.
const CDataTable07Row* CFeatureEntryButton::GetCurrentRow() const {
    if (currentSerial_ == 0) return nullptr;
    const CDataTable07* table = CTableRegistry::GetTable07();
    return table ? table->GetSubRow(currentSerial_) : nullptr;
}

// The level is looked up by the row's id, not by its serial. The fallback of 0 means no level
// requirement, so the comparisons in UpdateVisibility and Refresh then do not hide the button.
std::uint8_t CFeatureEntryButton::GetRequiredLevel() const {
    const CDataTable07Row* row = GetCurrentRow();
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!row || !table || row->Data().id == 0) return 0;
    return table->GetRequiredLevel(row->Data().id);
}

// An instance already in the scene is reused before a new one is spawned. Part references are
// filled only while empty, so a repeated call keeps the parts it has, but it wires the clicks
// again, hides the button and rebuilds the list.
void CFeatureEntryButton::Setup() {
    engine::GameObject* root = CCommonUtil::FindGameObject(kPrefabName);
    if (!root) {
        TSpawnOptions options;
        options.Init(true, 1, kPrefabZ, 0, 1);
        root = AppGlobals::InstantiateUI(kPrefabName, 1, options, true);
        if (root) {
            engine::Transform* t = root->transform();
            // Only x and y are placed here; z stays as the spawn left it.
            t->set_localPosition({kPlaceX, kPlaceY, t->localPosition().z});
        }
    }
    root_ = root;
    if (root) {
        if (!fullPage_) fullPage_ = CCommonUtil::FindChild(root, kFullPage);
        if (!compactPage_) compactPage_ = CCommonUtil::FindChild(root, kCompactPage);
        if (engine::GameObject* full = fullPage_.get()) {
            if (!goalButton_) goalButton_ = CCommonUtil::FindChildComponent<CImageButton>(full, kGoalButton);
            if (!collapseButton_) collapseButton_ = CCommonUtil::FindChildComponent<CImageButton>(full, kCollapseButton);
            if (!goalLabel_) {
                goalLabel_ = CCommonUtil::FindChildComponent<UILabel>(full, kGoalLabel);
                // Font and empty text are set only when the label is first found, so a later Setup
                // does not wipe a goal name already shown.
                if (UILabel* label = goalLabel_.get()) {
                    if (CMainController* mc = AppGlobals::GetMainController()) label->set_font(mc->GetDefaultFont());
                    label->set_text(std::string());
                }
            }
            if (!fullCountLabel_) fullCountLabel_ = CCommonUtil::FindChildComponent<UILabel>(full, kCountLabel);
        }
        if (engine::GameObject* compact = compactPage_.get()) {
            if (!expandButton_) expandButton_ = CCommonUtil::FindChildComponent<CImageButton>(compact, kExpandButton);
            if (!compactCountLabel_) compactCountLabel_ = CCommonUtil::FindChildComponent<UILabel>(compact, kCountLabel);
        }
        if (CImageButton* b = goalButton_.get()) b->SetClickAction([this] { OnGoalPressed(); });
        if (CImageButton* b = collapseButton_.get()) b->SetClickAction([this] { ShowCompactPage(); });
        if (CImageButton* b = expandButton_.get()) b->SetClickAction([this] { ShowFullPage(); });
    }
    // The full page is chosen while the root is about to be hidden, so the first Show opens on it.
    // The button then stays hidden until UpdateVisibility or Refresh allows it.
    ShowFullPage();
    Hide();
    BuildGoalList();
}

void CFeatureEntryButton::ShowFullPage() {
    SetGoalPartActive(fullPage_.get(), true);
    SetGoalPartActive(compactPage_.get(), false);
}

void CFeatureEntryButton::ShowCompactPage() {
    SetGoalPartActive(fullPage_.get(), false);
    SetGoalPartActive(compactPage_.get(), true);
}

void CFeatureEntryButton::Show() { SetGoalPartActive(root_.get(), true); }
void CFeatureEntryButton::Hide() { SetGoalPartActive(root_.get(), false); }

bool CFeatureEntryButton::IsShown() const {
    const engine::GameObject* root = root_.get();
    return root && root->activeSelf();
}

// Without a loaded table the old list and index stay untouched. If the list was still empty,
// AdvanceGoal returns at once, and this has to run again after loading.
void CFeatureEntryButton::BuildGoalList() {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table || !table->IsLoaded()) return;
    // The 0 in front fills index 0, so that a list index equals the row's serial. Rows with ids 7
    // and 9 give {0, 7, 9}, and index 2 is both id 9 and GetSubRow(2).
    std::vector<std::uint32_t> ids{0};
    for (std::int32_t serial = 1;; ++serial) {
        const CDataTable07Row* row = table->GetSubRow(serial);
        // Serials must run without gaps from 1: the first missing row ends the list, and rows
        // after it are not seen.
        if (!row) break;
        ids.push_back(static_cast<std::uint32_t>(row->Data().id));
    }
    goalIds_ = std::move(ids);
    goalIndex_ = 1;
}

void CFeatureEntryButton::RefreshBadge() {
    // The walk normally resumes at the stored index and only moves forward. With the debug flag it
    // restarts at the first goal, so goals locked again are found too.
    if (AppGlobals::DebugFlag) goalIndex_ = 1;
    AdvanceGoal();
}

// Steps past unlocked goals and stops at the first other one. With {0, 7, 9} and 7 unlocked, the
// index goes from 1 to 2 and serial 2 becomes current. If 9 is unlocked as well, the index reaches
// 3, the list's size, and the serial becomes 0.
void CFeatureEntryButton::AdvanceGoal() {
    try {
        const CPlayerInfo* player = AppGlobals::GetSession();
        // One step per unlocked goal; the list's length bounds the walk.
        while (!goalIds_.empty()) {
            if (goalIndex_ < 0 || static_cast<std::size_t>(goalIndex_) >= goalIds_.size()) {
                currentSerial_ = 0;
                return;
            }
            const std::uint32_t id = goalIds_[static_cast<std::size_t>(goalIndex_)];
            const TUnlockEntry* entry = player ? player->GetUnlockTree().GetEntry(static_cast<std::int32_t>(id)) : nullptr;
            if (entry && entry->unlocked) {
                ++goalIndex_;
                // Hidden at each step, because the walk may run off the end, where
                // UpdateVisibility is not called to hide a finished goal.
                Hide();
                continue;
            }
            // A goal without an entry, or with no player at all, counts as not unlocked and
            // becomes current. Only the filler at index 0 without an entry is left out, and then
            // label and visibility stay as they were.
            if (entry || goalIndex_ != 0) {
                currentSerial_ = goalIndex_;
                const CDataTable07Row* row = GetCurrentRow();
                if (UILabel* label = goalLabel_.get()) label->set_text(row ? row->Data().name : std::string());
                UpdateVisibility();
            }
            return;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Any failing condition hides the button before the counts are written. Without a player the level
// counts as 0, so a goal with a required level above 0 stays hidden.
void CFeatureEntryButton::UpdateVisibility() {
    CManagerHub* hub = AppGlobals::GetHub();
    const CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (battle && battle->IsBattleShown()) return Hide();
    if (!IsGoalEventAvailable()) return Hide();
    if (player && player->IsBelowLevelCap()) return Hide();
    if (battle && battle->GetPendingHolds() > 0) return Hide();
    if (GetRequiredLevel() > (player ? player->GetLevel() : 0)) return Hide();
    const std::int32_t n = player ? player->GetUnlockTree().CountAvailable(true) : 0;
    const std::string count = std::to_string(n);
    if (UILabel* label = fullCountLabel_.get()) label->set_text(count);
    if (UILabel* label = compactCountLabel_.get()) label->set_text(count);
    // Read before Show, so that the log line is written on the change from hidden to shown and not
    // on each refresh.
    const bool wasShown = IsShown();
    Show();
    if (!wasShown && IsShown())
        if (const CDataTable07Row* row = GetCurrentRow())
            CScreenLogger::Log(fmt::format("{}{} ({} available)", kShownLine, row->Data().name, n));
}

// Unlike UpdateVisibility it tests the module 19 window, does not look at the level cap or pending
// holds, and leaves goal, name and counts unchanged.
void CFeatureEntryButton::Refresh(bool allowed) {
    if (!root_) return;
    CManagerHub* hub = AppGlobals::GetHub();
    const CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    const CModule19Window* module19 = hub ? hub->GetModule19Window() : nullptr;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!allowed || (battle && battle->IsBattleShown()) || (module19 && module19->IsShown()) ||
        !IsGoalEventAvailable() || GetRequiredLevel() > (player ? player->GetLevel() : 0))
        Hide();
    else
        Show();
}

// False without a current row, which is how a finished list keeps the button hidden. The row's
// code must first decode into an event record; the hub then decides on that record.
bool CFeatureEntryButton::IsGoalEventAvailable() const {
    const CDataTable07Row* row = GetCurrentRow();
    if (!row) return false;
    CEventManager* events = AppGlobals::GetEventManager();
    CManagerHub* hub = AppGlobals::GetHub();
    if (!events || !hub) return false;
    TEventContent record;
    if (!events->DecodeEventToken(CEventToken::Make(row->Data().reverseFlag), record)) return false;
    return hub->ComputeUIShownFor(&record);
}

void CFeatureEntryButton::OnGoalPressed() {
    try {
        if (!IsGoalEventAvailable()) return;
        // Not null here, since IsGoalEventAvailable has just returned false for a missing row.
        const CDataTable07Row* row = GetCurrentRow();
        const std::int32_t id = row->Data().id;
        // Id and code are copied out first, so nothing after the windows close and the event runs
        // reads the table row.
        const std::int32_t eventCode = row->Data().reverseFlag;
        // Without a disabled-feature list the press goes on; the list can only stop it.
        if (const CDisabledFeatureList* disabled = CTableRegistry::GetDisabledFeatures())
            if (!disabled->IsAllowed(static_cast<std::uint16_t>(id))) return;
        const CPlayerInfo* player = AppGlobals::GetSession();
        if (!CUnlockTree::CheckLevel(player ? player->GetLevel() : 0, id, true)) return;
        // Windows close before the event runs, so a window the event opens is not caught by this
        // call. The hub refreshes last, after both changes.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShown();
        if (CEventManager* events = AppGlobals::GetEventManager()) events->RunEventToken(CEventToken::Make(eventCode));
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Keeps the list and does not touch visibility; the next AdvanceGoal walks again from the first
// goal.
void CFeatureEntryButton::Reset() {
    goalIndex_ = 1;
    currentSerial_ = 0;
}

// Takes a snapshot with one state per list entry, filler included, so debugStates_[i] belongs to
// goalIds_[i]. Later unlocks show only after a rebuild.
void CFeatureEntryButton::BuildDebugStates() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    debugStates_.clear();
    for (const std::uint32_t id : goalIds_)
        debugStates_.push_back(player ? player->GetUnlockTree().GetEntryState(static_cast<std::int32_t>(id)) : 0);
    // Six is half the line height of 12, so the block of lines stays centred on y 12. Ten entries
    // start at -48 and end at 72.
    debugTop_ = 12 - 6 * static_cast<std::int32_t>(goalIds_.size());
}

void CFeatureEntryButton::OnGUI() {
    // Nothing to draw until debug drawing is switched on (the debug setting wakes the GUI).
    if (!AppGlobals::DebugFlag || !debugDrawing_) return SleepGUI();
    // The button call stands first in the condition so that it is drawn on every pass, even while
    // the states are empty.
    if (engine::GUI::Button({5, 355, 90, 20}, kDebugRebuild) || debugStates_.empty()) BuildDebugStates();
    const std::string top = engine::GUI::TextField({100, 355, 30, 20}, std::to_string(debugTop_));
    std::int32_t parsed = 0;
    // The whole text must be a number: "12a" or an empty field leaves debugTop_ as it was.
    if (const auto [end, error] = std::from_chars(top.data(), top.data() + top.size(), parsed);
        error == std::errc() && end == top.data() + top.size())
        debugTop_ = parsed;
    const CDataTable07* table = CTableRegistry::GetTable07();
    for (std::size_t i = 0; i < goalIds_.size(); ++i) {
        // State 2 is the one drawn as unlocked. Entries beyond the snapshot, as after a longer
        // list was built, are drawn as locked.
        const bool unlocked = i < debugStates_.size() && debugStates_[i] == 2;
        const std::string name = table ? table->GetName(static_cast<std::int32_t>(goalIds_[i])) : std::string();
        CDrawHelper::DrawShadowedText(fmt::format("{} {}: {} {} {}", kDebugLineWord, i, goalIds_[i], name,
                                                  unlocked ? kDebugUnlocked : kDebugLocked),
                                      200.0f, static_cast<float>(debugTop_) + kDebugLineHeight * static_cast<float>(i),
                                      unlocked ? 1 : 4);
    }
    CDrawHelper::DrawShadowedText(fmt::format("[{} {}]", kDebugIndexWord, goalIndex_), 200.0f,
                                  static_cast<float>(debugTop_) + kDebugLineHeight * static_cast<float>(goalIds_.size()),
                                  1);
}
