#pragma once
// Table 11: rows kept in text order; the client looks nothing up in it.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable11Row {
    std::uint16_t word1 = 0;
    std::uint16_t word2 = 0;
    std::int32_t int3 = 0;
    std::string text4;
};
BOOST_DESCRIBE_STRUCT(TDataTable11Row, (), (word1, word2, int3, text4))

class CDataTable11Row {
public:
    void SetData(TDataTable11Row value) { data_ = std::move(value); }
    TDataTable11Row GetData() const { return data_; }
    const TDataTable11Row& Data() const noexcept { return data_; }

private:
    TDataTable11Row data_;
};

class CDataTable11 : public TIndexedTable<CDataTable11Row, TDataTable11Row> {
    using TBase = TIndexedTable<CDataTable11Row, TDataTable11Row>;
    ENGINE_COMPONENT(CDataTable11, TBase)
public:
    static constexpr std::string_view kTableName = "design11";

    void ResetIndex() override;
    // Rows 1..n in text order; element 0 is the empty placeholder.
    const std::vector<CDataTable11Row>& GetRows() const noexcept { return rows_; }
    std::int32_t GetRowCount() const noexcept { return rowCount_; }

protected:
    void Awake() override;
    bool BeginLoad(int count) override;
    // Rows in text order, without an id index.
    void FillRows(std::vector<TDataTable11Row>& records, int count) override;

private:
    std::int32_t rowCount_ = 0;
};
