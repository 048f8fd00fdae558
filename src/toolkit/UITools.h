#pragma once
// The toolkit's helpers for building and switching UI objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/GameObject.h"

namespace engine {
class BoxCollider;
class Transform;
class AudioClip;
class AudioSource;
}  // namespace engine

class UITools {
public:
    // A new empty child: local position zero, rotation identity, scale one,
    // the parent's layer. At the scene root when `parent` is null.
    static engine::GameObject* AddChild(engine::GameObject* parent);
    // A copy of `prefab` placed under `parent` the same way.
    static engine::GameObject* AddChild(engine::GameObject* parent, engine::GameObject* prefab);
    template <class T>
    static T* AddChild(engine::GameObject* parent) {
        engine::GameObject* go = AddChild(parent);
        go->set_name(std::string(T::StaticClass().name()));
        return go->AddComponent<T>();
    }

    // Deactivates the object and every object under it; activates the object
    // and, level by level, the children of an object whose children are all
    // off (a tree turned off by this call comes back whole). Children left on
    // keep their siblings' own flags: hidden parts of a window stay hidden.
    static void SetActive(engine::GameObject* go, bool state);
    // Activates the object and its ancestors up to the root.
    static void SetActiveSelfAndParents(engine::GameObject* go);
    static bool GetActive(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

    // Adds (or resizes) a box collider covering the object's widgets, in its
    // own space; null when the object has no widget.
    static engine::BoxCollider* AddWidgetCollider(engine::GameObject* go);

    // The component on the object or the nearest ancestor, inactive ones included.
    template <class T>
    static T* FindInParents(const engine::GameObject* go) {
        if (!go) return nullptr;
        for (const engine::Transform* t = go->transform(); t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    // The depth one above the deepest widget under the object.
    static int CalculateNextDepth(const engine::GameObject* go);

    // Removes the colour codes ([rrggbb] and [-]) from a text.
    static std::string StripSymbols(std::string_view text);
    // "rrggbb" of a colour, as the colour codes write it.
    static std::string EncodeColor(const engine::Color& color);

    // Plays a UI sound once on a source kept beside the audio listener (made
    // on the main camera, else on an object of its own, when there is none);
    // null when the clip is null or the volume is nothing.
    static engine::AudioSource* PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume = 1.0f, float pitch = 1.0f);
    static float soundVolume();
    static void set_soundVolume(float value);

    // The children a grid or table lays out, into `out` (emptied first, its
    // room kept): the active ones only with activeOnly, in name order with
    // byName (equal names keep their place).
    static void CollectChildren(const engine::Transform* parent, bool activeOnly, bool byName,
                                std::vector<engine::Transform*>& out);

    // "root/child/grandchild" of an object, for messages.
    static std::string GetHierarchy(const engine::GameObject* go);
};
