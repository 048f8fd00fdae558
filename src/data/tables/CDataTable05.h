#pragma once
// Table 5: texts by a 32-bit key; a key that repeats keeps its first row.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable05Row {
    std::int32_t key = 0;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(TDataTable05Row, (), (key, text))

class CDataTable05Row {
public:
    void SetData(TDataTable05Row value) { data_ = std::move(value); }
    TDataTable05Row GetData() const { return data_; }
    const TDataTable05Row& Data() const noexcept { return data_; }

private:
    TDataTable05Row data_;
};

// The keys are 32-bit, so they are kept in a map beside the rows instead of
// the base's id index.
class CDataTable05 : public TIndexedTable<CDataTable05Row, TDataTable05Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable05Row, TDataTable05Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable05, TBase)
public:
    static constexpr std::string_view kTableName = "design05";
    static constexpr std::string_view kRepeatedKeyText = "Table 5 repeats key ";

    void Clear();
    void ResetIndex() override;
    std::int32_t FindRowIndex(std::int32_t key) const;
    const CDataTable05Row* GetRow(std::int32_t key) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable05Row>& records, int count) override;

private:
    std::unordered_map<std::int32_t, std::int32_t> indexByKey_;
};
