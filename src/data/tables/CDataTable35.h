#pragma once
// Table 35: a few texts by a one-byte id no greater than the row count.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable35Row {
    std::uint8_t id = 0;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(TDataTable35Row, (), (id, text))

class CDataTable35Row {
public:
    void Set(std::uint8_t id, std::string text) {
        data_.id = id;
        data_.text = std::move(text);
    }
    void SetData(TDataTable35Row value) { data_ = std::move(value); }
    TDataTable35Row GetData() const { return data_; }
    const TDataTable35Row& Data() const noexcept { return data_; }

private:
    TDataTable35Row data_;
};

class CDataTable35 : public TIndexedTable<CDataTable35Row, TDataTable35Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable35Row, TDataTable35Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable35, TBase)
public:
    static constexpr std::string_view kTableName = "design35";

    CDataTable35();

    void Clear();
    // The grade's row; none when it has none.
    const CDataTable35Row* GetRowByKey(std::int32_t grade) const { return GetRow(grade); }
    // The length of the row array (row 0 included), which bounds the grades.
    std::size_t GetRowArrayLength() const noexcept { return rows_.size(); }
    // Drops the rows and the index itself.
    void ResetIndex() override;

protected:
    void Awake() override;
    // The index holds the ids 0 to the row count; an id beyond it gives 0,
    // with the failure reported.
    std::size_t IndexSizeFor(int count) const override { return static_cast<std::size_t>(count) + 1; }
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;
};
