/*
 * Turns battle events into console lines: short Append helpers build the text of units, lives and
 * statuses, and the static methods join these into start, action and result lines. One file-wide
 * state records whether the start was told, the last round told, the outcome and a reusable line
 * buffer. Begin clears the first two, Action tells what is still due before its own line, and
 * Result stores the outcome and then clears them again. Action and Result catch standard
 * exceptions and log them, so a failed text does not interrupt the battle code that called them.
 */
#include "battle/CBattleLog.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <iterator>

#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "battle/TBattleAction.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ResetRegistry.h"

namespace {

constexpr std::string_view kPrefix = "battle: ";

struct TLogState {
    bool started = false;  // the start of the current battle was told
    std::int32_t round = 0;  // the last round told
    std::string outcome;
    std::string line;  // the action line being told
};

// Shared by the whole program, so the log follows one battle at a time. The reset hook below puts
// back the defaults, which also empties the kept outcome.
TLogState g_state;
[[maybe_unused]] const bool g_resetHook = engine::ResetRegistry::Add("battle log", [] { g_state = TLogState{}; });

// The texts below are appended to the line being told, so that a line
// written anew for every action reuses one kept buffer.
void AppendUnit(std::string& out, const CBattleController& battle, int viewSlot) {
    // Slots count from 1 while GetUnitView counts from 0. A slot outside the range skips the
    // lookup and is told as "slot N".
    const CBattleUnitView* view = viewSlot >= 1 && viewSlot <= CBattleController::kViewCount
                                      ? battle.GetUnitView(viewSlot - 1)
                                      : nullptr;
    std::string name;
    if (view) {
        try {
            name = view->GetNameText();
        } catch (const std::exception&) {
            // A view without its name label is told by its slot alone.
        }
    }
    if (name.empty()) fmt::format_to(std::back_inserter(out), "slot {}", viewSlot);
    else fmt::format_to(std::back_inserter(out), "{} (slot {})", name, viewSlot);
}

void AppendLife(std::string& out, std::int64_t life, std::int64_t maxLife) {
    fmt::format_to(std::back_inserter(out), "life {}/{}", life, maxLife);
}

// Tells the indices of the matching masks, not the bits: with masks 0 and 2 matched the text is
// "status 0, 2".
void AppendStatus(std::string& out, std::uint32_t bits) {
    bool any = false;
    for (int i = 0; i < CBattleController::kStatusCount; ++i)
        if (bits & CBattleController::kStatusMasks[static_cast<std::size_t>(i)]) {
            fmt::format_to(std::back_inserter(out), "{}{}", any ? ", " : "status ", i);
            any = true;
        }
    if (!any) out += "no status";
}

// One side's units with their lives, "none" for an empty side.
std::string SideText(const CBattleController& battle, int firstSlot) {
    // Five slots from the first one: 1 gives slots 1 to 5, 6 gives slots 6 to 10. Slots without a
    // view are left out.
    std::string out;
    for (int slot = firstSlot; slot < firstSlot + 5; ++slot) {
        const CBattleUnitView* view = battle.GetUnitView(slot - 1);
        if (!view) continue;
        if (!out.empty()) out += ", ";
        AppendUnit(out, battle, slot);
        out += ' ';
        AppendLife(out, view->GetHp(), view->GetMaxHp());
    }
    return out.empty() ? "none" : out;
}

std::string Rounds(std::int32_t count) { return fmt::format("{} round{}", count, count == 1 ? "" : "s"); }

}  // namespace

bool CBattleLog::IsOn() {
    const CMainController* mc = AppGlobals::GetMainController();
    return mc && mc->battleLog;
}

// Leaves the outcome alone, so Outcome still tells the previous battle until the next Result.
void CBattleLog::Begin() {
    g_state.started = false;
    g_state.round = 0;
}

void CBattleLog::Write(const std::string& line) { CScreenLogger::Log(std::string(kPrefix) + line); }

std::string CBattleLog::StartText(const CBattleController& battle) {
    return fmt::format("starts; side 1: {}; side 2: {}", SideText(battle, 1), SideText(battle, 6));
}

std::string CBattleLog::ActionText(const CBattleController& battle, const TBattleAction& action) {
    std::string out;
    AppendActionText(out, battle, action);
    return out;
}

