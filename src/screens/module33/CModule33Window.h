#pragma once
// The module 33 collections: the categories of design table 33 that the
// player has reached, the chosen category's picture (its prefab, downloaded
// first when it is not there yet), its entries with their values, and the
// category's reward: claim it once every entry is collected, look at it or
// at what the finished claims give, or go to the category's place in the
// module 19 feature. The hub keeps it; the module 33 state refreshes it.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CDataTable33Row;
class CImageButton;
class UIGrid;
class UILabel;

class CModule33Window : public CWindowBase {
    ENGINE_COMPONENT(CModule33Window, CWindowBase)
public:
    static constexpr std::int32_t kCategoryNameText = 2100001;
    static constexpr std::int32_t kEntryValueText = 2100002;
    static constexpr std::int32_t kCountText = 2100003;
    static constexpr std::int32_t kClaimsLeftText = 2100005;
    static constexpr std::int32_t kNoPlaceTip = 2100006;
    static constexpr std::int32_t kClaimsDoneText = 2100007;
    static constexpr std::int32_t kBagFullText = 2100008;
    // The download's completion code and how the picture's bundle is asked for.
    static constexpr std::int32_t kBundleCode = 28;
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr float kRootZ = -23.0f;
    static constexpr float kPendingDelay = 0.1f;

    static constexpr std::string_view kClaimsDoneButton = "ClaimsDoneButton";
    static constexpr std::string_view kRewardButton = "RewardButton";
    static constexpr std::string_view kClaimButton = "ClaimButton";
    static constexpr std::string_view kPlaceButton = "PlaceButton";
    static constexpr std::string_view kClaimLabel = "ClaimLabel";
    static constexpr std::string_view kCategoryList = "CategoryList";
    static constexpr std::string_view kGrid = "Grid";
    static constexpr std::string_view kRowTemplate = "Row";
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kCountLabel = "CountLabel";
    static constexpr std::string_view kDetailView = "DetailView";
    static constexpr std::string_view kBackButton = "BackButton";
    static constexpr std::string_view kLinkButton = "LinkButton";
    static constexpr std::string_view kTitleLabel = "TitleLabel";
    static constexpr std::string_view kScroll = "Scroll";
    static constexpr std::string_view kEntryTemplate = "Entry";
    static constexpr std::string_view kValueLabel = "ValueLabel";
    static constexpr std::string_view kNumberLabel = "NumberLabel";
    // Inside the category's picture object.
    static constexpr std::string_view kPartPrefix = "Part";
    static constexpr std::string_view kHighlight = "Highlight";
    static constexpr std::string_view kCover = "Cover";
    static constexpr std::string_view kSelectMethod = "SelectCategory";
    static constexpr std::string_view kHighlightMethod = "HighlightEntry";
    static constexpr std::string_view kPendingMethod = "SelectPendingCategory";
    static constexpr std::string_view kLinkedWindow = "CCollectionWindow";
    static constexpr float kScrollY = -40.0f;
    static constexpr float kScrollClipY = -2.25f;

    void Init() override;
    void Close() override;

    // Rebuilds the category list (the module 19 controller, after a claim).
    void Reload();
    bool NeedsReload() const noexcept { return reloadFlag_; }
    void SetNeedsReload(bool value) noexcept { reloadFlag_ = value; }
    void RefreshCategory(std::int32_t key);
    void RefreshClaimState(std::int32_t key);
    void SelectCategoryByPlace(std::int32_t placeId);
    void SetPendingCategory(std::int32_t key) noexcept { pendingKey_ = key; }
    void OnBundleLoaded(std::string_view name);
    void OpenLinkedWindow();

    // A row's click: loads the category, or shows its entries when it is loaded.
    void SelectCategory(std::int32_t key);
    void SelectPendingCategory();
    void HighlightEntry(std::int32_t n);
    void OpenPreview();
    void ShowRewardItem();
    void Claim();
    void GoToPlace();
    void BackToCategories();

    std::int32_t GetSelectedKey() const noexcept { return selectedKey_; }
    std::int32_t GetPendingKey() const noexcept { return pendingKey_; }
    const std::string& GetPendingBundle() const noexcept { return pendingBundle_; }
    engine::GameObject* GetCategoryObject() const { return categoryObject_.get(); }

protected:
    void Awake() override;

private:
    const CDataTable33Row* CurrentRow() const;
    std::uint8_t CurrentKey() const;
    void FillCategories();
    void DestroyCategoryRows();
    void LoadCategory(std::int32_t key);
    void PlaceCategoryObject();
    void ShowEntries(std::int32_t key);
    void FillEntries(const CDataTable33Row& row);
    void DestroyEntryObjects();
    void CancelPendingBundle();
    engine::GameObject* EntryPart(std::int32_t i) const;
    std::uint8_t EntryCount() const;

    engine::Ref<CImageButton> claimsDoneButton_;
    engine::Ref<CImageButton> rewardButton_;
    engine::Ref<CImageButton> claimButton_;
    engine::Ref<CImageButton> placeButton_;
    engine::Ref<UILabel> claimLabel_;
    engine::Ref<engine::GameObject> categoryList_;
    engine::Ref<UIGrid> categoryGrid_;
    engine::Ref<engine::GameObject> rowTemplate_;
    engine::Ref<engine::GameObject> detailView_;
    engine::Ref<UILabel> titleLabel_;
    engine::Ref<engine::GameObject> scroll_;
    engine::Ref<UIGrid> entryGrid_;
    engine::Ref<engine::GameObject> entryTemplate_;
    engine::Ref<engine::GameObject> categoryObject_;
    // The key of the row loaded last; 0 before the first.
    std::int32_t currentKey_ = 0;
    std::vector<engine::Ref<engine::GameObject>> categoryRows_;
    std::vector<engine::Ref<engine::GameObject>> entryObjects_;
    std::map<std::uint8_t, engine::Ref<UILabel>> countLabels_;
    std::map<std::int32_t, engine::Ref<UILabel>> valueLabels_;
    std::int32_t selectedKey_ = 0;
    std::int32_t pendingKey_ = 0;
    std::string pendingBundle_;
    bool reloadFlag_ = false;
};
