/*
 * Collects records from single messages or compact lists and steps through them by a progress
 * number. ReadRecord holds the item being built in current_ and moves it to the list when a finish
 * mark or a different item arrives. Reaching the end of the list goes through SetProgress,
 * SetPhase and Clear, which empties the state before running the link.
 */
#include "features/module17/CModule17State.h"

#include <utility>

#include "core/AppGlobals.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "services/ServerArithmetic.h"

void CModule17State::ReadRecord(CPacketReader& in) {
    const std::uint8_t kind = in.ReadByte();
    InitRecords(false);
    // Remembered separately because the next slot record moves the phase back from complete; the
    // mark then lasts until a reset.
    if (!merge_) merge_ = phase_ == kPhaseComplete;
    switch (kind) {
    case kKindFinish:
        // After completion a record whose unique id is listed adds its value there.
        if (merge_ && current_ && GetEntryCount() > 1) {
            // Starts at 1 to pass the placeholder. A listed value of 2 and a current value of 3
            // for the same unique id become one record of 5, and nothing is appended.
            for (std::size_t n = 1; n < records_->size(); ++n) {
                CModule17Record& listed = (*records_)[n];
                if (listed.slot.UniqueId != current_->slot.UniqueId) continue;
                listed.value = server_math::Add(listed.value, current_->value);
                current_.reset();
                phase_ = kPhaseComplete;
                return;
            }
        }
        if (current_) Append(*current_);
        current_.reset();
        phase_ = kPhaseComplete;
        return;
    case kKindValue:
        // A value with no slot before it is ignored, its number left unread.
        if (!current_) return;
        current_->value = in.ReadInt32();
        phase_ = kPhaseValue;
        return;
    case kKindSlot: {
        TItemSlot slot;
        slot.ReadFromMessage(in);
        // The same item again is dropped; another one pushes the current into the list.
        if (current_ && current_->slot.UniqueId == slot.UniqueId) return;
        if (current_) Append(*current_);
        current_.emplace(slot, 0, 0);
        phase_ = kPhaseSlot;
        return;
    }
    default:
        return;
    }
}

void CModule17State::ReadCompactList(CPacketReader& in, bool clear) {
    InitRecords(clear);
    const std::uint16_t count = in.ReadUInt16Count(kCompactRecordSize);
    for (std::uint16_t i = 0; i < count; ++i) {
        TItemSlot slot;
        slot.ItemId = in.ReadUInt16();
        slot.Count = in.ReadByte();
        slot.UniqueId = in.ReadUInt16();
        const std::uint8_t extra = in.ReadByte();
        Append(CModule17Record(slot, 0, extra));
    }
    // Complete even for a count of 0; repeated unique ids stay separate records here.
    phase_ = kPhaseComplete;
}

void CModule17State::InitRecords(bool clear) {
    if (!records_) {
        // Builds a list of one default record, the placeholder, so that Append always has a list
        // and gives the first real record number 1.
        records_.emplace(1);
        return;
    }
    if (!clear) return;
    records_->clear();
    records_->emplace_back();
}

void CModule17State::AppendRecords(const CModule17State& other) {
    if (other.GetEntryCount() < 2) return;
    InitRecords(false);
    // The other list's placeholder is skipped, since a second one would count as a record here.
    records_->insert(records_->end(), other.records_->begin() + 1, other.records_->end());
    phase_ = kPhaseComplete;
}

std::int32_t CModule17State::GetEntryCount() const noexcept {
    return records_ ? static_cast<std::int32_t>(records_->size()) : 0;
}

bool CModule17State::IsValidIndex(std::int32_t number) const noexcept {
    const std::int32_t count = GetEntryCount();
    // With two records the count is 3, so 1 and 2 are valid while 0 and 3 are not.
    return count > 1 && number >= 1 && number < count;
}

void CModule17State::SetPhase(std::int32_t phase) {
    phase_ = phase;
    if (phase == kPhaseClearing) Clear();
}

void CModule17State::SetProgress(std::int32_t progress) {
    progress_ = progress;
    // With a count of 3, progress 1 and 2 show records and 3 clears the state. The test above 0
    // keeps progress 0 from matching the count 0 of a missing list.
    if (progress > 0 && progress == GetEntryCount()) SetPhase(kPhaseClearing);
}

