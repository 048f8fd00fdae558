#pragma once
// Holds the mesh its object's renderer draws. `mesh` gives the filter its own
// copy on first use; `sharedMesh` is the one it was given.

#include <memory>

#include "engine/objects/Component.h"

namespace engine {

class Mesh;

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter, Component)
public:
    MeshFilter() = default;
    MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

    Mesh* sharedMesh() const noexcept { return mesh_.get(); }
    void set_sharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = false;
    }
    Mesh* mesh();
    void set_mesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        owned_ = true;
    }

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
