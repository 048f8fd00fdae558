/*
 * Turns JSON text into live scene objects in three steps: Parse makes a JSON value, ReadObject
 * makes plain nodes, and Build makes game objects from the nodes. Reading is strict, so a fault in
 * the node layout throws a FormatError naming the document and object. Building is lenient: an
 * unusable component, field or reference is logged as a warning and passed over. Roots are held
 * inactive until every object exists and the references are resolved, and only then activated, so
 * scripts wake in a tree that is already joined up.
 */
#include "engine/objects/ObjectTree.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <boost/json/serialize.hpp>
#include <fmt/format.h>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassInfo.h"
#include "engine/lib/JsonText.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"
#include "engine/objects/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"

namespace engine {

namespace json = boost::json;

namespace {

const char* KindName(const json::value& v) {
    switch (v.kind()) {
    case json::kind::null: return "null";
    case json::kind::bool_: return "bool";
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_: return "number";
    case json::kind::string: return "string";
    case json::kind::array: return "array";
    case json::kind::object: return "object";
    }
    return "value";
}

// Takes integer and real JSON numbers alike and narrows them to float. A value that is no number
// makes to_number throw, so the callers run NumberArray or Check first.
float Number(const json::value& v) { return static_cast<float>(v.to_number<double>()); }

// Both bounds are inclusive: a color passes 3 and 4, so [1, 0, 0] and [1, 0, 0, 0.5] are accepted
// and [1, 0] is not.
bool NumberArray(const json::value& v, std::size_t minCount, std::size_t maxCount) {
    const json::array* a = v.if_array();
    if (!a || a->size() < minCount || a->size() > maxCount) return false;
    return std::all_of(a->begin(), a->end(), [](const json::value& e) { return e.is_number(); });
}

// Reads the object nodes of a document, naming the place of every fault.
class NodeReader {
public:
    // Keeps only a view of the document's name, so the reader must not outlive that text.
    explicit NodeReader(std::string_view document) : document_(document) {}

    // Reads one object and, by recursion, its children. `where` is the parent's path and is empty
    // for a root: under "Robot", a child named "Arm" reads its own keys with the path "Robot/Arm".
    ObjectNode Read(const json::value& value, const std::string& where) {
        const json::object* o = value.if_object();
        if (!o) Fail(where, fmt::format("an object is a JSON object, not {}", KindName(value)));
        ObjectNode node;
        // The name is read ahead of the loop because keys can come in any order and the faults
        // below need the full path. A fault in the name itself is therefore reported at the
        // parent's place.
        if (const json::value* name = o->if_contains("name")) node.name = Text(*name, where, "name");
        std::string path = where.empty() ? node.name : where + "/" + node.name;
        for (const auto& [key, v] : *o) {
            // Already read above; the empty branch keeps the key from being refused as unknown.
            if (key == "name") {
            } else if (key == "active") {
                node.active = Flag(v, path, "active");
            } else if (key == "layer") {
                // Only a number held as an integer passes: 3 is taken, while 3.0 is held as a
                // double and refused, unlike in integer component fields.
                if (!v.is_int64() || v.get_int64() < 0 || v.get_int64() > 31)
                    Fail(path, "layer is a whole number from 0 to 31");
                node.layer = static_cast<int>(v.get_int64());
            } else if (key == "tag") {
                node.tag = Text(v, path, "tag");
            } else if (key == "transform") {
                ReadTransform(v, path, node);
            } else if (key == "components") {
                const json::array* list = v.if_array();
                if (!list) Fail(path, "components is an array");
                for (const json::value& c : *list) node.components.push_back(ReadComponent(c, path));
            } else if (key == "children") {
                const json::array* list = v.if_array();
                if (!list) Fail(path, "children is an array");
                node.children.reserve(list->size());
                for (const json::value& c : *list) node.children.push_back(Read(c, path));
            } else {
                // An unknown key stops the whole read, so a misspelt one cannot quietly leave a
                // default in place.
                Fail(path, fmt::format("unknown key '{}'", std::string_view(key)));
            }
        }
        return node;
    }

    // With an empty place, as for a root that is not an object or has no name, the message names
    // the document alone.
    [[noreturn]] void Fail(std::string_view where, std::string_view what) const {
        if (where.empty()) throw FormatError(fmt::format("{}: {}", document_, what));
        throw FormatError(fmt::format("{}: object '{}': {}", document_, where, what));
    }

private:
    std::string Text(const json::value& v, std::string_view where, std::string_view key) const {
        if (!v.is_string()) Fail(where, fmt::format("{} is a string", key));
        return std::string(v.get_string());
    }

