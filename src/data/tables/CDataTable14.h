#pragma once
// Table 14: rows by level, with the highest level, the distinct values of
// the enabled rows, each level's distinct sub values and the id -> text,
// key -> id and id -> enabled maps derived at load.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable14Row {
    std::uint16_t id = 0;
    std::int32_t value = 0;
    std::string text;
    std::uint8_t level = 0;
    std::uint8_t subValue = 0;
    std::uint16_t extra6 = 0;
    std::uint8_t enabled = 0;
    std::int32_t key = 0;
    std::uint8_t featureByte = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable14Row, (), (id, value, text, level, subValue, extra6, enabled, key, featureByte))

class CDataTable14Row {
public:
    void SetData(TDataTable14Row value) { data_ = std::move(value); }
    TDataTable14Row GetData() const { return data_; }
    const TDataTable14Row& Data() const noexcept { return data_; }

private:
    TDataTable14Row data_;
};

// Rows are found by level or key through a pass and the maps beside them,
// so the base's id index stays empty.
class CDataTable14 : public TIndexedTable<CDataTable14Row, TDataTable14Row> {
    using TBase = TIndexedTable<CDataTable14Row, TDataTable14Row>;
    ENGINE_COMPONENT(CDataTable14, TBase)
public:
    static constexpr std::string_view kTableName = "design14";

    std::int32_t GetRowCount() const noexcept { return rowCount_; }
    std::int32_t GetMaxLevel() const noexcept { return maxLevel_; }
    // Drops the rows and the lists; the three maps stay.
    void ResetIndex() override;
    void ResetLists() { ResetIndex(); }

    void CollectRowsOfLevel(std::uint8_t level, std::vector<const CDataTable14Row*>& list) const;
    const CDataTable14Row* FindRowByKey(std::int32_t key) const;
    bool HasValue(std::int32_t v) const;
    const std::vector<std::uint8_t>* GetLevelList(std::uint8_t level) const;
    const std::string* GetText(std::uint16_t id) const;
    std::uint16_t FindIdByKey(std::int32_t key) const;
    std::uint8_t GetEnabled(std::uint16_t id) const;
    std::int32_t FindKeyById(std::uint16_t id) const;

protected:
    void Awake() override;
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable14Row>& records, int count) override;

private:
    std::int32_t rowCount_ = 0;
    std::int32_t maxLevel_ = 0;
    std::vector<std::int32_t> values_;
    std::map<std::uint8_t, std::vector<std::uint8_t>> levelLists_;
    // The three maps keep the first entries of every load since the first.
    std::unordered_map<std::uint16_t, std::string> textMap_;
    std::unordered_map<std::int32_t, std::uint16_t> keyMap_;
    std::vector<std::pair<std::int32_t, std::uint16_t>> keyOrder_;
    std::unordered_map<std::uint16_t, std::uint8_t> enabledMap_;
};
