#pragma once
// The scene and its frame loop. One world is current at a time; the engine's
// static entry points (Time, Object::Destroy, GameObject::Find ...) act on it.

#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Clock.h"
#include "engine/objects/Object.h"
#include "engine/objects/Routine.h"
#include "engine/objects/Time.h"
#include "engine/objects/UpdateWake.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class WorldSystems;
struct MethodInfo;

enum class LogType { Log, Warning, Error, Exception };

namespace detail {

struct CoroutineEntry {
    unsigned id = 0;
    MonoBehaviour* owner = nullptr;
    std::string_view method;  // empty for routines started from a value
    Routine::Handle top;
    Routine::Handle current;  // the innermost routine, which holds the wait
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    int yieldFrame = 0;
    std::uint64_t yieldFixedStep = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

}  // namespace detail

class alignas(64) World {
public:
    explicit World(Clock& clock);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; Get() throws InvalidOperationError when there is none.
    static World* Current() noexcept { return detail::g_frameCounts.current; }
    static World& Get();
    void MakeCurrent() noexcept;

    // Runs one frame: time, fixed steps, frame pumps, Start, Update,
    // coroutines, invokes, LateUpdate, GUI, end of frame, destruction.
    void Step();

    Clock& clock() noexcept { return *clock_; }
    // The clock's reading at the start of this frame, which the frame's time
    // comes from (before the first frame, the world's start).
    double frameClock() const noexcept { return lastNow_; }
    // The system's steady clock in seconds at the start of this frame, for
    // what must know how far apart frames run in real time; with a clock
    // moved by hand it is read at the first ask in the frame.
    double FrameSteadySeconds() noexcept;
    TimeState& time() noexcept { return time_; }
    const TimeState& time() const noexcept { return time_; }

    // Where caught errors and engine log lines go (the game's logger sets them).
    using ErrorHook = std::function<void(const std::exception& error, std::string_view context)>;
    using LogHook = std::function<void(LogType type, std::string_view text)>;
    void SetErrorHook(ErrorHook hook) { errorHook_ = std::move(hook); }
    void SetLogHook(LogHook hook) { logHook_ = std::move(hook); }
    void ReportError(const std::exception& error, std::string_view context) noexcept;
    void Log(LogType type, std::string_view text) noexcept;

    // Called at the start of every frame after the time step (web requests, input).
    void AddFramePump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }
    // The world's systems (WorldSystems::For) step as a frame pump in the
    // place of this call among them, called straight; the world keeps them
    // as long as its pumps.
    void AddSystemsPump(std::shared_ptr<WorldSystems> systems);
    // The systems added so (null before).
    WorldSystems* systems() const noexcept { return systems_; }
    // Runs the systems' immediate-mode GUI over the behaviours that draw;
    // until then, OnGUI is not called. It reads the world's GUI list by place
    // at each call: a script that leaves it during the pass reads as null,
    // one that joins waits for the next frame.
    void DriveGui() noexcept { guiDriven_ = true; }
    // Calls OnGUI of one behaviour (for the GUI driver), catching its errors.
    void CallOnGUI(MonoBehaviour* behaviour);