    bool Flag(const json::value& v, std::string_view where, std::string_view key) const {
        if (!v.is_bool()) Fail(where, fmt::format("{} is true or false", key));
        return v.get_bool();
    }

    Vector3 Triple(const json::value& v, std::string_view where, std::string_view key) const {
        if (!NumberArray(v, 3, 3)) Fail(where, fmt::format("transform {} is an array of 3 numbers", key));
        const json::array& a = v.get_array();
        return Vector3(Number(a[0]), Number(a[1]), Number(a[2]));
    }

    // Keys that are absent leave the node's defaults. The rotation is kept as Euler angles, which
    // the builder later sets as local ones.
    void ReadTransform(const json::value& v, std::string_view where, ObjectNode& node) const {
        const json::object* o = v.if_object();
        if (!o) Fail(where, "transform is an object");
        for (const auto& [key, value] : *o) {
            if (key == "position") node.position = Triple(value, where, "position");
            else if (key == "rotation") node.eulerAngles = Triple(value, where, "rotation");
            else if (key == "scale") node.scale = Triple(value, where, "scale");
            else Fail(where, fmt::format("unknown transform key '{}'", std::string_view(key)));
        }
    }

    ComponentNode ReadComponent(const json::value& v, std::string_view where) const {
        const json::object* o = v.if_object();
        if (!o) Fail(where, "a component is a JSON object");
        ComponentNode node;
        // The type is found first, whatever the key order, so that faults in the other keys can
        // name the component. Whether such a class exists is decided only when the tree is built.
        const json::value* type = o->if_contains("type");
        if (!type) Fail(where, "a component has no type");
        node.type = Text(*type, where, "a component's type");
        for (const auto& [key, value] : *o) {
            if (key == "type") {
            } else if (key == "enabled") {
                // Records that the key was present, so that an absent one leaves the component's
                // enabled state as its class made it.
                node.enabledGiven = true;
                node.enabled = Flag(value, where, "enabled");
            } else if (key == "fields") {
                if (!value.is_object()) Fail(where, fmt::format("the fields of {} are an object", node.type));
                // Copied without looking inside: the values can be judged only against the class's
                // field table, which the builder does.
                node.fields = value.get_object();
            } else {
                Fail(where, fmt::format("unknown key '{}' in component {}", std::string_view(key), node.type));
            }
        }
        return node;
    }

    std::string_view document_;
};

// A reference field waiting for the whole tree to exist.
struct PendingRef {
    // A weak handle: if the component is destroyed before references are resolved it reads null,
    // and `slot`, which points into its storage, is not touched.
    Ref<Component> owner;
    void* slot;
    const FieldType* type;
    std::string path;
    // Empty when the document gave only a path; the first component that fits the field is then
    // taken.
    std::string componentType;
    std::string where;
};

// Builds one set of roots. BuildObject must have run for all of them before ResolveReferences,
// since a reference may point at an object that comes later in the document or under another root.
class Builder {
public:
    Builder(World& world, std::string_view document, ObjectTree::Paths paths)
        : world_(world), document_(document), paths_(paths) {}

    // Makes the object, then its components, then its children, each parent before its child. A
    // null `parent` makes it a root.
    GameObject* BuildObject(const ObjectNode& node, Transform* parent, const std::string& where) {
        GameObject* go = GameObject::Create(node.name);
        if (parent) {
            go->transform()->SetParent(parent, false);
            go->SetActive(node.active);
        } else {
            // A root starts inactive whatever its node says, which keeps the whole tree under it
            // inactive while children take their own state at once. Build applies the root's
            // wanted state at the end.
            go->SetActive(false);
            // Listed before anything else is done to it, so that if a later step throws, Build
            // finds the half-made root and destroys it.
            roots_.push_back(go);
        }
        go->set_layer(node.layer);
        go->set_tag(node.tag);
        Transform* t = go->transform();
        t->set_localPosition(node.position);
        t->set_localEulerAngles(node.eulerAngles);
        t->set_localScale(node.scale);
        std::string path = where.empty() ? node.name : where + "/" + node.name;
        for (const ComponentNode& c : node.components) AddComponent(go, c, path);
        for (const ObjectNode& child : node.children) BuildObject(child, t, path);
        return go;
    }

