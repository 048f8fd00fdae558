#pragma once
// What the item widgets read off a prefab asset without placing it: one
// inactive copy per loaded prefab, kept while the prefab is alive, so that
// its sprites (atlas, name, transform) can be looked at as often as icons
// arrive without building the tree again.

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Prefab;
}  // namespace engine

class CPrefabTemplates {
public:
    // The inactive copy of the prefab; none for none.
    static engine::GameObject* Of(const std::shared_ptr<engine::Prefab>& prefab);
    // Forgets every copy (the copies go with their world).
    static void Clear();
};
