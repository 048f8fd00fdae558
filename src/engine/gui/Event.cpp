/*
 * Holds the one event pointer that all GUI code shares; it does not own the event, so whoever sets
 * it must clear it in time.
 */
#include "engine/gui/Event.h"

namespace engine {

namespace {

Event* g_current = nullptr;

}  // namespace

Event* Event::current() noexcept { return g_current; }
void Event::set_current(Event* event) noexcept { g_current = event; }

bool Event::isMouse() const noexcept {
    return type_ == EventType::MouseDown || type_ == EventType::MouseUp || type_ == EventType::MouseMove ||
           type_ == EventType::MouseDrag || type_ == EventType::ScrollWheel;
}

}  // namespace engine
