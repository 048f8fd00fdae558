#pragma once
// Table 8: each row has two lists of up to five (id, flag) entries, numbered
// 1 to 5; the text spells the ten entries out field by field.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable08TextRow {
    std::uint16_t id = 0;
    std::int32_t int2 = 0;
    std::uint16_t word3 = 0;
    std::uint16_t word4 = 0;
    std::uint16_t idA1 = 0;
    std::uint8_t flagA1 = 0;
    std::uint16_t idA2 = 0;
    std::uint8_t flagA2 = 0;
    std::uint16_t idA3 = 0;
    std::uint8_t flagA3 = 0;
    std::uint16_t idA4 = 0;
    std::uint8_t flagA4 = 0;
    std::uint16_t idA5 = 0;
    std::uint8_t flagA5 = 0;
    std::uint16_t idB1 = 0;
    std::uint8_t flagB1 = 0;
    std::uint16_t idB2 = 0;
    std::uint8_t flagB2 = 0;
    std::uint16_t idB3 = 0;
    std::uint8_t flagB3 = 0;
    std::uint16_t idB4 = 0;
    std::uint8_t flagB4 = 0;
    std::uint16_t idB5 = 0;
    std::uint8_t flagB5 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable08TextRow, (),
                      (id, int2, word3, word4, idA1, flagA1, idA2, flagA2, idA3, flagA3, idA4, flagA4, idA5, flagA5,
                       idB1, flagB1, idB2, flagB2, idB3, flagB3, idB4, flagB4, idB5, flagB5))

struct TDataTable08Entry {
    std::uint16_t id = 0;
    std::uint8_t flag = 0;
};

struct TDataTable08Row {
    std::uint16_t id = 0;
    std::int32_t int2 = 0;
    std::uint16_t word3 = 0;
    std::uint16_t word4 = 0;
    // Slot 0 stays empty: entries are numbered 1 to 5.
    std::array<TDataTable08Entry, 6> listA{};
    std::array<TDataTable08Entry, 6> listB{};
};

class CDataTable08Row {
public:
    void SetData(const TDataTable08Row& value) { data_ = value; }
    TDataTable08Row GetData() const { return data_; }
    const TDataTable08Row& Data() const noexcept { return data_; }

private:
    TDataTable08Row data_;
};

class CDataTable08 : public TIndexedTable<CDataTable08Row, TDataTable08TextRow> {
    using TBase = TIndexedTable<CDataTable08Row, TDataTable08TextRow>;
    ENGINE_COMPONENT(CDataTable08, TBase)
public:
    static constexpr std::string_view kTableName = "design08";
    static constexpr std::int32_t kEntryCount = 5;

    CDataTable08();

    void Clear();

    // Entry k (1 to 5) of a row's list; 0 for k of 0 or above 5; a negative
    // k throws IndexOutOfRangeError.
    static std::uint16_t GetEntryIdA(const CDataTable08Row& row, std::int32_t k);
    static std::uint8_t GetEntryFlagA(const CDataTable08Row& row, std::int32_t k);
    static std::uint16_t GetEntryIdB(const CDataTable08Row& row, std::int32_t k);
    static std::uint8_t GetEntryFlagB(const CDataTable08Row& row, std::int32_t k);
    // The entries with both an id and a flag.
    static std::int32_t CountEntriesA(const CDataTable08Row& row);
    static std::int32_t CountEntriesB(const CDataTable08Row& row);

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable08TextRow>& records, int count) override;

private:
    static TDataTable08Row Convert(const TDataTable08TextRow& text);
    static const TDataTable08Entry* Entry(const std::array<TDataTable08Entry, 6>& list, std::int32_t k);
    static std::int32_t Count(const std::array<TDataTable08Entry, 6>& list);

};
