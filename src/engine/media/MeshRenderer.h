#pragma once
// Draws the mesh of its object's mesh filter.

#include "engine/media/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    ENGINE_COMPONENT(MeshRenderer, Renderer)
public:
    MeshRenderer() = default;
};

}  // namespace engine
