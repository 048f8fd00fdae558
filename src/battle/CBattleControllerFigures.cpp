// The controller's figure callbacks as recorded calls: what the acting
// figures asked of the battle, kept in order until the controller's playback
// gives each call its effect.

#include <string>

#include "battle/CBattleController.h"

namespace {

std::string Joined(std::string_view name, std::initializer_list<std::string> args) {
    std::string line(name);
    for (const std::string& a : args) line.append(" ").append(a);
    return line;
}

}  // namespace

void CBattleController::ApplyLifeChange(int index, std::int32_t change, std::string_view animationName) {
    figureCalls_.push_back(
        Joined("ApplyLifeChange", {std::to_string(index), std::to_string(change), std::string(animationName)}));
}

void CBattleController::ApplyStatusHit(int index, std::int32_t amount, std::string_view animationName) {
    figureCalls_.push_back(
        Joined("ApplyStatusHit", {std::to_string(index), std::to_string(amount), std::string(animationName)}));
}

void CBattleController::RevealPendingState(int index) {
    figureCalls_.push_back(Joined("RevealPendingState", {std::to_string(index)}));
}

void CBattleController::ShakeRoot() { figureCalls_.push_back("ShakeRoot"); }
