/*
 * Declares a list window whose state is three numbers over entries_: the first entry in view, the
 * selected entry and the last scroll bar value acted on. Both indexes count from 0 in entries_,
 * while slots count from 1. The list is rebuilt by Refresh whenever this class's Show runs, and is
 * dropped by Release on destruction.
 */
#pragma once
// The route choice window: row 1 of table 06 and the rows linked from the
// current route's row, six at a time in slots over a scroll bar. A chosen
// slot shows its entry's picture under a marker; OK starts the chosen
// entry's event (row 1's when none was chosen) and closes.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/CWindowBase.h"

class CDataTable06;
class UILabel;
class UIScrollBar;
class UISprite;

// One list entry, copied out of the table when the list is built, so scrolling and selecting need
// no further table access.
struct TRouteChoiceEntry {
    std::int32_t id = 0;
    std::string imageName;
    std::string label;
    std::string text;
    std::int32_t value = 0;
};

class CRouteChoiceWindow : public CWindowBase {
    ENGINE_COMPONENT(CRouteChoiceWindow, CWindowBase)
public:
    static constexpr std::string_view kClassName = "CRouteChoiceWindow";
    static constexpr std::int32_t kSlotCount = 6;
    // Together with row 1 this allows at most 11 entries, which keeps the uint8 indexes below far
    // from overflow.
    static constexpr std::int32_t kLinkCount = 10;
    static constexpr std::int32_t kFirstRow = 1;
    static constexpr std::string_view kSlotPrefix = "Slot";
    // The number is put in at run time: slot 3 is looked up as "Slot3/Label".
    static constexpr std::string_view kSlotLabelFormat = "Slot{}/Label";
    static constexpr std::string_view kImageContainerName = "Picture";
    static constexpr std::string_view kImageName = "Image";
    static constexpr std::string_view kScrollBarName = "ScrollBar";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kUpButtonName = "UpButton";
    static constexpr std::string_view kDownButtonName = "DownButton";
    static constexpr std::string_view kOkButtonName = "OkButton";
    // Has to equal the method name registered for the component.
    static constexpr std::string_view kSelectMethod = "SelectSlot";
    static constexpr float kLabelZ = -0.1f;

    CRouteChoiceWindow();
    CRouteChoiceWindow(const CRouteChoiceWindow& other);

    void Init() override { Bind(); }
    void Bind();
    // Rebuilds the list after the base has shown the window; the using line keeps the base's other
    // overloads callable.
    void Show() override;
    using CWindowBase::Show;
    void Refresh();
    void SelectSlot(std::int32_t slot);
    void ScrollUp();
    void ScrollDown();
    void Confirm();
    void ApplyScroll();
    const TRouteChoiceEntry& GetEntry(std::int32_t index) const;
    void Release();

    const std::vector<TRouteChoiceEntry>& GetEntries() const noexcept { return entries_; }
    std::uint8_t GetSelectedIndex() const noexcept { return selectedIndex_; }
    std::uint8_t GetFirstShown() const noexcept { return firstShown_; }
    UIScrollBar* GetScrollBar() const;

protected:
    void Update() override;
    void OnDestroy() override { Release(); }

private:
    void AddEntry(std::int32_t id);
    void FillLabels();
    void UpdateView();
    void PlaceMarker(std::int32_t slot);
    UILabel& SlotLabel(std::int32_t n) const;
    UIScrollBar& RequireScrollBar() const;
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }

    engine::Ref<CDataTable06> table_;
    engine::Ref<UISprite> marker_;
    engine::Ref<UIScrollBar> scrollBar_;
    engine::Ref<UISprite> entryImage_;
    std::uint8_t selectedIndex_ = 0;
    std::uint8_t firstShown_ = 0;
    // Seven elements for six slots, because the slot number is the index and 0 stays unused.
    std::array<engine::Ref<UILabel>, 7> slotLabels_;
    std::array<engine::Ref<UISprite>, 7> slotSprites_;
    std::vector<TRouteChoiceEntry> entries_;
    // The bar value that UpdateView last stored. An equal value makes ApplyScroll return at once.
    float appliedScroll_ = 1.0f;
};
