#pragma once
// The dialogue text speed the player sets (0 to 1, default 0.5), kept on the
// device: read when the component starts, written when the game quits. The main
// controller makes it during its start-up.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CTextSpeedSetting : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTextSpeedSetting, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPrefsKey = "dialogueTextSpeed";
    static constexpr float kDefaultSpeed = 0.5f;

    float GetSpeed() const noexcept { return textSpeed_; }
    void SetSpeed(float speed) noexcept {
        if (speed != textSpeed_) textSpeed_ = speed;
    }
    // floor(speed x 10), with 0 shown as 1: 1 to 10.
    std::int32_t GetLevel() const noexcept;
    void Load();
    void Save() const;

protected:
    void Awake() override;
    void Start() override { Load(); }
    // Written when the application quits (before the preferences close).
    void OnApplicationQuit() override { Save(); }

private:
    float textSpeed_ = kDefaultSpeed;
};