const CModule17Record* CModule17State::GetRecord(std::int32_t number) const noexcept {
    if (number < 0 || number >= GetEntryCount()) return nullptr;
    return &(*records_)[static_cast<std::size_t>(number)];
}

std::int32_t CModule17State::GetRecordValue(std::int32_t number) const noexcept {
    return IsValidIndex(number) ? GetRecord(number)->value : 0;
}

std::uint16_t CModule17State::GetRecordUid(std::int32_t number) const noexcept {
    return IsValidIndex(number) ? GetRecord(number)->slot.UniqueId : 0;
}

TItemSlot CModule17State::GetRecordSlot(std::int32_t number) const {
    return IsValidIndex(number) ? GetRecord(number)->slot : TItemSlot{};
}

std::vector<std::uint16_t> CModule17State::GetItemIds() const {
    std::vector<std::uint16_t> ids;
    for (std::int32_t n = 1; n < GetEntryCount(); ++n) {
        const TItemSlot& slot = GetRecord(n)->slot;
        // A record of item 12 with count 3 gives 12, 12, 12.
        ids.insert(ids.end(), slot.Count == 0 ? 1 : slot.Count, slot.ItemId);
    }
    return ids;
}

bool CModule17State::IsKnownItem(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    if (!items) throw engine::NullReferenceError("module 17 state: no item table");
    return items->GetRow(itemId) != nullptr;
}

TItemSlot CModule17State::GetProgressSlot() const {
    if (!IsValidIndex(progress_)) return {};
    const TItemSlot& slot = GetRecord(progress_)->slot;
    return IsKnownItem(slot.ItemId) ? slot : TItemSlot{};
}

TItemSlot CModule17State::AdvanceAndGetSlot(TCallback callback) {
    // Stored before advancing, because Advance may clear the state and run the link at once.
    // Before completion the callback is dropped without being run.
    if (phase_ >= kPhaseComplete && callback) link_ = std::move(callback);
    Advance();
    if (!records_) return {};
    return GetProgressSlot();
}

TItemSlot CModule17State::GetProgressInventorySlot() const {
    if (IsValidIndex(progress_)) {
        const TItemSlot& slot = GetRecord(progress_)->slot;
        if (IsKnownItem(slot.ItemId)) {
            CInventory* inventory = AppGlobals::GetInventory();
            if (!inventory) throw engine::NullReferenceError("module 17 state: no inventory");
            return inventory->FindByUniqueId(slot.UniqueId);
        }
    }
    // Reached only for an invalid number or an unknown item, which GetProgressSlot also turns into
    // an empty slot.
    return GetProgressSlot();
}

void CModule17State::SetRecords(const TRecordList* list) {
    if (!list) return;
    // The list passed in must not be this state's own, which is emptied here before the copy.
    InitRecords(true);
    for (std::size_t n = 1; n < list->size(); ++n) Append((*list)[n]);
    if (GetEntryCount() > 1) {
        phase_ = kPhaseComplete;
        return;
    }
    ResetWithoutList();
}

void CModule17State::SetLink(TCallback callback) {
    // An empty callback leaves the present link; ResetFields is the way to drop it unrun.
    if (callback) link_ = std::move(callback);
}

bool CModule17State::SetLinkWhenComplete(TCallback callback) {
    if (phase_ < kPhaseComplete) return false;
    SetLink(std::move(callback));
    return true;
}

std::int32_t CModule17State::GetCompleteCount() const noexcept {
    // The placeholder is included, so two complete records give 3.
    return phase_ == kPhaseComplete ? GetEntryCount() : 0;
}

void CModule17State::Clear() {
    // Reset comes before the link, so the link sees an empty state and can fill it again.
    Reset();
    // Taken first, so a link set while it runs is kept.
    if (TCallback link = std::exchange(link_, nullptr)) link();
}

void CModule17State::Reset() { ResetWithoutList(); }

void CModule17State::ResetFields() {
    Reset();
    link_ = nullptr;
}

void CModule17State::ResetWithoutList() {
    // Only the list and its counters go; link_ and a record still being built in current_ remain.
    records_.reset();
    progress_ = 0;
    phase_ = kPhaseEmpty;
    merge_ = false;
}
