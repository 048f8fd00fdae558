#include "features/module15/CModule15TimerList.h"

#include <cstddef>

#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "net/CPacketReader.h"
#include "services/ServerArithmetic.h"

ENGINE_REGISTER(CModule15TimerList);

CModule15TimerList* CManagerHub::GetTimerList() {
    if (CModule15TimerList* list = GetComponent<CModule15TimerList>()) return list;
    return gameObject()->AddComponent<CModule15TimerList>();
}

CModule15Timer* CModule15TimerList::Register(int id) {
    if (id < 0 || id > kMaxId) return nullptr;
    WakeUpdate();
    CModule15Timer& added = timers_.emplace_back(static_cast<std::uint8_t>(id));
    ++count_;
    return &added;
}

CModule15Timer* CModule15TimerList::Find(int id) {
    if (id < 0 || id > kMaxId || timers_.empty()) return nullptr;
    for (CModule15Timer& timer : timers_)
        if (timer.id == id) return &timer;
    return nullptr;
}

void CModule15TimerList::OnTimerMessage(std::string_view message) {
    CPacketReader reader(message);
    CModule15Timer received(reader.ReadByte());
    received.value = server_math::NarrowToFloat(reader.ReadDouble());
    received.remaining = static_cast<float>(reader.ReadUInt16());
    bool found = false;
    for (CModule15Timer& timer : timers_)
        if (timer.id == received.id) {
            timer.CopyFrom(received);
            found = true;
        }
    if (!found) {
        WakeUpdate();
        timers_.push_back(std::move(received));
        ++count_;
    }
}

// Timers are never removed and count on below zero: only an empty list, until
// the first timer comes, leaves the Update with nothing to do. A sum of frame
// times has no due time to sleep to, so the list runs every frame once it
// holds a timer.
void CModule15TimerList::Update() {
    try {
        // A callback may add timers: those wait for the next frame.
        const std::size_t count = count_;
        if (count == 0) {
            SleepUpdate(engine::kWakeNone);
            return;
        }
        const float step = engine::Time::deltaTime();
        auto it = timers_.begin();
        for (std::size_t i = 0;;) {
            CModule15Timer& timer = *it;
            timer.remaining -= step;
            if (timer.onTick) {
                timer.onTick(timer);
                // An added timer may have moved the list's index: walk on from a fresh place.
                it = timers_.begin() + static_cast<std::ptrdiff_t>(i);
            }
            if (++i == count) break;
            ++it;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
