#pragma once
// The hub's screen effects. So far only the default fade that windows show
// behind themselves and hide again; it records whether the fade is on.
// joins: CScreenEffects

#include "engine/objects/MonoBehaviour.h"

class CScreenEffects : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenEffects, engine::MonoBehaviour)
public:
    // The hub's screen effects; none without a hub or before they exist.
    static CScreenEffects* Find();

    // Shows (true) or hides (false) the default full-screen fade.
    void ShowFadeDefault(bool shown) noexcept {
        fadeShown_ = shown;
        ++fadeCalls_;
    }
    bool IsFadeShown() const noexcept { return fadeShown_; }
    int GetFadeCalls() const noexcept { return fadeCalls_; }

protected:
    void Awake() override;

private:
    bool fadeShown_ = false;
    int fadeCalls_ = 0;
};
