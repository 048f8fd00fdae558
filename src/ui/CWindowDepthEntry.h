#pragma once
// One window object of the depth stack: where it stood when it was
// registered and when it was last brought to the front.

#include <cstdint>
#include <string>

#include "engine/objects/GameObject.h"

class CWindowDepthEntry {
public:
    engine::Ref<engine::GameObject> window;
    float baseZ = 0.0f;
    std::string name;
    bool inStack = false;
    // Game clock at the last bring-to-front; 0 at registration.
    float stamp = 0.0f;
    // Order of the last bring-to-front among all pushes: windows pushed in
    // the same frame share a stamp, and still stack in the order opened.
    std::uint64_t pushOrder = 0;

    // Local position (x, y, baseZ); nothing once the object is gone.
    void RestoreZ() const;
    // Local position (x, y, baseZ + dz); nothing once the object is gone.
    void OffsetZ(float dz) const;
};
