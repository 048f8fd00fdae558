/*
 * Keeps five on/off values at indexes 1 to 5 and converts between those positions and notice
 * codes. Index 0 is a filler in each array, so a position is used as an index directly once
 * InRange has accepted it.
 */
#include "events/CNoticeSwitches.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "engine/objects/Debug.h"

ENGINE_REGISTER(CNoticeSwitches);

namespace {

// Position 2 has code 4, while code 2 belongs to position 5, so the two must not be mixed up.
constexpr std::array<std::int32_t, 6> kCodes{-1, 16, 4, 1, 3, 2};

constexpr bool InRange(std::int32_t position) noexcept { return position >= 1 && position <= 5; }

}  // namespace

void CNoticeSwitches::Awake() {
    CMainController::RegisterPart(CMainController::EPart::NoticeSwitches, this);
    // The array starts out all false; this call is what turns the switches on.
    ResetAll();
}

void CNoticeSwitches::ResetAll() {
    for (std::int32_t i = 1; i <= 5; ++i) switches_[static_cast<std::size_t>(i)] = true;
}

bool CNoticeSwitches::Get(std::int32_t position) {
    if (!InRange(position)) return true;
    const bool value = switches_[static_cast<std::size_t>(position)];
    LogLine(kReadPrefix, position, value);
    return value;
}

void CNoticeSwitches::Set(std::int32_t position, bool on) {
    if (!InRange(position)) return;
    switches_[static_cast<std::size_t>(position)] = on;
    LogLine(kWritePrefix, position, on);
}

std::int32_t CNoticeSwitches::ToCode(std::int32_t position) noexcept {
    return InRange(position) ? kCodes[static_cast<std::size_t>(position)] : -1;
}

std::int32_t CNoticeSwitches::FromCode(std::int32_t code) noexcept {
    // Starting at 1 keeps the filler out, so code -1 gives 0.
    for (std::int32_t position = 1; position <= 5; ++position)
        if (kCodes[static_cast<std::size_t>(position)] == code) return position;
    return 0;
}

// Indexes kNames unchecked; callers must pass a position from 1 to 5.
void CNoticeSwitches::LogLine(std::string_view prefix, std::int32_t position, bool value) const {
    if (!AppGlobals::DebugFlag || !logSwitch) return;
    engine::Debug::LogError(
        fmt::format("{}{}{}{}", prefix, kNames[static_cast<std::size_t>(position)], kSeparator, value ? "True" : "False"));
}
