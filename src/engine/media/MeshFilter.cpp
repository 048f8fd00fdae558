/*
 * Gives a filter a private mesh on first use through mesh(), and computes mesh bounds.
 */
#include "engine/media/MeshFilter.h"

#include "engine/media/Mesh.h"
#include "engine/objects/MonoBehaviour.h"

namespace engine {

ENGINE_REGISTER(MeshFilter);

Mesh* MeshFilter::mesh() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        owned_ = true;
    } else if (!owned_) {
        // Other holders may share this mesh, so edits must land on a copy.
        auto copy = std::make_shared<Mesh>(*mesh_);
        copy->set_name(mesh_->name() + " Instance");
        mesh_ = std::move(copy);
        owned_ = true;
    }
    return mesh_.get();
}

Bounds Mesh::bounds() const {
    if (vertices.empty()) return Bounds();
    // Seeding from a real vertex keeps outside points from stretching the box.
    Bounds b(vertices.front(), Vector3());
    for (const Vector3& v : vertices) b.Encapsulate(v);
    return b;
}

}  // namespace engine
