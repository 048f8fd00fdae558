#pragma once
// Table 42: progress rows by integer id, each with three value triples.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable42Triple {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    bool operator==(const TDataTable42Triple&) const = default;
};

// The record as the text holds it: the nine values in a row.
struct TDataTable42Record {
    std::int32_t id = 0;
    std::uint16_t valueA = 0;
    std::uint16_t valueB = 0;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
    std::int32_t value5 = 0;
    std::int32_t value6 = 0;
    std::int32_t value7 = 0;
    std::int32_t value8 = 0;
    std::int32_t value9 = 0;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(TDataTable42Record, (),
                      (id, valueA, valueB, value1, value2, value3, value4, value5, value6, value7, value8, value9,
                       text))

// Triple 0 is zeroed; triples 1 to 3 hold values 1-3, 4-6 and 7-9.
struct TDataTable42Row {
    std::int32_t id = 0;
    std::uint16_t valueA = 0;
    std::uint16_t valueB = 0;
    std::string text;
    std::array<TDataTable42Triple, 4> triples{};
};

class CDataTable42Row {
public:
    void SetData(TDataTable42Row value) { data_ = std::move(value); }
    TDataTable42Row GetData() const { return data_; }
    const TDataTable42Row& Data() const noexcept { return data_; }

private:
    TDataTable42Row data_;
};

// The ids are 32-bit, so they are kept in a map beside the rows instead of
// the base's id index.
class CDataTable42 : public TIndexedTable<CDataTable42Row, TDataTable42Record, std::int32_t> {
    using TBase = TIndexedTable<CDataTable42Row, TDataTable42Record, std::int32_t>;
    ENGINE_COMPONENT(CDataTable42, TBase)
public:
    static constexpr std::string_view kTableName = "design42";

    void ClearRows();
    void ResetIndex() override;
    std::int32_t FindRowIndex(std::int32_t id) const;
    const CDataTable42Row* GetRow(std::int32_t id) const;
    // A zeroed triple when there is no row; k outside 0..3 raises
    // IndexOutOfRangeError.
    TDataTable42Triple GetTriple(std::int32_t id, std::int32_t k) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable42Record>& records, int count) override;

private:
    std::unordered_map<std::int32_t, std::int32_t> idMap_;
};
