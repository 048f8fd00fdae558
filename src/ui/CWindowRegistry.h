#pragma once
// The game's windows by class name: opens a window (finding or adding its
// component, loading its root, binding it and pushing it onto the window
// depth stack), closes one or all of them, and keeps per window whether it
// is shown and whether it counts among the windows that hide the game
// interface. Owned by the window host; reached through AppGlobals.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowBase.h"
#include "ui/CWindowLoadedListener.h"

class CWindowRegistry {
public:
    struct TEntry {
        std::string name;
        engine::Ref<CWindowBase> window;
        // For an object registered without a component: the object itself.
        engine::Ref<engine::GameObject> object;
        bool objectEntry = false;
        bool shown = false;
        // Counts among the open windows that keep the game interface hidden.
        bool flagged = false;
        // A window the hub holds for a flow that runs on through other
        // windows and battles: the close-all operations leave it.
        bool heldByHub = false;
    };

    CWindowRegistry() = default;
    CWindowRegistry(const CWindowRegistry&) = delete;
    CWindowRegistry& operator=(const CWindowRegistry&) = delete;

    // The class name the registry uses for the component; empty without a
    // registry or a component.
    static std::string_view GetWindowName(const CWindowBase* window);

    void Open(std::string_view className) { OpenWindow(className, 0); }
    void OpenWindow(std::string_view className, std::int32_t mode);
    // Attaches the loaded root of that name to its window and binds it.
    void BindLoadedRoot(std::string_view className);
    // Hides the window; with destroy-on-close its root is released. Marks it not shown.
    void CloseWindow(std::string_view name);
    // Closes every shown window whose root carries a UI panel, but those the
    // hub holds.
    void CloseAllShown() { CloseAllShownExcept(nullptr); }
    void CloseAllShownExcept(const engine::GameObject* keep) { CloseAllShownExcept(keep, nullptr); }
    // The same, keeping a second root as well (a window shown over another).
    void CloseAllShownExcept(const engine::GameObject* keep, const engine::GameObject* alsoKeep);
    // Hides every registered window that has a component and a root.
    void HideAll();
    bool IsShown(std::string_view name) const;
    // Sets the entry's flag when the name is registered.
    void SetWindowFlag(std::string_view name, bool value);
    // Marks the registered window as held by the hub: the close-all
    // operations leave it; it closes itself or by name.
    void SetHeldByHub(std::string_view name);
    // Shown windows whose flag is set.
    int CountFlaggedShown() const;
    // Without a component: the object under its own name, never destroyed on
    // close, its activity following the entry's shown state. With one: the
    // window under its class name.
    void RegisterObject(CWindowBase* window, engine::GameObject* go);

    // Finds the named UI object under the window host, gets or adds T on it,
    // attaches it as a root that survives Close, registers the window and
    // tells a CWindowLoadedListener. Errors are logged; none on failure.
    template <class T>
    static T* AttachWindowComponent(std::string_view objectName);

    const TEntry* FindEntry(std::string_view name) const;

private:
    TEntry* Find(std::string_view name);
    TEntry& FindOrAdd(std::string_view name);
    CWindowBase* ResolveWindow(const std::string& name);
    engine::GameObject* RootOf(const TEntry& entry) const;
    void Push(engine::GameObject* root);
    void CloseEntry(TEntry& entry);

    std::vector<TEntry> entries_;
};

void RegisterAttachedWindowPanel(engine::GameObject* go);

template <class T>
T* CWindowRegistry::AttachWindowComponent(std::string_view objectName) {
    static_assert(std::is_base_of_v<CWindowBase, T>, "a window class");
    try {
        CWindowHost* host = AppGlobals::GetWindowHost();
        if (!host) return nullptr;
        engine::GameObject* go = host->FindChildObject(objectName);
        if (!go) return nullptr;
        T* window = go->GetComponent<T>();
        if (!window) window = go->AddComponent<T>();
        window->Attach(go, false);
        RegisterAttachedWindowPanel(go);
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->RegisterObject(window, go);
        if constexpr (std::is_base_of_v<CWindowLoadedListener, T>) window->OnWindowLoaded();
        return window;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(objectName, e);
        return nullptr;
    }
}
