/*
 * Lets the window handle the main slot through the same IModule17Slot calls as a material slot,
 * with further methods for setup, placement and display. Setup has an order: SetOwner drops the
 * item panel and the drag detector, so it comes before BindObject, and EnsureDragDetector needs
 * the object that BindObject stores. After that SetItem, which forwards to Place, changes the
 * item, and the drag overrides work on the press state kept here.
 */
#pragma once
// The main item slot of the module 17 item window: the item the operation
// works on. It shows its item through an item slot widget from the icon
// list's prefab (the item view only while dragged) and six number labels,
// refuses items flagged as never main, keeps the inventory's pending-use
// position on its item and tells the window whenever its record changes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "screens/inventory/IModule17Slot.h"

class CDragThresholdDetector;
class CItemIcon;
class CItemSlot;
class CLabelGroup;
class CModule17ItemWindow;
class UIPanel;
class UISprite;

class CModule17MainSlot : public IModule17Slot {
public:
    static constexpr std::int32_t kStateEmpty = 0;
    // The window's OnSlotDragStart compares the state with a literal 1, so this value can't change
    // on its own.
    static constexpr std::int32_t kStateFilled = 1;
    static constexpr std::int32_t kStateWidgetOnly = 2;
    static constexpr std::int32_t kStateDragged = 3;
    static constexpr std::int32_t kTipRefused = 1400001;
    static constexpr std::int32_t kFlagRefused = 8;
    static constexpr std::uint8_t kModule = 17;
    static constexpr std::uint8_t kSetMainCommand = 3;
    static constexpr std::int32_t kLabelCount = 6;
    // Goes to the drag detector, which sets moved_. The drag itself starts by kDragStartDistance
    // in DragTo.
    static constexpr float kDragThreshold = 8.0f;
    static constexpr std::string_view kFillName = "Fill";
    static constexpr std::string_view kHitPanelName = "HitPanel";
    static constexpr std::string_view kBackgroundName = "Background";
    // Width, height and the x and y of the centre are used; the zero depths here are not applied
    // to the collider.
    static constexpr engine::Vector3 kColliderCenter{2.2f, -3.0f, 0.0f};
    static constexpr engine::Vector3 kColliderSize{108.0f, 155.0f, 0.0f};
    static constexpr float kViewDepth = 2.0f;

    // Returns a copy, so the window can keep the old record while a swap overwrites the slot.
    TItemSlot GetSlot() const override { return record_; }
    std::int32_t GetKind() const override { return kKindMain; }
    engine::GameObject* GetObject() const override;
    engine::GameObject* GetDragObject() const override;
    void BindObject(engine::GameObject* object) override;
    TItemSlot SetItem(std::int32_t position, const CSlotDisplayOptions* options) override {
        return Place(position, options);
    }
    void OnHoverEnter(IModule17Slot* dragged) override;
    void OnHoverExit(IModule17Slot* dragged) override;
    void BeginDrag() override;
    void DragTo(float x, float y, float z) override;
    void EndDrag(IModule17Slot* target) override;
    std::int32_t GetState() const override { return state_; }
    void Empty() override;

    void SetOwner(CModule17ItemWindow* owner);
    CModule17ItemWindow* GetWindow() const;
    void SetSlotRecord(const TItemSlot& record);
    // Unlike ClearSlot, this neither tells the window nor clears the pending-use position.
    void ResetSlot() { record_.Reset(); }
    CItemSlot* GetItemSlotWidget() const;
    CItemIcon* GetItemPanel() const;
    static bool CanPlace(std::int32_t position);
    TItemSlot TakeFromInventory(std::int32_t position);
    TItemSlot Place(std::int32_t position, const CSlotDisplayOptions* options);
    void ShowItem(std::int32_t position, const CSlotDisplayOptions* options);
    void ClearSlot();
    void ShowPlaceholder();
    void SetState(std::int32_t state);
    void RestoreWidgets();
    void RestoreAndClear();
    void HideWidgets();
    bool WidgetsMissing() const;
    bool CreateWidgets();
    void EnsureDragDetector();
    bool HasMoved() const noexcept { return moved_; }
    void OnDragThreshold();
    void Release();
    static void SendSetMain(std::uint16_t position);
    std::string EncodePosition() const;

private:
    bool CreateItemSlotWidget();
    bool EnsureWidgets();
    bool CreateItemPanel();
    void ApplyState(std::int32_t state);

    // May differ from the state last asked for, because ApplyState turns it into empty when the
    // record has no table row.
    std::int32_t state_ = kStateEmpty;
    TItemSlot record_{};
    engine::Ref<CItemSlot> itemSlotWidget_;
    engine::Ref<CItemIcon> itemPanel_;
    engine::Ref<CModule17ItemWindow> owner_;
    engine::Ref<engine::GameObject> slotObject_;
    engine::Ref<UISprite> fillSprite_;
    engine::Ref<CLabelGroup> labels_;
    engine::Ref<CDragThresholdDetector> dragDetector_;
    engine::Ref<UIPanel> hitPanel_;
    // True from BeginDrag until EndDrag, or until DragTo finds nothing to drag; a release after
    // that is ignored.
    bool pressed_ = false;
    // In the same local mouse coordinates as the arguments of DragTo, so the two can be compared
    // directly.
    engine::Vector3 pressPoint_{};
    engine::Vector3 dragOffset_{};
    bool moved_ = false;
};
