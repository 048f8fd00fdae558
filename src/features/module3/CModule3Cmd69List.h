#pragma once
// The local player's numbered item entries of module 3 command 69: an entry
// id (the key), an item id, a count and a further byte each. The server's
// list and its changes arrive with the list's message handler; the item
// uses and requests it asks for go out from here.

// joins: CModule3Cmd69List
#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

struct TModule3Cmd69Entry {
    std::uint8_t entryId = 0;
    std::uint16_t itemId = 0;
    std::int32_t count = 0;
    std::uint8_t extra = 0;
};

class CModule3Cmd69List : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule3Cmd69List, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCommand = 69;
    static constexpr std::uint8_t kSubUse = 1;
    static constexpr std::uint8_t kSubRequest3 = 3;
    // Slots 1 to this many are ever sent.
    static constexpr std::uint8_t kMaxSlots = 50;
    static constexpr std::uint8_t kLevelLimit = 150;
    // Table 36 mode whose window sends the use itself.
    static constexpr std::uint8_t kWindowMode = 2;
    // Refusal tips by the item's kind.
    static constexpr std::int32_t kStat1FullText = 100192;
    static constexpr std::int32_t kStat3FullText = 100193;
    static constexpr std::int32_t kLevelFullText = 2710002;
    static constexpr std::int32_t kBothFullText = 2710001;
    static constexpr std::int32_t kNoModule37Text = 2600019;
    // The table 01 kind whose first entry GetFirstKind20ItemId names.
    static constexpr std::uint8_t kKind20 = 20;

    // The entry of that id; none for 0 or an unknown id.
    const TModule3Cmd69Entry* FindEntry(std::int32_t entryId) const;
    // The count of the first entry of that id; 0 for 0 or none.
    std::int32_t GetCount(std::int32_t entryId) const;
    // The first entry holding that item; none when there is none.
    const TModule3Cmd69Entry* FindByItemId(std::int32_t itemId) const;
    // The counts of the entries holding that item; 0 for item 0.
    std::int32_t SumCount(std::int32_t itemId) const;
    // The item id of the first entry whose item is of table 01 kind 20; else 0.
    std::int32_t GetFirstKind20ItemId() const;
    // Clears `out`, then copies every owned entry (item id and count not 0)
    // in list order, then one entry with count 0 for each item of table 29's
    // listed ids that no owned entry holds.
    void CopyEntries(std::vector<TModule3Cmd69Entry>& out) const;

    // Acts on the entry according to its item's kind.
    void UseEntry(std::int32_t entryId);
    // Module 3 command 69 sub-command 3 with the entry id as one byte, when
    // the entry exists and its item has a table 01 row.
    void SendRequest3(std::int32_t entryId);
    // The item use of the entry holding that id with `value` as the count
    // sent; nothing when the id is absent or the value is 0.
    void SetValue(std::int32_t itemId, std::int32_t value);
    void UseItemCount(std::int32_t itemId, std::int32_t count);
    // Uses the content of the slot as its item's kind allows (a refusal
    // shows its tip): sub-command 1 with the slot and the use count.
    void UseSlot(std::int32_t slot);
    void SendUse();
    std::uint8_t GetHeldSlot() const noexcept { return heldSlot_; }
    std::uint8_t GetUseCount() const noexcept { return useCount_; }

    std::vector<TModule3Cmd69Entry>& Entries() noexcept { return entries_; }
    // The entry ids UseEntry was asked for, oldest first.
    const std::vector<std::int32_t>& GetUseRequests() const noexcept { return useRequests_; }

protected:
    void Awake() override;

private:
    std::vector<TModule3Cmd69Entry> entries_;
    bool IsHeldSlotValid() const noexcept;

    std::vector<std::int32_t> useRequests_;
    std::string request_;
    std::uint8_t heldSlot_ = 0;
    std::uint8_t useCount_ = 1;
};
