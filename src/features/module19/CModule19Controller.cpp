/*
 * Keeps the client's copy of the module 19 groups and entries and drives the module 19 window, the
 * session and the waits for the server. OnMessage decodes the commands: a group list makes the
 * controller request the groups it has not asked for yet, and the answers fill groups_, which the
 * queries read. A session start or a progress message starts a wait of two chained stages on the
 * game clock, watched by Update; if both run out, GiveUpWaiting tells the server and restores the
 * windows. Handlers of final answers stop that wait. Table 21 supplies the group of an entry id.
 */
#include "features/module19/CModule19Controller.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "assets/CAccountSettings.h"
#include "assets/sound/CSoundManager.h"
#include "battle/CBattleController.h"
#include "core/GameClockDue.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module33/CModule3SubState.h"
#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable40.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CMessageHandlerTable.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CItemMarkLists.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CMainWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module19/CModule19Popup.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/module33/CModule33Window.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"

// PlayTransition schedules ShowAfterTransition by its name through Invoke, so the method has to
// stay registered under that name.
ENGINE_REGISTER(CModule19Controller, ENGINE_METHOD(ShowAfterTransition));

namespace {

// After the request throttle.
void AddModule19Controller(CManagerHub& hub) {
    // The test keeps a repeated run of the creation row from adding a second controller to the
    // hub's object.
    if (!hub.GetComponent<CModule19Controller>()) hub.gameObject()->AddComponent<CModule19Controller>();
}

// Initialising this array is what registers the creation row; the stored bool itself is not read.
[[maybe_unused]] const bool kModule19ControllerRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule19ControllerRow, "module 19 controller", &AddModule19Controller}),
};

const CDataTable21Row* Module19Row21(std::int32_t id) {
    const CDataTable21* table = CTableRegistry::GetTable21();
    return table ? table->FindRowByKey(id) : nullptr;
}

CModule19Window* Module19WindowOf() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

CModule19Popup* Module19PopupOf() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Popup() : nullptr;
}

// For callers whose result depends on the window: the list tab in IsGroupFresh, the detail panel
// in SetCompletionShown and the two functions that show an entry. Callers that merely pass
// something on use Module19WindowOf and skip a missing window.
CModule19Window& RequireModule19Window() {
    CModule19Window* window = Module19WindowOf();
    if (!window) throw engine::NullReferenceError("module 19: no module 19 window");
    return *window;
}

CModule3Cmd103Window* Module19RefillWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule3Cmd103Window() : nullptr;
}

CMainWindow* Module19MainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

void ShowModule19MainWindow() {
    if (CMainWindow* main = Module19MainWindow()) {
        main->SetVisible(true);
        main->ShowSideButton();
    }
}

bool IsModule19BattleShown() {
    CManagerHub* hub = AppGlobals::GetHub();
    const CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    return battle && battle->IsBattleShown();
}

void PlayModule19Music(const std::string& name) {
    CMainController* mc = AppGlobals::GetMainController();
    if (CSoundManager* sound = mc ? mc->GetSoundManager() : nullptr) sound->PlayMusic(name);
}

void ShowModule19Tip(std::int32_t textId) {
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(CTextManager::GetText(textId));
}

bool Module19ListHas(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::int16_t ReadModule19Int16(CPacketReader& in) { return static_cast<std::int16_t>(in.ReadUInt16()); }

// The fixed texts of the warning and information lines.
constexpr std::string_view kM19NoRowText = "module 19: no table 21 row for entry ";
constexpr std::string_view kM19GroupEntryText = "module 19: the group holds entry ";
constexpr std::string_view kM19OtherGroupText = "module 19: known group other than ";
constexpr std::string_view kM19LowerProgressText = "module 19: a lower progress was refused";
constexpr std::string_view kM19ResultContext = "module 19 result";
constexpr std::string_view kM19RemovalContext = "module 19 group removal";
constexpr std::string_view kM19FlagsContext = "module 19 account flags";

}  // namespace

CModule19Controller::CModule19Controller() : notice_(std::make_shared<CModule19Notice>()) {}

// A copy takes over just the requirement switch and the log switch and gets a notice object of its
// own. Groups, waits and the pending selection are not carried over, so two controllers never
// share a notice or continue the same wait.
CModule19Controller::CModule19Controller(const CModule19Controller& other)
    : engine::MonoBehaviour(other), checkRequirements_(other.checkRequirements_),
      notice_(std::make_shared<CModule19Notice>()), debugLog_(other.debugLog_) {}

CModule19Controller::~CModule19Controller() = default;

// ---- life cycle

void CModule19Controller::Awake() {
    listedGroups_.clear();
    auxGroups_.clear();
    groups_.clear();
    markedIds_.clear();
    requestedGroups_.clear();
    FillFixedGroups();
    // Settings handed in earlier through SetData are kept. Otherwise a component already on this
    // object is used, and one is added only when there is none.
    if (!data_.get()) {
        CAccountSettings* settings = GetComponent<CAccountSettings>();
        if (!settings) settings = gameObject()->AddComponent<CAccountSettings>();
        data_ = engine::Ref<CAccountSettings>(settings);
    }
    // Entered in the hub last, so whoever finds the controller there meets filled fixed groups and
    // a settings reference.
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module19Controller, this);
}

void CModule19Controller::FillFixedGroups() {
    fixedGroups_.assign(std::begin(kFixedGroupIds), std::end(kFixedGroupIds));
}

void CModule19Controller::Start() {
    CManagerHub* hub = AppGlobals::GetHub();
    // A window already in the hub's slot is kept, so this start adds no second one.
    if (!hub || hub->GetModule19Window()) return;
    CModule19Window* window = gameObject()->AddComponent<CModule19Window>();
    hub->SetSlot(CManagerHub::ESlot::Module19Window, window);
}

// Forgets the groups and restarts the tracking of the initial load; waits, session mode and
// pending selection stay. Emptying requestedGroups_ matters here: OnGroupList asks only for ids
// that are not in it, so a list naming the same groups fetches their entries again.
void CModule19Controller::Reset() {
    requestedGroups_.clear();
    listedGroups_.clear();
    auxGroups_.clear();
    markedIds_.clear();
    groups_.clear();
    initialLoadMode_ = 0;
    initialLoadDone_ = 0;
}

