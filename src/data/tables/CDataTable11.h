#pragma once
// Table 11: rows kept in text order; the client looks nothing up in it.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable11Row {
    std::uint16_t word1 = 0;
    std::uint16_t word2 = 0;
    std::int32_t int3 = 0;
    std::string text4;
};
BOOST_DESCRIBE_STRUCT(TDataTable11Row, (), (word1, word2, int3, text4))

class CDataTable11Row {
public:
    void SetData(TDataTable11Row value) { data_ = std::move(value); }
    TDataTable11Row GetData() const { return data_; }
    const TDataTable11Row& Data() const noexcept { return data_; }

private:
    TDataTable11Row data_;
};

class CDataTable11 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable11, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design11";

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    // Rows 1..n in text order; element 0 is the empty placeholder.
    const std::vector<CDataTable11Row>& GetRows() const noexcept { return rows_; }
    std::int32_t GetRowCount() const noexcept { return rowCount_; }

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable11Row> rows_;
    std::int32_t rowCount_ = 0;
};
