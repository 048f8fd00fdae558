/*
 * Routes UI registrations to the event manager when it answers, and otherwise to two registries
 * held here and built on first demand. Panels and sprite animations are filed under their object's
 * name without the clone suffix. The panel start hooks pass a started panel on to the manager for
 * binding and report start errors on the console.
 */
#include "ui/CUiRegistries.h"

#include <memory>

#include "core/CScreenLogger.h"
#include "engine/objects/ResetRegistry.h"
#include "toolkit/UIPanel.h"
#include "ui/CPanelRegistry.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"

namespace {

std::unique_ptr<CPanelRegistry> g_panels;
std::unique_ptr<CSpriteAnimRegistry> g_anims;

// A function-local static is built on its first use, so SetManagerCalls also works from another
// file's static initialiser, whatever order the files are initialised in.
CUiRegistries::TManagerCalls& ManagerCalls() {
    static CUiRegistries::TManagerCalls calls;
    return calls;
}

}  // namespace

ENGINE_RESET_HOOK("UI registries", &CUiRegistries::Reset)

bool CUiRegistries::SetManagerCalls(const TManagerCalls& calls) {
    ManagerCalls() = calls;
    return true;
}

CPanelRegistry& CUiRegistries::GetPanelRegistry() {
    // Both an unset call and a null answer lead to the registry kept here.
    if (auto call = ManagerCalls().panelRegistry)
        if (CPanelRegistry* registry = call()) return *registry;
    if (!g_panels) g_panels = std::make_unique<CPanelRegistry>();
    return *g_panels;
}

CSpriteAnimRegistry& CUiRegistries::GetSpriteAnimRegistry() {
    if (auto call = ManagerCalls().spriteAnimRegistry)
        if (CSpriteAnimRegistry* registry = call()) return *registry;
    if (!g_anims) g_anims = std::make_unique<CSpriteAnimRegistry>();
    return *g_anims;
}

std::string CUiRegistries::KeyOf(std::string_view objectName) {
    std::string key(objectName);
    // Searches from the start after each removal, so repeated suffixes go too:
    // "Shop(Clone)(Clone)" becomes "Shop".
    for (auto at = key.find(kKeySuffix); at != std::string::npos; at = key.find(kKeySuffix))
        key.erase(at, kKeySuffix.size());
    return key;
}

void CUiRegistries::RegisterPanel(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    // True means the manager has taken the object, and nothing more is done here; false goes on to
    // the local steps.
    if (auto call = ManagerCalls().registerWindow)
        if (call(go)) return;
    UIPanel* panel = go->GetComponent<UIPanel>();
    if (!panel) return;
    CPanelRegistry& registry = GetPanelRegistry();
    panel->depthRegistry = &registry;
    registry.RegisterPanel(KeyOf(go->name()), go);
}

void CUiRegistries::RegisterSpriteAnimation(CSpriteFrameAnim* anim) {
    if (!anim || !anim->gameObject()) return;
    if (auto call = ManagerCalls().registerSpriteAnimation)
        if (call(anim)) return;
    GetSpriteAnimRegistry().Register(KeyOf(anim->gameObject()->name()), anim);
}

void CUiRegistries::InstallPanelHooks() {
    // The error hook doubles as the installed mark, so the camera and the window host can both
    // call this at wake-up.
    if (UIPanel::startErrorHook) return;
    // The game part of a panel's start: the event manager binds the panel's
    // named children to their rows.
    UIPanel::startHook = [](UIPanel& panel) { RegisterPanelObjects(panel.gameObject()); };
    UIPanel::startErrorHook = [](UIPanel& panel, const std::exception& error) {
        std::string text = panel.gameObject() ? panel.gameObject()->name() : std::string();
        text += CPanelRegistry::kStartErrorSeparator;
        text += error.what();
        CScreenLogger::ConsoleError(text);
    };
}

void CUiRegistries::RegisterPanelObjects(engine::GameObject* go) {
    if (auto call = ManagerCalls().registerPanelObjects) call(go);
}

// Drops only the fallback registries; manager calls and panel hooks stay. References handed out
// earlier end here, and the next getter call builds a new registry.
void CUiRegistries::Reset() {
    g_panels.reset();
    g_anims.reset();
}