// Unlike Reset, this keeps requestedGroups_, so a later group list with the same ids sends no new
// request for them.
void CModule19Controller::ClearGroups() {
    listedGroups_.clear();
    auxGroups_.clear();
    groups_.clear();
}

void CModule19Controller::RunPendingRefresh() {
    pendingRefresh_ = 0;
}

// ---- queries

CAccountSettings* CModule19Controller::GetData() const { return data_.get(); }

void CModule19Controller::SetData(CAccountSettings* settings) { data_ = engine::Ref<CAccountSettings>(settings); }

bool CModule19Controller::IsFixedGroup(std::int32_t id) const { return Module19ListHas(fixedGroups_, id); }

bool CModule19Controller::IsMarked(std::int32_t id) const { return Module19ListHas(markedIds_, id); }

const CModule19Controller::TEntryMap* CModule19Controller::FindEntry(std::int32_t groupId) const {
    const auto it = groups_.find(groupId);
    return it == groups_.end() ? nullptr : &it->second;
}

std::int32_t CModule19Controller::GetGroupCount(std::int32_t groupId) const {
    const TEntryMap* entries = FindEntry(groupId);
    return entries ? static_cast<std::int32_t>(entries->size()) : 0;
}

// An unknown or empty group is not complete, although no entry in it is unfinished. One entry
// below kComplete is enough for false.
bool CModule19Controller::IsGroupComplete(std::int32_t groupId) const {
    const TEntryMap* entries = FindEntry(groupId);
    if (!entries || entries->empty()) return false;
    for (const auto& [id, entry] : *entries)
        if (entry.Progress < TModule19Entry::kComplete) return false;
    return true;
}

// Uses two rules, chosen by the window's list tab. On tab 3 the module 33 flag of the group's
// table 33 row decides; on the others a single entry with progress 0 makes the group fresh, so
// progress 0 and 1 together give true, 1 and 1 give false. Unknown groups are fresh on both, and
// that is settled before the window is required.
bool CModule19Controller::IsGroupFresh(std::int32_t groupId) const {
    const TEntryMap* entries = FindEntry(groupId);
    if (!entries) return true;
    if (RequireModule19Window().GetListTab() == CModule19Window::kTab3) {
        const CDataTable33* table33 = CTableRegistry::GetTable33();
        const CDataTable33Row* row = table33 ? table33->FindRowByKey(groupId) : nullptr;
        if (!row) return true;
        // Fresh exactly when the module 33 state byte of the row's key is 0.
        const CModule3SubState* state = CModule3SubState::Find();
        return !state || state->GetFlag(row->Data().key) == 0;
    }
    if (entries->empty()) return true;
    for (const auto& [id, entry] : *entries)
        if (entry.Progress == 0) return true;
    return false;
}

// Looks in the one group that table 21 names for the entry. The returned pointer leads into
// groups_, so it must not be kept across messages: a new entry list for the group clears the map
// it points into.
const TModule19Entry* CModule19Controller::FindEntryByRow(std::int32_t entryId) const {
    if (entryId == 0) return nullptr;
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) {
        CScreenLogger::LogWarning(fmt::format("{}{}", kM19NoRowText, entryId));
        return nullptr;
    }
    const std::int32_t groupId = row->Data().group;
    if (const TEntryMap* entries = FindEntry(groupId)) {
        const auto it = entries->find(entryId);
        if (it != entries->end()) return &it->second;
    }
    // Reached only on a miss. The walk writes the held groups to the log and changes nothing.
    for (const auto& [key, entries] : groups_) {
        if (key == groupId) {
            for (const auto& [id, entry] : entries) CScreenLogger::Log(fmt::format("{}{}", kM19GroupEntryText, id));
        } else {
            CScreenLogger::Log(fmt::format("{}{}", kM19OtherGroupText, groupId));
        }
    }
    CScreenLogger::Log(fmt::format("module 19: entry {} is not in group {}", entryId, groupId));
    return nullptr;
}

// Searches the held entries for one whose secondKey is the given entry and whose groupValue is the
// same. If entry 12 has groupValue 2 and a held entry 11 has secondKey 12 and groupValue 2, the
// result is 11 with the group of 11. With no match the result is the entry itself and its own
// group; without a table 21 row both results are 0.
void CModule19Controller::FindLinkingEntry(std::int32_t entryId, std::int32_t& foundId, std::int32_t& groupId) const {
    foundId = entryId;
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) {
        foundId = 0;
        groupId = 0;
        return;
    }
    groupId = row->Data().group;
    const std::uint8_t kind = row->Data().groupValue;
    for (const auto& [group, entries] : groups_) {
        for (const auto& [key, entry] : entries) {
            const CDataTable21Row* other = Module19Row21(key);
            if (!other) {
                CScreenLogger::LogWarning(fmt::format("{}{}", kM19NoRowText, key));
                continue;
            }
            if (other->Data().secondKey == entryId && other->Data().groupValue == kind) {
                // The loops go on after a match, so of several linking entries the last one
                // visited is returned.
                foundId = key;
                groupId = other->Data().group;
            }
        }
    }
}

void CModule19Controller::SetEnterPending(std::uint8_t value) {
    enterPending_ = value;
    // Taking the pending mark back also ends the wait; setting it does not start one.
    if (value == 0) StopWaitTimers();
}

void CModule19Controller::StampRequestTime() noexcept {
    purchaseRequestTime_ = AppGlobals::GetGameClock();
}

void CModule19Controller::ResetFlag() {
    enterPending_ = 0;
    StopWaitTimers();
    StopWaitTimers();
}

void CModule19Controller::ClearPendingSelect() noexcept {
    pendingSelect_ = 0;
    pendingSelectId_ = 0;
}

// True is stored only while the detail panel is active, otherwise it becomes false. Later steps
// depend on the stored value: GiveUpWaiting starts no automatic round while it is set, and
// CloseWindow then hides the sub panels.
void CModule19Controller::SetCompletionShown(bool value) {
    engine::GameObject* root = RequireModule19Window().GetDetailPanel();
    completionShown_ = root && root->activeSelf() ? value : false;
    if (debugLog_ != 0)
        engine::Debug::LogWarning(fmt::format("{}{}", kCompletionLogText, completionShown_ ? "True" : "False"));
}

