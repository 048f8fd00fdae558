#pragma once
// The small picture of one item that lists, reward rows, battle slots, shops
// and page cells show: the icon art (from one bundle per icon, pooled by name
// in the hub's asset store), a frame telling the item's state, a level and a
// requirement label, a blinking highlight, a lock and markers the owning
// window switches. Every part is optional.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CItemRow;
class UIAtlas;
class UILabel;
class UISprite;

class CItemIcon : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemIcon, engine::MonoBehaviour)
public:
    // Child names of the widget prefab.
    static constexpr std::string_view kLevelLabelName = "LevelLabel";
    static constexpr std::string_view kRequirementLabelName = "NeedLabel";
    static constexpr std::string_view kRequirementBackdropName = "NeedBack";
    static constexpr std::string_view kMarkerAName = "MarkA";
    static constexpr std::string_view kOverlayName = "Overlay";
    static constexpr std::string_view kMarkerBName = "MarkB";
    static constexpr std::string_view kMarkerCName = "MarkC";
    static constexpr std::string_view kMarkerDName = "MarkD";
    static constexpr std::string_view kMarkerEName = "MarkE";
    static constexpr std::string_view kMarkerFName = "MarkF";
    static constexpr std::string_view kMarkerGName = "MarkG";
    static constexpr std::string_view kMarkerHName = "MarkH";
    static constexpr std::string_view kHighlightName = "Highlight";
    static constexpr std::string_view kFrameName = "Frame";
    static constexpr std::string_view kLockName = "Lock";
    static constexpr std::string_view kPlaceholderName = "Placeholder";
    static constexpr std::string_view kIconChildName = "Icon";
    static constexpr std::string_view kCountLabelName = "CountLabel";
    static constexpr std::string_view kTextLabelName = "TextLabel";
    static constexpr std::string_view kPairSpriteName = "Pair";
    static constexpr std::string_view kPairFirstName = "PairFirst";
    static constexpr std::string_view kPairSecondName = "PairSecond";
    static constexpr std::string_view kMarkName = "Mark";
    // Sprite names; the default frame is the frame child's own name.
    static constexpr std::string_view kLinkedFrameSprite = "frame_linked";
    static constexpr std::string_view kParentFrameSprite = "frame_parent";
    static constexpr std::string_view kBackground1Sprite = "icon_back1";
    static constexpr std::string_view kBackground2Sprite = "icon_back2";
    // Icon bundles (and their prefabs) are this prefix and the icon id.
    static constexpr std::string_view kIconNamePrefix = "icon_";
    static constexpr std::string_view kLevelPrefix = "Lv.";
    static constexpr std::string_view kRequirementText = "--";
    // The widget's own prefab, itself a bundle.
    static constexpr std::string_view kWidgetPrefabName = "ItemIconWidget";
    // Bundle requests: kind 5, completion code 20.
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 20;

    CItemIcon() = default;
    // A copy binds its own parts when it wakes: nothing of the original's is kept.
    CItemIcon(const CItemIcon& other) : MonoBehaviour(other), iconArtDisabled_(other.iconArtDisabled_) {}

    // Makes `icon` an item icon of the scale showing the item, standing left
    // of the background (an icon `iconWidth` wide at scale 1) at its height.
    static CItemIcon* ShowLeftOf(engine::GameObject* icon, const UISprite* background, std::int32_t itemId,
                                 float scale, float iconWidth);
    // An icon object of the hub's asset request list for `name`, set where the
    // background stands (whose scale and position become `baseScale` and
    // `basePosition`); null while the list has no icon ready.
    static engine::GameObject* FetchBeside(std::string_view name, const UISprite* background,
                                           engine::Vector3& baseScale, engine::Vector3& basePosition);

    void BindParts();

    void SetSlot(TItemSlot slot);
    void ShowItemRow(const CItemRow* row);
    void ShowItemId(std::int32_t itemId);
    void ShowInventoryItem(std::int32_t itemId);
    void ShowIconOf(const TItemSlot& slot);
    void Clear();

    void SetLevelLabel(std::uint8_t level);
    void ShowRequirement(std::int32_t itemId);
    void SetRequirementLabel(std::int32_t value);
    void SetLocked(bool show);
    void SetHighlightFlag(bool on);
    void SetHighlight(bool on);
    void SetOverlayVisible(bool show);
    void SetMarkVisible(bool show);
    void SetVisible(bool show);
    void SetMarkerAVisible(bool show) { Switch(markerA_.get(), show); }
    void SetMarkerBVisible(bool show) { Switch(markerB_.get(), show); }
    void SetMarkerCVisible(bool show) { Switch(markerC_.get(), show); }
    void SetMarkerDVisible(bool show) { Switch(markerD_.get(), show); }
    void SetMarkerEVisible(bool show) { Switch(markerE_.get(), show); }
    void SetMarkerFVisible(bool show) { Switch(markerF_.get(), show); }
    void SetMarkerGVisible(bool show) { Switch(markerG_.get(), show); }
    void SetMarkerHVisible(bool show) { Switch(markerH_.get(), show); }
    // The item-panel view of the widget that group rows and member rows
    // fetch from the asset request list: the item of a table row and four
    // owner-switched parts (the marker, the two kind parts and the category
    // part are markers A to D).
    void ShowItem(const CItemRow* row) { ShowItemRow(row); }
    void SetMarkerVisible(bool show) { SetMarkerAVisible(show); }
    void SetKind2Visible(bool show) { SetMarkerBVisible(show); }
    void SetKind3Visible(bool show) { SetMarkerCVisible(show); }
    void SetCategoryVisible(bool show) { SetMarkerDVisible(show); }
    void SetLevelLabelVisible(bool show);
    void SetRequirementVisible(bool show);
    void SetCountLabel(std::uint8_t value, bool show);
    void SetTextLabel(std::string_view text, bool show);
    void SetValuePair(std::int32_t first, std::int32_t second, bool show);
    void SetBackground(std::int32_t type);
    void SetScale(float s);
    void SetLocalPosition(float x, float y, float z);
    void ResetFrameSprite();
    void DisableIconArt() noexcept { iconArtDisabled_ = true; }

    // Shows the art of the icon, from a loaded asset or, once its bundle
    // arrived, through the asset request list.
    void LoadIcon(std::int32_t iconId);
    void ApplyFrameSprite();
    void ShowPlaceholder();

    std::uint16_t GetItemId() const noexcept { return itemId_; }
    void SetItemId(std::uint16_t itemId) noexcept { itemId_ = itemId; }
    std::uint16_t GetAltId() const noexcept { return secondId_; }
    const std::string& GetIconName() const noexcept { return wantedIconName_; }
    std::int32_t GetIconId() const noexcept { return iconId_; }
    const std::string& GetCurrentIconName() const noexcept { return currentIconName_; }
    engine::GameObject* GetIconObject() const { return iconObject_.get(); }
    engine::GameObject* GetPlaceholder() const { return placeholder_.get(); }
    UISprite* GetFrameSprite() const { return frameSprite_.get(); }

