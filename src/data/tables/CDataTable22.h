#pragma once
// Table 22: texts by an integer id and by a key joined from two parts.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

// The record as the text holds it; the kept row joins the two key parts.
struct TDataTable22Record {
    std::int32_t id = 0;
    std::string keyPart1;
    std::string keyPart2;
    std::string text;
};
BOOST_DESCRIBE_STRUCT(TDataTable22Record, (), (id, keyPart1, keyPart2, text))

struct TDataTable22Row {
    std::int32_t id = 0;
    std::string key;
    std::string text;
};

class CDataTable22Row {
public:
    void SetData(TDataTable22Row value) { data_ = std::move(value); }
    TDataTable22Row GetData() const { return data_; }
    const TDataTable22Row& Data() const noexcept { return data_; }

private:
    TDataTable22Row data_;
};

class CDataTable22 : public TIndexedTable<CDataTable22Row, TDataTable22Record, std::int32_t> {
    using TBase = TIndexedTable<CDataTable22Row, TDataTable22Record, std::int32_t>;
    ENGINE_COMPONENT(CDataTable22, TBase)
public:
    static constexpr std::string_view kTableName = "design22";
    static constexpr std::string_view kDuplicateTextA = "Table ";
    static constexpr std::string_view kDuplicateTextB = " skips a repeated key: ";
    static constexpr std::string_view kRecordErrorText = "Table 22 cannot take record ";

    CDataTable22();

    void ClearRows();
    void ResetIndex() override;
    // FindRowIndex and GetRow raise IndexOutOfRangeError for an id outside
    // 0..65,535.
    std::uint16_t FindRowIndexByKey(std::string_view key) const;
    const CDataTable22Row* GetRowByKey(std::string_view key) const;
    std::string GetText(std::int32_t id) const;
    std::string GetTextByKey(std::string_view key) const;

protected:
    void Awake() override;
    // A count of 0 or 1 is one row object.
    bool IsOneRow(int count) const override { return count <= 1; }
    void FillRows(std::vector<TDataTable22Record>& records, int count) override;

private:

    struct TStringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, std::uint16_t, TStringHash, std::equal_to<>> keyMap_;
};
