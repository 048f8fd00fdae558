#pragma once
// The module 17 reveal window: plays the module 17 controller's records one
// after another. So far what the controller hands it: the compared slots,
// the main slot, the start of a record's reveal and where it shows; each
// call is logged. Its slots, cards, rows and timing join with the window.
// joins: CModule17RevealWindow

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "ui/CWindowBase.h"

struct TItemSlot;

class CModule17RevealWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule17RevealWindow, CWindowBase)
public:
    static constexpr std::string_view kLogPrefix = "module 17 reveal window: ";

    // The record's slot beside the inventory's slot of the same item.
    void ShowCompareSlots(const TItemSlot& recordSlot, const TItemSlot& inventorySlot);
    // The record's slot with its item row's data.
    void ShowMainSlot(const TItemSlot& slot);
    // A record's reveal: its value and the item as its row makes it.
    void StartReveal(std::int32_t value, const TItemSlot& slot);
    // Puts the window on the depth stack at the local position (z 0 keeps the z) and shows it.
    void ShowAt(const engine::Vector3& position);
    // The controller's end of a presentation: the window hidden.
    void RequestClose() override;

    // What the calls handed over, last first.
    std::uint16_t GetShownItemId() const noexcept { return shownItemId_; }
    std::int32_t GetRevealValue() const noexcept { return revealValue_; }
    std::int32_t GetRevealCount() const noexcept { return reveals_; }

protected:
    // The window is up: the controller shows its first record.
    void Start() override;

private:
    std::uint16_t shownItemId_ = 0;
    std::int32_t revealValue_ = 0;
    std::int32_t reveals_ = 0;
};
