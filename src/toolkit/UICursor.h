#pragma once
// Keeps its object's sprite at the pointer: each frame the object goes to
// the pointer's point under the UI camera, moved by `offset`.

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UICursor : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UICursor, engine::MonoBehaviour)
public:
    engine::Vector3 offset;

protected:
    void Update() override;
};