    // Fills the reference fields put aside by Store. A target that is missing or does not fit
    // costs a warning, and the field stays null.
    void ResolveReferences() {
        for (PendingRef& p : pending_) {
            if (!p.owner) continue;
            GameObject* target = Locate(p.path);
            if (!target) {
                Report(fmt::format("{}: no object at '{}'; left empty", p.where, p.path));
                continue;
            }
            // A field for a game object takes the object itself, and a component class named
            // beside the path is not consulted.
            if (p.type->refersToGameObject) {
                static_cast<detail::RefBase*>(p.slot)->Retarget(target);
                continue;
            }
            bool assigned = false;
            if (!p.componentType.empty()) {
                // The named component must also fit the field's own type; assignComponent answers
                // false when it does not, and the warning below follows.
                if (Component* c = target->GetComponent(p.componentType)) assigned = p.type->assignComponent(p.slot, c);
            } else {
                // Components are tried in their order on the object, and the first one the field
                // accepts wins.
                for (const auto& c : target->components())
                    if ((assigned = p.type->assignComponent(p.slot, c.get()))) break;
            }
            if (!assigned)
                Report(fmt::format("{}: the object at '{}' has no {}; left empty", p.where, p.path,
                                   p.componentType.empty() ? "component of the field's type" : p.componentType));
        }
        pending_.clear();
    }

    const std::vector<GameObject*>& roots() const { return roots_; }

private:
    void Report(const std::string& text) { world_.Log(LogType::Warning, fmt::format("{}: {}", document_, text)); }

    // Each failure here ends in a warning and gives up just this component or field; the object
    // and its other components are still built.
    void AddComponent(GameObject* go, const ComponentNode& node, const std::string& path) {
        std::string where = fmt::format("object '{}': component {}", path, node.type);
        const ClassInfo* info = ClassInfo::Find(node.type);
        if (!info || !info->CanCreate()) {
            Report(fmt::format("{}: no component class of that name; skipped", where));
            return;
        }
        // IsA rather than a name comparison, so classes derived from Transform are turned away
        // too.
        if (info->IsA("Transform")) {
            Report(fmt::format("{}: the transform is given by the object's transform; skipped", where));
            return;
        }
        Component* component = nullptr;
        try {
            component = go->AddComponent(node.type);
        } catch (const std::exception& e) {
            Report(fmt::format("{}: cannot be added ({}); skipped", where, e.what()));
            return;
        }
        if (!component) return;
        // Only behaviours can be switched on and off; for other components the key has no effect.
        if (node.enabledGiven)
            if (auto* b = dynamic_cast<Behaviour*>(component)) b->set_enabled(node.enabled);
        for (const auto& [key, value] : node.fields) {
            std::string fieldWhere = fmt::format("{}: field '{}'", where, std::string_view(key));
            const FieldInfo* field = Fields::Find(component->GetClass(), key);
            if (!field) {
                Report(fmt::format("{}: the class has no such field; skipped", fieldWhere));
                continue;
            }
            std::string why;
            // The entire value is checked before any of it is stored, so a list with one bad
            // element leaves the field as the class set it instead of half filled.
            if (!Check(*field->type, value, why)) {
                Report(fmt::format("{}: {}; skipped", fieldWhere, why));
                continue;
            }
            Store(*field->type, field->slot(component), value, component, fieldWhere);
        }
    }

