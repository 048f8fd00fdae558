#pragma once
// Holds the one item whose full information is on show and opens the item
// information window for it; the window reads the record when it starts.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CItemRow;

class CSlotInfoView : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSlotInfoView, engine::MonoBehaviour)
public:
    static constexpr std::string_view kWindowName = "CItemInfoWindow";

    static CSlotInfoView* Find();

    void ShowSlot(const TItemSlot& slot);
    void ShowItem(const CItemRow* row);
    TItemSlot GetSlot() const { return slot_; }
    void SetSlot(const TItemSlot& slot) { slot_ = slot; }
    bool IsShown() const noexcept { return shown_; }
    void SetShown(bool shown) noexcept { shown_ = shown; }

private:
    void OpenWindow();

    TItemSlot slot_;
    bool shown_ = false;
};