// ---- waits for the server

void CModule19Controller::StartWaitTime() {
    // A start time of 0 stands for no wait. Update may be asleep without a due time, so it has to
    // be woken here or it would not notice the new wait.
    waitStartTime_ = AppGlobals::GetGameClock();
    WakeUpdate();
}

void CModule19Controller::StartWaitIfIdle() {
    // Leaves a running wait of either stage alone, where StartWaitTime would restart the first
    // stage.
    if (waitStartTime_ == 0.0f && indicatorStartTime_ == 0.0f) StartWaitTime();
}

// The Update only watches the two waits on the game clock (the frame's real
// time): it sleeps until the next one ends, and with neither running until
// one starts.
void CModule19Controller::Update() {
    try {
        // End of the first, silent stage. Its start is cleared and the indicator stage begins with
        // a fresh start time, so for a wait begun at clock 100 with a length of w the indicator
        // appears at 100 + w and the giving up follows at 100 + 2w at the earliest.
        if (waitStartTime_ != 0.0f && AppGlobals::HasElapsed(waitStartTime_, kWaitSeconds)) {
            waitStartTime_ = 0.0f;
            ShowWaitIndicator();
        }
        if (indicatorStartTime_ != 0.0f && AppGlobals::HasElapsed(indicatorStartTime_, kWaitSeconds)) {
            ShowKindTip();
            // Cleared before giving up, for two reasons: GiveUpWaiting ends the indicator itself,
            // and StopWaitTimers would end it again for a start above 0; and if sending throws,
            // the next Update does not give up a second time.
            indicatorStartTime_ = 0.0f;
            GiveUpWaiting();
        }
        // Comes last so that the due time takes in waits which the steps above have started or
        // ended.
        SleepUntilAWaitEnds();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CModule19Controller::SleepUntilAWaitEnds() {
    // Infinity means no due time. With starts of 40 and 0 only the 40 yields one; with both at 0
    // infinity remains and WakeUpdate has to end the sleep.
    double due = std::numeric_limits<double>::infinity();
    for (float start : {waitStartTime_, indicatorStartTime_})
        if (start != 0.0f) due = std::min(due, GameClockDue(start, kWaitSeconds));
    SleepUpdate(engine::kWakeNone, due);
}

void CModule19Controller::StopWaitTimers() {
    waitStartTime_ = 0.0f;
    // The indicator is ended only if its stage is running, and with the same object key that
    // ShowWaitIndicator used to begin it.
    if (indicatorStartTime_ > 0.0f)
        if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(TWaitKey(gameObject()));
    indicatorStartTime_ = 0.0f;
}

void CModule19Controller::ShowWaitIndicator() {
    indicatorStartTime_ = AppGlobals::GetGameClock();
    WakeUpdate();
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginWait(TWaitKey(gameObject()));
}

void CModule19Controller::ShowKindTip() {
    if (AppGlobals::DebugFlag != 0) {
        // Kinds count from 1: kind 1 takes the first text, index 0. Kind 0 and kinds beyond the
        // table take the default text, which also keeps the index inside the array.
        const bool listed = progressKind_ >= 1 && progressKind_ <= std::size(kKindTexts);
        ShowModule19Tip(listed ? kKindTexts[progressKind_ - 1] : kDefaultKindText);
    }
    // Cleared with the debug flag off too, so the kind does not carry over into the next wait.
    progressKind_ = 0;
}

// Ends an unanswered wait: the indicator goes, the server is told, and the detail panel and main
// window that StartSession hid come back. In automatic mode the trigger is then asked for another
// round, unless a completion is being shown.
void CModule19Controller::GiveUpWaiting() {
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(TWaitKey(gameObject()));
    Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmdGiveUp)}));
    enterPending_ = 0;
    StopWaitTimers();
    if (CModule19Window* window = Module19WindowOf()) window->SetDetailPanelActive(true);
    ShowModule19MainWindow();
    if (!completionShown_)
        if (CModule19AutoTrigger* trigger = CModule19AutoTrigger::Find()) trigger->TryTrigger(this);
}

void CModule19Controller::CloseWait() {
    enterPending_ = 0;
    StopWaitTimers();
}

// ---- messages

void CModule19Controller::OnMessage(std::string_view payload) {
    // Reading starts after the module byte. The command comes next, and each handler takes its
    // fields from this one reader in wire order.
    CPacketReader in(payload, 1);
    const std::uint8_t command = in.ReadByte();
    switch (command) {
        case 1: OnGroupList(in); break;
        case 2: OnGroupEntries(in); break;
        case 4: OnResult(in); break;
        case 5: OnPlayerInfo(in); break;
        case 6: OnAwards(in); break;
        case 9: OnEntryUpdate(in); break;
        case 10: OnSub10(in); break;
        case 11: OnSub11(); break;
        case 13: OnSub13(); break;
        case 14: OnSub14(); break;
        case 15: OnSub15(in); break;
        case 18: OnProgressKind(in); break;
        case 19: OnSub19(in); break;
        case 20: OnRemoveGroups(in); break;
        case 21: OnSub21(in); break;
        case 22: OnSub22(in); break;
        case 23: OnMarkedIds(in); break;
        case 24:
            if (CModule19Window* window = Module19WindowOf()) window->ReturnToMain();
            break;
        case 27: OnSub27(in); break;
        // Only switches the tracking of the initial load on; the next group list and the entry
        // lists that follow do the work.
        case 28: initialLoadMode_ = 1; break;
        case 29:
            if (const bool on = in.ReadBool(); CModule19Window* window = Module19WindowOf()) window->SetTab3Enabled(on);
            break;
        case 30: OnSub30(); break;
        case 31: OnSub31(in); break;
        // An unknown command leaves here and so does not reach the clearing of the progress kind
        // below.
        default: return;
    }
    // These commands end what a progress message announced, so the kind is dropped once their
    // handler has run; otherwise a later time-out could show a text for a step long past. Command
    // 18 is not among them, as it has just set the kind.
    switch (command) {
        case 4:
        case 5:
        case 6:
        case 10:
        case 19:
        case 22:
        case 27: progressKind_ = 0; break;
        default: break;
    }
}

