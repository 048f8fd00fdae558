#pragma once
// One entry of the module 21 ranking: a place, the player who holds it, the
// item standing for it, the owner's name and two numbers. The ranking list
// keeps 101 of them by place (slot 0 never shown), the featured list 6 (slots
// 1 to 5 used); a list is reset by clearing every slot.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPacketReader;

class CModule21Entry {
public:
    static constexpr std::size_t kRankingSlots = 101;
    static constexpr std::size_t kFeaturedSlots = 6;
    // The item shown for an entry whose icon item id is 0.
    static constexpr std::uint16_t kDefaultIconItemId = 10000;

    using TFeatured = std::array<CModule21Entry, kFeaturedSlots>;

    void Clear();
    void Set(std::int32_t entryId, std::int32_t ownerId, std::int32_t iconItemId, std::string name,
             std::int32_t gradedCount, float extraValue);

    std::int32_t GetEntryId() const noexcept { return entryId_; }
    std::int32_t GetOwnerId() const noexcept { return ownerId_; }
    // 10000 for a stored 0.
    std::uint16_t GetIconItemId() const noexcept { return iconItemId_ == 0 ? kDefaultIconItemId : iconItemId_; }
    std::uint16_t GetStoredIconItemId() const noexcept { return iconItemId_; }
    void SetIconItemId(std::int32_t id) noexcept { iconItemId_ = static_cast<std::uint16_t>(id); }
    const std::string& GetName() const noexcept { return name_; }
    float GetExtraValue() const noexcept { return extraValue_; }
    std::uint16_t GetGradedCount() const noexcept { return gradedCount_; }

    // One ranking record from the reader's position: int32 entry id, int32
    // owner, name, int32 icon item id, double, uint16 graded count.
    static CModule21Entry Read(CPacketReader& in);
    // The record into ranking slot entry id; an id outside 0 to 100, or a list
    // never reset, throws before anything is written.
    static void StoreRanked(std::vector<CModule21Entry>& ranking, const CModule21Entry& entry);
    // A featured list message from its bool on: the list is cleared first; with
    // the bool set the records to the end go into a temporary list (a sixth one
    // throws, leaving the list cleared) whose non-empty entries are copied in
    // order from slot 1. False when the bool was 0.
    static bool ReadFeatured(CPacketReader& in, TFeatured& featured);

private:
    std::int32_t entryId_ = 0;
    std::int32_t ownerId_ = 0;
    std::uint16_t iconItemId_ = 0;
    std::string name_;
    float extraValue_ = 0.0f;
    std::uint16_t gradedCount_ = 0;
};
