#pragma once
// Table 16: growth curves by id: a value that grows with the level as
// base x (level - 1)^exponent + (level - 1) x step.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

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

class CDataTable16 : public TIndexedTable<CDataTable16Row, TDataTable16Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable16Row, TDataTable16Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable16, TBase)
public:
    static constexpr std::string_view kTableName = "design16";
    static constexpr std::string_view kIndexErrorText = "Table 16 index cannot be read";

    CDataTable16();

    // 0 without a row or below level 2; else round-half-even of
    // (level - 1)^exponent x base + (level - 1) x step in single precision.
    static std::int32_t ComputeValue(const CDataTable16Row* row, std::uint32_t level);
    std::int32_t AddValue(std::int32_t id, std::uint32_t level, std::int32_t value) const;

protected:
    void Awake() override;
    // An id outside the index is reported and gives 0.
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;
};
