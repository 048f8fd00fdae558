#pragma once
// Keeps a game cursor object under the pointer: every frame its position
// becomes the mouse position as the camera it was given sees it (its depth
// kept). Nothing moves without a camera.

#include "engine/objects/MonoBehaviour.h"

namespace engine {
class Camera;
}

class CPointerFollow : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPointerFollow, engine::MonoBehaviour)
  public:
    void SetCamera(engine::Camera* camera);
    engine::Camera* GetCamera() const noexcept { return camera_.get(); }

  protected:
    void Update() override;

  private:
    engine::Ref<engine::Camera> camera_;
};
