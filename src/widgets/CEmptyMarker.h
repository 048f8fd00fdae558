#pragma once
// A marker component with no behaviour of its own; objects carry it to be
// told apart.

#include "engine/objects/MonoBehaviour.h"

class CEmptyMarker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEmptyMarker, engine::MonoBehaviour)
public:
    void Touch() {}
};
