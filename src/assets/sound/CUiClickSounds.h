#pragma once
// The hub's click sounds of screen elements: an element under a window of
// the UI root plays the sound the click sound table gives its key, through
// the hub's click sound component (which the toolkit's click hooks reach too).

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CUiClickSounds : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUiClickSounds, engine::MonoBehaviour)
  public:
    // How far up the element's ancestors the UI root is looked for.
    static constexpr int kAncestorLevels = 50;

    // Nothing for an element outside the UI root.
    void PlayFor(engine::GameObject* element);
    // The element a sound was last asked for.
    engine::GameObject* GetLastElement() const noexcept { return lastElement_.get(); }

  private:
    engine::Ref<engine::GameObject> lastElement_;
};
