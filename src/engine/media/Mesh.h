/*
 * Geometry arrays that callers fill directly; the vertex count and the bounds are worked out from
 * the vertex array on request, so an edit needs no refresh call afterwards.
 */
#pragma once
// Geometry kept as data: vertices, texture coordinates, colours, triangles.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/objects/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh : public Object {
public:
    static constexpr const char* kTypeName = "Mesh";

    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    Mesh(const Mesh& other) = default;

    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    int vertexCount() const noexcept { return static_cast<int>(vertices.size()); }
    Bounds bounds() const;
    // Keeps the object's name, and the arrays keep their capacity, so refilling to a similar size
    // need not allocate again.
    void Clear() {
        vertices.clear();
        uv.clear();
        colors.clear();
        triangles.clear();
    }

    const char* TypeName() const noexcept override { return kTypeName; }
};

}  // namespace engine
