#pragma once
// The persistent status window, so far only what the pointer helpers and
// the pin board use of it: the counter the pin board holds at 1 while it is
// open, the drawer that rests at 0 or is pulled down by kDrawerPull units,
// and the release step that reports the window's value; and the counter and
// level that events give it, kept (nothing is drawn or played yet).
// joins: CStatusWindow

#include <cstdint>
#include <string>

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

    void ShowCounter(std::uint16_t kind, std::int32_t value) noexcept {
        counterKind_ = kind;
        counterValue_ = value;
    }
    std::uint16_t GetCounterKind() const noexcept { return counterKind_; }
    std::int32_t GetCounterValue() const noexcept { return counterValue_; }
    void SetLevel(std::int32_t value) noexcept { level_ = value; }
    std::int32_t GetLevel() const noexcept { return level_; }
    void StopCounterSound() noexcept { counterSound_.clear(); }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::string counterSound_;
    std::int32_t counterValue_ = 0;
    std::int32_t level_ = 0;
    std::uint16_t counterKind_ = 0;
    std::int32_t counter_ = 0;
    std::int32_t value_ = 0;
    std::int32_t reports_ = 0;
    engine::Ref<engine::GameObject> drawer_;
};
