#pragma once
// Table 1: item units by item id: the name and second text shown in labels,
// the category and the amount one item of the id stands for.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable01Row {
    std::string name;
    std::uint16_t id = 0;
    std::uint8_t byte3 = 0;
    std::uint16_t word4 = 0;
    std::uint8_t byte5 = 0;
    std::uint8_t category = 0;
    std::int32_t unitValue = 0;
    std::int32_t int8 = 0;
    std::string text9;
    std::int32_t int10 = 0;
    std::int32_t int11 = 0;
    std::string text2;
};
BOOST_DESCRIBE_STRUCT(TDataTable01Row, (),
                      (name, id, byte3, word4, byte5, category, unitValue, int8, text9, int10, int11, text2))

class CDataTable01Row {
public:
    void SetData(TDataTable01Row value) { data_ = std::move(value); }
    TDataTable01Row GetData() const { return data_; }
    const TDataTable01Row& Data() const noexcept { return data_; }

private:
    TDataTable01Row data_;
};

class CDataTable01 : public TIndexedTable<CDataTable01Row, TDataTable01Row> {
    using TBase = TIndexedTable<CDataTable01Row, TDataTable01Row>;
    ENGINE_COMPONENT(CDataTable01, TBase)
public:
    static constexpr std::string_view kTableName = "design01";

    CDataTable01();

    std::int32_t GetUnitValue(std::uint16_t id) const;

protected:
    void Awake() override;
};
