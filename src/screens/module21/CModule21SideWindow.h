#pragma once
// A second, paged view over the module 21 lists: the ranking ten to a page
// (ten pages) and up to five featured entries, each with a challenge
// button. It announces itself to the server when it starts and withdraws
// when its close button closes it (21/2). Opened by its class name; its two
// fill operations take a ranking page and a featured list.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "screens/module21/CModule21Entry.h"
#include "ui/CWindowBase.h"

class CImageButton;
class CModule21FeaturedRowView;
class CModule21RowView;
class UILabel;

class CModule21SideWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule21SideWindow, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CModule21SideWindow";
    static constexpr std::size_t kRankingRows = 10;
    static constexpr std::size_t kFeaturedRows = 5;
    static constexpr std::uint8_t kPageCount = 10;
    static constexpr float kRootZ = -67.0f;
    static constexpr std::int32_t kOfText = 1000001;
    static constexpr std::int32_t kRankOpenText = 1100001;
    static constexpr std::int32_t kRankPadText = 1100002;
    static constexpr std::int32_t kRankCloseText = 1100003;
    static constexpr std::int32_t kValueText = 1100004;

    static constexpr std::string_view kRankingRowPrefix = "Rank";
    static constexpr std::string_view kFeaturedRowPrefix = "Featured";
    static constexpr std::string_view kRankSuffix = "/Rank";
    static constexpr std::string_view kNameSuffix = "/Name";
    static constexpr std::string_view kValueSuffix = "/Value";
    static constexpr std::string_view kIconSuffix = "/Holder/Icon";
    static constexpr std::string_view kButtonSuffix = "/Button";
    static constexpr std::string_view kChallengeSuffix = "/Challenge";
    static constexpr std::string_view kNavigatorGroup = "Navigator";
    static constexpr std::string_view kBackButtonName = "BackButton";
    static constexpr std::string_view kForwardButtonName = "ForwardButton";
    static constexpr std::string_view kPageLabelName = "PageLabel";
    static constexpr std::string_view kLowerGroup = "Lower";
    static constexpr std::string_view kLowerLabelName = "Label";
    static constexpr std::string_view kSlotListButtonName = "SlotListButton";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kIconSpritePrefix = "icon_";

    CModule21SideWindow();
    CModule21SideWindow(const CModule21SideWindow& other);
    ~CModule21SideWindow() override;

    void Init() override;
    void Setup();
    void ResetRanking();
    void ResetFeatured();
    void CreateRankingRows();
    void CreateFeaturedRows();
    void BindParts();
    void Refresh();
    static void SendPresence(bool present);
    // A ranking page (page byte, then records to the end) and a featured list,
    // module byte first. The ranking fill lets its failures through.
    void FillRanking(std::string_view message);
    void FillFeatured(std::string_view message);
    void PageBack();
    void PageForward();
    void ChallengeFeatured(std::int32_t index);
    void OpenSlotList();
    void RequestClose() override;
    void ClearLists();

    // The rank text of an entry id: one character padded on both sides.
    static std::string RankText(std::int32_t entryId);

    const std::vector<CModule21Entry>& GetRanking() const noexcept { return ranking_; }
    const std::vector<CModule21Entry>& GetFeatured() const noexcept { return featured_; }
    std::uint8_t GetPage() const noexcept { return page_; }
    void SetPage(std::uint8_t page) noexcept { page_ = page; }
    std::uint8_t GetPageCount() const noexcept { return pageCount_; }
    CModule21RowView* GetRankingRow(std::size_t k) const;
    CModule21FeaturedRowView* GetFeaturedRow(std::size_t k) const;

private:
    void ShowRow(CModule21RowView& view, const CModule21Entry& entry) const;

    std::vector<CModule21Entry> ranking_;
    std::vector<CModule21Entry> featured_;
    std::uint8_t page_ = 1;
    std::uint8_t pageCount_ = kPageCount;
    std::vector<std::unique_ptr<CModule21RowView>> rankingRows_;
    std::vector<std::unique_ptr<CModule21FeaturedRowView>> featuredRows_;
    engine::Ref<CImageButton> backButton_;
    engine::Ref<CImageButton> forwardButton_;
    engine::Ref<UILabel> pageLabel_;
    engine::Ref<UILabel> lowerLabel_;
    engine::Ref<CImageButton> slotListButton_;
    engine::Ref<CImageButton> closeButton_;
};
