#pragma once
// Table 30: the module 27 rows with their number lists and limits; after a
// load the module 27 controller rebuilds its lists from it.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CCallRows.h"
#include "data/TIndexedTable.h"

// The record as the text holds it: `numbers` is a comma-separated text.
struct TDataTable30Record {
    std::uint16_t id = 0;
    std::string numbers;
    std::uint16_t controllerValue = 0;
    std::string text;
    std::int32_t value = 0;
    std::uint8_t controllerByteA = 0;
    std::uint8_t limit = 0;
    std::uint16_t stateSlot = 0;
    std::uint8_t controllerByteB = 0;
    std::uint8_t controllerByteC = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable30Record, (),
                      (id, numbers, controllerValue, text, value, controllerByteA, limit, stateSlot, controllerByteB,
                       controllerByteC))

// The kept row: `numbers` holds the distinct values above 0, in text order.
struct TDataTable30Row {
    std::uint16_t id = 0;
    std::vector<std::int32_t> numbers;
    std::uint16_t controllerValue = 0;
    std::string text;
    std::int32_t value = 0;
    std::uint8_t controllerByteA = 0;
    std::uint8_t limit = 0;
    std::uint16_t stateSlot = 0;
    std::uint8_t controllerByteB = 0;
    std::uint8_t controllerByteC = 0;

    void Init();
    // Init, keeping the list object.
    void Reset();
    std::int32_t GetValue() const noexcept { return value; }
    void SetValue(std::int32_t v) noexcept { value = v; }
    // 0 below 1, else (n - 1)(n - 2) / 2 + 2n + 8.
    static std::int32_t StepValue(std::int32_t n) noexcept;
};

class CDataTable30Row {
public:
    CDataTable30Row() { data_.Init(); }
    void SetData(TDataTable30Row value) { data_ = std::move(value); }
    TDataTable30Row GetData() const { return data_; }
    const TDataTable30Row& Data() const noexcept { return data_; }
    TDataTable30Row& Data() noexcept { return data_; }
    void ResetValue() { data_.Reset(); }

private:
    TDataTable30Row data_;
};

class CDataTable30 : public TIndexedTable<CDataTable30Row, TDataTable30Record, std::int32_t> {
    using TBase = TIndexedTable<CDataTable30Row, TDataTable30Record, std::int32_t>;
    ENGINE_COMPONENT(CDataTable30, TBase)
public:
    static constexpr std::string_view kTableName = "design30";

    CDataTable30();

    const std::vector<CDataTable30Row>& GetRows() const noexcept { return rows_; }
    // Run after every successful fill, in number order; the feature half
    // adds its refreshes (the module 27 controller rebuilds and shows its list).
    static CCallRows<void(const CDataTable30& table)>& FilledRows();

    // Nothing below 1; an id of 65,536 or more raises IndexOutOfRangeError.
    const CDataTable30Row* GetRow(std::int32_t id) const;
    bool IsBelowLimit(std::int32_t id, std::int32_t v) const;
    // Adds the local player's state value at the row's slot; without the
    // local player's record raises NullReferenceError.
    bool IsWithinLimit(std::int32_t id, std::int32_t v) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable30Record>& records, int count) override;

private:
    static void ParseNumbers(std::string_view text, std::vector<std::int32_t>& numbers);
};
