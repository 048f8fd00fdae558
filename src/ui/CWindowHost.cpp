/*
 * Loads window roots from prefabs, hidden and parented under the host, and remembers them by name
 * so that a second request returns the same object. A root's object name is also its record key,
 * which ties loading, lookup and forgetting together. At wake-up the host makes itself reachable
 * through AppGlobals and installs the panel hooks.
 */
#include "ui/CWindowHost.h"

#include "core/AppGlobals.h"

#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "ui/CWindowRegistry.h"
#include "ui/CUiRegistries.h"

ENGINE_REGISTER(CWindowHost);

CWindowHost::CWindowHost() : registry_(std::make_unique<CWindowRegistry>()) {}

// A copy starts with an empty registry of its own and no root records.
CWindowHost::CWindowHost(const CWindowHost& other)
    : MonoBehaviour(other), registry_(std::make_unique<CWindowRegistry>()) {}

CWindowHost::~CWindowHost() = default;

void CWindowHost::Awake() {
    AppGlobals::Register(AppGlobals::ESlot::WindowHost, this);
    CUiRegistries::InstallPanelHooks();
}

engine::GameObject* CWindowHost::GetLoadedRoot(std::string_view name) const {
    auto it = roots_.find(name);
    if (it == roots_.end() || !it->second.loaded) return nullptr;
    // Null when the recorded object is gone, which makes LoadRoot load the prefab again.
    return it->second.root.get();
}

engine::GameObject* CWindowHost::LoadRoot(std::string_view name) {
    if (name.empty()) return nullptr;
    if (engine::GameObject* loaded = GetLoadedRoot(name)) return loaded;
    // Window roots come from the client's own prefab folder.
    auto prefab = engine::Resources::Load<engine::Prefab>(std::string(kPrefabFolder) + std::string(name));
    if (!prefab) return nullptr;
    engine::GameObject* root = prefab->Instantiate();
    if (!root) return nullptr;
    // Loaded hidden: the window stack shows it when the window is pushed.
    root->SetActive(false);
    // ForgetRoot looks the record up by this name, so a root must not be renamed while it is
    // recorded.
    root->set_name(std::string(name));
    root->transform()->SetParent(transform(), false);
    // Assignment also replaces a record whose object no longer exists.
    roots_[std::string(name)] = TRootRecord{engine::Ref<engine::GameObject>(root), true};
    CUiRegistries::RegisterPanel(root);
    return root;
}

void CWindowHost::ForgetRoot(engine::GameObject* go) {
    if (!go) return;
    auto it = roots_.find(go->name());
    if (it == roots_.end()) return;
    it->second.loaded = false;
    roots_.erase(it);
}

engine::GameObject* CWindowHost::FindChildObject(std::string_view name) const {
    if (name.empty()) return nullptr;
    const engine::Transform* t = transform();
    // Direct children only. The exact name gets a full pass first, so with the children
    // "Shop(Clone)" and "Shop" a search for "Shop" finds the second.
    for (int i = 0, n = t->childCount(); i < n; ++i)
        if (engine::Transform* c = t->GetChild(i); c->gameObject()->name() == name) return c->gameObject();
    std::string suffixed(name);
    suffixed += kChildSuffix;
    for (int i = 0, n = t->childCount(); i < n; ++i)
        if (engine::Transform* c = t->GetChild(i); c->gameObject()->name() == suffixed) return c->gameObject();
    return nullptr;
}
