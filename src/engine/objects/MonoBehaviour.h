#pragma once
// Base of every script: lifecycle messages, delayed invokes and coroutines.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>

#include "engine/objects/Behaviour.h"
#include "engine/objects/BehaviourPool.h"
#include "engine/objects/FrameCounts.h"
#include "engine/objects/Routine.h"
#include "engine/objects/UpdateWake.h"

namespace engine {

struct Collision;

class MonoBehaviour : public Behaviour {
    ENGINE_COMPONENT(MonoBehaviour, Behaviour)
public:
    MonoBehaviour() = default;
    // A copy starts its own life: not woken, not started, no invokes or routines.
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other), useGUILayout_(other.useGUILayout_) {}
    ~MonoBehaviour() override;

    // Scripts live side by side in the behaviour pool (see BehaviourPool).
    static void* operator new(std::size_t size) { return BehaviourPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { BehaviourPool::Free(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t size, std::align_val_t align) noexcept {
        // The unsized form: compilers without sized deallocation lack the other.
        (void)size;
        ::operator delete(memory, align);
    }

    // Calls the named method after `delay` seconds of scaled time; a delay
    // shorter than a frame fires on the next frame.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;

    // Runs the routine now until its first wait; the world resumes it later.
    Coroutine StartCoroutine(Routine routine);
    // Starts the routine method of that name (with its optional argument).
    Coroutine StartCoroutine(std::string_view method, const MessageArg& arg = {});
    void StopCoroutine(std::string_view method);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Off: OnGUI gets no Layout event (a script that places its GUI by
    // rectangles only and so need not be asked to lay anything out).
    bool useGUILayout() const noexcept { return useGUILayout_; }
    void set_useGUILayout(bool value) noexcept { useGUILayout_ = value; }

    // A script whose OnGUI would lay out and draw the same until something it
    // knows of changes says so from its Repaint call: the GUI keeps what it
    // laid out and drew and calls it again only after WakeGUI(), once
    // Time::realtimeSinceStartup reaches `dueRealtime`, in a frame with an
    // input event or a new screen size, when the drawing of the scripts
    // before it changed in length, or (with kWakeOnScene in `wake`, the one
    // kind it takes) in a frame after a scene change. Outside its own Repaint
    // call this does nothing; disabling the script wakes it.
    void SleepGUI(std::uint8_t wake = kWakeNone, double dueRealtime = std::numeric_limits<double>::infinity());
    void WakeGUI() noexcept {
        if (guiDue_ == kGuiAwake) return;
        guiDue_ = kGuiAwake;
        ++detail::g_frameCounts.guiWakes;
    }
    bool guiAsleep() const noexcept { return guiDue_ != kGuiAwake; }

    bool started() const noexcept { return started_; }
    bool awoken() const noexcept { return awoken_; }

    // A script whose Update has nothing to do until something it watches
    // changes leaves the Update pass: it stays enabled, and its other
    // messages, invokes and routines go on. Its Update runs again after
    // WakeUpdate(), once Time::realtimeSinceStartup reaches `dueRealtime`, or
    // in a frame with a change of a kind `wake` asks (UpdateWake bits: the
    // input, the scene, a move). A wake-up during the Update pass runs the script's Update in the
    // same pass when its turn is still to come. Disabling the script wakes it.
    // Sleep only while the Update does nothing until a change seen in that
    // same frame: input, a scene change, a move, a wake written where the
    // state changes, or a due time on the game clock (sampled once a frame
    // by the main controller). An Update that reads another clock at its
    // turn (the wall clock, real time) or sums frame times runs every frame
    // while it has anything to count; a woken one takes the state the last
    // frame saw.
    void SleepUpdate(std::uint8_t wake, double dueRealtime = std::numeric_limits<double>::infinity());
    // The same, due `seconds` of real time from this frame.
    void SleepUpdateFor(std::uint8_t wake, double seconds);
    void WakeUpdate() noexcept;
    bool updateAsleep() const noexcept { return sleeperSlots_[0] >= 0; }
    // The same for LateUpdate, each pass's sleep its own. A wake-up before
    // the LateUpdate pass (in an Update, an invoke or a routine of the frame)
    // runs the woken LateUpdate in that frame's pass.
    void SleepLateUpdate(std::uint8_t wake, double dueRealtime = std::numeric_limits<double>::infinity());
    void WakeLateUpdate() noexcept {
        if (sleeperSlots_[1] >= 0) Wake(1);
    }
    bool lateUpdateAsleep() const noexcept { return sleeperSlots_[1] >= 0; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnLevelWasLoaded(int level) { (void)level; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }

    void OnEnabledChanged() override;

private:
    friend class World;
    friend class GameObject;
    friend class GuiState;

    void Wake(int list) noexcept;

    static constexpr double kGuiAwake = -std::numeric_limits<double>::infinity();

    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable sent and OnDisable not yet
    bool startPending_ = false;
    bool useGUILayout_ = true;
    double guiDue_ = kGuiAwake;  // the GUI skips its OnGUI while the world's time is before this
    std::uint64_t guiScene_ = 0;  // with guiOnScene_: the world's scene changes when it slept
    bool guiOnScene_ = false;
    std::int32_t frameSlots_[4] = {-1, -1, -1, -1};
    // In the world's sleepers while the Update (0) or the LateUpdate (1) sleeps.
    std::int32_t sleeperSlots_[2] = {-1, -1};
};

}  // namespace engine

// Scripts use the whole object and its transform.
#include "engine/objects/GameObject.h"
