// AppGlobals' window forwarders: the window host's slot and registry, the
// window depth stack and the panel registry, the main camera and the UI
// anchor, and the making, showing and destroying of UI objects.

#include <fmt/format.h>

#include "assets/CBundleCache.h"
#include "assets/CResourceRegistry.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CNameRegistry.h"
#include "core/CScreenLogger.h"
#include "data/CNamedObjectSource.h"
#include "engine/bundles/Prefab.h"
#include "engine/media/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UICamera.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CPanelRegistry.h"
#include "ui/CUiRegistries.h"
#include "ui/CWindowHost.h"

namespace {

// The placement mode that puts a new object under the window host at a depth.
constexpr std::int32_t kPlaceUnderHost = 1;
constexpr int kLayerCount = 32;

engine::Transform* HostTransform() {
    CWindowHost* host = AppGlobals::GetWindowHost();
    return host && host->gameObject() ? host->gameObject()->transform() : nullptr;
}

CResourceRegistry* AtlasRegistry() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetResourceRegistry() : nullptr;
}

void RegisterAtlases(engine::GameObject* root, bool doRegister) {
    CResourceRegistry* registry = AtlasRegistry();
    CCommonUtil::RegisterChildComponents<UISprite>(registry, root, doRegister, false);
    CCommonUtil::RegisterChildComponents<UILabel>(registry, root, doRegister, false);
}

// Under `parent` keeping the object's local scale and position.
void AttachKeepingLocal(engine::GameObject* go, engine::Transform* parent) {
    const engine::Vector3 scale = go->transform()->localScale();
    const engine::Vector3 position = go->transform()->localPosition();
    go->transform()->SetParent(parent, false);
    go->transform()->set_localScale(scale);
    go->transform()->set_localPosition(position);
}

}  // namespace

CWindowRegistry* AppGlobals::GetWindowRegistry() {
    CWindowHost* host = GetWindowHost();
    return host ? &host->GetRegistry() : nullptr;
}

// The panel registry is the event manager's handler table's (CUiRegistries).
void AppGlobals::AddToWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PushWindow(go);
}

void AppGlobals::RemoveFromWindowStack(engine::GameObject* go) {
    if (!go) return;
    CUiRegistries::GetPanelRegistry().PopWindow(go);
}

void AppGlobals::UnregisterPanel(std::string_view key) { CUiRegistries::GetPanelRegistry().UnregisterPanel(key); }

void AppGlobals::DestroyUIObject(engine::GameObject* go, bool unregister) {
    if (!go || go->IsDestroyed()) return;
    const std::string name = go->name();
    try {
        if (unregister) {
            RegisterAtlases(go, false);
            GetNameRegistry().Remove(name);
        }
        CCommonUtil::DestroyObject(go, false);
        UnregisterPanel(CUiRegistries::KeyOf(name));
        // The bundle named after the object goes with it.
        if (unregister)
            if (CBundleCache* cache = CBundleCache::Get()) cache->UnloadBundle(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("DestroyUIObject {}: {}", name, e.what()));
    }
}

engine::Camera* AppGlobals::GetMainCamera() {
    if (auto* kept = Get<engine::Camera>(ESlot::MainCamera)) return kept;
    if (engine::GameObject* named = engine::GameObject::Find(kMainCameraName))
        if (auto* camera = named->GetComponent<engine::Camera>()) {
            Register(ESlot::MainCamera, camera);
            return camera;
        }
    if (engine::Camera* main = engine::Camera::main()) return main;
    for (UICamera* dispatcher : UICamera::list())
        if (dispatcher && dispatcher->cachedCamera()) return dispatcher->cachedCamera();
    return nullptr;
}

UIAnchor* AppGlobals::GetUIAnchor() {
    if (auto* kept = Get<UIAnchor>(ESlot::UIAnchor)) return kept;
    engine::Camera* camera = GetMainCamera();
    if (!camera || !camera->gameObject()) return nullptr;
    engine::Transform* child = camera->gameObject()->transform()->Find(kUIAnchorName);
    UIAnchor* anchor = child ? child->gameObject()->GetComponent<UIAnchor>() : nullptr;
    if (anchor) Register(ESlot::UIAnchor, anchor);
    return anchor;
}

engine::Transform* AppGlobals::GetUIAnchorTransform() {
    UIAnchor* anchor = GetUIAnchor();
    return anchor ? anchor->gameObject()->transform() : nullptr;
}

