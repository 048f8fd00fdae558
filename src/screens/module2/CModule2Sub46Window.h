#pragma once
// The module 2/46 window: a strip of seven slots, one per row of table 34
// (an item or a table 01 unit with its count), with a marker on the slot
// the server's last 2/46 named. A press anywhere answers 2/46 and closes
// it; shown over the module 29 sub-window it shows its overlay instead of
// the marker, and a press only closes it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

class CModule2Sub46Window : public CWindowBase {
    ENGINE_COMPONENT(CModule2Sub46Window, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule2Sub46Window";
    static constexpr std::uint8_t kModule = 2;
    static constexpr std::uint8_t kCommand = 46;
    static constexpr std::int32_t kAmountText = 700002;
    static constexpr std::int32_t kSlotCount = 7;
    static constexpr float kSlotStep = 60.0f;
    static constexpr float kOverlayZ = -62.0f;

    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kSlotContainerName = "Slots";
    static constexpr std::string_view kSlotTemplateName = "Slot";
    static constexpr std::string_view kOverlayContainerName = "Overlay";
    static constexpr std::string_view kOverlayName = "Cover";
    static constexpr std::string_view kAmountLabelPath = "Amount";
    static constexpr std::string_view kSlotNameFormat = "Slot{}";
    // The unit icon from the bundle object cache and the item panel from the
    // hub's asset requests.
    static constexpr std::string_view kUnitIconName = "shared_badge";
    static constexpr std::string_view kItemPanelKey = "CModule2Sub46Window";
    // Table 01 units of these sub-kinds count in their unit value.
    static constexpr std::uint8_t kValuedSubKindFirst = 5;
    static constexpr std::uint8_t kValuedSubKindLast = 7;

    void Init() override;
    void Show() override;
    void Close() override;
    using CWindowBase::Show;

    static void SendAnswer();
    void PrepareSlotList();
    void FindChildren();
    void BuildSlots();
    void DestroySlotClones();

    const std::vector<engine::Ref<engine::GameObject>>& GetSlots() const noexcept { return slots_; }
    engine::GameObject* GetMarker() const { return slotMarker_.get(); }
    engine::GameObject* GetOverlay() const { return overlayObject_.get(); }

protected:
    void Update() override;

private:
    void FillSlot(engine::GameObject* slot, std::int32_t j);

    engine::Ref<engine::GameObject> slotMarker_;
    engine::Ref<engine::GameObject> slotTemplate_;
    engine::Ref<engine::GameObject> overlayObject_;
    std::vector<engine::Ref<engine::GameObject>> slots_;
};
