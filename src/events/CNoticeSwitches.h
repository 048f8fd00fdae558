#pragma once
// The player's five notice switches for the running game (all on at start,
// not saved), and the notice code that belongs to each switch position.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CNoticeSwitches : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNoticeSwitches, engine::MonoBehaviour)
public:
    static constexpr std::string_view kReadPrefix = "notice switch read: ";
    static constexpr std::string_view kWritePrefix = "notice switch written: ";
    static constexpr std::string_view kSeparator = " = ";
    // The switches' names, by position, for the log lines.
    static constexpr std::array<std::string_view, 6> kNames{"", "Main", "Group", "Trade", "Battle", "System"};

    bool logSwitch = false;

    // True outside 1 to 5.
    bool Get(std::int32_t position);
    // Ignored outside 1 to 5.
    void Set(std::int32_t position, bool on);
    void ResetAll();
    // The options window's layout: on puts the speed panel beside the first
    // switch. On from the start; nothing changes it yet.
    bool GetLayoutSwitch() const noexcept { return layoutSwitch_; }
    // The switches live for the running game only: nothing to write.
    void Save() const noexcept {}

    // Position 1 to 5 to its notice code; -1 outside.
    static std::int32_t ToCode(std::int32_t position) noexcept;
    // A notice code to its position; 0 for a code without one.
    static std::int32_t FromCode(std::int32_t code) noexcept;

protected:
    void Awake() override;

private:
    void LogLine(std::string_view prefix, std::int32_t position, bool value) const;

    std::array<bool, 6> switches_{};
    bool layoutSwitch_ = true;
};
