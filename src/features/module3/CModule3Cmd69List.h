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
    static constexpr std::uint8_t kSubRequest3 = 3;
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
    // Asks to use one item of that id in `mode`; nothing when the id is absent.
    void SetValue(std::int32_t itemId, std::int32_t mode);

    std::vector<TModule3Cmd69Entry>& Entries() noexcept { return entries_; }
    // The entry ids UseEntry was asked for, oldest first.
    const std::vector<std::int32_t>& GetUseRequests() const noexcept { return useRequests_; }

protected:
    void Awake() override;

private:
    std::vector<TModule3Cmd69Entry> entries_;
    std::vector<std::int32_t> useRequests_;
    std::string request_;
};
