#pragma once
// One row of the module 21 window: an entry's place, name and graded count
// on a row object the window hands over, the local player's marker (by
// marker level, with a new badge until the player has challenged at that
// level, remembered on the device per player), and two actions: challenge
// the entry (21/4) or look at its owner (24/9, or the own record at once).

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}
class CImageButton;
class CItemIcon;
class CSpriteFrameAnim;
class UILabel;
class UISprite;

// Rows are made shared: their buttons reach them through a weak handle, so a
// button pressed after its row was let go does nothing.
class CModule21Row : public std::enable_shared_from_this<CModule21Row> {
public:
    static constexpr std::uint8_t kModule = 21;
    static constexpr std::uint8_t kCmdChallenge = 4;
    static constexpr std::int32_t kNoLineUpText = 100214;
    // The module 23 window's mode for a player shown from this window.
    static constexpr std::int32_t kModule23Mode = 4;
    // The gauge window's mode for a challenge that needs more than stat 3.
    static constexpr std::int32_t kGaugeMode = 2;

    // Fixed child names of the row template.
    static constexpr std::string_view kNameLabelName = "Name";
    static constexpr std::string_view kIdLabelName = "Id";
    static constexpr std::string_view kHiddenLabelName = "Hidden";
    static constexpr std::string_view kCountLabelName = "Count";
    static constexpr std::string_view kChallengeButtonName = "ChallengeButton";
    static constexpr std::string_view kOwnerButtonName = "OwnerButton";
    static constexpr std::string_view kMarkerSpriteName = "Marker";
    static constexpr std::string_view kNewBadgeName = "NewBadge";
    static constexpr std::string_view kSecondSpriteName = "Glow";
    // Count prefixes by band: 0, 1 to 9, 10 to 249, 250 to 499, 500 and more.
    static constexpr std::array<std::string_view, 5> kBandPrefixes = {"-", "I ", "II ", "III ", "IV "};
    static constexpr std::string_view kEntryViewSprite = "marker_entry";
    static constexpr std::string_view kDefaultMarkerSprite = "marker_none";
    static constexpr std::string_view kMarkerPattern = "marker_{}";
    static constexpr std::string_view kMarkerSeenPrefix = "m21marker_";

    CModule21Row() { Reset(); }
    ~CModule21Row() { Reset(); }
    CModule21Row(const CModule21Row&) = delete;
    CModule21Row& operator=(const CModule21Row&) = delete;

    void Reset();
    void Set(std::int32_t entryId, std::int32_t ownerId, std::uint16_t iconItemId, std::string name,
             std::uint16_t gradedCount, float extraValue);
    void SetRow(engine::GameObject* row);
    // Finds the parts in the row object and binds the buttons; without a
    // row object every value is reset.
    void Bind();
    void Refresh();
    void SetMarkerMode(bool on);
    void UpdateMarker();
    void ShowNewBadge(bool show);
    void OnChallenge();
    void OnOwner();

    // The band (0 to 4) of a graded count.
    static std::size_t CountBand(std::uint16_t count) noexcept;
    // The saved marker level the local player last challenged at; 0 when none.
    static std::int32_t GetMarkerSeen();
    static void SetMarkerSeen(std::int32_t level);

    std::int32_t GetEntryId() const noexcept { return entryId_; }
    std::int32_t GetOwnerId() const noexcept { return ownerId_; }
    std::uint16_t GetIconItemId() const noexcept { return iconItemId_; }
    const std::string& GetName() const noexcept { return name_; }
    float GetExtraValue() const noexcept { return extraValue_; }
    std::uint16_t GetGradedCount() const noexcept { return gradedCount_; }
    engine::GameObject* GetRowObject() const;
    void SetRowObject(engine::GameObject* row);
    CImageButton* GetChallengeButton() const;
    UISprite* GetMarkerSprite() const;
    engine::GameObject* GetNewBadge() const;
    engine::GameObject* GetIconObject() const;
    void SetIconObject(engine::GameObject* icon);
    CItemIcon* GetIconWidget() const;
    void SetIconWidget(CItemIcon* icon);

private:
    std::string MarkerName(std::uint8_t level, std::uint8_t cap) const;

    std::int32_t entryId_ = 0;
    std::int32_t ownerId_ = 0;
    std::uint16_t iconItemId_ = 0;
    std::string name_;
    float extraValue_ = 0.0f;
    std::uint16_t gradedCount_ = 0;
    engine::Ref<engine::GameObject> row_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> idLabel_;
    engine::Ref<UILabel> hiddenLabel_;
    engine::Ref<UILabel> countLabel_;
    engine::Ref<CImageButton> challengeButton_;
    engine::Ref<CImageButton> ownerButton_;
    engine::Ref<UISprite> markerSprite_;
    engine::Ref<engine::GameObject> iconObject_;
    engine::Ref<CItemIcon> iconWidget_;
    engine::Ref<engine::GameObject> newBadge_;
    engine::Ref<UISprite> secondSprite_;
    engine::Ref<CSpriteFrameAnim> secondSpriteAnim_;
};
