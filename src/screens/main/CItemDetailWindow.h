#pragma once
// The popup that shows one item in detail: an enlarged item slot, the item's
// name, class, class level code, description, the texts of its design table
// 12 link and a value, and, when it has one, its large picture with a
// pointer that follows the mouse. Two tabs show the item at its base level
// and at the level its slot gives it. Opening closes every other shown
// window; every close runs the caller's callback.

#include <cstdint>
#include <string_view>

#include "core/CallbackChain.h"
#include "data/TItemSlot.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CItemPicture;
class UILabel;
class UISprite;

class CItemDetailWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemDetailWindow, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CItemDetailWindow";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kCloseButton2Name = "CloseButton2";
    static constexpr std::string_view kTextGroup = "Texts";
    static constexpr std::string_view kClassLabel = "ClassLabel";
    static constexpr std::string_view kClassLevelLabel = "ClassLevelLabel";
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kDescriptionLabel = "DescriptionLabel";
    static constexpr std::string_view kLinkTextLabel = "LinkTextLabel";
    static constexpr std::string_view kLinkNameLabel = "LinkNameLabel";
    static constexpr std::string_view kValueLabel = "ValueLabel";
    static constexpr std::string_view kTabGroup = "Tabs";
    static constexpr std::string_view kTab1 = "Tab1";
    static constexpr std::string_view kTab2 = "Tab2";
    static constexpr std::string_view kSlotWidgetName = "DetailSlot";
    static constexpr std::string_view kPictureFrame = "PictureFrame";
    static constexpr std::string_view kPointer = "Pointer";
    static constexpr std::string_view kPointerSprite = "pointer_hand";
    static constexpr std::string_view kPointerDragSprite = "pointer_grab";
    static constexpr float kPartX = 72.5f;
    static constexpr float kParkedY = -750.0f;
    static constexpr float kFrameY = -165.0f;
    static constexpr float kPointerZ = -7.0f;

    // Opens on the slot-level tab when the slot's level reaches its class
    // level code at level 0, else on the base tab.
    void ShowSlot(const TItemSlot& slot, VoidCallback onClose);
    // Nothing for an item without a row.
    void ShowItem(std::uint16_t itemId, VoidCallback onClose);
    bool LoadItem(std::uint16_t itemId);
    // Every other shown window closes first.
    void RequestOpen() override;
    // Runs the close callback, which stays set, then closes.
    void RequestClose() override;
    // Lets the picture go, however the window is closed.
    void Close() override;
    void OnCloseClick();
    // Shows the tab chosen again, for the item shown (the icon list's reload of its pictures).
    void RefreshItem(std::int32_t itemId);
    void Init() override;
    void ShowBaseTab();
    void ShowLevelTab();
    void PlacePointerSprite();

    const TItemSlot& GetShownSlot() const noexcept { return shown_; }
    bool PrefersLevelTab() const noexcept { return preferLevelTab_; }
    void SetRootZ(float z) noexcept { rootZ_ = z; }
    void SetPreferLevelTab(bool prefer) noexcept { preferLevelTab_ = prefer; }
    CItemPicture* GetPicture() const { return picture_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void SelectTab(std::int32_t n);
    void ShowShownSlot();
    void AttachPicture();
    void ReleasePicture();
    void FillTexts(std::uint16_t itemId);
    bool Tab2Enabled() const;

    TItemSlot shown_;
    engine::Ref<CItemPicture> picture_;
    engine::Ref<CImageButton> tab1_;
    engine::Ref<CImageButton> tab2_;
    engine::Ref<UILabel> classLabel_;
    engine::Ref<UILabel> classLevelLabel_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> descriptionLabel_;
    engine::Ref<UILabel> linkTextLabel_;
    engine::Ref<UILabel> linkNameLabel_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UISprite> pictureFrame_;
    engine::Ref<UISprite> pointer_;
    engine::Ref<engine::GameObject> slotWidget_;
    VoidCallback onClose_;
    float rootZ_ = 0.0f;
    bool preferLevelTab_ = true;
};
