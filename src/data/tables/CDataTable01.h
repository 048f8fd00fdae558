#pragma once
// Table 1: item units by item id: the name and second text shown in labels,
// the category and the amount one item of the id stands for.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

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

class CDataTable01 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable01, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design01";
    static constexpr std::size_t kIndexSize = 65536;

    CDataTable01();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    std::uint16_t FindRowIndex(std::uint16_t id) const { return index_[id]; }
    const CDataTable01Row* GetRow(std::uint16_t id) const;
    std::int32_t GetUnitValue(std::uint16_t id) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable01Row> rows_;
    std::vector<std::uint16_t> index_;
};
