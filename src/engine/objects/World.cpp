/*
 * Drives a world of objects and their scripts one frame at a time: Step advances the time, then
 * runs the script messages, routines, delayed calls and queued destruction in a fixed order.
 * Scripts stand in one list per frame message, beside an array of ready flags; joining appends,
 * leaving makes a null hole, and the holes are closed at the end of Step, so slots hold still
 * while a pass runs. A script can sleep out of a pass until a time, a noted event or a move brings
 * it back. Script code may destroy or switch objects, so the paths that call it hold Ref handles
 * and look at them again afterwards.
 */
#include "engine/objects/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/SpareRoom.h"
#include "engine/objects/Transform.h"
#include "engine/objects/WorldSystems.h"
#include "engine/gui/GuiState.h"
#include "engine/media/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// The world made current, with its time for the frame's readers.
void SetCurrent(World* world) noexcept {
    detail::g_frameCounts.current = world;
    // Without a world the time pointer goes to the still time rather than to null, so a reader can
    // follow it unchecked.
    detail::g_frameCounts.time = world ? &world->time() : &detail::g_stillTime;
}

bool InvokeLater(const World::InvokeEntry& a, const World::InvokeEntry& b);

// The last of the entries from `i` on that are not ready, `i` among them:
// sleepers and scripts not yet started are passed over eight at a time, and
// the first ready one among eight is found in their word.
[[gnu::noinline]] std::size_t LastNotReady(const std::uint8_t* ready, std::size_t i, std::size_t end) noexcept {
    // Bytes i+1 to i+8 are read, so i+9 must not pass the end. With i = 4 and the first ready flag
    // at 7, the lowest set bit of the word lies in its byte 2, and 4 + 2 = 6 is returned; the
    // caller's own increment then lands on 7.
    while (i + 9 <= end) {
        std::uint64_t eight;
        std::memcpy(&eight, ready + i + 1, 8);
        if (eight != 0) {
            // Only on a little-endian machine is the first flag in memory the lowest byte of the
            // word; elsewhere the loop below finds it byte by byte.
            if constexpr (std::endian::native == std::endian::little)
                return i + static_cast<std::size_t>(std::countr_zero(eight)) / 8;
            break;
        }
        i += 8;
    }
    while (i + 1 < end && !ready[i + 1]) ++i;
    return i;
}

// A kept list lent out for one use: empty while lent, so that a use that
// comes back in (a destruction that destroys more) makes its own, and given
// back emptied with its storage.
template <class T>
struct TBorrowed {
    std::vector<T>& home;
    std::vector<T> list;
    explicit TBorrowed(std::vector<T>& kept) : home(kept) {
        // The swap takes the storage and leaves the home list empty. When uses nest, the inner one
        // gives its own storage back first; the outer one then swaps its storage in, and the inner
        // storage is freed with the outer list.
        list.swap(home);
        list.clear();
    }
    ~TBorrowed() {
        list.clear();
        home.swap(list);
    }
    TBorrowed(const TBorrowed&) = delete;
    TBorrowed& operator=(const TBorrowed&) = delete;
};

}  // namespace

// ---------------------------------------------------------------------------
// The world itself

World::World(Clock& clock) : clock_(&clock), previous_(Current()) {
    // The world that was current was noted in the initialiser above, before this one takes its
    // place, so that the destructor can put it back.
    startNow_ = lastNow_ = clock.Now();
    SetCurrent(this);
}

World::~World() {
    // Makes ForgetBehaviour leave invokes and coroutines alone, since both lists are emptied here
    // before the scripts go.
    shuttingDown_ = true;
    MakeCurrent();
    for (auto& entry : coroutines_)
        if (entry->top) entry->top.destroy();
    coroutines_.clear();
    // The scripts destroyed below find themselves in no list and asleep in none.
    for (int l = 0; l < kListCount; ++l) {
        // SetSlot, not a plain write, so that the kept slot of the turn mark follows too.
        for (MonoBehaviour* mb : lists_[l].items)
            if (mb) SetSlot(mb, l, -1);
        lists_[l].items.clear();
        lists_[l].ready.clear();
        readyCounts_[l] = 0;
    }
    // A slot left set would send a later Unlist into the emptied sleeper list.
    for (const Sleeper& s : sleepers_) s.behaviour->sleeperSlots_[s.list] = -1;
    sleepers_.clear();
    moveSleepers_ = 0;
    sleeperWakes_ = 0;
    wakePending_ = 0;
    startQueue_.clear();
    invokes_.clear();
    destroyQueue_.clear();
    // Children first, so that no object outlives the objects it points into.
    while (!objects_.empty()) objects_.pop_back();
    SetCurrent(previous_);
}


// Throws when no world is current, so callers can use the reference without a test; Current()
// gives null instead.
World& World::Get() {
    World* current = Current();
    if (!current) throw InvalidOperationError("no engine world is running");
    return *current;
}

void World::MakeCurrent() noexcept { SetCurrent(this); }

// A set hook replaces the output to stderr. Nothing may leave this function, as an exception
// passing out of noexcept ends the program, so a hook that throws is itself only noted.
void World::ReportError(const std::exception& error, std::string_view context) noexcept {
    try {
        if (errorHook_) {
            errorHook_(error, context);
            return;
        }
        // The context is a string_view, which need not end in a zero, so its length is passed
        // along.
        std::fprintf(stderr, "[error] %.*s: %s\n", static_cast<int>(context.size()), context.data(),
                     error.what());
    } catch (...) {
        std::fprintf(stderr, "[error] the error hook failed\n");
    }
}

void World::Log(LogType type, std::string_view text) noexcept {
    try {
        if (logHook_) {
            logHook_(type, text);
            return;
        }
        // Types other than Log and Warning, Exception among them, are printed as "error".
        const char* level = type == LogType::Log ? "log" : type == LogType::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %.*s\n", level, static_cast<int>(text.size()), text.data());
    } catch (...) {
        std::fprintf(stderr, "[error] the log hook failed\n");
    }
}

// ---------------------------------------------------------------------------
// The frame

