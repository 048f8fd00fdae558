// Finding objects and components, active flags and depth, and destruction with the periodic asset sweep.

#include "services/CCommonUtil.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>

#include "assets/CResourceRegistry.h"
#include "core/AppGlobals.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"

ENGINE_REGISTER(CImmediateDestroyMark);

engine::GameObject* CCommonUtil::FindChild(const engine::GameObject* object, std::string_view path) {
    if (!object || object->IsDestroyed()) return nullptr;
    engine::Transform* child = object->transform()->Find(path);
    return child ? child->gameObject() : nullptr;
}

// Climbs to the ancestor that sits directly below the one called name. In Root/A/B/C, asking from
// C for "Root" gives A. Comparison starts at the grandparent, and an object without a parent is
// returned itself.
engine::GameObject* CCommonUtil::FindAncestorNamed(engine::GameObject* object, std::string_view name) {
    if (!object) return nullptr;
    engine::Transform* current = object->transform()->parent();
    if (!current) return object;
    for (int level = 0; level < kAncestorLevels; ++level) {
        engine::Transform* up = current->parent();
        // At the top of the tree, or after kAncestorLevels steps, the walk ends without a match
        // and the transform reached so far is the answer.
        if (!up || up->gameObject()->name() == name) break;
        current = up;
    }
    return current->gameObject();
}

engine::GameObject* CCommonUtil::FindGameObject(std::string_view name) {
    if (engine::GameObject* found = engine::GameObject::Find(name)) return found;
    // Callers look up fixed names every frame until the object appears: a
    // short name is suffixed on the stack, without a heap string.
    std::array<char, 128> buffer;
    // A name that fills the buffer exactly still fits, because the view carries its length and
    // needs no terminator.
    if (name.size() + kFindSuffix.size() <= buffer.size()) {
        std::copy(name.begin(), name.end(), buffer.begin());
        std::copy(kFindSuffix.begin(), kFindSuffix.end(), buffer.begin() + static_cast<std::ptrdiff_t>(name.size()));
        return engine::GameObject::Find(std::string_view(buffer.data(), name.size() + kFindSuffix.size()));
    }
    std::string suffixed(name);
    suffixed += kFindSuffix;
    return engine::GameObject::Find(suffixed);
}

void CCommonUtil::SetObjectActive(engine::GameObject* object, bool active) {
    // SetActive is called only on a real change, so callers may repeat the same state every frame.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void CCommonUtil::SetComponentActive(const engine::Component* component, bool active) {
    if (!component || component->IsDestroyed()) return;
    SetObjectActive(component->gameObject(), active);
}

void CCommonUtil::SetLocalZ(engine::Transform* transform, float z) {
    if (!transform) return;
    engine::Vector3 p = transform->localPosition();
    p.z = z;
    transform->set_localPosition(p);
}

// Accepts a game object or a component, which stands for its game object; other kinds of object
// give false. A mark on a child counts for the whole object.
bool CCommonUtil::CarriesImmediateMark(engine::Object* object) {
    engine::GameObject* go = dynamic_cast<engine::GameObject*>(object);
    if (!go)
        if (auto* component = dynamic_cast<engine::Component*>(object)) go = component->gameObject();
    return go && go->GetComponentInChildren<CImmediateDestroyMark>(true) != nullptr;
}

void CCommonUtil::DestroyObject(engine::Object* object, bool immediate) {
    if (!object || object->IsDestroyed()) return;
    // The mark must be looked up before destruction, while the hierarchy can still be searched. An
    // explicit immediate skips that search.
    if (immediate || CarriesImmediateMark(object))
        engine::Object::DestroyImmediate(object);
    else
        engine::Object::Destroy(object);
    // Calls on null or already destroyed objects return earlier and are not counted. The sweep
    // comes on every kSweepInterval-th counted call; if it is blocked then, it is dropped rather
    // than postponed, and the next chance is a full interval later.
    if (++destroyCalls_ % kSweepInterval == 0) SweepUnusedAssets();
}

void CCommonUtil::RegisterEach(CResourceRegistry* registry, engine::GameObject* root,
                               std::span<engine::Component* const> components, bool doRegister, bool skipLookup) {
    // The kind depends only on the root's name, so one lookup serves the whole list. The root may
    // be null only with skipLookup, which uses kind 0.
    const std::int32_t kind = skipLookup ? 0 : AppGlobals::GetNameRegistry().GetKind(root->name());
    for (engine::Component* component : components) {
        if (doRegister)
            registry->RegisterAtlasesOf(component, root, kind);
        else
            registry->UnregisterAtlasesOf(component);
    }
}

// With no check installed, sweeps are not blocked.
bool CCommonUtil::IsSweepBlocked() { return sweepBlockCheck_ && sweepBlockCheck_(); }

void CCommonUtil::SweepUnusedAssets() {
    if (IsSweepBlocked()) return;
    engine::Resources::UnloadUnusedAssets();
}

// Meant to be callable from a catch block: building the line can itself throw, for instance when
// memory runs out, and letting that escape a noexcept function would end the process.
void CCommonUtil::LogWarning(std::string_view what, const std::exception& error) noexcept {
    try {
        std::string line(what);
        line += ": ";
        line += CScreenLogger::DescribeException(error);
        CScreenLogger::LogWarning(line);
    } catch (...) {
    }
}
