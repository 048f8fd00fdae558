#pragma once
// A look-up by name that a script repeats every frame, kept from frame to
// frame: the scene is searched again only after the world has counted a
// change that could make the search find another object (an object added,
// renamed or become active), or once the object found has gone away or
// gone inactive. A search along a path ("a/b") runs every time: a move
// under another parent is not counted.

#include <cstdint>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/objects/World.h"

namespace engine {

class KeptFind {
public:
    // What GameObject::Find(name) answers.
    GameObject* Find(std::string_view name) {
        return Get(name, [name] { return GameObject::Find(name); });
    }

    // What `search` answers, `name` being what it looks for (searched
    // every time when it holds a path).
    template <class Search>
    GameObject* Get(std::string_view name, Search&& search) {
        World& world = World::Get();
        const std::uint64_t changes = world.findableChanges();
        if (searched_ && world_ == &world && changes_ == changes && name.find('/') == std::string_view::npos) {
            if (!hadObject_) return nullptr;
            GameObject* kept = found_.get();
            if (kept && kept->activeInHierarchy()) return kept;
        }
        GameObject* found = search();
        searched_ = true;
        world_ = &world;
        changes_ = changes;
        hadObject_ = found != nullptr;
        found_ = found;
        return found;
    }

    // The next look-up searches.
    void Forget() noexcept { searched_ = false; }

private:
    Ref<GameObject> found_;
    const World* world_ = nullptr;
    std::uint64_t changes_ = 0;
    bool searched_ = false;
    bool hadObject_ = false;
};

}  // namespace engine
