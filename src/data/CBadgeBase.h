#pragma once
// The base of the status badges: a number and two texts for the subclass,
// switching its object on and off, and the refresh each badge overrides.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"

class CBadgeBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBadgeBase, engine::MonoBehaviour)
public:
    virtual bool Refresh() { return false; }
    void SetVisible(bool visible);

    std::int32_t count = 0;
    std::string textA;
    std::string textB;
};
