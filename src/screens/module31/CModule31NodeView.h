#pragma once
// One node of the local player's unlock tree in the module 31 window: its
// name, whether it is learned (then only the second button shows), the
// count beside a node that can still be learned, and a lock while the
// player's level is below the node's. A plain object the window makes per
// node object of its layout, with the node's index and its row of design
// table 07.

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/tables/CDataTable07.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CImageButton;
class UILabel;
class UISprite;

class CModule31NodeView {
public:
    static constexpr std::string_view kLogContext = "CModule31NodeView";
    // Children directly under the node's object.
    static constexpr std::string_view kFirstButtonName = "LearnButton";
    static constexpr std::string_view kSecondButtonName = "LearnedButton";
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kCountLabelName = "Count";
    static constexpr std::string_view kBackgroundName = "Background";
    static constexpr std::string_view kLockMarkerName = "Lock";
    static constexpr std::string_view kOpenMarkerName = "Open";
    static constexpr std::string_view kCountIconName = "CountIcon";
    // The background's look for a selected entry and for the others.
    static constexpr std::string_view kSelectedSprite = "entry_selected";
    static constexpr std::string_view kUnselectedSprite = "entry_plain";
    static constexpr std::string_view kDeveloperButtonName = "DeveloperButton";
    static constexpr std::int32_t kDeveloperSubCommand = 25;
    // The second button's request, 31/1 with the row id.
    static constexpr std::uint8_t kModule = 31;
    static constexpr std::uint8_t kUseCommand = 1;
    // At this first stat or below the second button opens the module 3/103 window instead.
    static constexpr std::uint16_t kLowStat = 4;

    // Binds the root's children; nothing without a root.
    CModule31NodeView(engine::GameObject* root, std::int32_t index);
    ~CModule31NodeView();
    // The buttons call back into this view.
    CModule31NodeView(const CModule31NodeView&) = delete;
    CModule31NodeView& operator=(const CModule31NodeView&) = delete;

    // Shows the row: name, learned or not, its count and its lock.
    void SetRow(const CDataTable07Row* row);
    // Every field but the index cleared.
    void Clear();
    // Clear; a failure is logged.
    void Reset();

    // The row shown last; none before SetRow.
    const TDataTable07Row* GetRow() const noexcept { return row_ ? &*row_ : nullptr; }
    engine::GameObject* GetRoot() const { return root_.get(); }
    std::int32_t GetIndex() const noexcept { return index_; }
    void SetIndex(std::int32_t index) noexcept { index_ = index; }
    bool IsSelected() const noexcept { return selected_; }
    // The first click's state; the background shows it.
    void SetSelected(bool selected);
    UISprite* GetBackground() const;

    // The buttons' click handlers, given the node index: an unselected
    // entry is selected first; a second click learns an open row (its event
    // token) or uses an unlocked one (31/1).
    void OnFirstButton(std::int32_t index);
    void OnSecondButton(std::int32_t index);

    // The developer's button on an unlocked row while ids are shown: it asks
    // the server to set the row (1/11 sub 25).
    void AddDeveloperButton();
    void RemoveDeveloperButton();
    void OnDeveloperButton();

private:
    void Bind(std::int32_t index);
    void ReleaseButtons();

    std::optional<TDataTable07Row> row_;
    engine::Ref<CImageButton> firstButton_;
    engine::Ref<CImageButton> secondButton_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<UISprite> background_;
    engine::Ref<UISprite> lockMarker_;
    engine::Ref<UISprite> openMarker_;
    engine::Ref<UISprite> countIcon_;
    engine::Ref<engine::GameObject> root_;
    bool selected_ = false;
    std::int32_t index_ = 0;
};
