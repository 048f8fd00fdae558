#pragma once
// Table 34: a few rows by a one-byte key no greater than the row count.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable34Row {
    std::uint8_t key = 0;
    std::uint8_t byte2 = 0;
    std::uint16_t word3 = 0;
    std::int32_t int4 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable34Row, (), (key, byte2, word3, int4))

class CDataTable34Row {
public:
    void SetData(TDataTable34Row value) { data_ = value; }
    TDataTable34Row GetData() const { return data_; }
    const TDataTable34Row& Data() const noexcept { return data_; }

private:
    TDataTable34Row data_;
};

class CDataTable34 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable34, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design34";
    static constexpr std::string_view kIndexErrorText = "Table 34 index cannot be read";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    // A key outside the index (row count + 1 entries) is logged and gives 0.
    std::uint16_t FindRowIndex(std::int32_t key) const;
    const CDataTable34Row* GetRow(std::int32_t key) const;
    TDataTable34Row GetData(std::int32_t key) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable34Row> rows_;
    std::vector<std::uint16_t> index_;
};
