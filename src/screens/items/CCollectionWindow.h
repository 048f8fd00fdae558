/*
 * Declares a window whose state is split between what belongs to one kind (container, pages, owned
 * cells, page number) and what belongs to the shown kind (page count, shown container, pointer
 * state). Two flags gate the swipe: moving_ during a page slide and inputBlocked_ while the item
 * detail window is open. Both are cleared from outside Update, by messages or callbacks as well as
 * by Close.
 */
#pragma once
// The player's collection of the design table 31 entries, in three kinds:
// the owned and total counts of the chosen kind and its pages of ten
// numbered cells side by side, turned by a horizontal swipe. The owned cells
// of the current page and of its neighbours show their item; touching an
// owned cell of the current page opens the item detail window.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CImageButton;
class UILabel;

class CCollectionWindow : public CWindowBase {
    ENGINE_COMPONENT(CCollectionWindow, CWindowBase)
public:
    using TObjectMap = std::map<std::int32_t, engine::Ref<engine::GameObject>>;

    static constexpr std::int32_t kKinds = 3;
    static constexpr std::int32_t kCellsPerPage = 10;
    static constexpr float kPageWidth = 512.0f;
    // Horizontal distance from the press that must be exceeded before a drag becomes a page turn.
    static constexpr float kSwipeDistance = 50.0f;
    static constexpr float kMoveSeconds = 0.4f;
    // Upper limit for ignoring the pointer after a move starts. Keep it above kMoveSeconds, or a
    // swipe could begin while the container is still sliding.
    static constexpr float kMoveHoldSeconds = 0.6f;
    static constexpr float kDetailZ = -18.0f;

    // The order gives the kind: the first button and the first container belong to kind 1.
    static constexpr std::array<std::string_view, kKinds> kKindButtons = {"KindButton1", "KindButton2",
                                                                         "KindButton3"};
    static constexpr std::array<std::string_view, kKinds> kContainers = {"Container1", "Container2", "Container3"};
    static constexpr std::array<std::string_view, 4> kParts = {"Part1", "Part2", "Part3", "Part4"};
    static constexpr std::string_view kOwnedLabel = "OwnedLabel";
    static constexpr std::string_view kTotalLabel = "TotalLabel";
    static constexpr std::string_view kThirdLabel = "ThirdLabel";
    static constexpr std::string_view kPageTemplate = "PageTemplate";
    static constexpr std::string_view kPagePrefix = "Page";
    static constexpr std::string_view kCellName = "Cell";
    static constexpr std::string_view kNumberLabel = "NumberLabel";
    static constexpr std::string_view kIdLabel = "IdLabel";
    static constexpr std::string_view kPlaceMarker = "Place";
    static constexpr std::string_view kIconName = "ItemIcon";
    static constexpr std::string_view kIdPrefix = "#";
    static constexpr std::string_view kCellMethod = "OnCellMessage";
    static constexpr std::string_view kMoveDoneMethod = "EndPageMove";
    static constexpr std::string_view kTurnSound = "se_page";
    static constexpr std::string_view kSelectSound = "se_select";
    static constexpr std::string_view kNoItemText = "collection window: no item row for item ";

    void Init() override;
    void Show() override;
    void Close() override;

    void OnKindButton(std::int32_t kind) { SelectKind(kind); }
    void SelectKind(std::int32_t kind);
    void FillAround(std::int32_t page, std::int32_t kind);
    void GoToPage(std::int32_t page);
    void PreviousPage();
    void NextPage();
    std::int32_t GetCurrentPage() const;
    std::int32_t GetCurrentKind() const noexcept { return currentKind_; }
    std::int32_t GetPageCount() const noexcept { return pageCount_; }
    // None for a kind other than 1, 2 or 3.
    const TObjectMap* GetCellMap(std::int32_t kind) const;
    const TObjectMap* GetPageMap(std::int32_t kind) const;
    void OnCellMessage(std::int32_t n);
    void ShowItemDetail(std::int32_t itemId);
    // Unblocking alone is not enough: Update went to sleep while blocked and must be woken to see
    // the next press.
    void EndItemDetail() {
        inputBlocked_ = false;
        WakeUpdate();
    }
    // Leaves moveTime_ alone; the next Update that gets that far sets it back to 0.
    void EndPageMove() { moving_ = false; }
    void ToggleIdLabels();
    void ShowAllParts();
    bool IsInputBlocked() const noexcept { return inputBlocked_; }
    bool IsMoving() const noexcept { return moving_; }
    std::int32_t GetSelectedEntryId() const noexcept { return selectedEntryId_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // What each kind keeps while another is shown. The maps are keyed from 1: pages by page
    // number, cells by their number within the whole kind, so the first cell of page 2 has key 11.
    struct TKind {
        engine::Ref<engine::GameObject> container;
        TObjectMap pages;
        // Holds owned cells only, unlike pages, which has every page built.
        TObjectMap cells;
        std::int32_t currentPage = 1;
    };

    TKind* KindAt(std::int32_t kind);
    const TKind* KindAt(std::int32_t kind) const;
    void BuildPages(std::int32_t kind);
    void BuildCells(const std::vector<std::uint16_t>& list, std::int32_t page, engine::GameObject* pageObject,
                    TObjectMap& cells);
    void FillPage(std::int32_t page, std::int32_t kind);
    void ClearPage(std::int32_t page, std::int32_t kind);
    void ClearIcons(std::int32_t kind);
    void MoveToPage(std::int32_t page);

    std::array<engine::Ref<CImageButton>, kKinds> kindButtons_;
    engine::Ref<UILabel> ownedLabel_;
    engine::Ref<UILabel> totalLabel_;
    engine::Ref<UILabel> thirdLabel_;
    std::array<engine::Ref<engine::GameObject>, 4> parts_;
    engine::Ref<engine::GameObject> pageTemplate_;
    engine::Ref<engine::GameObject> cellTemplate_;
    std::array<TKind, kKinds> kinds_;
    // 0 means none chosen, before the first SelectKind and after Close.
    std::int32_t currentKind_ = 0;
    // Pages of the chosen kind, set by SelectKind; it may be 0 for an empty kind.
    std::int32_t pageCount_ = 1;
    bool moving_ = false;
    float moveTime_ = 0.0f;
    bool dragging_ = false;
    // Screen position of the press. Drag distances are measured from here, not from the previous
    // frame.
    engine::Vector2 pressPosition_{};
    // The container of the chosen kind, which drags and page moves shift.
    engine::Ref<engine::GameObject> shownContainer_;
    std::int32_t selectedEntryId_ = 0;
    // Labels that were given an item id while the pages were built; it stays empty unless the
    // debug conditions held then.
    std::vector<engine::Ref<UILabel>> idLabels_;
    bool inputBlocked_ = false;
};