// Reads two blocks, a flat list of kind and id pairs and then a list of such lists, and passes
// each pair through the same helper. The visible list is rebuilt from nothing, while
// requestedGroups_ lives on across messages and prevents repeated requests.
void CModule19Controller::OnGroupList(CPacketReader& in) {
    listedGroups_.clear();
    auxGroups_.clear();
    // An id is requested once until requestedGroups_ is cleared; kind 2 is requested but not
    // listed. From the pairs (1, 50), (2, 60), (1, 50) come two requests, for 50 and 60, and the
    // single listed id 50.
    const auto take = [this](std::uint8_t kind, std::int32_t id) {
        if (!Module19ListHas(requestedGroups_, id)) {
            RequestGroup(id);
            // While the initial load runs this ends up as the last id asked for, and the arrival
            // of that group's entries counts as the end of the load in OnGroupEntries.
            if (initialLoadMode_ != 0 && initialLoadDone_ == 0) lastRequestedGroup_ = id;
            requestedGroups_.push_back(id);
        }
        if (kind != 2 && !Module19ListHas(listedGroups_, id)) listedGroups_.push_back(id);
    };
    const std::int32_t countA = in.ReadInt32();
    for (std::int32_t i = 0; i < countA; ++i) {
        // The kind is read in a statement of its own because C++ does not fix the order in which
        // call arguments are evaluated; two reads inside the call could swap the fields.
        const std::uint8_t kind = in.ReadByte();
        take(kind, in.ReadInt32());
    }
    const std::int32_t countB = in.ReadInt32();
    for (std::int32_t b = 0; b < countB; ++b) {
        const std::int32_t countC = in.ReadInt32();
        for (std::int32_t c = 0; c < countC; ++c) {
            const std::uint8_t kind = in.ReadByte();
            take(kind, in.ReadInt32());
        }
    }
    SendGroupListDone();
    // No group was requested, so no entry list would come to finish the initial load; it is
    // finished here instead.
    if (initialLoadMode_ != 0 && initialLoadDone_ == 0 && lastRequestedGroup_ == 0) {
        initialLoadDone_ = 1;
        requestedGroups_.clear();
    }
    // A claim in the module 33 window changes the list: both lists follow it.
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule33Window* module33 = hub ? hub->GetModule33Window() : nullptr; module33 && module33->NeedsReload()) {
        if (CModule19Window* window = hub->GetModule19Window()) window->RebuildEntries();
        module33->Reload();
    }
}

void CModule19Controller::OnGroupEntries(CPacketReader& in) {
    const std::int32_t groupId = in.ReadInt32();
    // Tested before the index access below, which would create a group 0.
    if (groupId == 0) return;
    // The answer for the last requested group closes the initial load. Emptying the request list
    // lets later group lists ask for every group again.
    if (initialLoadMode_ != 0 && initialLoadDone_ == 0 && groupId == lastRequestedGroup_) {
        initialLoadDone_ = 1;
        requestedGroups_.clear();
    }
    TEntryMap& entries = groups_[groupId];
    std::map<std::int32_t, std::uint8_t> before;
    // The old progress is saved before the map is emptied, since completion is recognised by
    // comparing old and new.
    for (const auto& [id, entry] : entries) before[id] = entry.Progress;
    entries.clear();
    const std::int32_t count = in.ReadInt32();
    for (std::int32_t i = 0; i < count; ++i) {
        TModule19Entry entry;
        entry.Id = in.ReadInt32();
        entry.Flag1 = in.ReadByte();
        entry.Flag2 = in.ReadByte();
        entry.Progress = in.ReadByte();
        entries[entry.Id] = entry;
        const auto old = before.find(entry.Id);
        // Counts as a new completion if the entry was unknown or below kComplete before. A list
        // that repeats an already complete entry leaves the completion mark alone.
        if (entry.Progress == TModule19Entry::kComplete &&
            (old == before.end() || old->second < TModule19Entry::kComplete))
            SetCompletionShown(true);
        if (entry.Id == kWatchedEntryId)
            if (CModule19Window* window = Module19WindowOf()) window->ShowEntryDetail(entry);
    }
    CScreenLogger::Log(fmt::format("module 19: group {} holds {} {}", groupId, entries.size(),
                                   entries.size() == 1 ? "entry" : "entries"));
    if (CModule19Window* window = Module19WindowOf(); window && window->IsListShown()) window->BuildEntryList(groupId);
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    // Second half of SendCmd25: the first list of a select-type group opens the entry noted there.
    // The mark is cleared before the search, so a list without that entry also ends the pending
    // selection.
    if (table21 && table21->Lookup(groupId) == kGroupTypeSelect && pendingSelect_ != 0) {
        pendingSelect_ = 0;
        if (CModule19Window* window = Module19WindowOf()) {
            if (const auto found = entries.find(pendingSelectId_); found != entries.end())
                window->ShowEntryDetail(found->second);
            if (completionShown_) window->HideSubPanels();
        }
    }
}

void CModule19Controller::OnResult(CPacketReader& in) {
    try {
        StopWaitTimers();
        resultRowId_ = ReadModule19Int16(in);
        resultSlot_ = in.ReadByte();
        // Not used, but it has to be read to reach the fields behind it.
        in.ReadInt32();
        const std::int32_t number = in.ReadInt32();
        const std::int32_t amount = in.ReadInt32();
        const CDataTable03* table03 = CTableRegistry::GetTable03();
        // The id arrives signed and is looked up unsigned, so -1 would ask for row 65535. A
        // missing row leads to text key 0 and is handed to the notice as null.
        const CDataTable03Row* row = table03 ? table03->GetRow(static_cast<std::uint16_t>(resultRowId_)) : nullptr;
        const std::int32_t textKey = row ? row->Data().int3 : 0;
        CMainController* mc = AppGlobals::GetMainController();
        const CSoundManager* sound = mc ? mc->GetSoundManager() : nullptr;
        // Noted before the window reacts to the result, so it is the music from before it. OnSub14
        // or CloseWindowSteps plays it again and clears the name.
        restoreMusicName_ = sound ? sound->GetCurrentMusicName() : std::string();
        const CDataTable06* table06 = CTableRegistry::GetTable06();
        const std::string* text = table06 ? table06->GetText2(textKey) : nullptr;
        if (CModule3Cmd103Window* refill = Module19RefillWindow()) refill->SetFlag(1);
        if (notice_ && notice_->IsEnabled()) notice_->Show(row, number, amount);
        if (CModule19Window* window = Module19WindowOf()) window->OnResultArrived(text ? *text : std::string());
        if (CModule19Popup* popup = Module19PopupOf()) popup->SetValue(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kM19ResultContext, e);
    }
}

