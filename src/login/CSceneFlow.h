#pragma once
// The login scene's flow. Today only its ready bits: the start-up data, the
// front end and the login each add theirs, and when 1, 2 and 4 are all in the
// resource preloader begins; the preloader adds 8 when it is done.

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

// joins: CSceneFlow
class CSceneFlow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSceneFlow, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kFrontEndBit = 1;
    static constexpr std::uint8_t kLoginBit = 4;
    static constexpr std::uint8_t kPreloadWhen = 7;
    static constexpr std::uint8_t kPreloadDone = 8;
    // The state of main play, in which the start-up drawing stays away.
    static constexpr std::int32_t kStateInGame = 9;

    static CSceneFlow* Get();

    // Adds the bits unless all of them are set already; reaching 7 begins the preloader.
    void AddReadyBits(std::uint8_t bits);
    std::uint8_t GetReadyBits() const noexcept { return readyBits_; }
    std::int32_t GetState() const noexcept { return state_; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::uint8_t readyBits_ = 0;
    std::int32_t state_ = 0;
};
