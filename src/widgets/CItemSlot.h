#pragma once
// The item slot widget: shows one item of a slot record with its icon (from
// the item icon bundles, through the item icon list), frame, numbers, name,
// stars, progress bar and markers. Every child part is optional; each step
// skips itself when the prefab has no such part. It never changes the record.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CItemPicture;
class COneDownloadRec;
class CScreenMarker;
class UIAtlas;
class UILabel;
class UIPanel;
class UISprite;
namespace engine {
class Prefab;
}

class CItemSlot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemSlot, engine::MonoBehaviour)
public:
    // Child names of the slot prefab.
    static constexpr std::string_view kIconHolderPath = "IconRoot";
    static constexpr std::string_view kFrameName = "Frame";
    static constexpr std::string_view kStatAName = "StatA";
    static constexpr std::string_view kLevelCapName = "LevelCap";
    static constexpr std::string_view kStatBName = "StatB";
    static constexpr std::string_view kLevelName = "Level";
    static constexpr std::string_view kNumberName = "Number";
    static constexpr std::string_view kExpPercentName = "ExpPercent";
    static constexpr std::string_view kMaxLevelName = "MaxLevel";
    static constexpr std::string_view kBarPanelName = "Bar";
    static constexpr std::string_view kBarFillName = "BarFill";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kRowValueName = "RowValue";
    static constexpr std::string_view kKindName = "Kind";
    static constexpr std::string_view kTableNameName = "TableName";
    static constexpr std::string_view kStarName = "Stars";
    static constexpr std::string_view kBadgeName = "Badge";
    static constexpr std::string_view kIconName1 = "IconSprite";  // I1
    static constexpr std::string_view kIconName2 = "Icon";        // I2, the icon prefabs' icon sprite
    static constexpr std::string_view kRankName = "Rank";
    static constexpr std::string_view kSecondIconName1 = "Icon2";        // S1, the icon prefabs' second sprite
    static constexpr std::string_view kSecondIconName2 = "SecondIcon";  // S2
    static constexpr std::string_view kMarkerAName = "MarkerA";
    static constexpr std::string_view kMarkerBName = "MarkerB";
    static constexpr std::string_view kToggleName = "Toggle";
    static constexpr std::string_view kHighlightPath = "Highlight";
    static constexpr std::string_view kHighlightSpriteName = "HighlightSprite";
    static constexpr std::string_view kCornerPath = "Corner";
    static constexpr std::string_view kCornerExtraPath = "CornerExtra";
    static constexpr std::string_view kRowFlagPath = "RowFlag";
    static constexpr std::string_view kMarkerPath = "Marker";
    // The mark a multi-item selection shows on a picked slot.
    static constexpr std::string_view kSelectMarkPath = "SelectMark";
    static constexpr std::string_view kPercentSuffix = "%";
    static constexpr std::string_view kKindSprites[4] = {"kind_1", "kind_2", "kind_3", "kind_4"};
    static constexpr std::string_view kLinkedKindSprite = "kind_linked";
    static constexpr std::string_view kLinkedFrameObject = "frame_linked_set";  // P1
    static constexpr std::string_view kLinkedFrameSprite = "frame_linked";      // N1
    static constexpr std::string_view kParentFrameObject = "frame_parent_set";  // P2
    static constexpr std::string_view kParentFrameSprite = "frame_parent";      // N2
    static constexpr std::string_view kDefaultFrameSprite = "frame_default";    // N3
    static constexpr std::string_view kBadgeFallbackSprite = "badge_default";
    static constexpr std::string_view kStarText = "*";
    static constexpr std::string_view kNoTableNameText = "-";
    static constexpr std::int32_t kRankTextId = 100188;
    static constexpr std::size_t kLinkListFull = 30;
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestCode = 17;

    CItemSlot() = default;
    // A copy (a slot made from the template) finds its own parts: only the
    // settings are copied.
    CItemSlot(const CItemSlot& other);

    void SetItem(TItemSlot record);
    void SetItemById(std::uint16_t itemId);
    void Clear();
    std::uint16_t GetItemId() const noexcept { return itemId_; }
    // Sets the shown item id alone (lists that know the item before its record).
    void SetItemId(std::uint16_t itemId) noexcept { itemId_ = itemId; }
    bool UsesAltIcon() const noexcept { return usesAltIcon_; }
    // The icon list's name for the alternative icon: a usable slot shows icon B.
    bool IsUsable() const noexcept { return usesAltIcon_; }
    void SetUsable(bool on) noexcept { usesAltIcon_ = on; }

    // Shows the icon of the item, from the arrived request when given.
    void LoadIcon(std::int32_t itemId, COneDownloadRec* request);
    // The arrived bundle's icon for the item shown now.
    void LoadIcon(std::string_view bundleName);
    CScreenMarker* LoadSecondIcon(std::int32_t itemId);
    void UpdateBadgeSprite();
    virtual void InitParts();

    // Shows or hides the selection mark; ToggleMark inverts it.
    void SetMarkShown(bool on);
    void ToggleMark();
    bool IsMarkShown();
    void SetShowMarker(bool on) noexcept { showMarker_ = on; }
    bool GetShowMarker() const noexcept { return showMarker_; }
    void SetShowBar(bool on) noexcept { showBar_ = on; }
    bool GetShowBar() const noexcept { return showBar_; }
    void SetUseSlotClass(bool on) noexcept { useSlotClass_ = on; }
    bool GetUseSlotClass() const noexcept { return useSlotClass_; }
    void SetRequestOnMiss(bool on) noexcept { requestOnMiss_ = on; }
    void SetCornerAllowed(bool on) noexcept { cornerAllowed_ = on; }
    bool GetCornerAllowed() const noexcept { return cornerAllowed_; }
    bool IsCornerShown() const;
    void SetToggleSprite(bool on);
    void FlipToggleSprite();
    void NudgeIconForward();
    void RaiseIcon() { NudgeIconForward(); }
    // The item's large picture (a prefab named by kPicturePrefix and the
    // item's first model value), made and returned; none when there is none.
    CItemPicture* LoadItemPicture(std::int32_t itemId);
    static constexpr std::string_view kPicturePrefix = "itempic_";
    void ShowLevelCap(const TItemSlot& record);
    void ShowNumber(std::int32_t value);
    void ShowRankText(const TItemSlot& record);
    static void SetObjectActive(engine::Component* component, bool active);
    static void SetUniformScale(engine::Component* component, float s);
    static void SetLocalPosition(engine::Component* component, float x, float y, float z);
    UISprite* GetFrameSprite() const;
    void SetFrameSprite(UISprite* sprite);
    const std::shared_ptr<UIAtlas>& GetFrameDefaultAtlas() const noexcept { return frameDefaultAtlas_; }
    void SetFrameDefaultAtlas(std::shared_ptr<UIAtlas> atlas) { frameDefaultAtlas_ = std::move(atlas); }
    // The frame again from the icon list's atlases (they arrived later).
    void RefreshFrame();

    const std::string& GetIconBundle() const noexcept { return iconBundleName_; }
    const std::string& GetPendingIconBundle() const noexcept { return pendingIconBundle_; }
    UISprite* GetIconSprite() const;

    engine::Vector3 CornerShift{-15.0f, 0.0f, 0.0f};
    engine::Vector3 CornerBasePosition{68.0f, -90.0f, -2.0f};
    engine::Vector4 ClipRange{0.0f, 0.0f, 173.0f, 243.0f};

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A part looked up once; a destroyed one is looked up again.
    template <class T>
    struct TPart {
        engine::Ref<T> ref;
        bool looked = false;
        bool found = false;
        void Set(T* part) {
            ref = part;
            looked = true;
            found = part != nullptr;
        }
    };
    template <class T>
    T* Named(TPart<T>& part, std::string_view name, std::string_view alt = {});
    engine::GameObject* Child(TPart<engine::GameObject>& part, std::string_view path);
    engine::Transform* DirectChild(TPart<engine::Transform>& part, std::string_view path);

    void ApplyIconAtlas(const std::shared_ptr<UIAtlas>& atlas, std::string_view spriteName);
    void ApplyIconFrom(UISprite* sprite);
    void ApplyCorner();
    void ApplyHighlight(bool on);
    void Unregister();
    float ProgressPercent(const TItemSlot& record, const class CItemRow& row) const;

    std::uint16_t itemId_ = 0;
    bool usesAltIcon_ = false;
    bool requestOnMiss_ = true;
    bool isLinked_ = false;
    std::string iconBundleName_;
    bool cornerAllowed_ = false;
    bool hasSecondSprite_ = false;
    bool cornerShifted_ = false;
    std::string pendingIconBundle_;
    std::string pendingSecondIconBundle_;
    bool partsFound_ = false;
    TPart<UIPanel> clipPanel_;
    TPart<engine::Transform> iconHolder_;
    TPart<UISprite> frameSprite_;
    TPart<UILabel> statALabel_, levelCapLabel_, statBLabel_, levelLabel_, numberLabel_, expPercentLabel_;
    TPart<UISprite> maxLevelSprite_;
    TPart<UIPanel> barPanel_;
    TPart<UISprite> barFillSprite_;
    TPart<UILabel> nameLabel_, rowValueLabel_;
    TPart<UISprite> kindSprite_;
    TPart<UILabel> tableNameLabel_, starLabel_;
    TPart<UISprite> badgeSprite_, iconSprite_;
    TPart<UILabel> rankLabel_;
    TPart<UISprite> secondIconSprite_, markerASprite_, markerBSprite_, toggleSprite_;
    TPart<engine::GameObject> highlightObject_;
    TPart<UISprite> highlightSprite_;
    TPart<engine::GameObject> cornerObject_, cornerExtraObject_, rowFlagObject_;
    TPart<engine::Transform> markerTransform_;
    TPart<engine::Transform> selectMark_;
    std::shared_ptr<UIAtlas> frameDefaultAtlas_;
    bool showMarker_ = false;
    bool useSlotClass_ = true;
    bool showBar_ = false;
};
