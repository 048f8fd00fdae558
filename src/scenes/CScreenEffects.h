#pragma once
// The hub's full-screen effects. So far the default fade that windows show
// behind themselves and hide again (it records whether the fade is on), and
// the effects shown by name, each reporting a follow-up event, which it
// only keeps: nothing is drawn yet.
// joins: CScreenEffects

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CScreenEffects : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenEffects, engine::MonoBehaviour)
public:
    struct TEffect {
        std::string name;
        std::int32_t followUp = 0;
    };

    // The hub's screen effects; none without a hub or before they exist.
    static CScreenEffects* Find();

    // Shows (true) or hides (false) the default full-screen fade.
    void ShowFadeDefault(bool shown) noexcept {
        fadeShown_ = shown;
        ++fadeCalls_;
    }
    bool IsFadeShown() const noexcept { return fadeShown_; }
    int GetFadeCalls() const noexcept { return fadeCalls_; }

    void ShowEffect(std::string_view name, std::int32_t followUpEvent);
    // Screen-effect mode 4 with its value.
    void SetMode4(std::int32_t value) noexcept { mode4Value_ = value; }
    std::int32_t GetMode4Value() const noexcept { return mode4Value_; }
    const std::vector<TEffect>& GetRequestedEffects() const noexcept { return effects_; }

protected:
    void Awake() override;

private:
    std::vector<TEffect> effects_;
    std::int32_t mode4Value_ = 0;
    bool fadeShown_ = false;
    int fadeCalls_ = 0;
};