engine::GameObject* AppGlobals::InstantiateUI(std::string_view name, std::int32_t reuse, const TSpawnOptions& options,
                                              bool flag) {
    (void)flag;
    if (name.empty() || !GetMainController()) return nullptr;
    try {
        if (reuse == 1) {
            engine::GameObject* live = nullptr;
            if (CUiRegistries::GetPanelRegistry().TryGetPanel(CUiRegistries::KeyOf(name), live)) return live;
        }
        std::int32_t source = CNameRegistry::kSourceResources;
        std::shared_ptr<engine::Prefab> prefab = LoadUIAsset(name, options.flag, false, source);
        if (!prefab) return nullptr;
        engine::GameObject* go = prefab->Instantiate();
        if (!go) return nullptr;
        if (engine::Transform* host = HostTransform()) {
            AttachKeepingLocal(go, host);
            if (options.mode == kPlaceUnderHost) {
                engine::Vector3 p = go->transform()->localPosition();
                p.z = options.value;
                go->transform()->set_localPosition(p);
            }
        }
        GetNameRegistry().SetKind(go->name(), source);
        RegisterAtlases(go, true);
        // Labels without a font take the main controller's default font.
        if (CMainController* mc = GetMainController())
            for (UILabel* label : go->GetComponentsInChildren<UILabel>(true)) mc->GiveDefaultFont(label);
        CUiRegistries::RegisterPanel(go);
        return go;
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("InstantiateUI {}: {}", name, e.what()));
        return nullptr;
    }
}

engine::GameObject* AppGlobals::InstantiateUIAt(std::string_view name, std::int32_t reuse, TSpawnOptions options,
                                                bool flag) {
    return InstantiateUI(name, reuse, options, flag);
}

engine::GameObject* AppGlobals::InstantiateChild(engine::GameObject* prefab, std::int32_t kind,
                                                 engine::Transform* parent, float z) {
    if (!prefab || prefab->IsDestroyed() || !parent) return nullptr;
    try {
        engine::GameObject* go = engine::Object::Instantiate(prefab);
        if (!go) return nullptr;
        go->set_name(prefab->name());
        go->transform()->SetParent(parent, false);
        go->transform()->set_localScale({1, 1, 1});
        const engine::Vector3 p = prefab->transform()->localPosition();
        go->transform()->set_localPosition({p.x, p.y, z});
        if (kind >= 0 && kind < kLayerCount) go->set_layer(kind);
        return go;
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("InstantiateChild {}: {}", prefab->name(), e.what()));
        return nullptr;
    }
}

engine::GameObject* AppGlobals::InstantiateUnderUIRoot(engine::GameObject* prefab, std::int32_t flag, float depth) {
    (void)flag;
    engine::Transform* host = HostTransform();
    if (!prefab || prefab->IsDestroyed() || !host) return nullptr;
    try {
        engine::GameObject* go = engine::Object::Instantiate(prefab);
        if (!go) return nullptr;
        go->set_name(prefab->name());
        AttachKeepingLocal(go, host);
        const engine::Vector3 p = go->transform()->localPosition();
        go->transform()->set_localPosition({p.x, p.y, depth});
        return go;
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("InstantiateUnderUIRoot {}: {}", prefab->name(), e.what()));
        return nullptr;
    }
}

engine::GameObject* AppGlobals::CloneUnderWindowHost(engine::GameObject* object, std::int32_t flag,
                                                     std::int32_t value) {
    (void)flag;
    (void)value;
    engine::Transform* host = HostTransform();
    if (!object || object->IsDestroyed() || !host) return nullptr;
    engine::GameObject* go = engine::Object::Instantiate(object);
    if (!go) return nullptr;
    go->set_name(CUiRegistries::KeyOf(go->name()));
    AttachKeepingLocal(go, host);
    return go;
}

bool AppGlobals::ObjectExists(std::string_view name, engine::GameObject*& object) {
    object = nullptr;
    try {
        if (CWindowHost* host = GetWindowHost()) object = host->FindChildObject(name);
        if (!object && !name.empty()) object = engine::GameObject::Find(name);
        if (object) return true;
        CMainController* mc = GetMainController();
        if (mc && mc->namedObjectLookup)
            if (CNamedObjectSource* source = mc->GetNamedObjectSource()) object = source->FindObject(name);
        return false;
    } catch (const std::exception& e) {
        CScreenLogger::LogError(fmt::format("ObjectExists {}: {}", name, e.what()));
        object = nullptr;
        return false;
    }
}

void AppGlobals::ShowObject(engine::GameObject* go, bool active) {
    if (!go || go->IsDestroyed()) return;
    UITools::SetActive(go, true);
    // The event manager registers the window and binds its panel objects.
    CUiRegistries::RegisterPanel(go);
    CUiRegistries::RegisterPanelObjects(go);
    go->SetActive(active);
}
