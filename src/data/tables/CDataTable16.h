#pragma once
// Table 16: growth curves by id: a value that grows with the level as
// base x (level - 1)^exponent + (level - 1) x step.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable16Row {
    std::uint16_t id = 0;
    std::uint16_t base = 0;
    float exponent = 0.0f;
    float step = 0.0f;
};
BOOST_DESCRIBE_STRUCT(TDataTable16Row, (), (id, base, exponent, step))

class CDataTable16Row {
public:
    void SetData(TDataTable16Row value) { data_ = value; }
    TDataTable16Row GetData() const { return data_; }
    const TDataTable16Row& Data() const noexcept { return data_; }

private:
    TDataTable16Row data_;
};

class CDataTable16 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable16, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design16";
    static constexpr std::string_view kIndexErrorText = "Table 16 index cannot be read";
    static constexpr std::size_t kIndexSize = 65536;

    CDataTable16();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    // A key outside the index is logged and gives 0.
    std::uint16_t FindRowIndex(std::int32_t id) const;
    const CDataTable16Row* GetRow(std::int32_t id) const;
    // 0 without a row or below level 2; else round-half-even of
    // (level - 1)^exponent x base + (level - 1) x step in single precision.
    static std::int32_t ComputeValue(const CDataTable16Row* row, std::uint32_t level);
    std::int32_t AddValue(std::int32_t id, std::uint32_t level, std::int32_t value) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable16Row> rows_;
    std::vector<std::uint16_t> index_;
};
