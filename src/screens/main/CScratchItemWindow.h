#pragma once
// The window that shows one item beneath a scratch-off cover: the player
// scratches the cover away to see the item. The cover starts when the window
// shows and is taken off when it closes; the window shows its item again when
// that item's icon bundle arrives.

#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CScratchCover;

class CScratchItemWindow : public CWindowBase {
    ENGINE_COMPONENT(CScratchItemWindow, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CScratchItemWindow";
    // The root's children: the item slot widget (a copy of the slot
    // template) and the cover sprite over it.
    static constexpr std::string_view kSlotWidgetName = "ItemSlot";
    static constexpr std::string_view kCoverName = "Scratch/Cover";

    // Opens the window on the item; an item id of 0 opens nothing.
    void ShowItem(std::uint16_t itemId);
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    // The item again on the slot widget.
    void Refresh();
    // The icon bundle of an item arrived: the window shows it again when it
    // has a root and shows that item.
    void OnItemIconReady(std::int32_t itemId);
    CScratchCover* GetCover() const { return cover_.get(); }

    void Show() override;
    void Close() override;

protected:
    void Awake() override;

private:
    engine::GameObject* SlotWidget();
    void StartCover();
    void EndCover();

    std::uint16_t itemId_ = 0;
    engine::Ref<engine::GameObject> slotWidget_;
    engine::Ref<CScratchCover> cover_;
};
