#pragma once
// One route (area) of the game scene: the root object of its content and
// the name that keys its design row.

#include <string>

#include "engine/objects/MonoBehaviour.h"

class CLoadingRoute : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLoadingRoute, engine::MonoBehaviour)
public:
    // The route's name; its object's name until one is set.
    std::string GetName() const;
    void SetName(std::string name) { routeName_ = std::move(name); }
    engine::GameObject* GetObject() const { return gameObject(); }

private:
    std::string routeName_;
};
