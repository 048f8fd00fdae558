#pragma once
// Tells a battle's story on the console while the battle log switch is on:
// its start with both sides' units and lives, each round, each action (who
// acts on whom, by how much, the life and statuses after it) and the result.
// The outcome of the last battle that reached its result is kept for the
// client's last line whether the switch is on or not.

#include <cstdint>
#include <string>

class CBattleController;
struct TBattleAction;

class CBattleLog {
public:
    // The main controller's battle log switch; off without one.
    static bool IsOn();

    // A battle starts: its start is told again with its first action.
    static void Begin();
    // An action is about to be shown: the start once both sides stand, a
    // round when it changes, then the action.
    static void Action(const CBattleController& battle, const TBattleAction& action);
    // The result panel opens: the outcome and every unit's life after the last round.
    static void Result(const CBattleController& battle);

    // "won in 2 rounds"; empty until a battle reached its result.
    static const std::string& Outcome() noexcept;

    // The lines as told.
    static std::string StartText(const CBattleController& battle);
    static std::string ActionText(const CBattleController& battle, const TBattleAction& action);
    static std::string ResultText(const CBattleController& battle);

private:
    static void Write(const std::string& line);
    static void AppendActionText(std::string& out, const CBattleController& battle, const TBattleAction& action);
};
