#pragma once
// Table 29: rows whose value and limit depend on the local player and the
// module 29 window. A lookup of an id the table lacks asks the registry for
// a fresh copy of the table, at most once a minute.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CCallRows.h"
#include "data/TIndexedTable.h"

struct TDataTable29TextRow {
    std::uint16_t id = 0;
    std::string values;
    std::uint16_t secondId = 0;
    std::uint8_t byte4 = 0;
    std::uint16_t word5 = 0;
    std::string text6;
    std::uint8_t listed = 0;
    std::int32_t baseValue = 0;
    std::uint8_t byte9 = 0;
    std::uint8_t restricted = 0;
    std::uint8_t limit = 0;
    std::uint16_t limitSource = 0;
    std::uint8_t byte13 = 0;
    std::uint8_t byte14 = 0;
    std::uint8_t byte15 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable29TextRow, (),
                      (id, values, secondId, byte4, word5, text6, listed, baseValue, byte9, restricted, limit,
                       limitSource, byte13, byte14, byte15))

struct TDataTable29Row {
    std::uint16_t id = 0;
    // The distinct positive numbers of the text's list, in text order.
    std::vector<std::int32_t> values;
    std::uint16_t secondId = 0;
    std::uint8_t byte4 = 0;
    std::uint16_t word5 = 0;
    std::string text6;
    std::uint8_t listed = 0;
    std::int32_t baseValue = 0;
    std::uint8_t byte9 = 0;
    std::uint8_t restricted = 0;
    std::uint8_t limit = 0;
    std::uint16_t limitSource = 0;
    std::uint8_t byte13 = 0;
    std::uint8_t byte14 = 0;
    std::uint8_t byte15 = 0;

    // 0 below 1, else (a - 1)(a - 2)/2 + 2a + 8.
    static std::int32_t LevelValue(std::int32_t a) noexcept;
};

class CDataTable29Row {
public:
    static constexpr std::uint16_t kFormulaRowId = 10001;

    void SetData(TDataTable29Row value) { data_ = std::move(value); }
    TDataTable29Row GetData() const { return data_; }
    const TDataTable29Row& Data() const noexcept { return data_; }

    // What the module 29 window holds for a row: its table percentage, the
    // row's own percentage when it has one, and the player's daily count.
    struct TPercents {
        std::uint8_t tablePercent = 0;
        std::optional<std::uint8_t> rowPercent;
        std::uint8_t playerByte = 0;
    };
    // None while the hub or its module 29 window is missing; the window's
    // folder registers it.
    using TPercentLookup = std::optional<TPercents> (*)(std::uint16_t rowId);
    static bool SetPercentLookup(TPercentLookup lookup) noexcept;

    // The base value scaled by the module 29 window's percentage; the base
    // value itself while the hub or that window is missing.
    std::int32_t GetCurrentValue() const;
    // The scaling itself: a global percentage other than 0 applies to every
    // row, else the row's own entry percentage (none: no entry; the formula
    // row then derives its value from the player's byte).
    static std::int32_t ComputeCurrentValue(std::uint16_t id, std::int32_t baseValue, std::uint8_t globalPercent,
                                            std::optional<std::uint8_t> entryPercent, std::uint8_t playerByte);

private:
    TDataTable29Row data_;
};

class CDataTable29 : public TIndexedTable<CDataTable29Row, TDataTable29TextRow> {
    using TBase = TIndexedTable<CDataTable29Row, TDataTable29TextRow>;
    ENGINE_COMPONENT(CDataTable29, TBase)
public:
    static constexpr std::string_view kTableName = "design29";
    // Seconds between two reload requests.
    static constexpr float kReloadInterval = 60.0f;

    CDataTable29();

    void ResetIndex() override;
    const std::vector<CDataTable29Row>& GetRows() const noexcept { return rows_; }
    const std::vector<std::uint16_t>& GetListedIds() const noexcept { return listedIds_; }
    bool ContainsSecondId(std::uint16_t id) const;
    // The distinct non-zero second ids collected at load hold the value.
    bool HasColumnValue(std::uint16_t value) const { return value != 0 && ContainsSecondId(value); }
    // Never none: an empty row for an id below 1 or without a row (the latter
    // requests a reload). An id of 65,536 or more throws IndexOutOfRangeError.
    const CDataTable29Row& GetRowOrDefault(std::int32_t id);
    void RequestReload();
    void CheckRowCount(std::int32_t count);
    bool IsAllowed(std::int32_t id, std::int32_t a);
    // Needs the local player's record (NullReferenceError without one).
    bool IsWithinLimit(std::int32_t id, std::uint16_t a);
    float GetLastReloadRequest() const noexcept { return lastReloadRequest_; }
    // What a completed load does beyond the table (the module 27 window
    // rebuilds its lists), added by the owners' folders.
    static CCallRows<void(const CDataTable29& table)>& FilledRows();

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable29TextRow>& records, int count) override;

private:
    void BuildRow(std::uint16_t j, TDataTable29TextRow&& record);

    float lastReloadRequest_ = 0.0f;
    std::vector<std::uint16_t> listedIds_;
    std::vector<std::uint16_t> secondIds_;
};
