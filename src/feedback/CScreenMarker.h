#pragma once
// Keeps a marker at the screen position of a world object. Only its place on
// an object is used so far.
// joins: CScreenMarker

#include "engine/objects/MonoBehaviour.h"

class CScreenMarker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScreenMarker, engine::MonoBehaviour)
};
