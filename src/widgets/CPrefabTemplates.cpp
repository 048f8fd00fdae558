/*
 * Hands out inactive prefab copies from one static list, building a copy at the first request for
 * a prefab and returning the same one afterwards. Each request first sweeps out entries whose
 * prefab or copy is gone.
 */
#include "widgets/CPrefabTemplates.h"

#include <algorithm>
#include <vector>

#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ResetRegistry.h"

namespace {

struct TTemplate {
    // The weak pointer lets the prefab unload while its copy is listed; the raw key is only
    // compared, never followed.
    std::weak_ptr<engine::Prefab> prefab;
    const engine::Prefab* key = nullptr;
    engine::Ref<engine::GameObject> copy;
};

std::vector<TTemplate>& Templates() {
    static std::vector<TTemplate> templates;
    return templates;
}

}  // namespace

ENGINE_RESET_HOOK("prefab templates of the item widgets", [] { CPrefabTemplates::Clear(); })

engine::GameObject* CPrefabTemplates::Of(const std::shared_ptr<engine::Prefab>& prefab) {
    if (!prefab) return nullptr;
    std::vector<TTemplate>& templates = Templates();
    // A copy goes with its prefab: a bundle unloaded and loaded again (the
    // icon lists' sweep does that) would otherwise leave a copy a load.
    std::erase_if(templates, [](const TTemplate& t) {
        if (!t.prefab.expired() && t.copy.get()) return false;
        if (engine::GameObject* copy = t.copy.get()) engine::Object::Destroy(copy);
        return true;
    });
    // The search relies on the sweep above: a new prefab may be allocated at a dead one's address,
    // and a leftover key would then return the wrong copy.
    auto it = std::find_if(templates.begin(), templates.end(),
                           [&prefab](const TTemplate& t) { return t.key == prefab.get(); });
    if (it != templates.end()) return it->copy.get();
    engine::GameObject* copy = prefab->Instantiate();
    if (!copy) return nullptr;
    copy->set_name(prefab->name());
    copy->SetActive(false);
    engine::Object::DontDestroyOnLoad(copy);
    templates.push_back(TTemplate{prefab, prefab.get(), engine::Ref<engine::GameObject>(copy)});
    return copy;
}

void CPrefabTemplates::Clear() { Templates().clear(); }
