// The trace of the acting figures' calls into the battle: while it is on,
// each figure callback notes its name and arguments in order.

#include <string>

#include "battle/CBattleController.h"

CBattleController::TFigureCallScope CBattleController::NoteFigureCall(std::string_view name,
                                                                    std::initializer_list<std::string> args) {
    if (traceFigureCalls_ && figureCallDepth_ == 0) {
        std::string line(name);
        for (const std::string& a : args) line.append(" ").append(a);
        figureCalls_.push_back(std::move(line));
    }
    return TFigureCallScope(this);
}

// The figures' name for the punch of the battle root.
void CBattleController::ShakeRoot() {
    const auto note = NoteFigureCall("ShakeRoot", {});
    PunchBattleRoot();
}

std::string CBattleController::TraceText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
