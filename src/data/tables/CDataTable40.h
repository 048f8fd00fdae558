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

#include "data/TIndexedTable.h"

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

// The base's index is the id index; the key and point maps stand beside it.
class CDataTable40 : public TIndexedTable<CDataTable40Row, TDataTable40Row> {
    using TBase = TIndexedTable<CDataTable40Row, TDataTable40Row>;
    ENGINE_COMPONENT(CDataTable40, TBase)
public:
    static constexpr std::string_view kTableName = "design40";

    CDataTable40();

    void ResetIndex() override;
    void Clear() { ResetIndex(); }

    // 0 for id 0, else (major x 1000 + minor) kept to 16 bits.
    static std::uint16_t MakeKey(const TDataTable40Row& row) noexcept;
    // The local player's progress point against the row's; without the
    // registry's table 40 or the local player's record raises
    // NullReferenceError.
    static bool IsReachedByPlayer(const TDataTable40Row& row);

    const CDataTable40Row* GetRowByKeyA(std::int32_t key) const;
    const CDataTable40Row* GetRowByKeyB(std::uint16_t point) const;
    const CDataTable40Row* GetRowAt(std::int32_t n) const;
    std::int32_t GetRowSlotCount() const noexcept { return static_cast<std::int32_t>(rows_.size()); }

protected:
    void Awake() override;
    // A table without rows ends the load with false (after dropping the
    // earlier rows).
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable40Row>& records, int count) override;

private:
    std::unordered_map<std::int32_t, std::int32_t> keyMap_;
    std::unordered_map<std::uint16_t, std::int32_t> pointMap_;
};
