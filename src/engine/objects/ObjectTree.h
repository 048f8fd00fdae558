#pragma once
// The object tree of a prefab or scene document: checked when the document is
// read, built into scene objects through the component factory when it is
// instantiated or its level loads.
//
// An object is written as
//   {"name": "Panel", "active": true, "layer": 5, "tag": "Untagged",
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "CMyClass", "enabled": true, "fields": {"speed": 2.5}}],
//    "children": [ ... ]}
// where every key may be left out (rotation is Euler angles in degrees).
// Reference fields name an object by its path below the tree's root
// ("Body/Label", "" for the root itself), or {"path": ..., "type": ...} to pick
// one component class of that object; in a scene the path starts with the
// name of one of the scene's root objects.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
struct Quaternion;

struct ComponentNode {
    std::string type;
    bool enabledGiven = false;
    bool enabled = true;
    boost::json::object fields;
};

struct ObjectNode {
    std::string name = "GameObject";
    bool active = true;
    int layer = 0;
    std::string tag = "Untagged";
    Vector3 position;
    Vector3 eulerAngles;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
};

class ObjectTree {
public:
    // How deep documents may nest, JSON levels included.
    static constexpr int kMaxDepth = 256;

    // Parses the document's JSON; throws FormatError naming `document` and the
    // place of the fault.
    static boost::json::value Parse(std::string_view text, std::string_view document);
    // Reads one object and its children; throws FormatError naming `document`
    // and the object's path for a value of the wrong shape.
    static ObjectNode ReadObject(const boost::json::value& value, std::string_view document);

    // Which objects reference paths start from.
    enum class Paths { BelowFirstRoot, FromRootNames };

    // Makes the objects in the current world and wakes them as one tree each:
    // every object is built switched off, its components added and their
    // fields set, then references are resolved and the roots switched on in
    // order. Unknown component types and fields, and values of the wrong type,
    // are reported through the world's log and skipped. `position` and
    // `rotation`, when given, place every root; `rootSuffix` is added to the
    // roots' names before they wake.
    static std::vector<GameObject*> Build(std::span<const ObjectNode* const> roots,
                                          std::string_view document, Paths paths,
                                          const Vector3* position = nullptr,
                                          const Quaternion* rotation = nullptr,
                                          std::string_view rootSuffix = {});
};

}  // namespace engine
