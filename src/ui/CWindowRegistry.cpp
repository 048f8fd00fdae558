/*
 * Opens and closes windows by name, with one entry per window class or per plain registered
 * object. Opening finds or makes the window component, has the host load its root, binds the two
 * and pushes the root onto the window stack; closing takes it off again. Window code run on the
 * way can open or close other windows, so entries are looked up again by name after such calls
 * instead of being held. Failures are logged under the window's name and do not reach the caller.
 */
#include "ui/CWindowRegistry.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/ClassInfo.h"
#include "engine/objects/World.h"
#include "toolkit/UIPanel.h"
#include "ui/CUiRegistries.h"

void RegisterAttachedWindowPanel(engine::GameObject* go) { CUiRegistries::RegisterPanel(go); }

namespace {

void LogFailure(std::string_view name, const std::exception& e) noexcept {
    CScreenLogger::LogException(fmt::format("CWindowRegistry({})", name), e);
}

}  // namespace

// The name is the class name, so windows of the same class share one entry. It is empty while no
// registry exists.
std::string_view CWindowRegistry::GetWindowName(const CWindowBase* window) {
    if (!window || !AppGlobals::GetWindowRegistry()) return {};
    return window->GetClass().name();
}

CWindowRegistry::TEntry* CWindowRegistry::Find(std::string_view name) {
    for (TEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

const CWindowRegistry::TEntry* CWindowRegistry::FindEntry(std::string_view name) const {
    for (const TEntry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Use the returned reference at once: adding another entry may move it.
CWindowRegistry::TEntry& CWindowRegistry::FindOrAdd(std::string_view name) {
    if (TEntry* e = Find(name)) return *e;
    TEntry entry;
    entry.name = std::string(name);
    entries_.push_back(std::move(entry));
    return entries_.back();
}

// Answers with the window kept in the entry, else a live component of that class found in the
// world, else a newly made one. Throws when the name is no window class or the component cannot be
// made; the callers here catch and log that.
CWindowBase* CWindowRegistry::ResolveWindow(const std::string& name) {
    TEntry* entry = Find(name);
    // A plain object has no window component, so there is nothing to resolve.
    if (!entry || entry->objectEntry) return nullptr;
    if (CWindowBase* w = entry->window.get()) return w;
    const engine::ClassInfo* info = engine::ClassInfo::Find(name);
    if (!info || !info->IsA(CWindowBase::StaticClass()))
        throw engine::ArgumentError(fmt::format("'{}' is not a window class", name));
    // A window the hub (or a scene) already carries is the one to open.
    if (engine::World* world = engine::World::Current())
        for (const auto& go : world->objects())
            if (go && !go->IsDestroyed())
                if (auto* w = dynamic_cast<CWindowBase*>(go->GetComponent(name)); w && !w->IsDestroyed()) {
                    entry->window = w;
                    return w;
                }
    // Otherwise the window gets an object of its own under the window host,
    // which becomes its host. Its wake-up may open other windows, so the
    // entry is looked up again afterwards.
    CWindowHost* host = AppGlobals::GetWindowHost();
    engine::GameObject* carrier = engine::GameObject::Create(name);
    if (host) carrier->transform()->SetParent(host->transform(), false);
    auto* w = dynamic_cast<CWindowBase*>(carrier->AddComponent(name));
    if (!w) throw engine::InvalidOperationError(fmt::format("window '{}' could not be made", name));
    w->SetHost(carrier);
    // Kept only if the entry still exists; the caller gets the window either way.
    if (TEntry* again = Find(name)) again->window = w;
    return w;
}

// Null when the object is gone, or when the window is missing or has no root yet.
engine::GameObject* CWindowRegistry::RootOf(const TEntry& entry) const {
    if (entry.objectEntry) return entry.object.get();
    if (CWindowBase* w = entry.window.get()) return w->GetRoot();
    return nullptr;
}

void CWindowRegistry::Push(engine::GameObject* root) {
    AppGlobals::AddToWindowStack(root);
    // The hub's event choice window follows the roots brought up here.
    CManagerHub::SyncEventChoiceWindow(root);
}

// For a first open with nothing loaded, the early BindLoadedRoot does nothing, ResolveWindow
// supplies the window, LoadRoot makes the root, the second BindLoadedRoot attaches it and sets the
// window up, and Push brings it to the front. A window that already has its root goes straight
// from ResolveWindow to Push.
void CWindowRegistry::OpenWindow(std::string_view className, std::int32_t mode) {
    try {
        TEntry& entry = FindOrAdd(className);
        const std::string name = entry.name;  // the entry may move while windows open others
        if (!entry.shown) {
            // Marked before binding, so that a window opening its own name during set-up does not
            // come through here again.
            entry.shown = true;
            BindLoadedRoot(name);
        }
        // Binding may have run window code, so the earlier reference is no longer used.
        TEntry* e = Find(name);
        if (!e) return;
        if (e->objectEntry) {
            if (engine::GameObject* go = e->object.get()) Push(go);
            return;
        }
        CWindowBase* window = ResolveWindow(name);
        if (!window) return;
        // Stored before the newly loaded root is bound, because BindLoadedRoot reads it to decide
        // on ApplyOpenMode.
        window->openMode = mode;
        if (!window->GetRoot()) {
            CWindowHost* host = AppGlobals::GetWindowHost();
            engine::GameObject* loaded = host ? host->LoadRoot(name) : nullptr;
            if (!loaded) {
                CScreenLogger::LogWarning(fmt::format("OpenWindow: no root for window '{}'", name));
                return;
            }
            BindLoadedRoot(name);
        }
        // The entry may have been closed by a window's own set-up.
        if (engine::GameObject* root = window->GetRoot()) Push(root);
    } catch (const std::exception& e) {
        LogFailure(className, e);
    }
}

// Attaches an already loaded root to its window and runs the set-up in a fixed order: root,
// events, Init, open mode. A window that has a root is left alone, so the set-up runs once for
// each root attached here.
void CWindowRegistry::BindLoadedRoot(std::string_view className) {
    try {
        TEntry* entry = Find(className);
        if (!entry || entry->objectEntry) return;
        const std::string name = entry->name;
        CWindowHost* host = AppGlobals::GetWindowHost();
        engine::GameObject* loaded = host ? host->GetLoadedRoot(name) : nullptr;
        if (!loaded && !entry->window) return;  // nothing to bind until the root is loaded
        CWindowBase* window = ResolveWindow(name);
        if (!window || window->GetRoot() || !loaded) return;
        window->SetRoot(loaded);
        if (!window->GetRoot()) return;
        window->BindEvents();
        window->Init();
        // Mode 0 stands for none, so ApplyOpenMode is not called for it.
        if (window->openMode != 0) window->ApplyOpenMode(window->openMode);
    } catch (const std::exception& e) {
        LogFailure(className, e);
    }
}

void CWindowRegistry::CloseEntry(TEntry& entry) {
    // Cleared first, so that code run by the closing already sees the window as not shown, and so
    // that an entry without a root is still marked closed.
    entry.shown = false;
    engine::GameObject* root = RootOf(entry);
    if (!root) return;
    CWindowBase* window = entry.window.get();
    UIPanel* panel = root->GetComponent<UIPanel>();
    // Read before the removal, because a bound close callback may destroy the root and its panel
    // with it. The window pointer is taken early too, so the entry is not needed afterwards.
    const bool closeBound = panel && panel->closeCallback();
    AppGlobals::RemoveFromWindowStack(root);
    // A root whose panel does not run the window's Close is closed here.
    if (window && !closeBound) window->Close();
}

void CWindowRegistry::CloseWindow(std::string_view name) {
    try {
        if (TEntry* entry = Find(name)) CloseEntry(*entry);
    } catch (const std::exception& e) {
        LogFailure(name, e);
    }
}

void CWindowRegistry::CloseAllShownExcept(const engine::GameObject* keep, const engine::GameObject* alsoKeep) {
    // Closing may open or register windows; walk by name over a snapshot.
    std::vector<std::string> names;
    // Names stay valid when entries move or are added; a window opened during the walk is not in
    // the list and stays open.
    for (const TEntry& e : entries_)
        if (e.shown) names.push_back(e.name);
    for (const std::string& name : names) {
        try {
            TEntry* entry = Find(name);
            // Checked again for each name, since closing an earlier window may have closed this
            // one too.
            if (!entry || !entry->shown || entry->heldByHub) continue;
            engine::GameObject* root = RootOf(*entry);
            // Entries without a root or a UI panel are passed over and keep their shown flag.
            if (!root || root == keep || (alsoKeep && root == alsoKeep) || !root->GetComponent<UIPanel>()) continue;
            CloseEntry(*entry);
        } catch (const std::exception& e) {
            LogFailure(name, e);
        }
    }
}

// Goes by the root and not by the shown flag: each window entry that has a root is closed,
// including those held by the hub. Plain object entries are left as they are.
void CWindowRegistry::HideAll() {
    std::vector<std::string> names;
    for (const TEntry& e : entries_) names.push_back(e.name);
    for (const std::string& name : names) {
        // Caught per window, so one failing close does not keep the rest from being closed.
        try {
            TEntry* entry = Find(name);
            if (!entry || entry->objectEntry || !entry->window || !RootOf(*entry)) continue;
            CloseEntry(*entry);
        } catch (const std::exception& e) {
            LogFailure(name, e);
        }
    }
}

bool CWindowRegistry::IsShown(std::string_view name) const {
    const TEntry* e = FindEntry(name);
    return e && e->shown;
}

void CWindowRegistry::SetWindowFlag(std::string_view name, bool value) {
    // Makes no entry: for an unknown name the value is dropped, so the window has to be registered
    // or opened first.
    if (TEntry* e = Find(name)) e->flagged = value;
}

void CWindowRegistry::SetHeldByHub(std::string_view name) {
    // Exempts the window from CloseAllShownExcept only; CloseWindow and HideAll still close it.
    if (TEntry* e = Find(name)) e->heldByHub = true;
}

int CWindowRegistry::CountFlaggedShown() const {
    int n = 0;
    // Both flags must be set: a flagged window that is closed does not count.
    for (const TEntry& e : entries_) n += (e.shown && e.flagged) ? 1 : 0;
    return n;
}

// A window is filed under its class name and a plain object under its object name. When both are
// given, the window wins and the object is ignored.
void CWindowRegistry::RegisterObject(CWindowBase* window, engine::GameObject* go) {
    try {
        if (window) {
            TEntry& entry = FindOrAdd(window->GetClass().name());
            entry.window = window;
            // For a window the root's state decides the flag: without an active root it is
            // registered as not shown.
            entry.shown = window->IsShown();
            return;
        }
        if (!go) return;
        TEntry& entry = FindOrAdd(go->name());
        entry.objectEntry = true;
        entry.object = go;
        // For a plain object the entry decides instead: one already marked shown by an earlier
        // open request switches the object on. It is not pushed onto the window stack here.
        go->SetActive(entry.shown);
    } catch (const std::exception& e) {
        LogFailure(go ? go->name() : std::string_view("none"), e);
    }
}