void World::Step() {
    // Another world may have been made current since the last step.
    MakeCurrent();
    double now = clock_->Now();
    // A clock that went backwards counts as no time passed.
    double raw = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    // A long stall is cut to the maximum: with a maximum of 0.1 and a time scale of 0.5, a stall
    // of 0.5 s adds 0.1 to the unscaled time and 0.05 to the scaled. The realtime below is neither
    // cut nor scaled, and sleepers' due times are held against it.
    time_.unscaledDeltaTime = std::min(raw, time_.maximumDeltaTime);
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;
    time_.realtimeSinceStartup = now - startNow_;
    ++time_.frameCount;

    RunFixedSteps();
    {
        // The frame pumps, the systems' in its place among them.
        const auto run = [this](auto&& pump) {
            // Caught for each pump by itself, so that one that fails does not keep the rest from
            // running.
            try {
                pump();
            } catch (const std::exception& e) {
                ReportError(e, "frame pump");
            }
        };
        const auto runSystems = [this] { systems_->Pump(); };
        // A pump added by a pump waits for the next frame.
        const std::size_t count = pumps_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // systemsAt_ is the number of pumps there were when the systems were added. At 2, with
            // four pumps, the order is 0, 1, systems, 2, 3; with no pump added since, the systems
            // run last, after the loop.
            if (i == systemsAt_ && systems_) run(runSystems);
            run(pumps_[i]);
        }
        if (systemsAt_ >= count && systems_) run(runSystems);
    }
    // Before the Update pass, so that a script started here gets its first Update in the same
    // frame.
    RunStarts();
    // (Without a kind noted, a move or a sleeper due, the sleepers' look would find none to wake.)
    if (wakePending_ || MovedSinceSeen() || time_.realtimeSinceStartup >= nextDue_) WakeSleepers();
    RunList<&MonoBehaviour::Update>(kUpdateList, "Update");
    ResumeCoroutines(WaitKind::NextFrame);
    RunInvokes();
    // What the routines and invokes changed reaches the sleeping LateUpdates now.
    if (WakePending()) WakeSleepers();
    RunList<&MonoBehaviour::LateUpdate>(kLateList, "LateUpdate");
    // The list is handed over as it stands, null holes included; CallOnGUI passes over those.
    if (guiDriven_ && systems_ && !lists_[kGuiList].items.empty()) systems_->gui->Drive(*systems_, lists_[kGuiList].items);
    ResumeCoroutines(WaitKind::EndOfFrame);
    // After the passes, so that an object given to Destroy during them stays whole for the rest of
    // the frame. The two compactions come last because destruction leaves holes in the lists and
    // dead coroutine entries.
    RunDestroyQueue();
    CompactLists();
    CompactCoroutines();
}

void World::AddSystemsPump(std::shared_ptr<WorldSystems> systems) {
    systemsAt_ = pumps_.size();
    // Taken before the move below empties the argument.
    systems_ = systems.get();
    systemsKept_ = std::move(systems);
}

// The clock is asked once per frame count and the answer kept, so all callers within a frame get
// the same value.
double World::FrameSteadySeconds() noexcept {
    if (frameSteadyFrame_ != time_.frameCount) {
        frameSteady_ = clock_->SteadySeconds(lastNow_);
        frameSteadyFrame_ = time_.frameCount;
    }
    return frameSteady_;
}

void World::RunFixedSteps() {
    // Catches up in whole steps: with fixedTime 0.04, a step of 0.02 and time 0.09, it runs the
    // steps at 0.06 and 0.08 and leaves the one at 0.10 for later. The small margin keeps rounding
    // from putting off a step that falls exactly on the current time.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Counted before the messages and routines of the step, so a routine that begins a wait
        // during this step carries this number and is resumed in the next one.
        ++fixedSteps_;
        RunList<&MonoBehaviour::FixedUpdate>(kFixedList, "FixedUpdate");
        ResumeCoroutines(WaitKind::FixedUpdate);
        time_.inFixedStep = false;
    }
}

void World::RunStarts() {
    // Starts queued while this runs (a Start adding a component) run too.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        MonoBehaviour* mb = startQueue_[i];
        // ForgetBehaviour nulls the entry of a script that went away while it was queued.
        if (!mb) continue;
        startQueue_[i] = nullptr;
        mb->startPending_ = false;
        // A script switched off before its Start is dropped here; with startPending_ cleared
        // above, the next Enable queues it again.
        if (mb->started_ || !mb->enabledCalled_) continue;
        // Set before the call, so that a Wake made from within Start can mark the script ready.
        mb->started_ = true;
        // From here on the passes may call it, except in a list where it already went to sleep,
        // say in OnEnable: there the flag stays off until Wake. Lists from kSleepLists on have no
        // sleeper slot to look at.
        for (int l = 0; l < kListCount; ++l)
            if (std::int32_t slot = mb->frameSlots_[l]; slot >= 0)
                SetReady(l, slot, l >= kSleepLists || mb->sleeperSlots_[l] < 0);
        Guard("Start", [&] { mb->Start(); });
    }
    startQueue_.clear();
}

template <auto Message>
void World::RunList(FrameList list, const char* context) {
    const bool marks = list == kUpdateList && turnMarkSlot_ >= 0;
    // With none ready the pass calls nobody, so none becomes ready in it:
    // only the marked turn is noted.
    if (readyCounts_[list] == 0) {
        if (marks) NoteMarkedTurn();
        return;
    }
    // Behaviours that join during the pass wait for the next frame.
    const std::size_t count = lists_[list].items.size();
    // The pass runs in two stretches around the marked turn, so that no
    // call pays for looking for it.
    const std::size_t mark = marks ? static_cast<std::size_t>(turnMarkSlot_) : count;
    // Only a move is looked for after each call, while a sleeper waits for
    // one; the other wakes are made where they are noted. (A sleeper that
    // went to sleep during the pass has had its turn.)
    const bool sleepList = list < kSleepLists;
    const bool watchMoves = sleepList && moveSleepers_ != 0;
    // Whether to look for moves is settled once for the pass and compiled into the stretch, so a
    // pass that no move sleeper waits on has no test after each call.
    const auto stretch = [&](std::size_t begin, std::size_t end) {
        if (watchMoves) RunStretch<Message, true>(list, begin, end, context);
        else RunStretch<Message, false>(list, begin, end, context);
    };
    // Put back as it was after the pass, for a frame stepped from inside one.
    const bool wasInSleepPass = inSleepPass_;
    inSleepPass_ = sleepList;
    // With the mark at slot 5 of 9, slots 0 to 4 run, the turn is noted, then 5 to 8 run: the note
    // comes just before the marked script's own call. Without a mark the first stretch is the
    // whole pass.
    stretch(0, mark);
    if (mark != count) {
        NoteMarkedTurn();
        stretch(mark, count);
    }
    inSleepPass_ = wasInSleepPass;
}

