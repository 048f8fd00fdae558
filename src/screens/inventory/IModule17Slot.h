#pragma once
// What every slot of the module 17 item window offers the window: the held
// inventory record, its kind (1 the main slot, 2 a material slot), the
// objects hit-tested and dragged, taking an item by its inventory position,
// and the pointer events the window forwards while the player drags.
// Items are always named by their inventory position (TItemSlot::UniqueId).

#include <cstdint>

#include "data/TItemSlot.h"
#include "engine/math/Vector3.h"

class CItemIcon;
namespace engine {
class GameObject;
}

// How a slot shows the item it takes: a uniform scale (applied above 0) and
// a local z (applied when not 0).
struct CSlotDisplayOptions {
    float Scale = 0.0f;
    float Depth = 0.0f;
};

// Where a dragged item's widget sits relative to the pointer.
struct CModule17DragOffset {
    static constexpr engine::Vector3 Offset{0.0f, 30.0f, -15.0f};
};

class IModule17Slot {
public:
    static constexpr std::int32_t kKindMain = 1;
    static constexpr std::int32_t kKindMaterial = 2;
    // A drag starts once the pointer is farther than this from the press.
    static constexpr float kDragStartDistance = 20.0f;
    static constexpr float kMainScale = 0.65f;
    static constexpr float kMaterialScale = 0.7f;

    virtual ~IModule17Slot() = default;

    virtual TItemSlot GetSlot() const = 0;
    virtual std::int32_t GetKind() const = 0;
    virtual engine::GameObject* GetObject() const = 0;
    virtual engine::GameObject* GetDragObject() const = 0;
    virtual void BindObject(engine::GameObject* object) = 0;
    // Takes the item at the position (0 empties the slot) and shows it; hands
    // back the previous record.
    virtual TItemSlot SetItem(std::int32_t position, const CSlotDisplayOptions* options) = 0;
    virtual void OnHoverEnter(IModule17Slot* dragged) = 0;
    virtual void OnHoverExit(IModule17Slot* dragged) = 0;
    virtual void BeginDrag() = 0;
    virtual void DragTo(float x, float y, float z) = 0;
    virtual void EndDrag(IModule17Slot* target) = 0;
    virtual std::int32_t GetState() const = 0;
    // Empties the slot and shows it empty.
    virtual void Empty() = 0;

    static CSlotDisplayOptions OptionsFor(std::int32_t kind) {
        return {kind == kKindMain ? kMainScale : kMaterialScale, 0.0f};
    }

protected:
    // The inventory's slot at the position; an empty record without one.
    static TItemSlot InventorySlot(std::int32_t position);
    // Whether the inventory item at the position may go into a slot that
    // refuses the row flag (and, when asked, locked items), showing the tip
    // of the refusal; positions without an item or a row are refused silently.
    static bool CanTake(std::int32_t position, std::int32_t refusedFlag, std::int32_t refusedTip,
                        std::int32_t lockedTip);
    // [17][command] and the position as a uint16.
    static void SendPosition(std::uint8_t command, std::uint16_t position);
    // A take that then shows the item, or shows the slot empty when nothing
    // was taken: `ensureWidgets` answers whether the slot can show it.
    template <class TSlot>
    static TItemSlot TakeAndShow(TSlot& slot, std::int32_t position, const CSlotDisplayOptions* options,
                                 bool (TSlot::*ensureWidgets)(), void (TSlot::*clear)()) {
        const TItemSlot previous = slot.TakeFromInventory(position);
        if (slot.GetSlot().UniqueId == 0) {
            slot.ShowItem(0, options);
            return previous;
        }
        if (!(slot.*ensureWidgets)()) {
            (slot.*clear)();
            slot.SetState(0);
            return previous;
        }
        slot.ShowItem(position, options);
        return previous;
    }
};
