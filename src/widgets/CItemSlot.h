#pragma once
// The item slot widget: shows one item with its icon, count and marks. Only
// what the module 27 searches and the icon lists use is here so far.
// joins: CItemSlot

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CItemSlot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemSlot, engine::MonoBehaviour)
public:
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    void SetItemId(std::uint16_t itemId) noexcept { itemId_ = itemId; }
    // A usable slot shows its item's second icon.
    bool IsUsable() const noexcept { return usable_; }
    void SetUsable(bool on) noexcept { usable_ = on; }
    // Takes its icon from the named arrived bundle.
    void LoadIcon(std::string_view bundleName) { iconBundle_ = bundleName; }
    const std::string& GetIconBundle() const noexcept { return iconBundle_; }
    // Shows nothing any more.
    void Clear() {
        itemId_ = 0;
        iconBundle_.clear();
    }

private:
    std::string iconBundle_;
    std::uint16_t itemId_ = 0;
    bool usable_ = false;
};
