#pragma once
// A stored object tree (a ".prefab" document of the built-in resources or of
// a bundle) that Object::Instantiate builds into scene objects through the
// component factory. The document is read and checked once, when loaded.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {

struct ObjectNode;
struct Quaternion;
struct Vector3;

class Prefab : public Object {
public:
    static constexpr const char* kTypeName = "Prefab";

    // Reads a prefab document (one object with its children); throws
    // FormatError naming the prefab and the place of the fault. A root
    // without a name takes the prefab's.
    static std::shared_ptr<Prefab> Parse(std::string name, std::string_view text);

    const char* TypeName() const noexcept override { return kTypeName; }
    const ObjectNode& root() const noexcept { return *root_; }

    // Builds the tree in the current world, named with the clone suffix, and
    // wakes it; null when the prefab was destroyed.
    GameObject* Instantiate();
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation);

protected:
    Object* InstantiateAsset(const Vector3* position, const Quaternion* rotation) override;

private:
    Prefab(std::string name, std::shared_ptr<const ObjectNode> root);
    GameObject* Build(const Vector3* position, const Quaternion* rotation);

    std::shared_ptr<const ObjectNode> root_;
};

}  // namespace engine
