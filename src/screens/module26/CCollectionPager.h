#pragma once
// The collection browser of the module 26 window: one catalogue list of the
// collection catalogue, ten item slots a page, on three page objects that
// are recycled as the player swipes or presses the arrows. Owned items
// carry a marker on catalogue 1; a slot press opens the item information.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"

class CItemSlot;
class UILabel;

class CCollectionPager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CCollectionPager, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kSlotsPerPage = 10;
    static constexpr std::int32_t kPageObjects = 3;
    // Page positions: far left (parked), left, centre, right, far right (parked).
    static constexpr std::array<float, 5> kPageX = {-1000.0f, -500.0f, 0.0f, 500.0f, 1000.0f};
    static constexpr engine::Vector3 kSlotColliderSize{346.0f, 480.0f, 1.0f};
    static constexpr engine::Vector3 kSlotScale{0.45f, 0.45f, 0.45f};
    static constexpr float kSlotSpacing = 85.0f;
    static constexpr float kRowOneY = 50.0f;
    static constexpr float kRowTwoY = -80.0f;
    static constexpr float kPageZ = -1.0f;
    static constexpr float kMoveSeconds = 0.4f;
    // A drag turns the page beyond this distance; moves below the step are ignored.
    static constexpr float kTurnDistance = 50.0f;
    static constexpr float kDragStep = 2.0f;

    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kNextButtonName = "NextButton";
    static constexpr std::string_view kPreviousButtonName = "PreviousButton";
    static constexpr std::string_view kFirstPageName = "Page01";
    static constexpr std::string_view kPagePrefix = "Page";
    static constexpr std::string_view kMarkerPrefix = "Marker";
    static constexpr std::string_view kSlotPrefix = "Slot";
    static constexpr std::string_view kPageLabelName = "PageLabel";
    static constexpr std::string_view kPageSeparator = "/";
    static constexpr std::string_view kSlotMethod = "OnSlotPressed";
    static constexpr std::string_view kMoveDoneMethod = "OnMoveDone";
    // The backdrop's press message; nothing of the pager answers it.
    static constexpr std::string_view kBackdropName = "Backdrop";
    static constexpr std::string_view kBackdropMethod = "OnBackdropPressed";

    CCollectionPager() = default;
    CCollectionPager(const CCollectionPager& other);

    // Builds the pages and their slots; once, right after the component is added.
    void Setup();
    // Shows catalogue 1 or 2 from page 1.
    void Open(std::int32_t type);
    // -1 the previous page, 1 the next, 0 the current one laid out again.
    void MovePage(std::int32_t direction);
    // A slot's button message: page object × 10 + slot index.
    void OnSlotPressed(std::int32_t value);
    void OnMoveDone();
    void Hide();

    std::int32_t GetCurrentPage() const noexcept { return currentPage_; }
    std::int32_t GetPageCount() const noexcept { return pageCount_; }
    std::int32_t GetCatalogueType() const noexcept { return catalogueType_; }
    bool CanMove() const noexcept { return canMove_; }
    bool IsDragging() const noexcept { return dragging_; }
    engine::GameObject* GetPage(std::int32_t p) const;
    CItemSlot* GetSlot(std::int32_t s) const;
    engine::GameObject* GetMarker(std::int32_t s) const;

protected:
    void Update() override;

private:
    void FillPage(std::int32_t pageObject, std::int32_t page);
    void Drag();
    void Place(std::int32_t pageObject, float x, bool tween);
    std::int32_t ObjectOf(std::int32_t page) const noexcept;

    std::array<engine::Ref<CItemSlot>, kPageObjects * kSlotsPerPage> slots_;
    std::array<engine::Ref<engine::GameObject>, kPageObjects * kSlotsPerPage> markers_;
    std::array<engine::Ref<engine::GameObject>, kPageObjects> pages_;
    engine::Ref<UILabel> pageLabel_;
    float dragTotal_ = 0.0f;
    bool canMove_ = true;
    engine::Vector3 lastPoint_{};
    std::int32_t currentPage_ = 1;
    std::int32_t catalogueType_ = 1;
    std::int32_t pageCount_ = 1;
    bool dragging_ = false;
};
