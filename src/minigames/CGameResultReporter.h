#pragma once
// Takes over after a full-screen movie or a game and reports its event.
// So far it only keeps the reports handed to it; nothing is reported yet.
// joins: CGameResultReporter

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

class CGameResultReporter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGameResultReporter, engine::MonoBehaviour)
public:
    struct TReport {
        std::string movieName;
        std::int32_t eventId = 0;
        std::string musicName;
        bool flag = false;
        std::int32_t value = 0;
        engine::Vector2 first;
        engine::Vector2 second;
    };
    void Report(std::string_view movieName, std::int32_t eventId, std::string_view musicName, bool flag,
                std::int32_t value, const engine::Vector2& first, const engine::Vector2& second);
    const std::vector<TReport>& GetReports() const noexcept { return reports_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<TReport> reports_;
};
