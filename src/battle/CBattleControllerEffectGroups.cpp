// The battle controller's effect group callbacks: what the effect table and
// its movers ask of the battle.

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "core/CScreenLogger.h"

namespace {

constexpr std::uint16_t kGuardUnitType = 30008;

bool SideHasGuard(const CBattleController& battle, int first) {
    for (int index = first; index < first + 5; ++index) {
        const CBattleUnitView* view = battle.GetUnitView(index);
        if (view && view->GetTypeId() == kGuardUnitType && view->GetHp() > 0) return true;
    }
    return false;
}

}  // namespace

void CBattleController::OnEffectGroupEnded(std::string_view key) {
    endedEffectGroups_.emplace_back(key);
    CScreenLogger::Log(fmt::format("battle: effect group \"{}\" ended", key));
}

bool CBattleController::FirstSideHasUnit30008() const { return SideHasGuard(*this, 0); }

bool CBattleController::SecondSideHasUnit30008() const { return SideHasGuard(*this, 5); }
