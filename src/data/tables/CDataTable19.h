#pragma once
// Table 19: rows by a 16-bit id, each with four pairs kept as two small
// arrays; rows with id 0 are not kept.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable19Row {
    std::string text;
    std::uint16_t id = 0;
    std::uint16_t first1 = 0;
    std::uint8_t second1 = 0;
    std::uint16_t first2 = 0;
    std::uint8_t second2 = 0;
    std::uint16_t first3 = 0;
    std::uint8_t second3 = 0;
    std::uint16_t first4 = 0;
    std::uint8_t second4 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable19Row, (),
                      (text, id, first1, second1, first2, second2, first3, second3, first4, second4))

// Elements 1 to 4 hold the members of pairs 1 to 4; element 0 stays 0.
struct TDataTable19Data {
    std::string text;
    std::uint16_t id = 0;
    std::array<std::uint16_t, 5> firsts{};
    std::array<std::uint8_t, 5> seconds{};
};

class CDataTable19Row {
public:
    void SetData(TDataTable19Data value) { data_ = std::move(value); }
    TDataTable19Data GetData() const { return data_; }
    const TDataTable19Data& Data() const noexcept { return data_; }

private:
    TDataTable19Data data_;
};

class CDataTable19 : public TIndexedTable<CDataTable19Row, TDataTable19Row> {
    using TBase = TIndexedTable<CDataTable19Row, TDataTable19Row>;
    ENGINE_COMPONENT(CDataTable19, TBase)
public:
    static constexpr std::string_view kTableName = "design19";

    CDataTable19();

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable19Row>& records, int count) override;
};