// Passes two numbers and two texts to the window's encounter. The other fields are read and
// dropped because the reader moves only by reading; leaving one out would shift everything behind
// it.
void CModule19Controller::OnPlayerInfo(CPacketReader& in) {
    StopWaitTimers();
    in.ReadInt32();
    const std::int32_t value = in.ReadInt32();
    const std::string text1 = in.ReadText();
    in.ReadByte();
    const std::int16_t shortValue = ReadModule19Int16(in);
    in.ReadByte();
    in.ReadInt32();
    in.ReadInt32();
    in.ReadInt32();
    in.ReadByte();
    const std::string text2 = in.ReadText();
    in.ReadByte();
    in.ReadInt32();
    in.ReadUInt32();
    if (CModule19Window* window = Module19WindowOf()) window->BeginEncounter(value, shortValue, text1, text2);
    CloseWait();
}

void CModule19Controller::OnAwards(CPacketReader& in) {
    StopWaitTimers();
    const std::int32_t first = in.ReadInt32();
    const std::int32_t second = in.ReadInt32();
    awards_.clear();
    // The rest of the message is triples of three 4-byte numbers, 12 bytes each, with no count in
    // front. A triple of kind 2 is skipped only after all three were read, so the next one starts
    // in the right place.
    while (in.Remaining() > 0) {
        const std::int32_t kind = in.ReadInt32();
        const std::int32_t id = in.ReadInt32();
        const std::int32_t count = in.ReadInt32();
        if (kind == 2) continue;
        TModule19Award award;
        award.Id = static_cast<std::int16_t>(id);
        award.Count = count;
        awards_.push_back(award);
    }
    OpenWindowWith(first, second, 0, 0, awards_.empty() ? nullptr : &awards_);
    CloseWait();
}

// Shared by three answers that fill different places and leave 0 in the others: the awards use a
// and b, command 19 uses a and c, command 22 uses a and d, where the second number on the wire
// becomes a.
void CModule19Controller::OpenWindowWith(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                                         const std::vector<TModule19Award>* awards) {
    // The award lines are the controller's; the window shows the value and the amounts.
    (void)awards;
    if (CModule19Window* window = Module19WindowOf()) window->OpenWithArgs(a, b, c, d);
}

void CModule19Controller::OnEntryUpdate(CPacketReader& in) {
    TModule19Entry update;
    update.Id = in.ReadInt32();
    update.Flag1 = in.ReadByte();
    update.Flag2 = in.ReadByte();
    update.Progress = in.ReadByte();
    // The message names no group, so the table row is needed to find where the entry belongs;
    // without it the update is dropped.
    const CDataTable21Row* row = Module19Row21(update.Id);
    if (!row) {
        CScreenLogger::LogWarning(fmt::format("{}{}", kM19NoRowText, update.Id));
        return;
    }
    TEntryMap& entries = groups_[row->Data().group];
    // Each update of a known entry first takes the completion mark back; only a held entry
    // stepping up to kComplete sets it again just below.
    SetCompletionShown(false);
    const auto it = entries.find(update.Id);
    if (it != entries.end()) {
        TModule19Entry& entry = it->second;
        if (entry.Progress < TModule19Entry::kComplete && update.Progress == TModule19Entry::kComplete)
            SetCompletionShown(true);
        // Progress does not go backwards through this message. With 2 held, an update to 1 is
        // dropped along with its flags, and the window is not told; an update with equal progress
        // still brings new flags.
        if (update.Progress < entry.Progress) {
            CScreenLogger::Log(kM19LowerProgressText);
            return;
        }
        entry.Flag1 = update.Flag1;
        entry.Flag2 = update.Flag2;
        entry.Progress = update.Progress;
    } else {
        entries[update.Id] = update;
    }
    if (CModule19Window* window = Module19WindowOf()) window->ShowEntryDetail(entries[update.Id]);
}

void CModule19Controller::OnSub10(CPacketReader& in) {
    StopWaitTimers();
    in.ReadUInt16();
    if (CModule19Window* window = Module19WindowOf()) window->BeginRecordPresentation();
    CloseWait();
}

void CModule19Controller::OnSub11() {
    // Applies only to a session begun by StartSession, and not while a battle is on screen.
    if (sessionMode_ == 1 && !IsModule19BattleShown()) CloseWindow();
}

void CModule19Controller::OnSub13() {
    if (CModule3Cmd103Window* refill = Module19RefillWindow()) refill->SetFlag(1);
    if (CModule19Window* window = Module19WindowOf()) window->ShowBanner();
    CloseWait();
}

void CModule19Controller::OnSub14() {
    if (CModule19Window* window = Module19WindowOf()) window->OnSubCommand14();
    CloseWait();
    // Plays the music noted by OnResult after the window has reacted. Clearing the name keeps
    // CloseWindowSteps from starting it a second time.
    if (!restoreMusicName_.empty()) PlayModule19Music(restoreMusicName_);
    restoreMusicName_.clear();
}

void CModule19Controller::OnSub15(CPacketReader& in) {
    const std::int16_t value = ReadModule19Int16(in);
    if (CModule19Window* window = Module19WindowOf()) window->BeginGainPresentation(value);
}

void CModule19Controller::OnProgressKind(CPacketReader& in) {
    progressKind_ = in.ReadByte();
    if (progressKind_ == kKindGiveUp) {
        if (AppGlobals::DebugFlag != 0) ShowModule19Tip(kGiveUpKindText);
        // Gives up at once only if an enter request is pending and the silent stage is not
        // running; a silent stage that is running is left to Update.
        if (enterPending_ != 0 && waitStartTime_ == 0.0f) {
            GiveUpWaiting();
            enterPending_ = 0;
            StopWaitTimers();
        }
    } else if (progressKind_ >= 1 && progressKind_ <= 7) {
        // Every such progress message restarts the silent stage, so as long as they arrive faster
        // than kWaitSeconds that stage does not run out.
        StartWaitTime();
    }
}

