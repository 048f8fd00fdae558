#pragma once
// Table 31: rows by id, each linking an item of the item table; after a
// load the local player's module 28 state sorts ids 1 to 900 into three
// lists by the mode of the linked item.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/CCallRows.h"
#include "data/TIndexedTable.h"

struct TDataTable31Row {
    std::uint16_t id = 0;
    std::string text;
    std::uint16_t linkedItemId = 0;
    std::uint8_t extra4 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable31Row, (), (id, text, linkedItemId, extra4))

class CDataTable31Row {
public:
    void SetData(TDataTable31Row value) { data_ = std::move(value); }
    TDataTable31Row GetData() const { return data_; }
    const TDataTable31Row& Data() const noexcept { return data_; }

private:
    TDataTable31Row data_;
};

// Ids are kept in a map beside the rows, which refuses a repeated id; the
// base's id index stays empty.
class CDataTable31 : public TIndexedTable<CDataTable31Row, TDataTable31Row> {
    using TBase = TIndexedTable<CDataTable31Row, TDataTable31Row>;
    ENGINE_COMPONENT(CDataTable31, TBase)
public:
    static constexpr std::string_view kTableName = "design31";
    // Ids 1 to this are sorted into the mode lists.
    static constexpr std::uint16_t kModeListIds = 900;

    using TModeLists = std::array<std::vector<std::uint16_t>, 3>;

    std::int32_t GetRowCount() const noexcept { return rowCount_; }
    void ResetIndex() override;
    void ResetRows() { ResetIndex(); }

    const CDataTable31Row* GetRow(std::uint16_t id) const;
    bool HasLinkedItem(std::uint16_t id) const;
    std::uint8_t GetLinkedItemMode(std::uint16_t id) const;
    std::uint16_t FindIdByLinkedItem(std::uint16_t itemId) const;

    // The pass the module 28 state's rebuild makes over this table: the
    // three lists emptied, then ids 1 to 900 whose linked item's mode is 1, 2
    // or 3 appended to the first, second or third list.
    void FillModeLists(TModeLists& lists) const;
    // What a fill of the rows rebuilds beyond the table (the local player's
    // module 28 kind lists), added by the owners' folders.
    static CCallRows<void(const CDataTable31& table)>& FilledRows();

protected:
    void Awake() override;
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable31Row>& records, int count) override;

private:
    std::int32_t rowCount_ = 0;
    std::unordered_map<std::uint16_t, std::int32_t> idMap_;
    std::unordered_map<std::uint16_t, std::uint16_t> linkMap_;
};
