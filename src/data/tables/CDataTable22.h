#pragma once
// Table 22: texts by an integer id and by a key joined from two parts.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CTableLoader.h"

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

class CDataTable22 : public CTableLoader {
    ENGINE_COMPONENT(CDataTable22, CTableLoader)
public:
    static constexpr std::string_view kTableName = "design22";
    static constexpr std::size_t kIndexSize = 65536;
    static constexpr std::string_view kDuplicateTextA = "Table ";
    static constexpr std::string_view kDuplicateTextB = " skips a repeated key: ";
    static constexpr std::string_view kRecordErrorText = "Table 22 cannot take record ";

    CDataTable22();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ClearRows();
    void ResetIndex();
    // An id outside 0..65,535 raises IndexOutOfRangeError.
    std::uint16_t FindRowIndex(std::int32_t id) const;
    std::uint16_t FindRowIndexByKey(std::string_view key) const;
    const CDataTable22Row* GetRow(std::int32_t id) const;
    const CDataTable22Row* GetRowByKey(std::string_view key) const;
    std::string GetText(std::int32_t id) const;
    std::string GetTextByKey(std::string_view key) const;

protected:
    void Awake() override;

private:
    const CDataTable22Row* RowAt(std::uint16_t j) const;

    struct TStringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    bool loaded_ = false;
    std::vector<CDataTable22Row> rows_;
    std::vector<std::uint16_t> index_;
    std::unordered_map<std::string, std::uint16_t, TStringHash, std::equal_to<>> keyMap_;
};
