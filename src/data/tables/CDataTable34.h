#pragma once
// Table 34: a few rows by a one-byte key no greater than the row count.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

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

class CDataTable34 : public TIndexedTable<CDataTable34Row, TDataTable34Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable34Row, TDataTable34Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable34, TBase)
public:
    static constexpr std::string_view kTableName = "design34";
    static constexpr std::string_view kIndexErrorText = "Table 34 index cannot be read";

    CDataTable34();

    TDataTable34Row GetData(std::int32_t key) const;

protected:
    void Awake() override;
    // The index holds the keys 0 to the row count; a key outside it is
    // logged and gives 0.
    std::size_t IndexSizeFor(int count) const override { return static_cast<std::size_t>(count) + 1; }
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;
    void FillRows(std::vector<TDataTable34Row>& records, int count) override;
};
