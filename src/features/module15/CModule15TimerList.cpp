#include "features/module15/CModule15TimerList.h"

#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"
#include "net/CPacketReader.h"
#include "services/ServerArithmetic.h"

ENGINE_REGISTER(CModule15TimerList);

CModule15TimerList* CManagerHub::GetTimerList() {
    if (CModule15TimerList* list = GetComponent<CModule15TimerList>()) return list;
    return gameObject()->AddComponent<CModule15TimerList>();
}

CModule15Timer* CModule15TimerList::Register(int id) {
    if (id < 0 || id > kMaxId) return nullptr;
    timers_.emplace_back(static_cast<std::uint8_t>(id));
    fresh_.push_back(0);
    Written(timers_.size() - 1);
    return &timers_.back();
}

CModule15Timer* CModule15TimerList::Find(int id) {
    if (id < 0 || id > kMaxId || timers_.empty()) return nullptr;
    CatchUp(engine::Time::frameCount());
    WakeUpdate();
    for (CModule15Timer& timer : timers_)
        if (timer.id == id) return &timer;
    return nullptr;
}

const std::vector<CModule15Timer>& CModule15TimerList::GetTimers() {
    CatchUp(engine::Time::frameCount());
    return timers_;
}

void CModule15TimerList::Written(std::size_t i) {
    fresh_[i] = 1;
    WakeUpdate();
}

void CModule15TimerList::OnTimerMessage(std::string_view message) {
    CPacketReader reader(message);
    CModule15Timer received(reader.ReadByte());
    received.value = server_math::NarrowToFloat(reader.ReadDouble());
    received.remaining = static_cast<float>(reader.ReadUInt16());
    bool found = false;
    for (std::size_t i = 0; i < timers_.size(); ++i)
        if (timers_[i].id == received.id) {
            timers_[i].CopyFrom(received);
            Written(i);
            found = true;
        }
    if (!found) {
        timers_.push_back(std::move(received));
        fresh_.push_back(0);
        Written(timers_.size() - 1);
    }
}

void CModule15TimerList::CatchUp(int frame) {
    if (steppedThrough_ == kOff || frame <= steppedThrough_) return;
    const engine::World& world = gameObject()->world();
    const auto step = [this](float frameTime) {
        for (std::size_t i = 0; i < timers_.size(); ++i)
            if (!fresh_[i]) timers_[i].remaining -= frameTime;
    };
    const engine::TimeState& time = world.time();
    const double timeThen = frame == time.frameCount ? time.time : time.time - time.deltaTime;
    if (!world.deltaTimeOfFrame(steppedThrough_ + 1)) {
        // Past the world's record the time that passed stands in for the frames' sum.
        step(static_cast<float>(timeThen - steppedTime_));
    } else {
        for (int f = steppedThrough_ + 1; f <= frame; ++f) step(*world.deltaTimeOfFrame(f));
    }
    steppedThrough_ = frame;
    steppedTime_ = timeThen;
}

void CModule15TimerList::OnDisable() {
    CatchUp(engine::Time::frameCount() - 1);
    steppedThrough_ = kOff;
}

// Timers are never removed and count on below zero: only an empty list, until
// the first timer comes, leaves the Update with nothing to do. Without a
// callback it sleeps between its catch-ups.
void CModule15TimerList::Update() {
    try {
        const int frame = engine::Time::frameCount();
        if (steppedThrough_ == kOff) steppedThrough_ = frame - 1;  // switched on again: from this frame
        if (timers_.empty()) {
            steppedThrough_ = frame;
            steppedTime_ = gameObject()->world().time().time;
            SleepUpdate(engine::kWakeNone);
            return;
        }
        CatchUp(frame - 1);
        const bool stepDue = steppedThrough_ < frame;
        steppedThrough_ = frame;
        steppedTime_ = gameObject()->world().time().time;
        const float step = engine::Time::deltaTime();
        bool ticking = false;
        // A callback may add timers: those wait for the next frame.
        const std::size_t count = timers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            CModule15Timer& timer = timers_[i];
            if (stepDue) timer.remaining -= step;
            fresh_[i] = 0;
            if (timer.onTick) {
                ticking = true;
                timer.onTick(timers_[i]);
            }
        }
        if (!ticking) SleepUpdateFor(engine::kWakeNone, kCatchUpSeconds);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