void CBattleLog::AppendActionText(std::string& out, const CBattleController& battle, const TBattleAction& action) {
    fmt::format_to(std::back_inserter(out), "round {}, ", action.round);
    // The length before the first name serves as a mark: a longer text means a name was already
    // added and needs a separator, an unchanged one means that no slot was filled.
    const std::size_t actorsAt = out.size();
    for (const std::uint8_t slot : action.actorSlots) {
        if (slot == 0) continue;
        if (out.size() != actorsAt) out += " and ";
        AppendUnit(out, battle, slot);
    }
    if (out.size() == actorsAt) out += "nobody";
    out += " on ";
    const std::size_t targetsAt = out.size();
    for (std::size_t j = 0; j < action.targetSlots.size(); ++j) {
        const std::uint8_t slot = action.targetSlots[j];
        if (slot == 0) continue;
        const CBattleUnitView* view = slot <= CBattleController::kViewCount ? battle.GetUnitView(slot - 1) : nullptr;
        // Amounts and maximum lives run parallel to the target slots. A missing amount counts as
        // 0, and a missing or non-positive maximum is taken from the view.
        const std::int64_t amount = j < action.targetAmounts.size() ? action.targetAmounts[j] : 0;
        std::int64_t maxLife = j < action.targetMaxHps.size() ? action.targetMaxHps[j] : 0;
        if (maxLife <= 0 && view) maxLife = view->GetMaxHp();
        // The server's life after the action where it sends one, else the
        // life before it with the amount added, within 0 and the maximum.
        std::int64_t life = (view ? view->GetHp() : 0) + amount;
        // The upper bound is raised to at least 0 because std::clamp needs its low bound not above
        // its high one. Life 30 with amount -50 and maximum 100 gives -20, told as 0.
        life = std::clamp<std::int64_t>(life, 0, std::max<std::int64_t>(maxLife, 0));
        // Matched by slot number, not by target position. The sent life replaces the estimate
        // unclamped, and the last match wins.
        for (std::size_t k = 0; k < action.lifeSlots.size() && k < action.lifeHps.size(); ++k)
            if (action.lifeSlots[k] == slot) life = action.lifeHps[k];
        // After states are indexed by slot, with entry 0 standing in above 10. The entry counts
        // only if it names this very slot; otherwise the view's present bits are told, or none
        // without a view.
        const TUnitAfterState& after = action.afterStates[slot <= 10 ? slot : 0];
        const std::uint32_t status = after.viewSlot == slot   ? static_cast<std::uint32_t>(after.statusBits)
                                     : view                   ? view->GetStatusBits()
                                                              : 0u;
        if (out.size() != targetsAt) out += "; ";
        AppendUnit(out, battle, slot);
        fmt::format_to(std::back_inserter(out), " {:+}, ", amount);
        AppendLife(out, life, maxLife);
        out += ", ";
        AppendStatus(out, status);
    }
    if (out.size() == targetsAt) out += "no target";
}

std::string CBattleLog::ResultText(const CBattleController& battle) {
    return fmt::format("{} in {}; side 1: {}; side 2: {}", battle.IsWon() ? "won" : "lost",
                       Rounds(battle.GetLastRound()), SideText(battle, 1), SideText(battle, 6));
}

void CBattleLog::Action(const CBattleController& battle, const TBattleAction& action) {
    if (!IsOn()) return;
    try {
        if (!g_state.started) {
            // Set before the text is built, so a start that throws is not tried again with each
            // later action.
            g_state.started = true;
            Write(StartText(battle));
        }
        // Begin leaves the round at 0, so the first action with another number brings a round
        // line; later actions of that round do not.
        if (action.round != g_state.round) {
            g_state.round = action.round;
            Write(fmt::format("round {}", action.round));
        }
        // Assigning keeps the buffer's capacity. The prefix is already in the line, so it goes
        // straight to the logger instead of through Write, which would add it twice.
        g_state.line.assign(kPrefix);
        AppendActionText(g_state.line, battle, action);
        CScreenLogger::Log(g_state.line);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("battle log", e);
    }
}

void CBattleLog::Result(const CBattleController& battle) {
    try {
        // Stored before the switch is tested, since the outcome is wanted with the log off too.
        g_state.outcome = fmt::format("{} in {}", battle.IsWon() ? "won" : "lost", Rounds(battle.GetLastRound()));
        if (!IsOn()) return;
        // Cleared here as well as in Begin, so the next battle's first action tells its start even
        // if Begin was not called.
        g_state.started = false;
        g_state.round = 0;
        Write(ResultText(battle));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("battle log", e);
    }
}

// Refers to the kept string itself; its content changes with the next Result or reset.
const std::string& CBattleLog::Outcome() noexcept { return g_state.outcome; }