protected:
    void Awake() override;

private:
    void UpdateIcon(const TItemSlot& slot);
    void SetIconName(std::string_view name);
    void ApplyIconAtlas(const std::shared_ptr<UIAtlas>& atlas);
    void CreateIconSprite(const std::shared_ptr<UIAtlas>& atlas);
    engine::GameObject* FindPart(std::string_view name) const;
    UILabel* FindLabel(std::string_view name) const;
    static void Switch(engine::GameObject* part, bool show);

    std::uint16_t itemId_ = 0;
    std::uint16_t secondId_ = 0;
    engine::Ref<engine::GameObject> placeholder_;
    engine::Ref<engine::GameObject> iconObject_;
    std::string currentIconName_;
    engine::Ref<UILabel> levelLabel_;
    engine::Ref<UILabel> requirementLabel_;
    engine::Ref<engine::GameObject> requirementBackdrop_;
    engine::Ref<engine::GameObject> markerA_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::GameObject> markerB_;
    bool iconArtDisabled_ = false;
    engine::Ref<engine::GameObject> markerC_;
    engine::Ref<engine::GameObject> markerD_;
    engine::Ref<engine::GameObject> markerE_;
    engine::Ref<engine::GameObject> highlight_;
    engine::Ref<engine::GameObject> frame_;
    engine::Ref<UISprite> frameSprite_;
    engine::Ref<engine::GameObject> lock_;
    bool linked_ = false;
    engine::Ref<engine::GameObject> markerF_;
    engine::Ref<engine::GameObject> markerG_;
    engine::Ref<engine::GameObject> markerH_;
    std::string wantedIconName_;
    std::int32_t iconId_ = 0;
    bool highlightWanted_ = false;
    std::string savedRequirementText_;
};
