#pragma once
// The hub's click sounds of screen elements. Only the call the UI bindings
// make is here so far: it records the element it was asked for; the table of
// sounds by element key and the playing join with the player data.
// joins: CUiClickSounds

#include <cstdint>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CUiClickSounds : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUiClickSounds, engine::MonoBehaviour)
  public:
    void PlayFor(engine::GameObject* element);
    engine::GameObject* GetLastElement() const noexcept { return lastElement_.get(); }
    std::int32_t GetRequestCount() const noexcept { return requests_; }

  private:
    engine::Ref<engine::GameObject> lastElement_;
    std::int32_t requests_ = 0;
};
