#pragma once
// Table 17: window texts by a 16-bit id.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable17Row {
    std::uint16_t id = 0;
    std::string text1;
    std::string text2;
    std::uint8_t windowByte = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    std::string text6;
};
BOOST_DESCRIBE_STRUCT(TDataTable17Row, (), (id, text1, text2, windowByte, text3, text4, text5, text6))

class CDataTable17Row {
public:
    void SetData(TDataTable17Row value) { data_ = std::move(value); }
    TDataTable17Row GetData() const { return data_; }
    const TDataTable17Row& Data() const noexcept { return data_; }

private:
    TDataTable17Row data_;
};

class CDataTable17 : public TIndexedTable<CDataTable17Row, TDataTable17Row, std::int32_t> {
    using TBase = TIndexedTable<CDataTable17Row, TDataTable17Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable17, TBase)
public:
    static constexpr std::string_view kTableName = "design17";

    CDataTable17();

    void ClearRows();

protected:
    void Awake() override;
    // An id outside the index is reported and gives 0.
    std::uint16_t OnIdOutOfRange(const engine::IndexOutOfRangeError& e) const override;
};