    // Tells whether Store can write the value into a field of this type. `why` is filled only when
    // the answer is false.
    static bool Check(const FieldType& type, const json::value& v, std::string& why) {
        // Returns false so that the cases below can write the reason and answer in a single
        // expression.
        auto expects = [&](std::string_view what) {
            why = fmt::format("expects {}, got {}", what, KindName(v));
            return false;
        };
        switch (type.kind) {
        case FieldKind::Integer: {
            double d;
            // Whole numbers written as reals are accepted: 3.0 passes as 3, while 3.5 is refused.
            if (v.is_int64()) d = static_cast<double>(v.get_int64());
            else if (v.is_uint64()) d = static_cast<double>(v.get_uint64());
            else if (v.is_double() && std::isfinite(v.get_double()) && std::trunc(v.get_double()) == v.get_double())
                d = v.get_double();
            else return expects(fmt::format("a whole number ({})", type.typeName));
            // Values held as integers are compared as integers, because a double cannot hold every
            // whole number beyond 2^53: 9007199254740993 would round to 9007199254740992.
            bool inRange = v.is_int64()    ? v.get_int64() >= type.minValue && v.get_int64() <= type.maxValue
                           : v.is_uint64() ? v.get_uint64() <= static_cast<std::uint64_t>(type.maxValue)
                                           : d >= static_cast<double>(type.minValue) &&
                                                 d <= static_cast<double>(type.maxValue);
            if (!inRange) {
                why = fmt::format("{} is out of range ({} to {})", json::serialize(v), type.minValue, type.maxValue);
                return false;
            }
            return true;
        }
        case FieldKind::Real: return v.is_number() || expects("a number");
        case FieldKind::Boolean: return v.is_bool() || expects("true or false");
        case FieldKind::Text: return v.is_string() || expects("a string");
        case FieldKind::Vector2: return NumberArray(v, 2, 2) || expects("an array of 2 numbers");
        case FieldKind::Vector3: return NumberArray(v, 3, 3) || expects("an array of 3 numbers");
        case FieldKind::Vector4:
        case FieldKind::Rect: return NumberArray(v, 4, 4) || expects("an array of 4 numbers");
        case FieldKind::Color: return NumberArray(v, 3, 4) || expects("an array of 3 or 4 numbers");
        case FieldKind::Reference: {
            if (v.is_null() || v.is_string()) return true;
            const json::object* o = v.if_object();
            if (!o) return expects("a path");
            const json::value* path = o->if_contains("path");
            const json::value* cls = o->if_contains("type");
            // Comparing the count of known keys with the object's size catches extra ones:
            // {"path": "Arm", "typ": "X"} has one known key out of two and is refused.
            std::size_t known = (path ? 1 : 0) + (cls ? 1 : 0);
            if (!path || !path->is_string() || (cls && !cls->is_string()) || known != o->size()) {
                why = "a reference is a path or {\"path\": ..., \"type\": ...}";
                return false;
            }
            return true;
        }
        case FieldKind::List: {
            const json::array* a = v.if_array();
            if (!a) return expects("an array");
            for (std::size_t i = 0; i < a->size(); ++i) {
                // Stops at the first bad element. Nested lists build up the place, as in "element
                // 2: element 0: expects a number, got string".
                if (!Check(*type.element, (*a)[i], why)) {
                    why = fmt::format("element {}: {}", i, why);
                    return false;
                }
            }
            return true;
        }
        }
        return expects("a value");
    }

