#pragma once
// Table 3: each row has two five-entry lists with a selector that picks one
// of the ten entries, and two lists of up to ten item ids that an inventory
// slot's item is matched against.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable03TextRow {
    std::uint16_t id = 0;
    std::int32_t int2 = 0;
    std::int32_t int3 = 0;
    std::int32_t selector = 0;
    std::int32_t int5 = 0;
    std::int32_t listA1 = 0;
    std::int32_t listA2 = 0;
    std::int32_t listA3 = 0;
    std::int32_t listA4 = 0;
    std::int32_t listA5 = 0;
    std::int32_t listB1 = 0;
    std::int32_t listB2 = 0;
    std::int32_t listB3 = 0;
    std::int32_t listB4 = 0;
    std::int32_t listB5 = 0;
    std::int32_t int16 = 0;
    std::int32_t int17 = 0;
    std::int32_t int18 = 0;
    std::string itemsC;
    std::string itemsD;
    std::int32_t int21 = 0;
    std::int32_t int22 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable03TextRow, (),
                      (id, int2, int3, selector, int5, listA1, listA2, listA3, listA4, listA5, listB1, listB2, listB3,
                       listB4, listB5, int16, int17, int18, itemsC, itemsD, int21, int22))

struct TDataTable03Row {
    std::uint16_t id = 0;
    std::int32_t int2 = 0;
    std::int32_t int3 = 0;
    std::int32_t selector = 0;
    std::int32_t int5 = 0;
    // Slot 0 of every list stays 0.
    std::array<std::int32_t, 6> listA{};
    std::array<std::int32_t, 6> listB{};
    std::int32_t int16 = 0;
    std::int32_t unused9 = 0;
    std::int32_t int18 = 0;
    std::array<std::int32_t, 11> itemsC{};
    std::array<std::int32_t, 11> itemsD{};
    std::int32_t int21 = 0;
    std::int32_t int22 = 0;

    // The entry the row's own selector picks: 1 to 5 from listA, 6 and above
    // from listB counting round by five; 0 below 1. The low 16 bits.
    std::uint16_t GetSelectedEntry() const noexcept;
};

struct TItemSlot;

class CDataTable03Row {
public:
    static constexpr std::string_view kMissingItemTextC = "Table 3 item list C entry ";
    static constexpr std::string_view kMissingItemTextD = "Table 3 item list D entry ";
    static constexpr std::string_view kMissingItemTextMiddle = " names no item: ";

    void SetData(const TDataTable03Row& value) { data_ = value; }
    TDataTable03Row GetData() const { return data_; }
    const TDataTable03Row& Data() const noexcept { return data_; }

    bool HasItemsC() const noexcept;
    bool HasItemsD() const noexcept;
    // A match of the slot's item in list C sets the value to 0, one in list D
    // to the local player's fourth statistic + 1; a slot whose RefId is 1 or
    // more first adds 3.
    void MatchSlotItem(const TItemSlot& slot, std::int32_t& value) const;

private:
    TDataTable03Row data_;
};

class CDataTable03 : public TIndexedTable<CDataTable03Row, TDataTable03TextRow> {
    using TBase = TIndexedTable<CDataTable03Row, TDataTable03TextRow>;
    ENGINE_COMPONENT(CDataTable03, TBase)
public:
    static constexpr std::string_view kTableName = "design03";
    static constexpr std::size_t kItemListSize = 10;

    CDataTable03();

    void Clear();
    bool HasItems(std::uint16_t id) const;
    // Leaves the value alone without a row or without an item in the slot.
    void MatchSlotItem(std::uint16_t id, const TItemSlot& slot, std::int32_t& value) const;

    // Pieces of an item-id text into slots 1 to 10; a piece that is not a
    // number gives 0, pieces after the tenth are dropped.
    static void ReadItemList(std::string_view text, std::array<std::int32_t, 11>& slots);

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable03TextRow>& records, int count) override;

private:
    static TDataTable03Row Convert(const TDataTable03TextRow& text);

};
