#pragma once
// Reports the result code of a game or a full-screen movie to the event
// engine as an event token of the logged-in player; the server's sequence
// goes on from there.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/objects/MonoBehaviour.h"

class CGameResultReporter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGameResultReporter, engine::MonoBehaviour)
public:
    // The event manager's answer: whether the reported event was taken.
    bool Report(std::int32_t code);
    // After a full-screen movie: only the event id is reported.
    bool Report(std::string_view movieName, std::int32_t eventId, std::string_view musicName, bool flag,
                std::int32_t value, const engine::Vector2& first, const engine::Vector2& second);
    // Takes a report text from the developer panel; nothing is reported for it.
    void ReportText(std::string_view /*text*/) {}

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;
};