template <auto Message, bool kWatchingMoves>
void World::RunStretch(FrameList list, std::size_t begin, std::size_t end, const char* context) {
    // The arrays may grow during a call (a script enabled joins the list):
    // they are read through the pointers of the last look, looked at again
    // when a call moved them.
    auto& entries = lists_[list];
    const std::uint8_t* ready = entries.ready.data();
    MonoBehaviour* const* items = entries.items.data();
    for (std::size_t i = begin; i < end; ++i) {
        // Unlist clears the flag together with the entry, so a hole is skipped here like a
        // sleeper, and the call below needs no test for null.
        if (!ready[i]) [[unlikely]] {
            i = LastNotReady(ready, i, end);
            continue;
        }
        try {
            (items[i]->*Message)();
        } catch (const std::exception& e) {
            ReportError(e, context);
        }
        if (entries.items.data() != items || entries.ready.data() != ready) [[unlikely]] {
            ready = entries.ready.data();
            items = entries.items.data();
        }
        // A sleeper woken by this call's moves runs in this pass when its turn is still to come.
        if constexpr (kWatchingMoves)
            if (MovedSinceSeen()) [[unlikely]] WakeSleepers();
    }
}

void World::SetTurnMark(MonoBehaviour* mb) noexcept {
    turnMark_ = mb;
    // The slot is kept beside the pointer so that a pass need not search for it; -1 stands for no
    // mark and for a marked script that is not in the Update list.
    turnMarkSlot_ = mb ? mb->frameSlots_[kUpdateList] : -1;
}

// Slot changes must go through here: written directly, the marked script's slot would leave
// turnMarkSlot_ pointing at another entry.
void World::SetSlot(MonoBehaviour* mb, int list, std::int32_t slot) noexcept {
    mb->frameSlots_[list] = slot;
    if (list == kUpdateList && mb == turnMark_) turnMarkSlot_ = slot;
}

void World::WakeWaitingFor(std::uint8_t kinds) noexcept {
    // Moves are told by comparing counts in WakeSleepers, not by a noted kind.
    kinds &= static_cast<std::uint8_t>(~kWakeOnMove);
    std::uint8_t still = 0;
    for (std::size_t i = 0; i < sleepers_.size();) {
        const Sleeper& s = sleepers_[i];
        if (s.wake & kinds) {
            // After this call s names another sleeper or none, so it must not be read again, and i
            // stays where it is: waking the first of A, B, C puts C at 0, which is looked at next.
            Wake(s.behaviour, static_cast<FrameList>(s.list));  // the last sleeper moves into slot i
            continue;
        }
        still |= s.wake;
        ++i;
    }
    // Now exactly the kinds that those still asleep wait for; Sleep only adds bits, and removing a
    // sleeper leaves them set.
    sleeperWakes_ = still;
}

void World::Sleep(MonoBehaviour* mb, FrameList list, std::uint8_t wake, double dueRealtime) {
    static_assert(kUpdateList == 0 && kLateList == 1 && kSleepLists == 2, "MonoBehaviour's sleeper slots follow the lists");
    const std::int32_t slot = mb->frameSlots_[list];
    // Only a script that is enabled and stands in this list can sleep in it.
    if (!mb->enabledCalled_ || slot < 0) return;
    // The move count of this moment goes along, so that only later moves wake the script.
    const Sleeper sleeper{mb, dueRealtime, MoveCount(), wake, static_cast<std::uint8_t>(list)};
    std::int32_t& sleeperSlot = mb->sleeperSlots_[list];
    if (sleeperSlot < 0) {
        sleeperSlot = static_cast<std::int32_t>(sleepers_.size());
        sleepers_.push_back(sleeper);
    } else {
        Sleeper& old = sleepers_[static_cast<std::size_t>(sleeperSlot)];
        // Sleeping again replaces the earlier terms, so the old share of the move count is taken
        // back before the new terms are counted below. Otherwise moveSleepers_ would stay above
        // zero with nobody waiting.
        if (old.wake & kWakeOnMove) --moveSleepers_;
        old = sleeper;
    }
    if (wake & kWakeOnMove) ++moveSleepers_;
    sleeperWakes_ |= wake;
    SetReady(list, slot, false);
    // May end up earlier than any due time still waiting, when that sleeper is replaced or woken;
    // this costs one needless look, after which WakeSleepers sets it exactly.
    nextDue_ = std::min(nextDue_, dueRealtime);
}

// Does nothing for a script that is awake. One that has not had its Start leaves the sleepers but
// stays not ready; RunStarts sets its flag.
void World::Wake(MonoBehaviour* mb, FrameList list) noexcept {
    if (mb->sleeperSlots_[list] < 0) return;
    RemoveSleeper(mb, list);
    if (const std::int32_t slot = mb->frameSlots_[list]; slot >= 0 && mb->started_)
        SetReady(list, slot, true);
}

// The script must be asleep in this list. The last sleeper fills the gap and is told its new slot:
// of four, removing slot 1 moves the one at 3 to 1. The ready flag is left to the caller.
void World::RemoveSleeper(MonoBehaviour* mb, FrameList list) noexcept {
    const std::size_t i = static_cast<std::size_t>(mb->sleeperSlots_[list]);
    if (sleepers_[i].wake & kWakeOnMove) --moveSleepers_;
    if (i + 1 != sleepers_.size()) {
        sleepers_[i] = sleepers_.back();
        sleepers_[i].behaviour->sleeperSlots_[sleepers_[i].list] = static_cast<std::int32_t>(i);
    }
    sleepers_.pop_back();
    mb->sleeperSlots_[list] = -1;
}

void World::WakeSleepers() {
    // The kinds noted during a pass were woken where they were noted (NoteWake).
    std::uint8_t kinds = wakePending_;
    // Cleared before anyone is woken, as the kinds are now held in the local copy.
    wakePending_ = 0;
    const double now = time_.realtimeSinceStartup;
    // With no move sleeper the count is not asked for and movesSeen_ falls behind. That wakes
    // nobody wrongly later, since each sleeper's own count is compared too.
    const std::uint64_t moves = moveSleepers_ ? MoveCount() : movesSeen_;
    if (moves != movesSeen_) kinds |= kWakeOnMove;
    movesSeen_ = moves;
    if (!kinds && now < nextDue_) return;
    double next = std::numeric_limits<double>::infinity();
    std::uint8_t still = 0;
    for (std::size_t i = 0; i < sleepers_.size();) {
        const Sleeper& s = sleepers_[i];
        // A mover sleeping since the last move has seen it.
        const bool woken = (s.wake & kinds & ~kWakeOnMove) || ((s.wake & kinds & kWakeOnMove) && s.moves != moves);
        if (woken || s.due <= now) {
            Wake(s.behaviour, static_cast<FrameList>(s.list));  // the last sleeper moves into slot i
            continue;
        }
        next = std::min(next, s.due);
        still |= s.wake;
        ++i;
    }
    // Infinity when nobody is left, so that time alone causes no further look until Sleep lowers
    // it.
    nextDue_ = next;
    sleeperWakes_ = still;
}

