#pragma once
// Table 17: window texts by a 16-bit id.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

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

class CDataTable17 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable17, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design17";
    static constexpr std::size_t kIndexSize = 65536;

    CDataTable17();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ClearRows();
    void ResetIndex();
    // An id outside the index is logged and gives 0.
    std::uint16_t FindRowIndex(std::int32_t id) const;
    const CDataTable17Row* GetRow(std::int32_t id) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable17Row> rows_;
    std::vector<std::uint16_t> index_;
};
