/*
 * Keeps panels findable by key and orders open windows in a stack. Registering puts an object into
 * both; pushing shows a window and brings it to the front, while popping sends it back, runs its
 * close callback and hides it. Null or destroyed objects are ignored.
 */
#include "ui/CPanelRegistry.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "toolkit/UITools.h"
#include "toolkit/UIPanel.h"

void CPanelRegistry::RegisterPanel(std::string_view key, engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    try {
        // A key whose object was destroyed is free again.
        auto it = panels_.find(key);
        // The first live object keeps its key; a later one is ignored and is not added to the
        // stack either.
        if (it != panels_.end() && it->second) return;
        if (it == panels_.end()) panels_.emplace(std::string(key), engine::Ref<engine::GameObject>(go));
        else it->second = go;
        stack_.Add(go);
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleError(fmt::format("RegisterPanel {}: {}", key, e.what()));
    }
}

// Forgets only the key; the object and its place in stack_ are left alone.
void CPanelRegistry::UnregisterPanel(std::string_view key) {
    if (auto it = panels_.find(key); it != panels_.end()) panels_.erase(it);
}

bool CPanelRegistry::TryGetPanel(std::string_view key, engine::GameObject*& go) const {
    // Cleared first, so the caller gets null whenever the result is false.
    go = nullptr;
    if (key.empty()) return false;
    auto it = panels_.find(key);
    if (it == panels_.end() || !it->second) return false;
    go = it->second.get();
    return true;
}

void CPanelRegistry::PushWindow(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    UITools::SetActive(go, true);
    stack_.BringToFront(go);
    // Runs last, when the window is already active and in front.
    if (UIPanel* panel = go->GetComponent<UIPanel>(); panel && panel->showCallback()) panel->showCallback()();
}

void CPanelRegistry::PopWindow(engine::GameObject* go) {
    if (!go || go->IsDestroyed()) return;
    stack_.SendBack(go);
    // The close callback may destroy the window, so it is looked up again through this reference
    // before being hidden.
    engine::Ref<engine::GameObject> keep(go);
    if (UIPanel* panel = go->GetComponent<UIPanel>(); panel && panel->closeCallback()) {
        // The callback may replace itself (a window rebinding); run a copy.
        const UIPanel::Callback close = panel->closeCallback();
        close();
    }
    if (engine::GameObject* still = keep.get(); still && !still->IsDestroyed()) UITools::SetActive(still, false);
}
