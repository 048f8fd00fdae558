#pragma once
// Table 10: rows kept in text order; their ids are filed in two lists by
// their type byte.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable10Row {
    std::string name;
    std::uint16_t id = 0;
    std::uint8_t type = 0;
    // The entry's third gauge an item needs before it can be queued.
    std::uint8_t requiredGauge = 0;
    std::int32_t value = 0;
    // The second currency an item costs.
    std::int32_t price = 0;
    // Names the item's frames and model.
    std::int32_t animationId = 0;
    // Minutes an item occupies its entry.
    double duration = 0.0;
    std::int64_t value9 = 0;
    std::string text10;
};
BOOST_DESCRIBE_STRUCT(TDataTable10Row, (), (name, id, type, requiredGauge, value, price, animationId, duration, value9, text10))

class CDataTable10Row {
public:
    void SetData(TDataTable10Row value) { data_ = std::move(value); }
    TDataTable10Row GetData() const { return data_; }
    const TDataTable10Row& Data() const noexcept { return data_; }

private:
    TDataTable10Row data_;
};

// Rows are found by a pass in text order, so the base's id index stays empty.
class CDataTable10 : public TIndexedTable<CDataTable10Row, TDataTable10Row> {
    using TBase = TIndexedTable<CDataTable10Row, TDataTable10Row>;
    ENGINE_COMPONENT(CDataTable10, TBase)
public:
    static constexpr std::string_view kTableName = "design10";

    // Drops the rows; the type lists stay until the next load.
    void ResetIndex() override;
    void Reset() { ResetIndex(); }
    void ResetRows() { ResetIndex(); }
    // The first row in text order with that id; none when there is none.
    const CDataTable10Row* FindRowByKey(std::uint16_t id) const;
    std::int32_t GetIdCount(std::int32_t type) const;
    // Id k (from 1) of the type's list; 0 past its end or for another type;
    // k of 0 or less throws IndexOutOfRangeError.
    std::uint16_t GetIdAt(std::int32_t type, std::int32_t k) const;
    std::int32_t GetRowCount() const noexcept { return rowCount_; }

protected:
    void Awake() override;
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable10Row>& records, int count) override;

private:
    const std::vector<std::uint16_t>* ListOf(std::int32_t type) const;

    std::vector<std::uint16_t> typeOneIds_;
    std::vector<std::uint16_t> typeTwoIds_;
    std::int32_t rowCount_ = 0;
};
