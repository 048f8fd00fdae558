#pragma once
// The bag window: the bag's tabs, tab 6 the module 49 store. So far its
// tab and what the module 49 and 12 controllers ask of it.
// joins: CBagWindow

#include <cstdint>

#include "ui/CWindowBase.h"

class CBagWindow : public CWindowBase {
    ENGINE_COMPONENT(CBagWindow, CWindowBase)
public:
    static constexpr std::int32_t kStoreTab = 6;

    std::int32_t GetTab() const noexcept { return tab_; }
    // joins: CBagWindow (rebuilds the tab's slots from the inventory)
    void SelectTab(std::int32_t tab) noexcept {
        tab_ = tab;
        ++tabSelections_;
    }
    // Reselects the tab shown.
    void RefreshTab() noexcept { SelectTab(tab_); }
    // joins: CBagWindow (the store's used count against 200 on its label)
    void ShowStorageUsage() noexcept { ++storageUsageShown_; }
    // The store arrived empty. joins: CBagWindow (the empty store's layout)
    void UpdateStorageButton() noexcept { ++storageButtonUpdates_; }

    std::int32_t GetTabSelections() const noexcept { return tabSelections_; }
    std::int32_t GetStorageUsageShown() const noexcept { return storageUsageShown_; }
    std::int32_t GetStorageButtonUpdates() const noexcept { return storageButtonUpdates_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t tab_ = 1;
    std::int32_t tabSelections_ = 0;
    std::int32_t storageUsageShown_ = 0;
    std::int32_t storageButtonUpdates_ = 0;
};