void World::CallOnGUI(MonoBehaviour* behaviour) {
    // A script disabled while the GUI is being driven gets no call, even if the driver still holds
    // its pointer.
    if (!behaviour || !behaviour->enabledCalled_) return;
    Guard("OnGUI", [&] { behaviour->OnGUI(); });
}

// Closes the holes in the lists marked dirty and keeps the order: A, null, B becomes A, B, and B's
// slot goes from 2 to 1 with its ready flag. The ready counts stand, as a hole is never ready. It
// must not run while a pass walks the lists.
void World::CompactLists() {
    if (!listsDirty_) return;
    for (int l = 0; l < kListCount; ++l) {
        auto& entries = lists_[l];
        if (!(listsDirty_ & (1u << l))) continue;
        auto& items = entries.items;
        std::size_t out = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) continue;
            SetSlot(items[i], l, static_cast<std::int32_t>(out));
            entries.ready[out] = entries.ready[i];
            items[out++] = items[i];
        }
        items.resize(out);
        entries.ready.resize(out);
    }
    listsDirty_ = 0;
}

// ---------------------------------------------------------------------------
// Objects and the lifecycle of behaviours

void World::AddObject(std::unique_ptr<GameObject> go) {
    // The index of the place it is about to take; RemoveObject uses it to find the object without
    // a search.
    go->worldIndex_ = static_cast<std::int32_t>(objects_.size());
    objects_.push_back(std::move(go));
    ++findableChanges_;
    NoteWake(kWakeOnScene);
}

// The last object fills the gap, so objects_ does not keep the order of creation. The removed one
// is held aside and freed only when list and indices agree again, since its destruction may come
// back into the world.
void World::RemoveObject(GameObject* go) {
    std::size_t i = static_cast<std::size_t>(go->worldIndex_);
    std::unique_ptr<GameObject> owned = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
        objects_[i] = std::move(objects_.back());
        objects_[i]->worldIndex_ = static_cast<std::int32_t>(i);
    }
    objects_.pop_back();
    owned.reset();
}

void World::Awaken(MonoBehaviour* mb) {
    if (mb->awoken_) return;
    // Set before the call, so that an Awake that leads back here is not sent twice.
    mb->awoken_ = true;
    Guard("Awake", [&] { mb->Awake(); });
}

// Does nothing unless the script is switched on, its object is active in the hierarchy and it is
// not enabled already, so callers need not test. Joining the lists comes before OnEnable: a script
// that switches itself off in there is already listed, and Disable can take it out again.
void World::Enable(MonoBehaviour* mb) {
    if (mb->enabledCalled_ || !mb->enabled() || !mb->gameObject()->activeInHierarchy()) return;
    mb->enabledCalled_ = true;
    std::uint32_t mask = mb->GetClass().frameMessages();
    for (int l = 0; l < kListCount; ++l) {
        // Bit l of the class's mask stands for list l, so a script joins only the lists of
        // messages its class takes.
        if (!(mask & (1u << l))) continue;
        SetSlot(mb, l, static_cast<std::int32_t>(lists_[l].items.size()));
        lists_[l].items.push_back(mb);
        // Before its Start a script stands in the list but is not ready, so the passes skip it
        // until RunStarts.
        lists_[l].ready.push_back(mb->started_ ? 1 : 0);
        readyCounts_[l] += mb->started_ ? 1 : 0;
    }
    // A script switched off and on again before its Start is still queued from the first time and
    // is not queued twice.
    if (!mb->started_ && !mb->startPending_) {
        mb->startPending_ = true;
        startQueue_.push_back(mb);
    }
    Guard("OnEnable", [&] { mb->OnEnable(); });
}

void World::Disable(MonoBehaviour* mb) {
    if (!mb->enabledCalled_) return;
    // Flag and lists are settled before OnDisable runs, so an OnDisable that switches the script
    // on again starts from a clean state.
    mb->enabledCalled_ = false;
    Unlist(mb);
    Guard("OnDisable", [&] { mb->OnDisable(); });
}

void World::AfterAttach(MonoBehaviour* mb) {
    if (!mb->gameObject()->activeInHierarchy()) return;
    Ref<MonoBehaviour> keep(mb);
    Awaken(mb);
    // Awake may have destroyed the script or switched its object off, so both are asked again.
    if (keep && mb->gameObject()->activeInHierarchy()) Enable(mb);
}

void World::PropagateActive(GameObject* go) {
    Transform* parent = go->transform_->parent();
    // Active means switched on itself and under an active parent: a child that is on below an
    // inactive parent stays inactive.
    bool active = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // With no change here nothing below can change either, so the walk stops.
    if (active == go->activeInHierarchy_) return;
    go->activeInHierarchy_ = active;
    if (active) ++findableChanges_;
    NoteWake(kWakeOnScene);
    Ref<GameObject> keep(go);
    // Goes by index and asks the size each time, since the calls below may add components.
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
        auto* mb = dynamic_cast<MonoBehaviour*>(go->components_[i].get());
        if (!mb) continue;
        Ref<MonoBehaviour> keepMb(mb);
        if (active) {
            Awaken(mb);
            if (keepMb && go->activeInHierarchy_) Enable(mb);
        } else {
            Disable(mb);
            // Only switching the object off stops the routines; Disable alone leaves them running.
            if (keepMb) StopCoroutines(mb);
        }
        // A script destroyed the object or switched it back. In the second case the inner call has
        // already dealt with the whole subtree, and going on would undo it.
        if (!keep || go->activeInHierarchy_ != active) return;
    }
    // The children as they stand now go on one kept stack, each level above
    // the ones below it: a switch that a wake-up or enable makes further down
    // pushes and pops beyond this level's part.
    const std::size_t first = activeStack_.size();
    // Cuts the stack back on each way out, an exception included. With 3 entries below and two
    // children, this level owns places 3 and 4 and leaves 3 again.
    struct TPop {
        std::vector<Ref<GameObject>>& stack;
        std::size_t first;
        ~TPop() { stack.resize(first); }
    } pop{activeStack_, first};
    for (Transform* c : go->transform_->children_) activeStack_.emplace_back(c->gameObject());
    const std::size_t end = activeStack_.size();
    for (std::size_t i = first; i < end; ++i) {
        // Read through the stack by index, because the call below can push and so move its
        // storage.
        GameObject* c = activeStack_[i].get();
        // A child destroyed or given another parent in the meantime is no longer this walk's
        // concern.
        if (c && c->transform_->parent() == go->transform_) PropagateActive(c);
    }
}

