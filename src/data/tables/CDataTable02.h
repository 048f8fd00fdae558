/*
 * Declares table 2's record, its kept row and the table class, which takes loading and GetRow from
 * TIndexedTable. The text's record is stored unchanged, so no FillRows override is needed.
 */
#pragma once
// Table 2: a plain id table read by the event engine and two window groups.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable02Row {
    std::string name;
    std::uint16_t id = 0;
    std::uint16_t word3 = 0;
    std::int32_t int4 = 0;
    std::string text5;
};
BOOST_DESCRIBE_STRUCT(TDataTable02Row, (), (name, id, word3, int4, text5))

class CDataTable02Row {
public:
    void SetData(TDataTable02Row value) { data_ = std::move(value); }
    // Returns a copy; Data gives a reference, which ends with the row at the next load.
    TDataTable02Row GetData() const { return data_; }
    const TDataTable02Row& Data() const noexcept { return data_; }

private:
    TDataTable02Row data_;
};

class CDataTable02 : public TIndexedTable<CDataTable02Row, TDataTable02Row> {
    using TBase = TIndexedTable<CDataTable02Row, TDataTable02Row>;
    ENGINE_COMPONENT(CDataTable02, TBase)
public:
    static constexpr std::string_view kTableName = "design02";

    CDataTable02();

    void Clear();

protected:
    void Awake() override;
};
