#pragma once
// Table 20: rows reached by their sequence number or by their id; each row
// carries four groups of a value and two numbers.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable20Row {
    std::int32_t seq = 0;
    std::int32_t id = 0;
    std::uint16_t groupValue1 = 0;
    std::int32_t groupA1 = 0;
    std::int32_t groupB1 = 0;
    std::uint16_t groupValue2 = 0;
    std::int32_t groupA2 = 0;
    std::int32_t groupB2 = 0;
    std::uint16_t groupValue3 = 0;
    std::int32_t groupA3 = 0;
    std::int32_t groupB3 = 0;
    std::uint16_t groupValue4 = 0;
    std::int32_t groupA4 = 0;
    std::int32_t groupB4 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable20Row, (),
                      (seq, id, groupValue1, groupA1, groupB1, groupValue2, groupA2, groupB2, groupValue3, groupA3,
                       groupB3, groupValue4, groupA4, groupB4))

class CDataTable20Row {
public:
    void SetData(TDataTable20Row value) { data_ = value; }
    TDataTable20Row GetData() const { return data_; }
    const TDataTable20Row& Data() const noexcept { return data_; }
    // No sequence number, or none of the four groups has a value.
    bool IsEmpty() const noexcept;

private:
    TDataTable20Row data_;
};

class CDataTable20 : public TIndexedTable<CDataTable20Row, TDataTable20Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable20Row, TDataTable20Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable20, TBase)
public:
    static constexpr std::string_view kTableName = "design20";
    static constexpr std::string_view kIndexErrorText = "Table 20 index cannot be read";

    CDataTable20();

    void Clear();
    void ResetIndex() override;
    // 0 with the error line for a number beyond the index.
    std::uint16_t FindRowIndexBySeq(std::int32_t seq) const;
    // Rows by sequence number; GetRowById finds them by id.
    const CDataTable20Row* GetRow(std::int32_t seq) const;
    const CDataTable20Row* GetRowById(std::int32_t id) const { return TBase::GetRow(id); }
    // The length of the row array: the rows and the empty row 0 (0 before a load).
    std::size_t GetRowArrayLength() const noexcept { return rows_.size(); }

protected:
    void Awake() override;
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable20Row>& records, int count) override;
    // An id beyond the index gives 0 with the error line.
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;

private:
    std::vector<std::uint16_t> seqIndex_;
};