void CModule19Controller::OnSub19(CPacketReader& in) {
    StopWaitTimers();
    const std::int32_t first = in.ReadInt32();
    const std::int32_t second = in.ReadInt32();
    OpenWindowWith(first, 0, second, 0, nullptr);
    CloseWait();
}

void CModule19Controller::OnRemoveGroups(CPacketReader& in) {
    sub21Flag_ = 0;
    // Emptied so that the next group list requests its groups again, including those removed here.
    requestedGroups_.clear();
    // The argument matches the size of one element read below: 1 byte per kind here, 4 bytes per
    // id in OnMarkedIds.
    const std::uint8_t count = in.ReadByteCount(1);
    std::vector<std::uint8_t> kinds;
    for (std::uint8_t i = 0; i < count; ++i) kinds.push_back(in.ReadByte());
    try {
        // Ids are collected first and erased afterwards, because erasing inside the loop over
        // groups_ would invalidate the iterator it runs on. A group can be collected under two
        // kinds; the second erase then finds nothing and does no harm.
        std::vector<std::int32_t> collected;
        const CDataTable21* table21 = CTableRegistry::GetTable21();
        if (!table21) throw engine::NullReferenceError("module 19: no table 21 for the group removal");
        for (const std::uint8_t kind : kinds) {
            if (kind == 0) continue;
            for (const auto& [groupId, entries] : groups_) {
                for (const auto& [id, entry] : entries) {
                    if (entry.Id == 0) continue;
                    const CDataTable21Row* row = table21->FindRowByKey(entry.Id);
                    if (row && row->Data().groupValue == kind) {
                        collected.push_back(groupId);
                        // One entry of the wanted kind is enough to remove its whole group, and
                        // leaving the loop keeps the id from being collected twice for that kind.
                        break;
                    }
                }
            }
        }
        for (const std::int32_t groupId : collected) {
            groups_.erase(groupId);
            // Only the ids in kUnlistedOnRemoval also leave the visible list. Other groups lose
            // their entries but stay listed.
            if (std::find(std::begin(kUnlistedOnRemoval), std::end(kUnlistedOnRemoval), groupId) !=
                std::end(kUnlistedOnRemoval))
                listedGroups_.erase(std::remove(listedGroups_.begin(), listedGroups_.end(), groupId),
                                    listedGroups_.end());
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kM19RemovalContext, e);
    }
    if (CModule19Window* window = Module19WindowOf(); window && window->IsShown() && !IsModule19BattleShown())
        window->OnEntriesUpdated();
}

void CModule19Controller::OnSub21(CPacketReader& in) {
    sub21Flag_ = in.ReadByte();
    // The window's view of a set flag (HandleSub21) does nothing.
}

void CModule19Controller::OnSub22(CPacketReader& in) {
    StopWaitTimers();
    const std::int32_t first = in.ReadInt32();
    const std::int32_t second = in.ReadInt32();
    OpenWindowWith(second, 0, 0, first, nullptr);
    CloseWait();
}

void CModule19Controller::OnMarkedIds(CPacketReader& in) {
    markedIds_.clear();
    const std::uint8_t count = in.ReadByteCount(4);
    for (std::uint8_t i = 0; i < count; ++i) {
        const std::int32_t id = in.ReadInt32();
        // The message replaces the whole set, and an id sent twice is kept once.
        if (!Module19ListHas(markedIds_, id)) markedIds_.push_back(id);
    }
}

void CModule19Controller::OnSub27(CPacketReader& in) {
    StopWaitTimers();
    const std::uint8_t flagA = in.ReadByte();
    const std::uint8_t flagB = in.ReadByte();
    if (CModule19Window* window = Module19WindowOf()) window->BeginModule17Flow(flagA, flagB);
    CloseWait();
}

void CModule19Controller::OnSub30() {
    try {
        if (CModule19Window* window = Module19WindowOf()) {
            window->HidePurchasePanel();
            window->HideOfferPanel();
        }
        if (CModule3Cmd103Window* refill = Module19RefillWindow()) {
            engine::GameObject* root = refill->GetRoot();
            if (root && root->activeInHierarchy()) refill->CloseOnTimeout();
        }
        StopWaitTimers();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return;
    }
    if (CModule19Window* window = Module19WindowOf()) window->HideSubPanels();
}

void CModule19Controller::OnSub31(CPacketReader& in) {
    CAccountSettings* settings = data_.get();
    try {
        // Both bytes are read before the first setter runs, so a read that throws leaves both
        // flags as they were.
        const std::uint8_t first = in.ReadByte();
        const std::uint8_t second = in.ReadByte();
        if (!settings) throw engine::NullReferenceError("module 19: no account settings for the flags");
        settings->SetFlagA(first);
        settings->SetFlagB(second != 0);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kM19FlagsContext, e);
    }
    // Outside the try block, so the action runs after a caught failure as well, provided there are
    // settings.
    if (settings) settings->RunAction(kSettingsFlagsAction);
}

// ---- requests, checks and transitions

void CModule19Controller::Send(std::string_view message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // Throws instead of dropping the message, so steps that a caller places after the send do not
    // run as if it had gone out.
    if (!connection) throw engine::NullReferenceError("module 19: no connection to send on");
    connection->SendPacketDefault(message);
}

void CModule19Controller::RequestGroup(std::int32_t groupId) {
    // The message is the module byte, the command byte and the 4-byte group id, 6 bytes in all.
    std::string message({static_cast<char>(kModule), static_cast<char>(kCmdRequestGroup)});
    CPacketCodec::AppendUInt32(message, static_cast<std::uint32_t>(groupId));
    Send(message);
}

void CModule19Controller::SendGroupListDone() {
    Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmdGroupListDone)}));
}

void CModule19Controller::SendCmd12() { Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmd12)})); }

void CModule19Controller::SendCmd15() { Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmd15)})); }

