#pragma once
// The game's UI root: the object under which windows and free-floating UI
// live. It loads window roots by name (prefabs of the built-in resources
// under kPrefabFolder), keeps a record of each loaded root by name, finds
// its children by name and owns the window registry.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CWindowRegistry;

class CWindowHost : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWindowHost, engine::MonoBehaviour)
public:
    // Where window prefabs are looked up: kPrefabFolder + name.
    static constexpr std::string_view kPrefabFolder = "UI/";
    // The child lookup's second try.
    static constexpr std::string_view kChildSuffix = "(Clone)";

    struct TRootRecord {
        engine::Ref<engine::GameObject> root;
        bool loaded = false;
    };

    CWindowHost();
    CWindowHost(const CWindowHost& other);
    ~CWindowHost() override;

    CWindowRegistry& GetRegistry() { return *registry_; }

    // The root loaded under that name, when it still exists.
    engine::GameObject* GetLoadedRoot(std::string_view name) const;
    // Loads the window root of that name under this object (inactive, named
    // without the clone suffix), records it and hands its panel to the
    // registration of window panels; none when there is no such prefab.
    engine::GameObject* LoadRoot(std::string_view name);
    // Clears and removes the record kept under the object's name.
    void ForgetRoot(engine::GameObject* go);
    // The child of that name, else the child named name + kChildSuffix; none
    // for an empty name.
    engine::GameObject* FindChildObject(std::string_view name) const;
    // The object linked after the root in the host's configuration: the
    // parent of panels placed beside the windows. None when not configured.
    engine::GameObject* GetLinkedObject() const { return linkedObject_.get(); }
    void SetLinkedObject(engine::GameObject* object) { linkedObject_ = object; }

protected:
    void Awake() override;

private:
    std::map<std::string, TRootRecord, std::less<>> roots_;
    std::unique_ptr<CWindowRegistry> registry_;
    engine::Ref<engine::GameObject> linkedObject_;
};