    std::vector<GameObject*> RootObjects() const;
    std::size_t objectCount() const noexcept { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Counts the changes that can make a look-up by name find an object it
    // did not find before: an object added, renamed or become active. A
    // search that found nothing need not run again while it stands.
    std::uint64_t findableChanges() const noexcept { return findableChanges_; }
    void NoteFindableChange() noexcept {
        ++findableChanges_;
        NoteWake(kWakeOnScene);
    }
    // Tells the sleeping Updates that wait for it that this kind of change
    // happened (UpdateWake bits); they run again in this frame's Update pass,
    // or in the next one's once this one is over. During those passes they
    // are woken here, so that a pass need not look for the change after
    // every call (a script that goes to sleep after the change has seen it);
    // a change between the passes wakes them before the next pass.
    void NoteWake(std::uint8_t kinds) noexcept {
        if (kinds & kWakeOnScene) ++sceneChanges_;
        if (!inSleepPass_) wakePending_ |= kinds;
        else if (kinds & sleeperWakes_) WakeWaitingFor(kinds);
    }
    // Counts the scene changes that wake kWakeOnScene sleepers.
    std::uint64_t sceneChanges() const noexcept { return sceneChanges_; }
    // The Updates and LateUpdates asleep (see MonoBehaviour::SleepUpdate).
    std::size_t sleepingUpdates() const noexcept { return sleepers_.size(); }
    // The behaviour whose place in the Update pass is noted each frame,
    // whether its Update runs or sleeps: what it samples there can be read
    // from the note while it sleeps (the frame and the real time).
    void SetTurnMark(MonoBehaviour* mb) noexcept;
    int markedTurnFrame() const noexcept { return markedFrame_; }
    double markedTurnRealtime() const noexcept { return markedRealtime_; }
    void Destroy(Object* object, float delay = 0.0f);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(Object* object);
    Object* Instantiate(Object* original, const struct Vector3* position,
                        const struct Quaternion* rotation);
    // Destroys every root object not kept across loads (a level change).
    void UnloadSceneObjects();
    // Tells the kept objects a level has loaded and restarts the level clock.
    void NotifyLevelLoaded(int level);
    void SendApplicationQuit();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // Invokes and coroutines of a behaviour (used by MonoBehaviour).
    void ScheduleInvoke(MonoBehaviour* target, const MethodInfo* method, float delay,
                        float repeatRate, bool repeating);
    void CancelInvokes(MonoBehaviour* target, std::string_view method = {});
    bool IsInvoking(const MonoBehaviour* target, std::string_view method = {}) const;
    Coroutine StartCoroutine(MonoBehaviour* owner, Routine routine, std::string_view method = {});
    void StopCoroutines(MonoBehaviour* owner, std::string_view method = {});
    void StopCoroutine(MonoBehaviour* owner, Coroutine coroutine);
    std::size_t runningCoroutines() const noexcept;

    // Set by the coroutine awaiters.
    void BeginWait(detail::CoroutineEntry* entry, Routine::Handle current, WaitKind kind,
                   float seconds, std::function<bool()> predicate);

private:
    friend class GameObject;
    friend class MonoBehaviour;
    friend class Transform;

    // The lists before kSleepLists are those whose scripts may sleep.
    enum FrameList { kUpdateList, kLateList, kFixedList, kGuiList, kListCount, kSleepLists = kFixedList };

    void AddObject(std::unique_ptr<GameObject> go);
    void RemoveObject(GameObject* go);
    // Lifecycle of behaviours as objects and components change state.
    void Awaken(MonoBehaviour* mb);
    void Enable(MonoBehaviour* mb);
    void Disable(MonoBehaviour* mb);
    void AfterAttach(MonoBehaviour* mb);
    void PropagateActive(GameObject* go);
    void DestroyNow(Object* object);
    void DestroyGameObject(GameObject* go);
    void DestroyComponent(class Component* component);
    void ForgetBehaviour(MonoBehaviour* mb);
    void SendDestroy(MonoBehaviour* mb);
    void ForEachBehaviour(bool enabledOnly, const char* context,
                          const std::function<void(MonoBehaviour*)>& fn);
    // Runs a call into game code; an error is reported under `context` and the frame goes on.
    template <class Fn>
    void Guard(const char* context, Fn&& fn) noexcept {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportError(e, context);
        }
    }

    void RunStarts();
    template <auto Message>
    void RunList(FrameList list, const char* context);
    template <auto Message, bool kWatchingMoves>
    void RunStretch(FrameList list, std::size_t begin, std::size_t end, const char* context);
    // Wakes the sleepers that wait for one of these kinds (not a move).
    void WakeWaitingFor(std::uint8_t kinds) noexcept;
    void CompactLists();
    void Unlist(MonoBehaviour* mb);
    // Sleeping Updates and LateUpdates (see MonoBehaviour::SleepUpdate):
    // one list of sleepers, each naming the pass it sleeps in.
    void Sleep(MonoBehaviour* mb, FrameList list, std::uint8_t wake, double dueRealtime);
    void Wake(MonoBehaviour* mb, FrameList list) noexcept;
    void WakeSleepers();
    bool WakePending() const noexcept { return wakePending_ || MovedSinceSeen(); }
    void RemoveSleeper(MonoBehaviour* mb, FrameList list) noexcept;
    void RunFixedSteps();
    void ResumeCoroutines(WaitKind phase);
    void RunEntry(detail::CoroutineEntry& entry);
    void FinishEntry(detail::CoroutineEntry& entry);
    void CompactCoroutines();
    void RunInvokes();
    void RunDestroyQueue();

