#pragma once
// The local player's numbered item slots of module 3 command 69: a slot
// number (the entry id, 1 to 50), a table 01 item id, a count and a state
// byte each. The server sends the list and every change to it as
// sub-command 2; the item uses (sub-command 1) and the session window's
// sub-command 3 go out from here. The main controller creates it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;
struct TDataTable01Row;

struct TModule3Cmd69Entry {
    std::uint8_t entryId = 0;
    std::uint16_t itemId = 0;
    std::int32_t count = 0;
    std::uint8_t extra = 0;  // the state byte; stored and copied, not read here

    void Clear() noexcept { *this = TModule3Cmd69Entry(); }
    void CopyFrom(const TModule3Cmd69Entry* other) noexcept {
        if (other) *this = *other;
    }
};

class CModule3Cmd69List : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule3Cmd69List, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCommand = 69;
    static constexpr std::uint8_t kSubUse = 1;
    static constexpr std::uint8_t kSubUpdate = 2;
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
    static constexpr std::int32_t kInfoFullText = 100293;
    // The change tip: gain or loss, the count, then the item's name.
    static constexpr std::int32_t kGainText = 100012;
    static constexpr std::int32_t kLossText = 100195;
    static constexpr std::int32_t kChangeTailText = 100007;
    static constexpr std::string_view kTipNameOpen = " [";
    static constexpr std::string_view kTipNameClose = "]";
    static constexpr std::int32_t kTipKind = 1;
    // Item kinds: the running total, the badges, the gains counted.
    static constexpr std::uint8_t kTotalKind = 12;
    static constexpr std::uint8_t kBadgeKind = 22;
    static constexpr std::uint8_t kGainKindA = 10;
    static constexpr std::uint8_t kGainKindB = 16;
    static constexpr std::uint8_t kModule37Kind = 13;
    // The saved new-gain counter (the flag panel's, which shows it) and the
    // last gained item (no account part).
    static constexpr std::string_view kNewGainCountKey = "flag_panel_counter";
    static constexpr std::string_view kLastGainKey = "m3c69_last_gain";
    // A row's window name that names no window, and the windows opened by name.
    static constexpr std::string_view kNoWindowName = "-";
    static constexpr std::string_view kModule29WindowName = "CModule29Window";
    static constexpr std::string_view kModule23WindowName = "CModule23Window";
    static constexpr std::string_view kModule31WindowName = "CModule31Window";
    static constexpr std::uint16_t kModule23Item = 10009;
    static constexpr std::uint16_t kModule31Item = 21000;
    // The table 01 kind whose first entry GetFirstKind20ItemId names.
    static constexpr std::uint8_t kKind20 = 20;

    // The main controller's; none without it.
    static CModule3Cmd69List* Find();

    // The module 3 command 69 handler: sub-command 2 applies its change
    // records, every other sub-command is ignored.
    void OnMessage(std::string_view payload);
    // Every slot dropped; nothing held, the use count back to 1, total 0.
    void Clear();
    std::int32_t GetTotal() const noexcept { return total_; }
    void SetTotal(std::int32_t value) noexcept { total_ = value; }
    // Index of the first entry holding the item; -1 for 0 or none.
    std::int32_t IndexOfId(std::int32_t itemId) const;
    const TModule3Cmd69Entry* GetAt(std::int32_t index) const;
    const TModule3Cmd69Entry* GetById(std::int32_t itemId) const { return GetAt(IndexOfId(itemId)); }
    bool HasId(std::int32_t itemId) const { return IndexOfId(itemId) != -1; }
    // Slots left of the 50; none once the server has filled 50 or more.
    std::uint16_t FreeSlots() const noexcept;
    bool IsFull() const noexcept { return entries_.size() == kMaxSlots; }
    void ConfirmUse();
    void ConfirmUseAgain() { ConfirmUse(); }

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
    const std::vector<TModule3Cmd69Entry>& GetEntries() const noexcept { return entries_; }
    // The entry ids UseEntry was asked for, oldest first.
    const std::vector<std::int32_t>& GetUseRequests() const noexcept { return useRequests_; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ApplyUpdate(CPacketReader& in);
    void CountNewGain(std::uint16_t itemId, std::int64_t change);
    void OpenRowWindows(const TDataTable01Row& item);
    bool IsHeldSlotValid() const noexcept;

    std::vector<TModule3Cmd69Entry> entries_;
    std::int32_t total_ = 0;

    std::vector<std::int32_t> useRequests_;
    std::string request_;
    std::uint8_t heldSlot_ = 0;
    std::uint8_t useCount_ = 1;
};
