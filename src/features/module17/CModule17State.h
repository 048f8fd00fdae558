#pragma once
// A sequence of module 17 item records: each item arrives as a slot record,
// then its value, then a finish mark (or many at once in a compact list).
// The state collects them into a numbered list, knows how far the screens
// have stepped through it and clears itself, running its link, once they
// step past the last record.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/TItemSlot.h"

class CPacketReader;

// One item record of module 17: the item's slot, its value (added up when
// records of the same unique id merge) and the extra byte of the compact form.
class CModule17Record {
public:
    CModule17Record() = default;
    CModule17Record(const TItemSlot& recordSlot, std::int32_t recordValue, std::uint8_t recordExtra)
        : slot(recordSlot), value(recordValue), extra(recordExtra) {}

    TItemSlot slot;
    std::int32_t value = 0;
    std::uint8_t extra = 0;
};

class CModule17State {
public:
    using TCallback = std::function<void()>;
    // Whenever the list exists its element 0 is an empty placeholder, so
    // records are numbered from 1 and the count includes the placeholder.
    using TRecordList = std::vector<CModule17Record>;

    static constexpr std::int32_t kPhaseEmpty = 0;
    static constexpr std::int32_t kPhaseSlot = 1;
    static constexpr std::int32_t kPhaseValue = 2;
    static constexpr std::int32_t kPhaseComplete = 3;
    // Set only on the way to clearing.
    static constexpr std::int32_t kPhaseClearing = 5;

    static constexpr std::uint8_t kKindSlot = 1;
    static constexpr std::uint8_t kKindValue = 2;
    static constexpr std::uint8_t kKindFinish = 3;
    // int16 item id, byte count, int16 unique id, byte extra.
    static constexpr std::int64_t kCompactRecordSize = 6;

    // One record message (a kind byte and its fields) at the reader's position.
    void ReadRecord(CPacketReader& in);
    // A compact list at the reader's position: u16 count, then the records;
    // appended to the list (emptied first with `clear`), phase complete.
    void ReadCompactList(CPacketReader& in, bool clear);
    void ReadCompactListFresh(CPacketReader& in) { ReadCompactList(in, true); }

    // Makes the list with its placeholder when missing; `clear` empties an
    // existing one down to the placeholder.
    void InitRecords(bool clear);
    // None while there is no list.
    const TRecordList* GetRecords() const noexcept { return records_ ? &*records_ : nullptr; }
    std::int32_t GetEntryCount() const noexcept;
    bool IsValidIndex(std::int32_t number) const noexcept;

    std::int32_t GetPhase() const noexcept { return phase_; }
    // The clearing phase clears the state.
    void SetPhase(std::int32_t phase);
    std::int32_t GetProgress() const noexcept { return progress_; }
    // Reaching the count clears the state and runs the link.
    void SetProgress(std::int32_t progress);
    void Advance() { SetProgress(progress_ + 1); }
    bool IsMerging() const noexcept { return merge_; }
    bool HasCurrent() const noexcept { return current_.has_value(); }

    // The list element (the placeholder for 0); none outside the list.
    const CModule17Record* GetRecord(std::int32_t number) const noexcept;
    // 0, 0 and the empty slot for a number that names no record.
    std::int32_t GetRecordValue(std::int32_t number) const noexcept;
    std::uint16_t GetRecordUid(std::int32_t number) const noexcept;
    TItemSlot GetRecordSlot(std::int32_t number) const;
    // Each record's item id repeated by its count (once for count 0); empty
    // without records.
    std::vector<std::uint16_t> GetItemIds() const;
    // Whether the item table has a row for the id; throws without the table.
    static bool IsKnownItem(std::uint16_t itemId);
    // The slot of the record at the progress number when its item is known.
    TItemSlot GetProgressSlot() const;
    // Keeps the callback as the link once complete, advances and gives the
    // new progress slot (empty when advancing cleared the state).
    TItemSlot AdvanceAndGetSlot(TCallback callback);
    // The inventory's slot of the progress record's unique id when its item
    // is known, else the progress slot.
    TItemSlot GetProgressInventorySlot() const;
    // Replaces the records by those of a list of this shape (placeholder
    // first); a list without records resets the state. Nothing for none.
    void SetRecords(const TRecordList* list);
    // The other state's records (its placeholder left out) appended to this
    // list, made when missing; the phase becomes complete when any came.
    void AppendRecords(const CModule17State& other);
    void SetLink(TCallback callback);
    bool SetLinkWhenComplete(TCallback callback);
    bool HasLink() const noexcept { return static_cast<bool>(link_); }
    std::int32_t GetCompleteCount() const noexcept;

    // The list dropped, progress, phase and merge cleared, then the link run once.
    void Clear();
    // The same, the link kept.
    void Reset();
    // The same, the link dropped unrun.
    void ResetFields();
    void ResetWithoutList();

private:
    void Append(const CModule17Record& record) { records_->push_back(record); }

    std::optional<TRecordList> records_;
    std::int32_t phase_ = kPhaseEmpty;
    std::optional<CModule17Record> current_;
    TCallback link_;
    std::int32_t progress_ = 0;
    bool merge_ = false;
};