void World::Unlist(MonoBehaviour* mb) {
    // Off the GUI list, its GUI sleeps no more (and a GUI asleep as a whole wakes).
    mb->WakeGUI();
    for (int l = 0; l < kSleepLists; ++l)
        if (mb->sleeperSlots_[l] >= 0) RemoveSleeper(mb, static_cast<FrameList>(l));
    for (int l = 0; l < kListCount; ++l) {
        std::int32_t slot = mb->frameSlots_[l];
        if (slot < 0) continue;
        // Nulled, not erased: erasing would shift the later scripts under a running pass and make
        // their slots wrong.
        lists_[l].items[static_cast<std::size_t>(slot)] = nullptr;
        SetReady(l, slot, false);
        SetSlot(mb, l, -1);
        listsDirty_ |= static_cast<std::uint8_t>(1u << l);
    }
}

void World::ForgetBehaviour(MonoBehaviour* mb) {
    Unlist(mb);
    if (mb == turnMark_) SetTurnMark(nullptr);
    if (mb->startPending_) {
        // Nulled in place, as RunStarts may be walking the queue by index.
        std::replace(startQueue_.begin(), startQueue_.end(), mb, static_cast<MonoBehaviour*>(nullptr));
        mb->startPending_ = false;
    }
    if (!shuttingDown_) {
        CancelInvokes(mb);
        StopCoroutines(mb);
    }
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    // An object whose destruction has begun is not queued. One that merely waits out a delay can
    // be queued again; the handle of the later entry is empty once the earlier has run.
    if (auto* go = dynamic_cast<GameObject*>(object); go && go->pendingDestroy_) return;
    // Measured in scaled time: asked at 10 with a delay of 2.5, it goes at the end of the first
    // frame whose time has reached 12.5. A negative delay counts as zero.
    destroyQueue_.push_back({Ref<Object>(object), time_.time + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void World::RunDestroyQueue() {
    if (destroyQueue_.empty()) return;
    // Destruction can queue more; those wait for their own time. The due
    // entries leave the queue in order into the kept list, which is held
    // apart while it is worked through.
    TBorrowed<PendingDestroy> borrowed(dueScratch_);
    std::vector<PendingDestroy>& due = borrowed.list;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (destroyQueue_[i].due > time_.time) {
            // Those not yet due close up in order; the test avoids moving an entry onto itself.
            if (kept != i) destroyQueue_[kept] = std::move(destroyQueue_[i]);
            ++kept;
        } else {
            due.push_back(std::move(destroyQueue_[i]));
        }
    }
    destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(kept), destroyQueue_.end());
    // An earlier entry may have destroyed this one's object, which leaves the handle null.
    for (auto& p : due)
        if (Object* o = p.object.get()) DestroyNow(o);
}

void World::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyGameObject(go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponent(c);
    else object->MarkDestroyed();
}

void World::DestroyGameObject(GameObject* go) {
    if (go->pendingDestroy_) return;
    // Set before any script is called, so that an OnDisable or OnDestroy that destroys the same
    // object again returns at once.
    go->pendingDestroy_ = true;
    NoteWake(kWakeOnScene);
    Ref<GameObject> keep(go);
    // Switch the tree off (OnDisable), then tell every woken behaviour (OnDestroy).
    if (go->activeInHierarchy_) {
        // PropagateActive works the state out from activeSelf_, so this must be off first.
        go->activeSelf_ = false;
        PropagateActive(go);
    }
    if (!keep) return;
    TBorrowed<Ref<GameObject>> borrowed(treeScratch_);
    std::vector<Ref<GameObject>>& tree = borrowed.list;
    struct Collect {
        // Lists a parent before its children, so the reverse walk at the end frees the children
        // first. It is gathered after the switch-off, because OnDisable may have changed the tree.
        static void Walk(GameObject* g, std::vector<Ref<GameObject>>& out) {
            out.emplace_back(g);
            for (Transform* c : g->transform_->children_) Walk(c->gameObject(), out);
        }
    };
    Collect::Walk(go, tree);
    for (auto& g : tree) {
        if (!g) continue;
        g->pendingDestroy_ = true;
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            auto* mb = dynamic_cast<MonoBehaviour*>(g->components_[i].get());
            // A script that never had Awake gets no OnDestroy.
            if (!mb || !mb->awoken_) continue;
            SendDestroy(mb);
        }
    }
    if (!keep) return;
    // Off the parent's list before it is freed, so that the parent keeps no pointer to a freed
    // transform.
    if (Transform* parent = go->transform_->parent()) parent->RemoveChild(go->transform_);
    go->transform_->parent_ = nullptr;
    // Free children before parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (GameObject* g = it->get()) RemoveObject(g);
}

void World::SendDestroy(MonoBehaviour* mb) {
    // Cleared first, so that OnDestroy is sent once for an Awake, even if it destroys its own
    // script or object again.
    mb->awoken_ = false;
    Guard("OnDestroy", [&] { mb->OnDestroy(); });
}

void World::DestroyComponent(Component* component) {
    if (dynamic_cast<Transform*>(component)) {
        Log(LogType::Error, "Destroying the transform of an object is not permitted; destroy the object");
        return;
    }
    GameObject* go = component->gameObject();
    Ref<Component> keep(component);
    NoteWake(kWakeOnScene);
    if (auto* mb = dynamic_cast<MonoBehaviour*>(component)) {
        // OnDisable comes before OnDestroy, and either may already finish the destruction; hence
        // the tests of the handle after them.
        Disable(mb);
        if (!keep) return;
        StopCoroutines(mb);
        CancelInvokes(mb);
        if (mb->awoken_) {
            SendDestroy(mb);
        }
        if (!keep) return;
    }
    if (!go) return;
    auto& list = go->components_;
    // Searched for only now, since the messages above may have added or removed components. The
    // object owns its components, so the erase frees this one.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
    if (it != list.end()) list.erase(it);
}