// Compares stat 1 with byte9 of the entry's table 21 row: 4 against 6 is refused, 6 against 6
// passes. A refusal has effects, so this should not be called as a mere query: it runs a settings
// action or opens the way to a refill through the refill window.
bool CModule19Controller::CanUse(std::int32_t entryId) {
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) return false;
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 19: no player record for the check");
    const std::int32_t value = player->GetStat1();
    const std::int32_t required = row->Data().byte9;
    // With the debug flag set and the requirement check off, a shortfall is only logged and the
    // entry is allowed.
    if (AppGlobals::DebugFlag != 0 && checkRequirements_ == 0) {
        if (value < required || player->GetStat3() == 0)
            CScreenLogger::LogWarning(CTextManager::GetText(kRequirementWarningText));
        return true;
    }
    if (value >= required) return true;
    // A target value of at least 1 in the settings goes before the refill window; the settings
    // action is run and the refill window is not touched.
    if (CAccountSettings* settings = data_.get(); settings && settings->GetTargetValue() >= 1) {
        settings->RunAction(kSettingsRunAction);
        return false;
    }
    if (CModule3Cmd103Window* refill = Module19RefillWindow()) {
        refill->SetFlag(1);
        refill->SetValues(1, required);
    }
    return false;
}

bool CModule19Controller::SendEnter(std::int32_t entryId) {
    // Runs before the session test, so a refusal has its effects during a running session too.
    const bool usable = CanUse(entryId);
    if (!usable || sessionMode_ == 1) return false;
    const CAccountSettings* settings = data_.get();
    // The automatic mode enters with a command of its own; the entry id behind it is encoded the
    // same way in both cases.
    const std::uint8_t command = settings && settings->IsAutoMode() ? kCmdEnterAuto : kCmdEnter;
    request_.assign({static_cast<char>(kModule), static_cast<char>(command)});
    CPacketCodec::AppendUInt32(request_, static_cast<std::uint32_t>(entryId));
    Send(request_);
    return true;
}

void CModule19Controller::TryEnter(std::int32_t entryId) {
    // The mark says whether a request really went out. OnProgressKind reads it to decide whether
    // it may give up at once.
    enterPending_ = SendEnter(entryId) ? 1 : 0;
    if (enterPending_ == 0) StopWaitTimers();
}

// Sends first, so without a connection the exception leaves the session mode and the windows
// unchanged. After that the main window and detail panel are hidden, and the wait started at the
// end brings them back through GiveUpWaiting if the server does not answer.
void CModule19Controller::StartSession() {
    Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmdStartSession)}));
    sessionMode_ = 1;
    if (CMainWindow* main = Module19MainWindow()) main->SetVisible(false);
    if (CModule19Window* window = Module19WindowOf()) window->SetDetailPanelActive(false);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CBattleController* battle = hub ? hub->GetBattleController() : nullptr) battle->MarkModule19Start();
    StartWaitTime();
}

bool CModule19Controller::CloseWindowSteps() {
    CModule19Window* window = Module19WindowOf();
    // False means that the window is missing or not shown and nothing was changed; CloseWindow
    // then skips its follow-up steps.
    if (!window || !window->IsShown()) return false;
    sessionMode_ = 0;
    window->CloseFromController();
    // Covers a window closed before command 14 arrived: OnSub14 clears the name, so the music is
    // restored by whichever of the two comes first.
    if (!restoreMusicName_.empty()) PlayModule19Music(restoreMusicName_);
    restoreMusicName_.clear();
    ShowModule19MainWindow();
    window->SetDetailPanelActive(true);
    enterPending_ = 0;
    StopWaitTimers();
    return true;
}

// Adds the follow-up to the plain closing: sub panels are hidden after a completion, panel 1 is
// shown, and in automatic mode the trigger is asked for the next round.
void CModule19Controller::CloseWindow() {
    if (!CloseWindowSteps()) return;
    if (CModule19Window* window = Module19WindowOf()) {
        if (completionShown_) window->HideSubPanels();
        window->ShowPanel(1);
    }
    if (const CAccountSettings* settings = AppGlobals::GetAccountSettings(); settings && settings->IsAutoMode())
        if (CModule19AutoTrigger* trigger = CModule19AutoTrigger::Find()) trigger->TryTrigger(this);
}

// Closes without the follow-up of CloseWindow, so no automatic round starts from here.
void CModule19Controller::CloseSession() { CloseWindowSteps(); }

void CModule19Controller::SendCmd25(std::int32_t entryId) {
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) return;
    TEntryMap& entries = groups_[row->Data().group];
    if (entries.find(entryId) == entries.end()) {
        // A group holding more than kMaxGroupEntries has to give up a complete entry first, the
        // first one found. If none is complete, the player gets a tip, the module 14 window is
        // asked to open, and nothing is sent or added.
        if (entries.size() > kMaxGroupEntries) {
            const auto complete = std::find_if(entries.begin(), entries.end(), [](const auto& pair) {
                return pair.second.Progress == TModule19Entry::kComplete;
            });
            if (complete == entries.end()) {
                ShowModule19Tip(kGroupFullText);
                CManagerHub* hub = AppGlobals::GetHub();
                if (CModule14Window* window = hub ? hub->GetModule14Window() : nullptr) window->RequestOpen();
                return;
            }
            entries.erase(complete);
        }
        Send(std::string({static_cast<char>(kModule), static_cast<char>(kCmdNewEntry)}));
        // The request has no entry id in it. The wanted id is kept here until OnGroupEntries
        // receives the group's list and opens the entry.
        pendingSelect_ = 1;
        pendingSelectId_ = entryId;
        // Stands in with default flags and progress until the server's list for the group replaces
        // the whole map.
        TModule19Entry entry;
        entry.Id = entryId;
        entries[entryId] = entry;
    }
    // The pending entry opens through the window's first deferred opening, an added one through its second.
    if (CModule19Window* window = Module19WindowOf()) window->OpenEntryOrDeferA(entryId);
}

void CModule19Controller::AddEntryFromTable40(std::int32_t entryId, std::int32_t value) {
    const CDataTable40* table40 = CTableRegistry::GetTable40();
    const CDataTable40Row* row40 = table40 ? table40->GetRowByKeyA(entryId) : nullptr;
    // The entry's kind comes from its table 40 row; without one nothing is added.
    if (!row40) throw engine::NullReferenceError("module 19: no table 40 row for the entry");
    const TDataTable40Row data40 = row40->GetData();
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) throw engine::NullReferenceError("module 19: no table 21 row for the entry");
    // Reached only with both table rows present, as the index access creates the group if it is
    // not there yet.
    TEntryMap& entries = groups_[row->Data().group];
    if (entries.find(entryId) == entries.end()) {
        TModule19Entry entry;
        entry.Id = entryId;
        const CPlayerInfo* player = AppGlobals::GetSession();
        // Complete from the start only with pointFlag 1 and a value strictly below the player's
        // progress point: value 30 is complete at point 31 but not at 30. An entry already held is
        // left unchanged.
        if (data40.pointFlag == 1 && player && value < static_cast<std::int32_t>(player->GetProgressPoint()))
            entry.Progress = TModule19Entry::kComplete;
        entries[entryId] = entry;
    }
    if (CModule19Window* window = Module19WindowOf()) window->OpenEntryOrDeferB(entryId);
}