    // The behaviours that receive one frame message, in the order they were
    // enabled. `ready` sits beside each entry (started and still listed), so a
    // frame pass reads two flat arrays and touches a behaviour only to call it.
    struct FrameListEntries {
        std::vector<MonoBehaviour*> items;
        std::vector<std::uint8_t> ready;
    };
    // The scripts whose Update or LateUpdate sleeps: what wakes each, and the earliest due time.
    struct Sleeper {
        MonoBehaviour* behaviour;
        double due;
        std::uint64_t moves;  // MoveCount() when it went to sleep
        std::uint8_t wake;
        std::uint8_t list;  // a FrameList below kSleepLists
    };

public:
    struct InvokeEntry {
        double due;
        std::uint64_t seq;
        MonoBehaviour* target;
        const MethodInfo* method;
        float repeatRate;
        int scheduledFrame;
        bool repeating;
    };

private:
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };

    // Moves are counted where they happen (transforms, colliders, the screen,
    // cameras); a sleeper that waits for one compares the count.
    static std::uint64_t MoveCount() noexcept {
        // Each count only grows, so their sum changes whenever one of them does.
        const detail::FrameCounts& c = detail::g_frameCounts;
        return c.transformChanges + c.physicsScene + c.screenChanges + c.cameraSettings;
    }
    bool MovedSinceSeen() const noexcept { return moveSleepers_ != 0 && MoveCount() != movesSeen_; }
    void NoteMarkedTurn() noexcept {
        markedFrame_ = time_.frameCount;
        markedRealtime_ = time_.realtimeSinceStartup;
    }
    // A behaviour's place in a list, kept beside it and, for the marked turn, here.
    void SetSlot(MonoBehaviour* mb, int list, std::int32_t slot) noexcept;
    void SetReady(int list, std::int32_t slot, bool ready) noexcept {
        std::uint8_t& entry = lists_[list].ready[static_cast<std::size_t>(slot)];
        if (entry == ready) return;
        entry = ready;
        if (ready) ++readyCounts_[list];
        else --readyCounts_[list];
    }

    // What an idle frame reads comes first, packed onto as few cache lines
    // as it fits (the world starts on a line of its own): after the pacing
    // sleep each line it touches is a miss.
    Clock* clock_;
    double lastNow_ = 0.0;
    double startNow_ = 0.0;
    double nextDue_ = std::numeric_limits<double>::infinity();
    std::size_t moveSleepers_ = 0;
    std::uint64_t movesSeen_ = 0;
    MonoBehaviour* turnMark_ = nullptr;
    // The marked turn's place in the Update list (-1 while it has none),
    // kept where the place changes (SetSlot), so the pass reads no behaviour to find it.
    std::int32_t turnMarkSlot_ = -1;
    // The systems' pump runs before pumps_[systemsAt_] (after them all at its size).
    WorldSystems* systems_ = nullptr;

    // How many entries of each list are ready, counted where `ready` changes
    // (SetReady, Enable): a pass over a list with none calls nobody, so
    // nothing in it can make one ready, and it is skipped.
    std::uint32_t readyCounts_[kListCount] = {};
    int markedFrame_ = 0;
    int frameSteadyFrame_ = -1;  // the frame frameSteady_ was taken in
    // The lists (a bit each) that lost entries since they were last compacted.
    std::uint8_t listsDirty_ = 0;
    // Every kind some sleeper waits for (or did: it may hold a kind no
    // sleeper waits for any more until the sleepers are next looked through).
    std::uint8_t sleeperWakes_ = 0;
    // The kinds noted outside the Update and LateUpdate passes since the
    // sleepers were last woken, and whether one of those passes runs.
    std::uint8_t wakePending_ = 0;
    bool inSleepPass_ = false;
    bool coroutinesDirty_ = false;
    bool guiDriven_ = false;
    double markedRealtime_ = 0.0;
    std::uint64_t fixedSteps_ = 0;
    double frameSteady_ = 0.0;
    std::uint64_t sceneChanges_ = 0;

    TimeState time_;
    std::uint64_t findableChanges_ = 0;
    FrameListEntries lists_[kListCount];
    std::vector<MonoBehaviour*> startQueue_;
    std::vector<std::unique_ptr<detail::CoroutineEntry>> coroutines_;
    std::vector<InvokeEntry> invokes_;  // a min-heap on (due, seq)
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<std::function<void()>> pumps_;

    // What a frame reads only when something changes.
    World* previous_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Sleeper> sleepers_;
    std::uint64_t invokeSeq_ = 0;
    unsigned nextCoroutineId_ = 1;
    // Kept lists of a destruction pass and of one object's tree.
    std::vector<PendingDestroy> dueScratch_;
    // The lists of a copy being made (Instantiate).
    std::vector<std::pair<Object*, Object*>> cloneCopies_;
    std::vector<detail::RefBase*> cloneRefs_;
    std::vector<std::pair<GameObject*, GameObject*>> clonePairs_;
    // The children a switch of active states still has to reach, level on level.
    std::vector<Ref<GameObject>> activeStack_;
    std::vector<Ref<GameObject>> treeScratch_;

    std::shared_ptr<WorldSystems> systemsKept_;
    std::size_t systemsAt_ = 0;
    ErrorHook errorHook_;
    LogHook logHook_;
    bool shuttingDown_ = false;
};

}  // namespace engine