void World::DontDestroyOnLoad(Object* object) {
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
    if (!go) return;
    // The object keeps its mark if it is later detached to stand as a root of its own.
    go->keepOnLoad_ = true;
    // UnloadSceneObjects looks at the marks of roots only, so without this an object further down
    // would go with its root.
    go->transform_->root()->gameObject()->keepOnLoad_ = true;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->transform_->parent()) roots.push_back(go.get());
    return roots;
}

void World::UnloadSceneObjects() {
    // Gathered first, as destroying changes objects_. Handles, because one object's OnDestroy may
    // destroy another of the list.
    std::vector<Ref<GameObject>> doomed;
    for (const auto& go : objects_)
        if (!go->transform_->parent() && !go->keepOnLoad_) doomed.emplace_back(go.get());
    for (auto& g : doomed)
        if (g) DestroyGameObject(g.get());
}

void World::NotifyLevelLoaded(int level) {
    time_.levelLoadTime = time_.time;
    // Sent to every script of an active object, switched off or not.
    ForEachBehaviour(false, "OnLevelWasLoaded", [level](MonoBehaviour* mb) { mb->OnLevelWasLoaded(level); });
}

void World::SendApplicationQuit() {
    ForEachBehaviour(true, "OnApplicationQuit", [](MonoBehaviour* mb) { mb->OnApplicationQuit(); });
}

void World::SendApplicationPause(bool paused) {
    ForEachBehaviour(true, "OnApplicationPause",
                     [paused](MonoBehaviour* mb) { mb->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachBehaviour(true, "OnApplicationFocus",
                     [focused](MonoBehaviour* mb) { mb->OnApplicationFocus(focused); });
}

void World::ForEachBehaviour(bool enabledOnly, const char* context,
                             const std::function<void(MonoBehaviour*)>& fn) {
    // Collected first: a receiver may create or destroy objects.
    std::vector<Ref<MonoBehaviour>> targets;
    for (const auto& go : objects_) {
        if (!go->activeInHierarchy_) continue;
        for (auto& c : go->components_)
            if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get()))
                if (!enabledOnly || mb->enabled()) targets.emplace_back(mb);
    }
    // A receiver destroyed by an earlier one is passed over; one merely switched off since the
    // gathering still gets the call.
    for (auto& t : targets)
        if (t) Guard(context, [&] { fn(t.get()); });
}

// ---------------------------------------------------------------------------
// Copies of object trees

Object* World::Instantiate(Object* original, const Vector3* position, const Quaternion* rotation) {
    if (!original) throw ArgumentError("The object you want to instantiate is null.");
    GameObject* source = dynamic_cast<GameObject*>(original);
    Component* sourceComponent = nullptr;
    if (!source) {
        // For a component the whole object it sits on is copied, children included, and the
        // matching component of the copy is returned.
        sourceComponent = dynamic_cast<Component*>(original);
        if (!sourceComponent)
            if (Object* made = original->InstantiateAsset(position, rotation)) return made;
        if (!sourceComponent || !sourceComponent->gameObject())
            throw ArgumentError(fmt::format("cannot instantiate an object of type {}", original->TypeName()));
        source = sourceComponent->gameObject();
    }

    // Kept lists, lent for this copy (one made inside it makes its own):
    // (original, copy) of every object and component, looked up once the
    // tree is built; the handles the copied components hold; (copy,
    // original) of every object in tree order.
    TBorrowed<std::pair<Object*, Object*>> copiesList(cloneCopies_);
    TBorrowed<detail::RefBase*> refsList(cloneRefs_);
    TBorrowed<std::pair<GameObject*, GameObject*>> pairsList(clonePairs_);
    std::vector<std::pair<Object*, Object*>>& copies = copiesList.list;
    std::vector<detail::RefBase*>& refs = refsList.list;
    std::vector<std::pair<GameObject*, GameObject*>>& pairs = pairsList.list;
    // Valid only once copies is sorted by original. Gives null for an object outside the copied
    // tree. std::less is used because it orders unrelated pointers, which a plain < does not
    // promise.
    const auto copyOf = [&copies](Object* original) -> Object* {
        auto it = std::lower_bound(copies.begin(), copies.end(), std::pair<Object*, Object*>(original, nullptr),
                                   [](const auto& a, const auto& b) { return std::less<Object*>()(a.first, b.first); });
        return it != copies.end() && it->first == original ? it->second : nullptr;
    };

    // Build the tree of objects first, switched off so nothing wakes early.
    struct Builder {
        World& world;
        std::vector<std::pair<Object*, Object*>>& copies;
        std::vector<std::pair<GameObject*, GameObject*>>& pairs;
        GameObject* Build(GameObject* from, Transform* parent) {
            auto owned = std::unique_ptr<GameObject>(new GameObject(world, std::string()));
            GameObject* to = owned.get();
            to->Object::set_name(from->name());
            world.AddObject(std::move(owned));
            to->activeSelf_ = from->activeSelf_;
            to->activeInHierarchy_ = false;
            to->layer_ = from->layer_;
            to->tag_ = from->tag_;
            Transform* t = to->transform_;
            t->localPosition_ = from->transform_->localPosition_;
            t->localRotation_ = from->transform_->localRotation_;
            t->localScale_ = from->transform_->localScale_;
            if (parent) {
                // Linked directly, without SetParent: the local values were copied as they are and
                // must not be worked out anew. The one Moved() on the root later marks the
                // matrices of the whole tree stale.
                t->parent_ = parent;
                SpareRoom<std::vector<Transform*>>::Fill(parent->children_);
                parent->children_.push_back(t);
            }
            copies.emplace_back(from, to);
            copies.emplace_back(from->transform_, t);
            pairs.emplace_back(to, from);
            for (Transform* c : from->transform_->children_) Build(c->gameObject(), t);
            return to;
        }
    };
    GameObject* root = Builder{*this, copies, pairs}.Build(source, nullptr);

    {
        // Put back afterwards on both ways out, so that a copy made within another goes on
        // collecting into its own list.
        auto* saved = detail::g_cloneRefs;
        detail::g_cloneRefs = &refs;
        try {
            for (auto& [to, from] : pairs) {
                // Starts at 1: the first component is the transform, which the new object already
                // has.
                for (std::size_t i = 1; i < from->components_.size(); ++i) {
                    Component* c = from->components_[i].get();
                    Component* copy = c->GetClass().Clone(*c);
                    if (!copy) continue;
                    copy->gameObject_ = to;
                    copy->ShareNameOf(*to);
                    to->components_.emplace_back(copy);
                    copies.emplace_back(c, copy);
                }
            }
        } catch (...) {
            detail::g_cloneRefs = saved;
            // Nothing in the half-built copy has had Awake, so no script is told of its end.
            DestroyGameObject(root);
            throw;
        }
        detail::g_cloneRefs = saved;
    }
    // Handles into the original tree now point into the copy.
    std::sort(copies.begin(), copies.end(),
              [](const auto& a, const auto& b) { return std::less<Object*>()(a.first, b.first); });
    // A handle to something inside the original tree goes to its copy; one to an object outside it
    // finds none and still points where it did.
    for (detail::RefBase* r : refs)
        if (Object* copy = copyOf(r->RawObject())) r->Retarget(copy);

    {
        // The copy's name is put together in kept room.
        static std::string cloneName;
        cloneName.assign(source->name());
        cloneName += Object::kCloneSuffix;
        root->set_name(cloneName);
    }
    Transform* rt = root->transform_;
    // The copy has no parent, so the source's world values become its local ones: a source at
    // local (1,0,0), under an unrotated, unscaled parent at (5,0,0), gives a copy at (6,0,0). The
    // scale comes from the source even when a place is given.
    rt->localPosition_ = position ? *position : source->transform_->position();
    rt->localRotation_ = rotation ? *rotation : source->transform_->rotation();
    rt->localScale_ = source->transform_->lossyScale();
    // The fields were written directly, so the change is announced here, once for the whole tree.
    rt->Moved();

    // The whole tree is attached before the first Awake, so that an Awake that looks around finds
    // complete objects.
    for (auto& [to, from] : pairs)
        for (std::size_t i = 1; i < to->components_.size(); ++i) to->components_[i]->OnAttached();
    // Wake the copy as one tree.
    root->activeInHierarchy_ = false;
    struct Wake {
        static void Run(World& w, GameObject* g) {
            Transform* parent = g->transform_->parent();
            bool active = g->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
            // A copy of an object that is switched off stays asleep, and its scripts get Awake
            // only when it is first made active.
            if (!active) return;
            w.PropagateActive(g);
        }
    };
    Wake::Run(*this, root);
    if (sourceComponent) return copyOf(sourceComponent);
    return root;
}

