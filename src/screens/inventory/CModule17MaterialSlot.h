#pragma once
// One of the five material slots of the module 17 item window: it takes an
// inventory item the main item is fed with, shows it through an item view
// and eight number labels with a level bar, marks itself while its item is
// the one the main item derives from, and follows the pointer while the
// player drags its item away.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"
#include "screens/inventory/IModule17Slot.h"

class CAssetRequestList;
class CItemIcon;
class CLabelGroup;
class CModule17ItemWindow;
class UISprite;

class CModule17MaterialSlot : public IModule17Slot {
public:
    static constexpr std::int32_t kStateEmpty = 0;
    static constexpr std::int32_t kStateFilled = 1;
    static constexpr std::int32_t kStateDragged = 3;
    static constexpr std::int32_t kTipRefused = 1400002;
    static constexpr std::int32_t kTipLocked = 100242;
    static constexpr std::int32_t kFlagRefused = 4;
    static constexpr std::uint8_t kModule = 17;
    static constexpr std::uint8_t kAddCommand = 4;
    static constexpr std::int32_t kLabelCount = 8;
    // Shared with the main slot.
    static constexpr std::string_view kLabelPrefix = "Value";
    static constexpr std::string_view kSeparator = "/";
    static constexpr std::string_view kItemViewRequest = "Module17ItemView";
    static constexpr std::string_view kCancelSound = "ui_cancel";
    static constexpr std::string_view kFillHolderName = "Bar";
    static constexpr std::string_view kFillName = "Fill";
    static constexpr std::string_view kMarkerAName = "MarkerA";
    static constexpr std::string_view kMarkerBName = "MarkerB";
    static constexpr float kMarkerRestY = -15.0f;

    explicit CModule17MaterialSlot(std::int32_t index) : index_(index) {}

    TItemSlot GetSlot() const override { return record_; }
    std::int32_t GetKind() const override { return kKindMaterial; }
    engine::GameObject* GetObject() const override { return slotObject_.get(); }
    engine::GameObject* GetDragObject() const override;
    void BindObject(engine::GameObject* object) override;
    TItemSlot SetItem(std::int32_t position, const CSlotDisplayOptions* options) override;
    void OnHoverEnter(IModule17Slot* dragged) override;
    void OnHoverExit(IModule17Slot* dragged) override;
    void BeginDrag() override;
    void DragTo(float x, float y, float z) override;
    void EndDrag(IModule17Slot* target) override;
    std::int32_t GetState() const override { return state_; }
    void Empty() override;

    std::int32_t GetIndex() const noexcept { return index_; }
    void SetOwner(CModule17ItemWindow* owner);
    CModule17ItemWindow* GetWindow() const;
    void SetSlotRecord(const TItemSlot& record) { record_ = record; }
    CItemIcon* GetItemPanel() const;
    bool HasNoItemPanel() const { return GetItemPanel() == nullptr; }
    void ResetSlot() { record_.Reset(); }
    // Whether the inventory item at the position may be a material; the tip
    // of a refusal shows.
    static bool CanPlace(std::int32_t position);
    TItemSlot TakeFromInventory(std::int32_t position);
    void ShowItem(std::int32_t position, const CSlotDisplayOptions* options);
    void ShowPlaceholder();
    void SetState(std::int32_t state);
    void ShowEmptySafe();
    void RestoreWidgets();
    void RestoreAndClear();
    void HideWidgets();
    void CancelDrag();
    // The set asks every slot to show its state again (flag 1).
    void OnSetRefresh(std::int32_t flag);
    void Release();
    static void SendAdd(std::uint16_t position);
    // A view of the slot's own, copied from the asset request list's shared widget.
    static engine::GameObject* FetchOwnView(CAssetRequestList& requests);
    std::string EncodePosition() const;

private:
    bool CreateItemPanel();
    bool EnsureItemPanel();
    void UpdateMatchMark();
    engine::GameObject* ItemViewObject() const;

    std::int32_t index_ = 0;
    TItemSlot record_{};
    std::int32_t state_ = kStateEmpty;
    bool pressed_ = false;
    engine::Ref<CModule17ItemWindow> owner_;
    engine::Ref<engine::GameObject> slotObject_;
    engine::Ref<CItemIcon> itemPanel_;
    engine::Ref<CLabelGroup> labels_;
    engine::Ref<UISprite> fillSprite_;
    engine::Vector3 markerARest_{};
    engine::Vector3 markerBRest_{};
    engine::Vector3 pressPoint_{};
    engine::Vector3 dragOffset_{};
};
