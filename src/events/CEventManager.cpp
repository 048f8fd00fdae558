/*
 * Keeps the sorted event list and turns tokens, animation reports and server packets into work for
 * the runner. A reported token passes the guide controller and is then queued, and Update steps
 * the runner until it is idle. Lookups by id use a binary search, so they depend on the sort that
 * InstallEvents does. A request to the server puts its id into two parallel vectors, and the
 * matching decision runs the event and takes the id out again. Awake has to come first, since it
 * publishes the manager and creates the runner; code that finds no runner does nothing.
 */
#include "events/CEventManager.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "engine/gui/GUI.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "events/CStateRefresher.h"
#include "guide/CGuideController.h"
#include "net/CPacketReader.h"
#include "services/CCodePageConverter.h"
#include "net/CEventChannel.h"
#include "net/CNetConnection.h"
#include "services/CListUtil.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CEventManager);

namespace {

constexpr std::uint8_t kModuleEventRequest = 6;
constexpr std::uint8_t kModuleEventResult = 9;

// Writes the low byte first whatever the host's byte order: 0x01020304 is appended as 04 03 02 01.
void AppendU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares the runner
// and the channel, and unique_ptr needs the complete types to destroy them.
CEventManager::CEventManager() = default;
CEventManager::~CEventManager() = default;

void CEventManager::Awake() {
    AppGlobals::Register(AppGlobals::ESlot::EventManager, this);
    // A sprite animation's completion report is an event token of its value.
    CSpriteFrameAnim::reportHook = [](std::int32_t value) {
        // The manager is looked up on each report instead of being captured, so the hook holds no
        // pointer that could outlive the component. Without a manager the report is dropped.
        if (CEventManager* manager = AppGlobals::GetEventManager())
            manager->ReportEventToken(CEventToken::Make(value));
    };
    // The runner gets a plain pointer back to its owner; the unique_ptr member ends its life
    // together with the manager's.
    runner_ = std::make_unique<CEventRunner>(this);
    // The developer menu shows the runner from now on.
    engine::GUI::WakeSleepingScripts();
    if (engine::GameObject* named = engine::GameObject::Find(kObjectName)) {
        // Only x is replaced. An object at (10, 5, 0) ends up at (-512, 5, 0).
        engine::Vector3 local = named->transform()->localPosition();
        local.x = kParkedX;
        named->transform()->set_localPosition(local);
    }
}

void CEventManager::OnDisable() {
    // The developer menu shows no runner of a manager switched off or gone.
    engine::GUI::WakeSleepingScripts();
}

void CEventManager::Update() {
    if (runner_) runner_->Step();
    if (channel_) channel_->Tick();
    // Idle between events: the runner wakes the update when an event is
    // queued or a server wait begins. The editor's channel polls its socket.
    double due = std::numeric_limits<double>::infinity();
    // An existing channel rules out sleep whatever the runner says. With neither channel nor
    // runner the deadline stays at infinity.
    if (!channel_ && (!runner_ || runner_->IsIdleUntil(due))) SleepUpdate(engine::kWakeNone, due);
}

// ---- the event list

std::span<const TEventContent> CEventManager::GetEvents() const noexcept {
    // An empty span stands for both "never installed" and "installed but empty"; HasEventList
    // tells them apart. The span views the list's own storage, so it must not be kept across
    // InstallEvents.
    if (!events_) return {};
    return *events_;
}

// Binary search that relies on ascending ids. With ids 10, 20, 30, 40 a search for 25 looks at 20,
// moves lo to 2, looks at 30, sets hi to 1 and returns -1. Among duplicate ids the one the
// midpoint hits first is returned, which need not be the first in the list.
std::int32_t CEventManager::IndexOfEvent(std::int32_t eventId) const {
    if (!events_ || events_->empty()) return -1;
    const std::vector<TEventContent>& list = *events_;
    auto equal = [eventId](const TEventContent& e) { return e.Id == eventId; };
    auto greater = [eventId](const TEventContent& e) { return e.Id > eventId; };
    if (equal(list[0])) return 0;
    std::int32_t lo = 0;
    std::int32_t hi = static_cast<std::int32_t>(list.size()) - 1;
    for (;;) {
        const std::int32_t mid = (lo + hi) / 2;
        const TEventContent& element = list[static_cast<std::size_t>(mid)];
        if (equal(element)) return mid;
        if (greater(element)) {
            hi = mid - 1;
            if (hi < lo) return -1;
        } else {
            // Once mid has reached hi nothing is left to the right, so the loop ends here instead
            // of letting lo run past the range.
            if (mid >= hi) return -1;
            lo = mid + 1;
        }
    }
}

bool CEventManager::FindEvent(std::int32_t eventId, std::optional<TEventContent>& event) const {
    const std::int32_t at = IndexOfEvent(eventId);
    if (at < 0) return false;
    // Created only after the id was found, so a miss leaves an empty optional empty.
    if (!event) event.emplace();
    event->CopyFrom(&(*events_)[static_cast<std::size_t>(at)]);
    return true;
}

bool CEventManager::FindEvent(std::int32_t eventId, TEventContent& event) const {
    const std::int32_t at = IndexOfEvent(eventId);
    if (at < 0) return false;
    event.CopyFrom(&(*events_)[static_cast<std::size_t>(at)]);
    return true;
}

// The old list is cleared before the rows are read, so `rows` must not point at events_ itself.
// Null rows leave a list that is present but empty, and the state refresher is not told.
void CEventManager::InstallEvents(std::int32_t count, const std::vector<TEventContent>* rows) {
    if (!events_)
        events_.emplace();
    else
        events_->clear();
    if (!rows) return;
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge size.
    // Count 5 with 3 rows takes 3; count -2 takes none.
    const std::size_t limit = std::min(rows->size(), static_cast<std::size_t>(std::max(count, 0)));
    events_->reserve(limit);
    for (std::size_t i = 0; i < limit; ++i)
        if ((*rows)[i].Id > 0) events_->push_back((*rows)[i]);
    // The sort takes inclusive bounds, so the last index is passed; an empty list gives the range
    // 0 to -1.
    const int n = static_cast<int>(events_->size());
    CListUtil::QuickSortList<TEventContent>(
        *events_, [](const TEventContent& a, const TEventContent& b) { return a.Id < b.Id; }, 0, n - 1);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CStateRefresher* refresher = hub->GetStateRefresher()) refresher->SetEventsLoaded(true);
}

