#pragma once
// The persistent status window, so far only what the pointer helpers and
// the pin board use of it: the counter the pin board holds at 1 while it is
// open, the drawer that rests at 0 or is pulled down by kDrawerPull units,
// and the release step that reports the window's value.
// joins: CStatusWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CStatusWindow : public CWindowBase {
    ENGINE_COMPONENT(CStatusWindow, CWindowBase)
public:
    static constexpr float kDrawerPull = -230.0f;
    static constexpr float kDrawerTweenSeconds = 0.1f;

    CStatusWindow() = default;
    CStatusWindow(const CStatusWindow& other);

    std::int32_t GetCounter() const noexcept { return counter_; }
    void SetCounter(std::int32_t value) noexcept {
        if (value != counter_) counter_ = value;
    }

    // The object that moves as the drawer: the one set, else the root.
    engine::GameObject* GetDrawer() const;
    void SetDrawer(engine::GameObject* drawer) { drawer_ = drawer; }
    // The drawer's local y is kDrawerPull.
    bool IsDrawerDown() const;
    // Neither at rest nor pulled down.
    bool IsDrawerMoving() const;
    // Back at rest at once.
    void ResetDrawer();
    // Unless moving: a short tween that swaps rest and pulled.
    void ToggleDrawer();

    // The value reported on release; 0 reports nothing.
    std::int32_t GetValue() const noexcept { return value_; }
    void SetValue(std::int32_t value) noexcept { value_ = value; }
    // With a positive value and the counter at 0: the value is reported as
    // an event token and the request throttle's mode 1 ends.
    void ReportOnRelease();
    // How many values the release step reported so far.
    std::int32_t GetReportCount() const noexcept { return reports_; }

private:
    std::int32_t counter_ = 0;
    std::int32_t value_ = 0;
    std::int32_t reports_ = 0;
    engine::Ref<engine::GameObject> drawer_;
};
