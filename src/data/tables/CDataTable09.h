/*
 * Gives each row two ways in: a 16-bit key is turned into a row number by one of two indexes, and
 * the number into a row. Both indexes are reset by the same ResetIndex and filled by the same
 * FillRows pass, so they describe the same set of rows.
 */
#pragma once
// Table 9: rows found by either of two 16-bit keys; loaded and kept.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable09Row {
    std::uint16_t keyA = 0;
    std::uint8_t byte2 = 0;
    std::string text3;
    std::uint16_t keyB = 0;
    std::string text5;
    std::string text6;
    std::uint8_t byte7 = 0;
    std::uint16_t word8 = 0;
    std::uint16_t word9 = 0;
    std::uint16_t word10 = 0;
    std::uint16_t word11 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable09Row, (),
                      (keyA, byte2, text3, keyB, text5, text6, byte7, word8, word9, word10, word11))

class CDataTable09Row {
public:
    // Taken by value so that a caller can move a record in and spare copying its three strings.
    void SetData(TDataTable09Row value) { data_ = std::move(value); }
    TDataTable09Row GetData() const { return data_; }
    const TDataTable09Row& Data() const noexcept { return data_; }

private:
    TDataTable09Row data_;
};

class CDataTable09 : public TIndexedTable<CDataTable09Row, TDataTable09Row> {
    using TBase = TIndexedTable<CDataTable09Row, TDataTable09Row>;
    ENGINE_COMPONENT(CDataTable09, TBase)
public:
    static constexpr std::string_view kTableName = "design09";

    CDataTable09();

    void ResetIndex() override;
    // The table's own index is by key A.
    std::uint16_t FindRowIndexA(std::uint16_t key) const { return FindRowIndex(key); }
    // Gives 0 for a key B that was not filed, since ResetIndex fills indexB_ with zeros and rows
    // are numbered from 1.
    std::uint16_t FindRowIndexB(std::uint16_t key) const { return indexB_[key]; }
    const CDataTable09Row* GetRowByKeyA(std::uint16_t key) const { return GetRow(key); }
    const CDataTable09Row* GetRowByKeyB(std::uint16_t key) const { return RowAt(FindRowIndexB(key)); }

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable09Row>& records, int count) override;

private:
    std::vector<std::uint16_t> indexB_;
};