// ---------------------------------------------------------------------------
// Delayed invokes

namespace {

// The standard heap keeps its greatest element in front, so comparing by "later" brings the
// earliest due there. Equal times go by sequence: (due 3, seq 8), (3, 5) and (2, 9) run as 9, 5,
// 8.
bool InvokeLater(const World::InvokeEntry& a, const World::InvokeEntry& b) {
    return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

}  // namespace

void World::ScheduleInvoke(MonoBehaviour* target, const MethodInfo* method, float delay,
                           float repeatRate, bool repeating) {
    if (method->takesArg) {
        Log(LogType::Error, fmt::format("Invoke: '{}' takes an argument and cannot be invoked", method->name));
        return;
    }
    invokes_.push_back({time_.time + std::max(0.0f, delay), invokeSeq_++, target, method, repeatRate,
                        time_.frameCount, repeating});
    std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater);
}

// An empty name cancels all invokes of the target. Entries are only nulled: due and seq stay, so
// the heap order holds, and RunInvokes drops them when they reach the front.
void World::CancelInvokes(MonoBehaviour* target, std::string_view method) {
    for (auto& e : invokes_)
        if (e.target == target && (method.empty() || e.method->name == method)) e.target = nullptr;
}

bool World::IsInvoking(const MonoBehaviour* target, std::string_view method) const {
    for (const auto& e : invokes_)
        if (e.target == target && (method.empty() || e.method->name == method)) return true;
    return false;
}

void World::RunInvokes() {
    while (!invokes_.empty()) {
        const InvokeEntry& top = invokes_.front();
        // A cancelled entry in front is taken off whatever its time. The frame test keeps an entry
        // queued this frame for a later one; without it a repeat with a rate of zero, due at once
        // again, would never let the loop end.
        if (top.target && (top.due > time_.time || top.scheduledFrame >= time_.frameCount)) break;
        std::pop_heap(invokes_.begin(), invokes_.end(), InvokeLater);
        // Copied out, because the call below may schedule more and move the storage.
        InvokeEntry e = invokes_.back();
        invokes_.pop_back();
        if (!e.target) continue;
        // The next run is queued before the call, so that the method can cancel its own repeating.
        if (e.repeating) {
            InvokeEntry next = e;
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0
            // with a rate of 0.5 and run at 2.07, it is next due at 2.5. Runs that were missed are
            // made up one a frame.
            next.due = e.repeatRate > 0 ? e.due + e.repeatRate : time_.time;
            next.seq = invokeSeq_++;
            next.scheduledFrame = time_.frameCount;
            invokes_.push_back(next);
            std::push_heap(invokes_.begin(), invokes_.end(), InvokeLater);
        }
        try {
            Routine r = e.method->Invoke(e.target);
            // A method that is itself a routine goes on as a coroutine of the target.
            if (r.valid()) StartCoroutine(e.target, std::move(r), e.method->name);
        } catch (const std::exception& ex) {
            ReportError(ex, e.method->name);
        }
    }
}

// ---------------------------------------------------------------------------
// Coroutines

Coroutine World::StartCoroutine(MonoBehaviour* owner, Routine routine, std::string_view method) {
    if (!routine.valid()) return {};
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log(LogType::Error,
            fmt::format("Coroutine couldn't be started because the the game object '{}' is inactive!",
                        owner->name()));
        return {};
    }
    auto entry = std::make_unique<detail::CoroutineEntry>();
    entry->id = nextCoroutineId_++;
    entry->owner = owner;
    entry->method = method;
    // The entry now owns the frame of the outermost routine, and FinishEntry destroys it. current
    // is the innermost one, which is where a resume goes in.
    entry->top = routine.Release();
    entry->current = entry->top;
    entry->top.promise().entry = entry.get();
    detail::CoroutineEntry& e = *entry;
    // The entries are held by pointer, so e stays good when the list grows, as it does if the
    // routine starts another.
    coroutines_.push_back(std::move(entry));
    Coroutine handle{e.id};
    // The routine runs up to its first wait here, before the caller gets the handle; it may even
    // end in this call.
    RunEntry(e);
    return handle;
}

