#pragma once
// Table 40: progress points of the game (major x 1000 + minor), found by id,
// by key, by row number and by point, and tested against the local
// player's progress.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CTableLoader.h"

struct TDataTable40Row {
    std::uint16_t id = 0;
    std::uint8_t pointFlag = 0;
    std::uint8_t major = 0;
    std::uint16_t minor = 0;
    std::uint8_t byte5 = 0;
    std::int32_t int6 = 0;
    std::uint16_t word7 = 0;
    std::uint16_t word8 = 0;
    std::string text9;
    std::string name;
    std::int32_t key = 0;
    std::uint16_t word12 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable40Row, (),
                      (id, pointFlag, major, minor, byte5, int6, word7, word8, text9, name, key, word12))

class CDataTable40Row {
public:
    void SetData(TDataTable40Row value) { data_ = std::move(value); }
    TDataTable40Row GetData() const { return data_; }
    const TDataTable40Row& Data() const noexcept { return data_; }
    void CopyFrom(const CDataTable40Row* other) {
        if (other) data_ = other->data_;
    }

private:
    TDataTable40Row data_;
};

class CDataTable40 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable40, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design40";
    static constexpr std::size_t kIndexSize = 65536;

    CDataTable40();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void Clear();

    // 0 for id 0, else (major x 1000 + minor) kept to 16 bits.
    static std::uint16_t MakeKey(const TDataTable40Row& row) noexcept;
    // The local player's progress point against the row's; without the
    // registry's table 40 or the local player's record raises
    // NullReferenceError.
    static bool IsReachedByPlayer(const TDataTable40Row& row);

    std::uint16_t FindRowIndex(std::uint16_t id) const { return index_[id]; }
    const CDataTable40Row* GetRow(std::uint16_t id) const;
    const CDataTable40Row* GetRowByKeyA(std::int32_t key) const;
    const CDataTable40Row* GetRowByKeyB(std::uint16_t point) const;
    const CDataTable40Row* GetRowAt(std::int32_t n) const;
    std::int32_t GetRowSlotCount() const noexcept { return static_cast<std::int32_t>(rows_.size()); }

protected:
    void Awake() override;

private:
    const CDataTable40Row* RowAt(std::int32_t n) const;

    bool loaded_ = false;
    std::vector<CDataTable40Row> rows_;
    std::vector<std::uint16_t> index_;
    std::unordered_map<std::int32_t, std::int32_t> keyMap_;
    std::unordered_map<std::uint16_t, std::int32_t> pointMap_;
};
