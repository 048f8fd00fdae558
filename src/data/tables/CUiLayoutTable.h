#pragma once
// Table 32: the UI prefabs the game scene places at its start and on demand
// (the hub's persistent windows): which prefab, on which spawn layer, at
// which depth and offset, hidden or not, blocking touches or not. Prefabs not
// loaded yet are asked for as bundles and placed when they arrive.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableLoader.h"
#include "engine/objects/GameObject.h"

struct TUiLayoutRow {
    std::string name;
    std::uint8_t kind = 0;
    std::uint8_t hidden = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t layer = 0;
    std::uint8_t blocking = 0;
};
BOOST_DESCRIBE_STRUCT(TUiLayoutRow, (), (name, kind, hidden, x, y, layer, blocking))

class CUiLayoutTable : public CTableLoader {
    ENGINE_COMPONENT(CUiLayoutTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design32";
    static constexpr std::string_view kLoadingScreenName = "LoadingScreen";
    // The names whose windows the hub keeps a reference to, in bind order.
    static constexpr std::string_view kBindNames[9] = {
        "DialogueWindow", "StatusWindow",  "NoticeWindow",         "RewardWindow", "ItemGainWindow",
        "MenuBar",        "Module17Window", "Module17ResultWindow", "MainWindow"};
    static constexpr std::size_t kNoReferenceBind = 5;
    static constexpr std::size_t kModule17WindowBind = 6;
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 4;

    // How the window of a bind name reaches its hub reference; the folder
    // of the window's class registers it (the windows that have no class of
    // their own yet are kept by their window base).
    using TBinder = std::function<void(engine::GameObject* object)>;
    static bool SetBinder(std::size_t bindIndex, TBinder binder);
    // The binder that stores the placed object's T in the hub's slot; T
    // must be defined where this is called.
    template <class T>
    static bool BindToSlot(std::size_t bindIndex, CManagerHub::ESlot slot) {
        return SetBinder(bindIndex, [slot](engine::GameObject* object) {
            CManagerHub* hub = AppGlobals::GetHub();
            if (T* window = object->GetComponent<T>(); hub && window) hub->SetSlot(slot, window);
        });
    }
    // Run when the module 17 controller's window row is dropped before it arrived.
    using TDropHook = std::function<void()>;
    static bool SetModule17DropHook(TDropHook hook);

    // The registry's table 32; none without it.
    static CUiLayoutTable* Find();

    bool Load() override;
    void SpawnAll();
    bool SpawnRow(const TUiLayoutRow& row);
    bool SpawnOrDefer(const TUiLayoutRow& row);
    void OnRowBundleLoaded(std::string_view name);
    void DropPending(std::string_view name);
    TUiLayoutRow FindRow(std::string_view name) const;
    static float LayerDepth(std::int32_t layer);

    const std::vector<TUiLayoutRow>& GetRows() const noexcept { return rows_; }
    bool IsPending(std::string_view name) const { return pending_.find(name) != pending_.end(); }
    std::size_t PendingCount() const noexcept { return pending_.size(); }

protected:
    void Awake() override;

private:
    engine::GameObject* Instantiate(const TUiLayoutRow& row, bool flag) const;
    void Place(engine::GameObject* object, const TUiLayoutRow& row);
    void BindToHub(std::string_view name, engine::GameObject* object);
    static bool IsPlainName(std::string_view name);

    std::vector<TUiLayoutRow> rows_;
    std::vector<engine::Ref<engine::GameObject>> spawned_;
    std::map<std::string, TUiLayoutRow, std::less<>> pending_;
};