void CModule19Controller::ShowEntry(std::int32_t entryId) {
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) throw engine::NullReferenceError("module 19: no table 21 row for the entry");
    PlayTransition(row->Data().text12);
    CModule19Window& window = RequireModule19Window();
    window.SetBackground(row->Data().text10);
    // An entry that is not held is shown as a bare record with its id and default values. The
    // search uses find, so showing adds nothing to groups_.
    TModule19Entry record;
    record.Id = entryId;
    if (const auto group = groups_.find(row->Data().group); group != groups_.end())
        if (const auto found = group->second.find(entryId); found != group->second.end()) record = found->second;
    window.SelectEntry(record);
}

void CModule19Controller::ShowLinkedEntry(std::int32_t entryId) {
    std::int32_t foundId = 0;
    std::int32_t groupId = 0;
    FindLinkingEntry(entryId, foundId, groupId);
    CModule19Window& window = RequireModule19Window();
    const auto group = groups_.find(groupId);
    // The empty iterator only fills the place when the group is missing; the test below checks the
    // group first and so never compares it.
    const auto found = group == groups_.end() ? TEntryMap::const_iterator() : group->second.find(foundId);
    if (group == groups_.end() || found == group->second.end())
        throw engine::NullReferenceError("module 19: the linking entry is not in its group");
    window.SelectEntry(found->second);
    if (const CDataTable21Row* row = Module19Row21(foundId)) {
        PlayTransition(row->Data().text12);
        window.SetBackground(row->Data().text10);
    }
}

// Starts the change of screen: overlays are hidden, the loading controller goes to the route
// unless it is already there, and the animation plays. From there two paths run on by themselves,
// the out animation when this one finishes and ShowAfterTransition after kTransitionDelay.
void CModule19Controller::PlayTransition(std::string_view routeName) {
    if (CModule19Window* window = Module19WindowOf()) window->HideOverlayPanels();
    CEventManager* ui = AppGlobals::GetUIManager();
    CEventRunner* runner = ui ? ui->GetRunner() : nullptr;
    CMessageHandlerTable* state = runner ? runner->GetState() : nullptr;
    if (!state) throw engine::NullReferenceError("module 19: no event runner state for the transition");
    CSpriteFrameAnim* anim = nullptr;
    state->GetSpriteAnimRegistry().TryGet(kTransitionInName, anim);
    CManagerHub* hub = AppGlobals::GetHub();
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr) {
        const CLoadingRoute* route = loading->GetRoute();
        if (!route || route->GetName() != routeName) loading->GoTo(routeName);
    }
    if (!anim) throw engine::NullReferenceError("module 19: no transition animation");
    // The finish action runs later, so it holds a reference and asks it again at that time instead
    // of relying on this; a controller that is gone by then is skipped.
    engine::Ref<CModule19Controller> self(this);
    anim->SetOnFinished([self] {
        if (CModule19Controller* controller = self.get()) controller->PlayTransitionOut();
    });
    anim->Play(0);
    Invoke("ShowAfterTransition", kTransitionDelay);
    // Stays set during the transition; ShowAfterTransition sets it back to false.
    if (CModule19Popup* popup = Module19PopupOf()) popup->SetValue(true);
}

void CModule19Controller::PlayTransitionOut() {
    CEventManager* ui = AppGlobals::GetUIManager();
    CEventRunner* runner = ui ? ui->GetRunner() : nullptr;
    CMessageHandlerTable* state = runner ? runner->GetState() : nullptr;
    CSpriteFrameAnim* anim = nullptr;
    // A missing out animation is passed over quietly, while a missing in animation makes
    // PlayTransition throw.
    if (state && state->GetSpriteAnimRegistry().TryGet(kTransitionOutName, anim) && anim) anim->Play(0);
}

void CModule19Controller::ShowAfterTransition() {
    try {
        CModule19Window* window = Module19WindowOf();
        if (window) {
            window->ShowPanel(1);
            window->CloseSidePanel(1);
        }
        if (CModule19Popup* popup = Module19PopupOf()) popup->SetValue(false);
        ShowModule19MainWindow();
        engine::GameObject* root = window ? window->GetRoot() : nullptr;
        // The main window was just shown, side button included; it is hidden again if the module
        // 19 window has no active root.
        if (!root || !root->activeSelf())
            if (CMainWindow* main = Module19MainWindow()) main->SetVisible(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Hands on the row id and slot stored by the latest OnResult, so it belongs after a result has
// arrived.
void CModule19Controller::ForwardResultToMarkLists() {
    CManagerHub* hub = AppGlobals::GetHub();
    CItemMarkLists* lists = hub ? hub->GetItemMarkLists() : nullptr;
    if (!lists) throw engine::NullReferenceError("module 19: no item mark lists");
    lists->SetPendingList(static_cast<std::uint16_t>(resultRowId_));
    lists->SetPendingSlot(resultSlot_);
}

// Does nothing for an entry that is not held. Otherwise the entry's whole group is dropped
// locally, not just the entry, and the request goes out under kResetModule instead of this
// controller's own module byte.
void CModule19Controller::ResetEntry(std::int32_t entryId) {
    const CDataTable21Row* row = Module19Row21(entryId);
    if (!row) return;
    const auto group = groups_.find(row->Data().group);
    if (group == groups_.end() || group->second.find(entryId) == group->second.end()) return;
    groups_.erase(group);
    request_.assign({static_cast<char>(kResetModule), static_cast<char>(kResetCommand)});
    CPacketCodec::AppendUInt32(request_, static_cast<std::uint32_t>(entryId));
    Send(request_);
}
