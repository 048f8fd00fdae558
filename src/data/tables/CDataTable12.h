#pragma once
// Table 12: each row has a name, a caption and five pairs of 16-bit values,
// written in the text as "first|second"; a search finds the row whose pairs'
// second values cover a set of part ids.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable12TextRow {
    std::string name;
    std::uint16_t id = 0;
    std::uint8_t partCount = 0;
    std::uint8_t byte4 = 0;
    std::uint8_t byte5 = 0;
    std::uint8_t byte6 = 0;
    std::uint16_t word7 = 0;
    std::string pair1;
    std::string pair2;
    std::string pair3;
    std::string pair4;
    std::string pair5;
    std::int32_t int13 = 0;
    std::uint16_t extraValue = 0;
    std::uint16_t word15 = 0;
    std::uint16_t word16 = 0;
    std::uint16_t word17 = 0;
    std::uint16_t word18 = 0;
    std::uint16_t word19 = 0;
    std::string caption;
};
BOOST_DESCRIBE_STRUCT(TDataTable12TextRow, (),
                      (name, id, partCount, byte4, byte5, byte6, word7, pair1, pair2, pair3, pair4, pair5, int13,
                       extraValue, word15, word16, word17, word18, word19, caption))

struct TDataTable12Row {
    std::string name;
    std::uint16_t id = 0;
    std::uint8_t partCount = 0;
    std::uint8_t byte4 = 0;
    std::uint8_t byte5 = 0;
    std::uint8_t byte6 = 0;
    std::uint16_t word7 = 0;
    // Slot 0 of both stays 0; pairs are numbered 1 to 5.
    std::array<std::uint16_t, 6> pairFirst{};
    std::array<std::uint16_t, 6> pairSecond{};
    std::int32_t int13 = 0;
    std::uint16_t extraValue = 0;
    std::uint16_t word15 = 0;
    std::uint16_t word16 = 0;
    std::uint16_t word17 = 0;
    std::uint16_t word18 = 0;
    std::uint16_t word19 = 0;
    std::string caption;
};

class CDataTable12Row {
public:
    void SetData(TDataTable12Row value) { data_ = std::move(value); }
    TDataTable12Row GetData() const { return data_; }
    const TDataTable12Row& Data() const noexcept { return data_; }

private:
    TDataTable12Row data_;
};

class CDataTable12 : public TIndexedTable<CDataTable12Row, TDataTable12TextRow> {
    using TBase = TIndexedTable<CDataTable12Row, TDataTable12TextRow>;
    ENGINE_COMPONENT(CDataTable12, TBase)
public:
    static constexpr std::string_view kTableName = "design12";
    static constexpr std::string_view kPairSeparator = "|";

    CDataTable12();

    void Clear();
    // The same number, for callers that only test for a row.
    std::uint16_t HasRow(std::uint16_t id) const { return FindRowIndex(id); }

    // Empty texts and zeros for an id without a row.
    const std::string& GetName(std::uint16_t id) const;
    const std::string& GetCaption(std::uint16_t id) const;
    std::uint16_t GetExtraValue(std::uint16_t id) const;
    // Pair k's first value for k from 1 to 5; 0 otherwise.
    std::uint16_t GetPairFirst(std::uint16_t id, std::int32_t k) const;
    // The first value of the first pair whose second value is v.
    std::uint16_t FindFirstForSecond(std::uint16_t id, std::uint16_t v) const;
    // The id of the first row (in row order) with partCount equal to the
    // number of ids whose pairs' second values match the ids that many
    // times; 0 when none.
    std::uint16_t FindRowByParts(std::span<const std::int32_t> ids) const;

    // The battle's names for the pair lookups: a row's effect list is its
    // first values and its key list its second values.
    std::uint16_t GetEffectId(std::uint16_t id, std::int32_t n) const { return GetPairFirst(id, n); }
    std::uint16_t GetEffectIdFor(std::uint16_t id, std::uint16_t key) const { return FindFirstForSecond(id, key); }
    // The number an action's button sprites carry; 0 for an id without row.
    std::uint16_t GetIconNumber(std::uint16_t id) const;

    // "first|second": each part trimmed and read as 16 bits (0 when it is
    // not a number); text after a second separator is dropped.
    static void ParsePair(std::string_view text, std::uint16_t& first, std::uint16_t& second);

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable12TextRow>& records, int count) override;

private:
    static TDataTable12Row Convert(TDataTable12TextRow&& text);
};
