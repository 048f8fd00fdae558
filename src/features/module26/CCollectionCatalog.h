#pragma once
// The collection of module 26: two catalogue lists of item rows (type 1 and
// type 2) that the item table fills while it loads, and the item ids the
// player owns, which module 26 command 11 replaces (adding and removing rows
// of catalogue type 1 as it goes). The collection pager sorts the lists once
// and reads them a page at a time.

#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/tables/CItemRow.h"
#include "engine/objects/MonoBehaviour.h"

class CCollectionCatalog : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CCollectionCatalog, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kPageSize = 10;
    static constexpr std::uint8_t kListed = 1;

    // The main controller's; none without it.
    static CCollectionCatalog* Find();

    // The row fields the catalogue reads under its own names: the kind is
    // the row's category, the grade its mode byte, the order the byte after
    // its flags (field 13), and the listed mark the low byte of its list
    // value (field 30).
    static std::uint8_t KindOf(const CItemRow& row) noexcept { return row.Data().category; }
    static std::uint8_t GradeOf(const CItemRow& row) noexcept { return row.Data().mode; }
    static std::uint8_t OrderOf(const CItemRow& row) noexcept { return row.Data().extra13; }
    static std::uint8_t ListedOf(const CItemRow& row) noexcept {
        return static_cast<std::uint8_t>(row.Data().listByte & 0xFF);
    }
    // Whether rows of the kind belong to catalogue type 1 and type 2.
    static bool InTypeOne(std::uint8_t kind) noexcept;
    static bool InTypeTwo(std::uint8_t kind) noexcept;

    // Files the row in each list of its kind that has no row of its id yet.
    void AddRow(const CItemRow& row);
    // Module 26 command 11, the whole message (module and command bytes
    // first): the owned ids replaced, then rows added to and removed from
    // catalogue type 1. A short message throws; what was applied stays.
    void ApplyOwnedList(std::string_view message);
    // Sorts both lists with CompareRows the first time; later calls do nothing.
    void SortOnce();
    // The list's count div 10 + 1 for type 1 or 2, else 1.
    std::int32_t PageCount(std::int32_t type) const noexcept;
    // The n-th row (from 1) of list 1 for type 1, else of list 2; none past the end.
    const CItemRow* Get(std::int32_t type, std::int32_t n) const noexcept;
    std::int32_t OwnedCount() const noexcept { return static_cast<std::int32_t>(ownedIds_.size()); }
    bool IsOwned(std::uint16_t id) const noexcept;
    void Clear();

    // -1 when a sorts first, else 1: owned first, then the higher item
    // class, the listed row, the smaller order, the smaller id.
    std::int32_t CompareRows(const CItemRow& a, const CItemRow& b) const noexcept;

    const std::vector<CItemRow>& GetTypeOneRows() const noexcept { return typeOneRows_; }
    const std::vector<CItemRow>& GetTypeTwoRows() const noexcept { return typeTwoRows_; }
    const std::vector<std::uint16_t>& GetOwnedIds() const noexcept { return ownedIds_; }
    std::int32_t GetAnnouncedCount() const noexcept { return announcedCount_; }
    bool IsSorted() const noexcept { return sorted_; }

protected:
    void Awake() override;

private:
    // Rows are kept by value: a reload of the item table replaces its rows,
    // and the lists outlive it.
    std::vector<CItemRow> typeOneRows_;
    std::vector<CItemRow> typeTwoRows_;
    // The ids each list holds, so that filing a row costs no scan of the list.
    std::bitset<65536> typeOneIds_;
    std::bitset<65536> typeTwoIds_;
    std::vector<std::uint16_t> ownedIds_;
    std::int32_t announcedCount_ = 0;
    bool sorted_ = false;
};
