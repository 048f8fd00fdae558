/*
 * Builds two lists of item rows by kind, keeps the set of owned ids and serves the rows in display
 * order. Rows enter through AddRow or the server's list message, and both paths go through the
 * same duplicate check. SortOnce then orders the lists using the owned ids, so these should be in
 * place before it runs. Each list is paired with a bitset of its ids, and the two must change
 * together.
 */
#include "features/module26/CCollectionCatalog.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "net/CPacketReader.h"

ENGINE_REGISTER(CCollectionCatalog, ENGINE_METHOD(SortOnce), ENGINE_METHOD(Clear));

namespace {

constexpr std::int64_t kIdWidth = 4;

void CatalogAddUnlessHeld(std::vector<CItemRow>& list, std::bitset<65536>& held, const CItemRow& row) {
    const std::uint16_t id = row.Data().id;
    // The bitset has a bit for each 16-bit id, so this test cannot go out of range.
    if (held.test(id)) return;
    held.set(id);
    list.push_back(row);
}

// A count of int32 ids, checked against what remains before anything is kept for it.
std::int32_t CatalogReadIdCount(CPacketReader& in) {
    // A count of 3 needs 12 bytes left. Zero or a negative count skips the check and is returned
    // as it is, and the callers' loops then do not run.
    const std::int32_t count = in.ReadInt32();
    if (count > 0) in.RequireRemaining(count, kIdWidth);
    return count;
}

}  // namespace

void CCollectionCatalog::Awake() { CMainController::RegisterPart(CMainController::EPart::CollectionCatalog, this); }

CCollectionCatalog* CCollectionCatalog::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetCollectionCatalog() : nullptr;
}

bool CCollectionCatalog::InTypeOne(std::uint8_t kind) noexcept {
    return kind == 1 || kind == 2 || kind == 6 || kind == 8 || kind == 10;
}

bool CCollectionCatalog::InTypeTwo(std::uint8_t kind) noexcept { return kind == 1 || kind == 4 || kind == 6; }

void CCollectionCatalog::AddRow(const CItemRow& row) {
    const std::uint8_t kind = KindOf(row);
    // The tests are independent: kinds 1 and 6 go into both lists, kind 4 only into the second,
    // and kinds 2, 8 and 10 only into the first.
    if (InTypeOne(kind)) CatalogAddUnlessHeld(typeOneRows_, typeOneIds_, row);
    if (InTypeTwo(kind)) CatalogAddUnlessHeld(typeTwoRows_, typeTwoIds_, row);
}

void CCollectionCatalog::ApplyOwnedList(std::string_view message) {
    CPacketReader in(message, 2);
    ownedIds_.clear();
    const std::int32_t owned = CatalogReadIdCount(in);
    announcedCount_ = owned;
    // Reserving is reasonable here because the count was already checked against the bytes left in
    // the message.
    if (owned > 0) ownedIds_.reserve(static_cast<std::size_t>(owned));
    for (std::int32_t i = 0; i < owned; ++i) ownedIds_.push_back(static_cast<std::uint16_t>(in.ReadInt32()));

    const std::int32_t added = CatalogReadIdCount(in);
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (std::int32_t i = 0; i < added; ++i) {
        const auto id = static_cast<std::uint16_t>(in.ReadInt32());
        const CItemRow* row = items ? items->GetRow(id) : nullptr;
        // The kind is not tested here, only the listed mark, so the message can add rows that
        // AddRow would keep out of this list.
        if (row && ListedOf(*row) == kListed) CatalogAddUnlessHeld(typeOneRows_, typeOneIds_, *row);
    }

    const std::int32_t removed = CatalogReadIdCount(in);
    for (std::int32_t i = 0; i < removed; ++i) {
        const auto id = static_cast<std::uint16_t>(in.ReadInt32());
        std::erase_if(typeOneRows_, [id](const CItemRow& r) { return r.Data().id == id; });
        // Without this reset the id would still count as held, and a later add of the same row
        // would be skipped. Removals run after additions, so an id in both parts ends up out of
        // the list.
        typeOneIds_.reset(id);
    }
}

bool CCollectionCatalog::IsOwned(std::uint16_t id) const noexcept {
    return std::find(ownedIds_.begin(), ownedIds_.end(), id) != ownedIds_.end();
}

std::int32_t CCollectionCatalog::CompareRows(const CItemRow& a, const CItemRow& b) const noexcept {
    const TItemRow& x = a.Data();
    const TItemRow& y = b.Data();
    const bool ownedA = IsOwned(x.id);
    if (ownedA != IsOwned(y.id)) return ownedA ? -1 : 1;
    if (x.itemClass != y.itemClass) return x.itemClass > y.itemClass ? -1 : 1;
    // Only the listed mark counts here, so that two rows of other values
    // compare on their order: the sort needs a consistent order.
    const bool listedA = ListedOf(a) == kListed;
    if (listedA != (ListedOf(b) == kListed)) return listedA ? -1 : 1;
    if (OrderOf(a) != OrderOf(b)) return OrderOf(a) < OrderOf(b) ? -1 : 1;
    // Comparing a row with itself gives 1, so the sort's "before" test is false for it, as a
    // strict ordering requires.
    return x.id < y.id ? -1 : 1;
}

void CCollectionCatalog::SortOnce() {
    if (sorted_) return;
    sorted_ = true;
    const auto before = [this](const CItemRow& a, const CItemRow& b) { return CompareRows(a, b) < 0; };
    std::stable_sort(typeOneRows_.begin(), typeOneRows_.end(), before);
    std::stable_sort(typeTwoRows_.begin(), typeTwoRows_.end(), before);
}

std::int32_t CCollectionCatalog::PageCount(std::int32_t type) const noexcept {
    if (type == 1) return static_cast<std::int32_t>(typeOneRows_.size()) / kPageSize + 1;
    if (type == 2) return static_cast<std::int32_t>(typeTwoRows_.size()) / kPageSize + 1;
    return 1;
}

const CItemRow* CCollectionCatalog::Get(std::int32_t type, std::int32_t n) const noexcept {
    const std::vector<CItemRow>& list = type == 1 ? typeOneRows_ : typeTwoRows_;
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return nullptr;
    // Row 1 is at index 0. The pointer refers into the list itself, so do not keep it across a
    // call that adds, removes, sorts or clears rows.
    return &list[static_cast<std::size_t>(n) - 1];
}

void CCollectionCatalog::Clear() {
    typeOneRows_.clear();
    typeTwoRows_.clear();
    typeOneIds_.reset();
    typeTwoIds_.reset();
    ownedIds_.clear();
}