// A token that cannot be read ends in a log entry and false, so callers need no handler of their
// own for it.
bool CEventManager::DecodeEventToken(std::string_view token, TEventContent& event) {
    std::int32_t id = 0;
    try {
        id = CEventToken::Read(token);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return false;
    }
    return FindEvent(id, event);
}

// ---- reported tokens and the server's messages

bool CEventManager::ReportEventToken(std::string_view token) {
    // The guide controller sees every reported token first.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CGuideController* guide = hub->GetGuideController()) {
            // Caught here so that a failing guide check does not keep the token from the runner.
            try {
                guide->CheckToken(token);
            } catch (const std::exception& e) {
                CScreenLogger::LogException(guide, e);
            }
        }
    return runner_ ? runner_->AddReportedEvent(token) : false;
}

// The decoded copy only serves the hub's check; the runner is given the token itself. Without a
// hub nothing refuses the event.
bool CEventManager::RunEventToken(std::string_view token) {
    TEventContent event;
    if (!DecodeEventToken(token, event)) return false;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (!hub->ComputeUIShownFor(&event)) return false;
    return ReportEventToken(token);
}

void CEventManager::OnModule6Command1(std::string_view message) {
    // Declared outside the try so that the error text can name them. If decoding fails after
    // branch 2 was read, the log says event 0 branch 2.
    std::int32_t eventId = 0;
    std::int32_t branch = 0;
    try {
        CPacketReader reader(message);
        const std::uint8_t n = reader.ReadByteCount(1);
        const std::string_view scrambled = reader.ReadRaw(n);
        branch = reader.ReadByte();
        const std::uint32_t key = CEventToken::LocalKey();
        const std::string plain = CEventToken::ScrambleField(scrambled, key);
        const std::string text = CCodePageConverter::DecodeBytes(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
        eventId = CEventToken::Decode(CCodePageConverter::EncodeToPacket(text), key);
        // The id is encoded again with the same local key, because the lookup and the runner both
        // take a token, not a number.
        const std::string token = CEventToken::Encode(eventId, key);
        TEventContent event;
        if (DecodeEventToken(token, event) && runner_) runner_->RunEvent(token, branch);
        auto it = std::find(pendingIds_.begin(), pendingIds_.end(), eventId);
        if (it != pendingIds_.end()) {
            // The times go first: the offset comes from `it`, which the erase on the ids
            // invalidates. With ids 4, 9, 12 a decision for 9 removes position 1 from both
            // vectors.
            pendingTimes_.erase(pendingTimes_.begin() + (it - pendingIds_.begin()));
            pendingIds_.erase(it);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogError(
            fmt::format("{}{}{}{}: {}", kDecisionErrorBefore, eventId, kDecisionErrorBranch, branch, e.what()));
    }
}

void CEventManager::OnModule31Command1(std::string_view message) {
    CPacketReader reader(message);
    const std::int32_t value = reader.ReadInt32();
    CDataTable07* table = CTableRegistry::GetTable07();
    // Only the low 16 bits select the row: 0x00030007 reads row 7. The event goes straight to the
    // runner, so the guide check in ReportEventToken does not take place.
    const CDataTable07Row* row = table ? table->GetRow(value & 0xFFFF) : nullptr;
    if (!row || !runner_) return;
    runner_->AddReportedEvent(CEventToken::Make(row->Data().reverseFlag));
}

void CEventManager::ResetRunner() {
    if (runner_) runner_->Reset();
}

// ---- requests to the server

void CEventManager::RequestEvent(std::int32_t eventId) {
    std::string request;
    request.push_back(static_cast<char>(kModuleEventRequest));
    // The packet is five bytes long: the module number and the scrambled id, low byte first.
    AppendU32(request, CEventToken::Scramble(eventId, CEventToken::LocalKey()));
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(request);
    const float now = AppGlobals::GetGameClock();
    auto it = std::find(pendingIds_.begin(), pendingIds_.end(), eventId);
    if (it != pendingIds_.end()) {
        // A repeated request only renews its time. Each id is thus held once, and the single erase
        // in OnModule6Command1 is enough to end the wait.
        pendingTimes_[static_cast<std::size_t>(it - pendingIds_.begin())] = now;
        return;
    }
    pendingIds_.push_back(eventId);
    pendingTimes_.push_back(now);
}

void CEventManager::RequestEventWithResult(std::int32_t eventId, std::int32_t first, std::int32_t second) {
    std::string message;
    message.push_back(static_cast<char>(kModuleEventResult));
    // Values outside a byte are cut: 300 is sent as 44 and -1 as 255.
    message.push_back(static_cast<char>(first & 0xFF));
    message.push_back(static_cast<char>(second & 0xFF));
    if (CNetConnection* connection = AppGlobals::GetConnection()) connection->SendPacketDefault(message);
    // Sent second, so the result packet is handed to the connection ahead of the request it
    // belongs to.
    RequestEvent(eventId);
}

void CEventManager::ClearPendingRequests() {
    pendingIds_.clear();
    pendingTimes_.clear();
}

bool CEventManager::IsPending(std::int32_t eventId) const {
    return std::find(pendingIds_.begin(), pendingIds_.end(), eventId) != pendingIds_.end();
}
