#pragma once
// Table 4: rows by a 16-bit id, the last two values kept as a small array.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable04Row {
    std::uint16_t id = 0;
    std::uint16_t word2 = 0;
    std::uint8_t byte3 = 0;
    std::int32_t int4 = 0;
    std::uint16_t word5 = 0;
    std::uint16_t word6 = 0;
    std::uint16_t word7 = 0;
    std::uint16_t word8 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable04Row, (), (id, word2, byte3, int4, word5, word6, word7, word8))

// Fields 1 to 6 as read; elements 1 and 2 of `words` are fields 7 and 8.
struct TDataTable04Data {
    std::uint16_t id = 0;
    std::uint16_t word2 = 0;
    std::uint8_t byte3 = 0;
    std::int32_t int4 = 0;
    std::uint16_t word5 = 0;
    std::uint16_t word6 = 0;
    std::array<std::uint16_t, 3> words{};
};

class CDataTable04Row {
public:
    void SetData(TDataTable04Data value) { data_ = value; }
    TDataTable04Data GetData() const { return data_; }
    const TDataTable04Data& Data() const noexcept { return data_; }

private:
    TDataTable04Data data_;
};

class CDataTable04 : public TIndexedTable<CDataTable04Row, TDataTable04Row> {
    using TBase = TIndexedTable<CDataTable04Row, TDataTable04Row>;
    ENGINE_COMPONENT(CDataTable04, TBase)
public:
    static constexpr std::string_view kTableName = "design04";

    CDataTable04();

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable04Row>& records, int count) override;
};
