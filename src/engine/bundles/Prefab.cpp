/*
 * Turns a prefab's JSON text into a constant object tree and builds scene objects from it. Static
 * registration lets the asset readers reach Parse by type name or by extension. Parse keeps the
 * tree behind a shared pointer to const, so repeated instantiations start from the same nodes.
 * Both Instantiate overloads, the virtual InstantiateAsset and the Object::Instantiate overloads
 * for prefabs end in Build, which hands the tree to ObjectTree.
 */
#include "engine/bundles/Prefab.h"

#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectTree.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

namespace {

constexpr std::string_view kNameSuffix = ".prefab";

// "Window.prefab.json" reaches the reader as "Window.prefab".
std::string AssetName(std::string_view name) {
    // The strict comparison keeps a name that is nothing but the suffix: ".prefab" stays as it is
    // instead of becoming empty, while "Window.prefab" becomes "Window".
    if (name.size() > kNameSuffix.size() && name.ends_with(kNameSuffix))
        name.remove_suffix(kNameSuffix.size());
    return std::string(name);
}

// Initialised for its side effects: the lambda runs during static initialisation, and the bool
// only gives it something to initialise.
const bool registered = [] {
    AssetReaders::Register(Prefab::kTypeName, [](AssetSource& source) -> std::shared_ptr<Object> {
        return Prefab::Parse(AssetName(source.name), source.bytes);
    });
    for (const char* extension : {".prefab", ".prefab.json"})
        AssetReaders::RegisterExtension(extension, Prefab::kTypeName);
    return true;
}();

}  // namespace

Prefab::Prefab(std::string name, std::shared_ptr<const ObjectNode> root)
    : Object(std::move(name)), root_(std::move(root)) {}

std::shared_ptr<Prefab> Prefab::Parse(std::string name, std::string_view text) {
    std::string document = fmt::format("prefab '{}'", name);
    boost::json::value value = ObjectTree::Parse(text, document);
    auto root = std::make_shared<ObjectNode>(ObjectTree::ReadObject(value, document));
    // Tests for the key rather than for an empty name, so a root that spells out an empty name
    // keeps it.
    if (!value.get_object().contains("name")) root->name = name;
    return std::shared_ptr<Prefab>(new Prefab(std::move(name), std::move(root)));
}

GameObject* Prefab::Build(const Vector3* position, const Quaternion* rotation) {
    if (IsDestroyed()) return nullptr;
    // The document is kept alive even if the prefab goes during a wake-up.
    std::shared_ptr<const ObjectNode> root = root_;
    const ObjectNode* roots[] = {root.get()};
    std::vector<GameObject*> built =
        ObjectTree::Build(roots, fmt::format("prefab '{}'", name()), ObjectTree::Paths::BelowFirstRoot, position,
                          rotation, Object::kCloneSuffix);
    // One root went in, so the front element is that root's object.
    return built.empty() ? nullptr : built.front();
}

GameObject* Prefab::Instantiate() { return Build(nullptr, nullptr); }

GameObject* Prefab::Instantiate(const Vector3& position, const Quaternion& rotation) {
    return Build(&position, &rotation);
}

Object* Prefab::InstantiateAsset(const Vector3* position, const Quaternion* rotation) {
    return Build(position, rotation);
}

GameObject* Object::Instantiate(Prefab* prefab) {
    if (!prefab) throw ArgumentError("The object you want to instantiate is null.");
    return prefab->Instantiate();
}

GameObject* Object::Instantiate(Prefab* prefab, const Vector3& position, const Quaternion& rotation) {
    if (!prefab) throw ArgumentError("The object you want to instantiate is null.");
    return prefab->Instantiate(position, rotation);
}

}  // namespace engine