    // Writes a value that Check accepted.
    void Store(const FieldType& type, void* slot, const json::value& v, Component* owner,
               const std::string& where) {
        switch (type.kind) {
        case FieldKind::Integer: {
            // Check let through only whole doubles, so the cast drops no fraction.
            long long n = v.is_int64()    ? v.get_int64()
                          : v.is_uint64() ? static_cast<long long>(v.get_uint64())
                                          : static_cast<long long>(v.get_double());
            type.storeInteger(slot, n);
            return;
        }
        case FieldKind::Real: type.storeReal(slot, v.to_number<double>()); return;
        case FieldKind::Boolean: *static_cast<bool*>(slot) = v.get_bool(); return;
        case FieldKind::Text: *static_cast<std::string*>(slot) = std::string(v.get_string()); return;
        case FieldKind::Vector2: {
            const json::array& a = v.get_array();
            *static_cast<Vector2*>(slot) = Vector2(Number(a[0]), Number(a[1]));
            return;
        }
        case FieldKind::Vector3: {
            const json::array& a = v.get_array();
            *static_cast<Vector3*>(slot) = Vector3(Number(a[0]), Number(a[1]), Number(a[2]));
            return;
        }
        case FieldKind::Vector4: {
            const json::array& a = v.get_array();
            *static_cast<Vector4*>(slot) = Vector4(Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3]));
            return;
        }
        case FieldKind::Rect: {
            const json::array& a = v.get_array();
            *static_cast<Rect*>(slot) = Rect(Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3]));
            return;
        }
        case FieldKind::Color: {
            const json::array& a = v.get_array();
            *static_cast<Color*>(slot) =
                Color(Number(a[0]), Number(a[1]), Number(a[2]), a.size() > 3 ? Number(a[3]) : 1.0f);
            return;
        }
        case FieldKind::Reference: {
            auto* ref = static_cast<detail::RefBase*>(slot);
            // Emptied first, so that a reference that cannot be resolved later ends up null and
            // not at whatever the class put there.
            ref->Retarget(nullptr);
            if (v.is_null()) return;
            // Only noted for now, as the target may not have been built yet.
            PendingRef p{owner, ref, &type, {}, {}, where};
            if (v.is_string()) {
                p.path = std::string(v.get_string());
            } else {
                const json::object& o = v.get_object();
                p.path = std::string(o.at("path").get_string());
                if (const json::value* cls = o.if_contains("type")) p.componentType = std::string(cls->get_string());
            }
            pending_.push_back(std::move(p));
            return;
        }
        case FieldKind::List: {
            const json::array& a = v.get_array();
            // Resized once, before any element is stored: reference elements leave pointers to
            // their slots in pending_, and a later resize could move those slots.
            type.listResize(slot, a.size());
            for (std::size_t i = 0; i < a.size(); ++i)
                Store(*type.element, type.listAt(slot, i), a[i], owner, where);
            return;
        }
        }
    }

    // With FromRootNames the first part of the path picks the root: "Robot/Arm/Hand" looks for
    // "Arm/Hand" under the root "Robot", and plain "Robot" is that root itself. Otherwise the
    // whole path is relative to the first root. Returns null when nothing matches.
    GameObject* Locate(std::string_view path) const {
        if (roots_.empty()) return nullptr;
        GameObject* root = roots_.front();
        if (paths_ == ObjectTree::Paths::FromRootNames) {
            std::size_t slash = path.find('/');
            std::string_view first = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            // Of several roots with the same name the first is taken. The names are still those of
            // the document, since Build adds its suffix after references are resolved.
            auto it = std::find_if(roots_.begin(), roots_.end(),
                                   [&](GameObject* r) { return r->name() == first; });
            if (it == roots_.end()) return nullptr;
            root = *it;
        }
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }

    World& world_;
    std::string_view document_;
    ObjectTree::Paths paths_;
    // One entry for each root node, in the order given; Build pairs them with its nodes by index.
    std::vector<GameObject*> roots_;
    std::vector<PendingRef> pending_;
};

}  // namespace

// Reading, checking and storing recurse with the nesting of the document, so the limit handed to
// the parser here also bounds their depth.
json::value ObjectTree::Parse(std::string_view text, std::string_view document) {
    return JsonText::Parse(text, document, kMaxDepth);
}

// Starts with an empty place, so that a root's path is simply its own name.
ObjectNode ObjectTree::ReadObject(const json::value& value, std::string_view document) {
    return NodeReader(document).Read(value, {});
}

// A given position or rotation replaces the local one of every root, and null keeps what the node
// said. The result can be shorter than `roots`, because waking scripts may destroy some of what
// was built.
std::vector<GameObject*> ObjectTree::Build(std::span<const ObjectNode* const> roots, std::string_view document,
                                           Paths paths, const Vector3* position, const Quaternion* rotation,
                                           std::string_view rootSuffix) {
    World& world = World::Get();
    Builder builder(world, document, paths);
    try {
        for (const ObjectNode* node : roots) builder.BuildObject(*node, nullptr, {});
        builder.ResolveReferences();
    } catch (...) {
        // Roots are still inactive here, so a failed build is removed before Build has activated
        // any of it; the caller then gets the original exception.
        for (GameObject* go : builder.roots()) Object::DestroyImmediate(go);
        throw;
    }
    // Weak handles replace the plain pointers because activation below runs scripts, and a root
    // destroyed by one must read as null.
    std::vector<Ref<GameObject>> built(builder.roots().begin(), builder.roots().end());
    for (std::size_t i = 0; i < built.size(); ++i) {
        GameObject* go = built[i].get();
        if (!go) continue;  // destroyed by an earlier root's wake-up
        if (!rootSuffix.empty()) go->set_name(go->name() + std::string(rootSuffix));
        if (position) go->transform()->set_localPosition(*position);
        if (rotation) go->transform()->set_localRotation(*rotation);
        // Comes last, so that a root's scripts wake with its final name and place. Roots are
        // activated one by one, so the scripts of an earlier root run while later ones are still
        // inactive and without their suffix.
        go->SetActive(roots[i]->active);
    }
    std::vector<GameObject*> out;
    out.reserve(built.size());
    // Checked again after the loop, as a root may have been destroyed during its own activation or
    // by that of a later one.
    for (auto& r : built)
        if (r) out.push_back(r.get());
    return out;
}

}  // namespace engine
