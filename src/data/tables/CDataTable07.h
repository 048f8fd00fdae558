#pragma once
// The unlock-tree table: every entry of the unlock tree with its
// prerequisites, level requirement and thresholds, found by id, by two
// further keys, by a pair key and through a reverse map.

#include <boost/describe/class.hpp>

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

// Fields without a rule of their own in the client are carried all the same.
struct TDataTable07Row {
    std::int32_t id = 0;
    std::string name;
    std::uint16_t key2 = 0;
    std::int32_t prerequisite1 = 0;
    std::int32_t prerequisite2 = 0;
    std::int32_t prerequisite3 = 0;
    std::uint16_t pairKeyB = 0;
    std::int32_t pairKeyA = 0;
    std::string text9;
    std::int32_t windowValue = 0;
    std::uint8_t closed = 0;
    std::uint8_t requiredLevel = 0;
    std::uint8_t thresholdA = 0;
    std::uint8_t thresholdB = 0;
    std::string text15;
    std::uint8_t key3 = 0;
    std::int32_t reverseFlag = 0;
    std::int32_t reverseKey = 0;
    std::string text19;
};
BOOST_DESCRIBE_STRUCT(TDataTable07Row, (),
                      (id, name, key2, prerequisite1, prerequisite2, prerequisite3, pairKeyB, pairKeyA, text9,
                       windowValue, closed, requiredLevel, thresholdA, thresholdB, text15, key3, reverseFlag,
                       reverseKey, text19))

// (pairKeyA, pairKeyB): equal when both halves are.
struct TDataTable07PairKey {
    std::int32_t a = 0;
    std::uint16_t b = 0;
    auto operator<=>(const TDataTable07PairKey&) const = default;
};

class CDataTable07Row {
public:
    void SetData(TDataTable07Row value) { data_ = std::move(value); }
    TDataTable07Row GetData() const { return data_; }
    const TDataTable07Row& Data() const noexcept { return data_; }

private:
    TDataTable07Row data_;
};

// The base's index is the id index; the two key indexes, the pair map and
// the reverse map stand beside it.
class CDataTable07 : public TIndexedTable<CDataTable07Row, TDataTable07Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable07Row, TDataTable07Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable07, TBase)
public:
    static constexpr std::string_view kTableName = "design07";

    CDataTable07();

    // Drops the rows and every index but the reverse map.
    void ResetIndex() override;
    void ResetIndexes() { ResetIndex(); }
    void ClearRows();

    // Ids and keys outside the index raise IndexOutOfRangeError.
    std::uint16_t FindIndex1(std::int32_t id) const;
    std::uint16_t FindIndex2(std::int32_t key) const;
    std::uint16_t FindIndex3(std::int32_t key) const;
    std::uint16_t FindPairIndex(const TDataTable07PairKey& pair) const;
    const CDataTable07Row* GetRow(std::int32_t id) const;
    const CDataTable07Row* GetRowByKey2(std::int32_t key) const;
    const CDataTable07Row* GetRowByKey3(std::int32_t key) const;
    const CDataTable07Row* GetRowByPair(const TDataTable07PairKey& pair) const;
    // The row of a serial number, counted from 1 in table order; none
    // outside 1 to the row count.
    const CDataTable07Row* GetRowBySerial(std::int32_t serial) const;
    // The goal list: its serial numbers are the rows' third keys (1 to 255).
    const CDataTable07Row* GetSubRow(std::int32_t serial) const;
    // The gate row of a module 18 step: step id and gate id are the pair key.
    const CDataTable07Row* GetGateRow(std::int32_t stepId, std::uint16_t gateId) const;

    std::string GetName(std::int32_t id) const;
    bool IsOpen(std::int32_t id) const;
    // Element 0 is 0, elements 1 to 3 the prerequisites cut to 16 bits.
    std::optional<std::array<std::uint16_t, 4>> GetPrerequisites(std::int32_t id) const;
    std::uint8_t GetRequiredLevel(std::int32_t id) const;
    std::int32_t FindIdByReverseKey(std::int32_t key) const;
    static std::uint8_t CapLevel(std::int32_t n) noexcept;

    std::size_t RowCount() const noexcept { return rows_.empty() ? 0 : rows_.size() - 1; }

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable07Row>& records, int count) override;

private:
    std::vector<std::uint16_t> index2_;
    std::vector<std::uint16_t> index3_;
    std::map<TDataTable07PairKey, std::uint16_t> pairMap_;
    // Outlives reloads: the first entry for a key wins for good.
    std::unordered_map<std::int32_t, std::int32_t> reverseMap_;
};
