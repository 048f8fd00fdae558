#pragma once
// Table 5: texts by a 32-bit key; a key that repeats keeps its first row.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CTableLoader.h"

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

class CDataTable05 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable05, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design05";
    static constexpr std::string_view kRepeatedKeyText = "Table 5 repeats key ";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void Clear();
    void ResetIndex();
    std::int32_t FindRowIndex(std::int32_t key) const;
    const CDataTable05Row* GetRow(std::int32_t key) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable05Row> rows_;
    std::unordered_map<std::int32_t, std::int32_t> indexByKey_;
};
