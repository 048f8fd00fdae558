#pragma once
// One name's pool of the asset store: the objects handed out and the ones
// given back for reuse. Objects the engine destroyed meanwhile are dropped
// when met at the end of a list.

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"

class CObjectPool {
public:
    std::string Name;
    std::vector<engine::Ref<engine::GameObject>> Used;
    std::vector<engine::Ref<engine::GameObject>> Free;

    // The last live free object, now in use; none when Free runs empty.
    engine::GameObject* TakeFree();
    void AddUsed(engine::GameObject* object);
    void AddFree(engine::GameObject* object);
    // A copy of the last live used object, itself in use; none when Used runs out.
    engine::GameObject* CloneUsed();
    // From Used to Free.
    void Return(engine::GameObject* object);
    // Destroys every live object, free ones first, and empties both lists.
    void ReleaseAll();
};
