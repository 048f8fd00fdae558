#pragma once
// Opens the scene mini-games and keeps the kind and result of the last one
// played. So far no game is opened.
// joins: CMiniGamePanel

#include <cstdint>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CMiniGamePanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CMiniGamePanel, engine::MonoBehaviour)
public:
    std::int32_t GetPlayedKind() const noexcept { return playedKind_; }
    std::int32_t GetResult() const noexcept { return result_; }
    void ClearResult() noexcept {
        playedKind_ = 0;
        result_ = 0;
    }
    // What a finished game leaves behind.
    void SetPlayed(std::int32_t kind, std::int32_t result) noexcept {
        playedKind_ = kind;
        result_ = result;
    }
    void SetNextEventId(std::int32_t eventId) noexcept { nextEventId_ = eventId; }
    std::int32_t GetNextEventId() const noexcept { return nextEventId_; }
    void OpenGame(std::int32_t number);
    const std::vector<std::int32_t>& GetRequestedGames() const noexcept { return requested_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::vector<std::int32_t> requested_;
    std::int32_t playedKind_ = 0;
    std::int32_t result_ = 0;
    std::int32_t nextEventId_ = 0;
};