void World::BeginWait(detail::CoroutineEntry* entry, Routine::Handle current, WaitKind kind,
                      float seconds, std::function<bool()> predicate) {
    entry->current = current;
    entry->wait = kind;
    // The frame and step of the wait are kept so that ResumeCoroutines can hold it over to a later
    // one. The time to wait until is in scaled time.
    entry->yieldFrame = time_.frameCount;
    entry->yieldFixedStep = fixedSteps_;
    entry->until = time_.time + seconds;
    entry->predicate = std::move(predicate);
}

void World::RunEntry(detail::CoroutineEntry& entry) {
    // While this is set a stop is only noted, since destroying the frame of a routine that is
    // executing is undefined; the note is acted on below, once the routine has suspended.
    entry.running = true;
    entry.wait = WaitKind::None;
    entry.current.resume();
    entry.running = false;
    // Asks the outermost routine: the end of a nested one passes control to its parent within the
    // same resume. An error is read before FinishEntry destroys the frame that holds it.
    if (entry.top.done()) {
        if (entry.top.promise().error) {
            try {
                std::rethrow_exception(entry.top.promise().error);
            } catch (const std::exception& e) {
                ReportError(e, entry.method.empty() ? std::string_view("coroutine") : entry.method);
            } catch (...) {
                Log(LogType::Exception, "a coroutine ended with an unknown error");
            }
        }
        FinishEntry(entry);
    } else if (entry.stopRequested) {
        FinishEntry(entry);
    }
}

void World::FinishEntry(detail::CoroutineEntry& entry) {
    if (entry.dead) return;
    // Marked dead before the frame goes, since the destructors of its locals may stop coroutines
    // and must find this one finished. The entry itself stays until CompactCoroutines, because
    // passes walk the list by index.
    entry.dead = true;
    coroutinesDirty_ = true;
    Routine::Handle top = std::exchange(entry.top, {});
    entry.predicate = nullptr;
    if (top) top.destroy();
}

void World::ResumeCoroutines(WaitKind phase) {
    // Routines started during the pass have already run their first part and wait for a later
    // pass.
    const std::size_t count = coroutines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::CoroutineEntry& e = *coroutines_[i];
        if (e.dead || e.running) continue;
        bool ready = false;
        switch (phase) {
            case WaitKind::NextFrame:
                // A wait begun in frame 12 is looked at from frame 13 on, even one for zero
                // seconds or with a condition that already holds.
                if (e.yieldFrame >= time_.frameCount) break;
                if (e.wait == WaitKind::NextFrame) ready = true;
                else if (e.wait == WaitKind::Seconds) ready = time_.time >= e.until;
                else if (e.wait == WaitKind::Until) {
                    try {
                        ready = e.predicate && e.predicate();
                    } catch (const std::exception& ex) {
                        // A condition that throws ends its routine, as it would otherwise be asked
                        // and fail again each frame.
                        ReportError(ex, "coroutine wait");
                        FinishEntry(e);
                    }
                }
                break;
            case WaitKind::FixedUpdate:
                // A wait begun in or after step 7 ends in step 8.
                ready = e.wait == WaitKind::FixedUpdate && e.yieldFixedStep < fixedSteps_;
                break;
            case WaitKind::EndOfFrame:
                // No frame test here: a wait begun earlier in the frame ends with that same frame.
                ready = e.wait == WaitKind::EndOfFrame;
                break;
            default:
                break;
        }
        // The condition itself may have stopped the routine.
        if (ready && !e.dead) RunEntry(e);
    }
}

void World::CompactCoroutines() {
    if (!coroutinesDirty_) return;
    std::erase_if(coroutines_, [](const auto& e) { return e->dead && !e->running; });
    coroutinesDirty_ = false;
}

void World::StopCoroutines(MonoBehaviour* owner, std::string_view method) {
    for (auto& e : coroutines_) {
        if (e->dead || e->owner != owner) continue;
        // An empty name stops all routines of the owner.
        if (!method.empty() && e->method != method) continue;
        if (e->running) e->stopRequested = true;
        else FinishEntry(*e);
    }
}

void World::StopCoroutine(MonoBehaviour* owner, Coroutine coroutine) {
    for (auto& e : coroutines_) {
        // The owner must match too, so a script cannot stop another's routine through its handle.
        if (e->dead || e->owner != owner || e->id != coroutine.id) continue;
        if (e->running) e->stopRequested = true;
        else FinishEntry(*e);
    }
}

std::size_t World::runningCoroutines() const noexcept {
    std::size_t n = 0;
    for (const auto& e : coroutines_) n += e->dead ? 0 : 1;
    return n;
}

// ---------------------------------------------------------------------------
// The routine awaiters

void Routine::WaitAwaiter::await_suspend(Handle h) {
    detail::CoroutineEntry* entry = h.promise().entry;
    // The entry is set by StartCoroutine, or handed down by a waiting parent; a routine resumed in
    // any other way has none.
    if (!entry) throw InvalidOperationError("a routine must be started with StartCoroutine to wait");
    World::Get().BeginWait(entry, h, kind, seconds, std::move(until));
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    // The nested routine shares its parent's entry, so its own waits are noted there and the next
    // resume goes straight into it. Returning the child's handle runs it at once, in place of the
    // parent.
    child.promise().entry = parent.promise().entry;
    child.promise().parent = parent;
    if (parent.promise().entry) parent.promise().entry->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // An error in the nested routine comes up at the parent's co_await, where it can be caught;
    // uncaught, it travels on to RunEntry.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // The entry must point at the parent again before the parent goes on, or a later resume
        // would enter the finished child.
        if (p.entry) p.entry->current = p.parent;
        return p.parent;
    }
    // The outermost routine has nobody to hand over to: control returns to RunEntry, which finds
    // the routine done.
    return std::noop_coroutine();
}

// ---------------------------------------------------------------------------
// The engine's static entry points on the current world

void Object::Destroy(Object* object, float delay) { World::Get().Destroy(object, delay); }
void Object::DestroyImmediate(Object* object) { World::Get().DestroyImmediate(object); }
void Object::DontDestroyOnLoad(Object* object) { World::Get().DontDestroyOnLoad(object); }
// The null pointers make the copy take the original's world position and rotation.
Object* Object::Instantiate(Object* original) { return World::Get().Instantiate(original, nullptr, nullptr); }
Object* Object::Instantiate(Object* original, const Vector3& position, const Quaternion& rotation) {
    return World::Get().Instantiate(original, &position, &rotation);
}

}  // namespace engine
