/*
 * Keeps a shared table of named cursor objects and shows one of them in place of the system
 * cursor. Register adds an object and hides it, SetRequested marks or releases it by name, and
 * ApplyRequests then picks the one to show from the whole table. HideAll drops the requests and
 * also runs on a route notice from the loading controller. The table is static, so it outlives a
 * single component and is emptied by the reset hook.
 */
#include "guide/CCursorLayers.h"

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CManagerHub.h"
#include "engine/objects/Errors.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "guide/CPointerFollow.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

ENGINE_REGISTER(CCursorLayers);
ENGINE_RESET_HOOK("cursor layers", [] { CCursorLayers::ClearLayers(); })

CCursorLayers::TLayerTable& CCursorLayers::Layers() {
    static TLayerTable layers;
    return layers;
}

void CCursorLayers::Start() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr)
        loading->AddRouteListener([self = engine::Ref<CCursorLayers>(this)](std::string_view) {
            if (CCursorLayers* live = self.get()) live->HideAll();
        });
}

void CCursorLayers::ClearLayers() {
    Layers().clear();
}

// The pointer leads into the table, so it must not be kept past ClearLayers. Null means an unknown
// name.
TCursorLayer* CCursorLayers::Find(std::string_view name) {
    for (auto& [key, layer] : Layers())
        if (key == name) return &layer;
    return nullptr;
}

const TCursorLayer* CCursorLayers::FindLayer(std::string_view name) {
    return Find(name);
}

void CCursorLayers::RegisterByName(std::string_view name) {
    Register(engine::GameObject::Find(name));
}

void CCursorLayers::Register(engine::GameObject* object) {
    if (!object) return;
    TCursorLayer layer;
    layer.cursorObject = object;
    CPointerFollow* follow = object->GetComponent<CPointerFollow>();
    if (!follow) follow = object->AddComponent<CPointerFollow>();
    follow->SetCamera(AppGlobals::GetMainCamera());
    // Read once at registration: a later change of the sprite's depth does not alter the order.
    if (UISprite* sprite = object->GetComponent<UISprite>()) layer.depth = sprite->depth();
    if (CWindowHost* host = AppGlobals::GetWindowHost()) {
        object->transform()->SetParent(host->transform(), false);
        object->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, kCursorZ));
    }
    if (Find(object->name()))
        throw engine::ArgumentError("a cursor of this name is registered already: " +
                                    object->name());
    Layers().emplace_back(object->name(), layer);
    // Runs ApplyRequests, which switches the new object off and leaves the current choice as it
    // was.
    SetRequested(object->name(), false);
}

void CCursorLayers::SetRequested(std::string_view name, bool value) {
    TCursorLayer* layer = Find(name);
    if (!layer) return;
    // In UI mode one a request counts as a release, even of an earlier request. The mode is read
    // at this call, so leaving it needs a new request.
    layer->requested = value && !AppGlobals::IsUIModeOne();
    ApplyRequests();
}

void CCursorLayers::ApplyRequests() {
    // The deepest requested cursor shows (the first of equal depths); the
    // others requested keep their request for when it is released.
    TCursorLayer* shown = nullptr;
    for (auto& [key, layer] : Layers()) {
        engine::GameObject* go = layer.cursorObject.get();
        if (!go) continue;
        if (!layer.requested) {
            go->SetActive(false);
            continue;
        }
        // With requested depths 5, 9 and 9 the second layer wins: the strict comparison keeps the
        // third from replacing it.
        if (!shown || layer.depth > shown->depth) shown = &layer;
    }
    if (!shown) {
        engine::Screen::set_showCursor(true);
        return;
    }
    // A second pass is needed because the deepest layer is known only after the whole table has
    // been seen.
    for (auto& [key, layer] : Layers()) {
        engine::GameObject* go = layer.cursorObject.get();
        if (go && layer.requested) go->SetActive(&layer == shown);
    }
    engine::Screen::set_showCursor(false);
}

void CCursorLayers::HideAll() {
    for (auto& [key, layer] : Layers()) {
        if (engine::GameObject* go = layer.cursorObject.get()) go->SetActive(false);
        // Without this the next ApplyRequests would bring the cursor back.
        layer.requested = false;
    }
    engine::Screen::set_showCursor(true);
}
