#pragma once
// The base of the game's windows. A window component controls one separate
// UI object, its root (the loaded prefab under a toolkit panel): it shows,
// hides, opens, closes and releases it, binds the panel's show and close
// callbacks to its own Show and Close, and keeps every error of its entry
// points inside (logged with the window as context).

#include <cstdint>
#include <exception>
#include <functional>

#include "core/CCallRows.h"
#include "engine/objects/MonoBehaviour.h"

class CWindowBase : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CWindowBase, engine::MonoBehaviour)
public:
    CWindowBase() = default;
    CWindowBase(const CWindowBase& other);

    // The mode with which the window registry last opened this window; 0 is none.
    std::int32_t openMode = 0;

    engine::GameObject* GetRoot() const { return root_.get(); }
    // Stores the root, nothing more (the registry's attach step). A window
    // whose Update sleeps while it has no root is woken by it.
    void SetRoot(engine::GameObject* root) {
        root_ = root;
        ++rootWrites_;
        WakeUpdate();
    }
    // Counts every store of the root (attach, set, release): a window that
    // follows its root need look at it only in a frame where this moved.
    std::uint32_t GetRootWrites() const noexcept { return rootWrites_; }
    engine::GameObject* GetHost() const { return host_.get(); }
    void SetHost(engine::GameObject* host) { host_ = host; }
    virtual bool GetDestroyOnClose() const { return destroyOnClose_; }
    virtual void SetDestroyOnClose(bool value) { destroyOnClose_ = value; }
    // Stores root and flag; no binding, no showing.
    void Attach(engine::GameObject* root, bool destroyOnClose);

    // The root is there and active itself.
    bool IsShown() const;
    // Sets the root's own active flag when it differs; nothing without root.
    void SetShown(bool shown);

    // Binds the root panel's show and close callbacks to this window's Show
    // and Close (the overriding ones). Derived windows extend it to set up
    // their widgets, calling the base first.
    virtual void BindEvents();
    // Acts on the open mode the registry opened the window with; the base does nothing.
    virtual void ApplyOpenMode(std::int32_t mode);
    // The window's set-up, run by the registry each time a root has been
    // attached, after BindEvents; the base does nothing.
    virtual void Init();
    // Activates the root when it is there and inactive.
    virtual void Show();
    // Deactivates the root and, with destroy-on-close, runs the release
    // rows on it (the asset requests made under its name are dropped), then
    // releases it.
    virtual void Close();
    static CCallRows<void(engine::GameObject& root)>& ReleaseRows();
    // Opens the window through the registry when it has no root, else Show.
    virtual void RequestOpen();
    // Runs Close.
    virtual void RequestClose();

    // Forgets the root at the window host and destroys it.
    void ReleaseRoot();
    // Asks the registry to load and open this window when its root is
    // missing; true when the request was made.
    bool TryOpenByRegistry();

protected:
    // Runs the body; an error is logged with this window as context.
    bool Guard(const std::function<void()>& body) noexcept;
    // For a window whose Update has nothing to do while it has no root:
    // leaves the Update pass until a root is attached. True when it slept.
    bool SleepUpdateWithoutRoot();
    // The same while the root is missing or switched off (its own flag, or
    // in the hierarchy with `inHierarchy`): switching it on wakes it too.
    bool SleepUpdateWhileHidden(bool inHierarchy);
    void LogError(const std::exception& error) noexcept;

    bool destroyOnClose_ = true;

private:
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::GameObject> host_;
    // Last, beside the first fields of a derived window.
    std::uint32_t rootWrites_ = 0;
};
