#pragma once
// Table 4: rows by a 16-bit id, the last two values kept as a small array.

#include <boost/describe/class.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable04Row {
    std::uint16_t id = 0;
    std::uint16_t word2 = 0;
    std::uint8_t byte3 = 0;
    std::int32_t int4 = 0;
    std::uint16_t word5 = 0;
    std::uint16_t word6 = 0;
    std::uint16_t word7 = 0;
    std::uint16_t word8 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable04Row, (), (id, word2, byte3, int4, word5, word6, word7, word8))

// Fields 1 to 6 as read; elements 1 and 2 of `words` are fields 7 and 8.
struct TDataTable04Data {
    std::uint16_t id = 0;
    std::uint16_t word2 = 0;
    std::uint8_t byte3 = 0;
    std::int32_t int4 = 0;
    std::uint16_t word5 = 0;
    std::uint16_t word6 = 0;
    std::array<std::uint16_t, 3> words{};
};

class CDataTable04Row {
public:
    void SetData(TDataTable04Data value) { data_ = value; }
    TDataTable04Data GetData() const { return data_; }
    const TDataTable04Data& Data() const noexcept { return data_; }

private:
    TDataTable04Data data_;
};

class CDataTable04 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable04, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design04";
    static constexpr std::size_t kIndexSize = 65536;

    CDataTable04();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    std::uint16_t FindRowIndex(std::uint16_t id) const { return index_[id]; }
    const CDataTable04Row* GetRow(std::uint16_t id) const;

protected:
    void Awake() override;

private:
    bool loaded_ = false;
    std::vector<CDataTable04Row> rows_;
    std::vector<std::uint16_t> index_;
};
