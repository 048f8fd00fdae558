#pragma once
// The item slot widget: shows one item with its icon, count and marks. Only
// the item id the module 27 searches read is here so far.
// joins: CItemSlot

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CItemSlot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemSlot, engine::MonoBehaviour)
public:
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    void SetItemId(std::uint16_t itemId) noexcept { itemId_ = itemId; }

private:
    std::uint16_t itemId_ = 0;
};
