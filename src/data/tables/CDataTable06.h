#pragma once
// Table 6: named rows with four texts, two integers and ten numbered values,
// found by their unique name and by id.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable06Row {
    std::int32_t id = 0;
    std::string name;
    std::string text2;
    std::int32_t int1 = 0;
    std::string text3;
    std::int32_t int2 = 0;
    std::string text4;
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::int32_t value4 = 0;
    std::int32_t value5 = 0;
    std::int32_t value6 = 0;
    std::int32_t value7 = 0;
    std::int32_t value8 = 0;
    std::int32_t value9 = 0;
    std::int32_t value10 = 0;

    // Values 1 to 10; any other k gives 0.
    std::int32_t GetValue(std::int32_t k) const noexcept;
};
BOOST_DESCRIBE_STRUCT(TDataTable06Row, (),
                      (id, name, text2, int1, text3, int2, text4, value1, value2, value3, value4, value5, value6,
                       value7, value8, value9, value10))

// The rows are the records themselves, found through the name and id maps
// beside them; the base's id index stays empty.
class CDataTable06 : public TIndexedTable<TDataTable06Row, TDataTable06Row, std::int32_t> {
    using TBase = TIndexedTable<TDataTable06Row, TDataTable06Row, std::int32_t>;
    ENGINE_COMPONENT(CDataTable06, TBase)
public:
    static constexpr std::string_view kTableName = "design06";

    bool Reload() { return Load(); }
    // Drops the rows and empties the maps; NullReferenceError once Clear
    // has dropped the maps.
    void ResetIndex() override;
    void ResetRows() { ResetIndex(); }
    // Forgets the rows and the maps themselves: lookups answer 0 and loads
    // fail until the next wake-up.
    void Clear();

    std::int32_t FindRowByName(std::string_view name) const;
    std::int32_t FindRowById(std::int32_t id) const;
    TDataTable06Row GetRowDataByName(std::string_view name) const;
    TDataTable06Row GetRowDataById(std::int32_t id) const;
    std::int32_t GetIdByName(std::string_view name) const;
    // No text (null) when there is no row.
    const std::string* GetName(std::int32_t id) const;
    const std::string* GetText2(std::int32_t id) const;
    const std::string* GetText3(std::int32_t id) const;
    const std::string* GetText4(std::int32_t id) const;
    std::int32_t GetInt1(std::int32_t id) const;
    std::int32_t GetInt2(std::int32_t id) const;

    // The route choice's reading of a row: its texts in order (the name,
    // the label shown in a slot, the image's sprite name; empty without a
    // row), the event value (the first integer) and the n-th (1 to 10)
    // linked row id (0 for another n).
    std::string GetTextA(std::int32_t id) const;
    std::string GetLabelText(std::int32_t id) const;
    std::string GetImageName(std::int32_t id) const;
    std::int32_t GetTokenValue(std::int32_t id) const { return GetInt1(id); }
    TDataTable06Row GetRowData(std::string_view name) const { return GetRowDataByName(name); }
    static std::int32_t GetLinkId(const TDataTable06Row& row, std::int32_t n) noexcept { return row.GetValue(n); }

protected:
    void Awake() override;
    // No rows or no maps end the load with false.
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable06Row>& records, int count) override;

private:
    // Row numbers in the maps run from 1 to the row count, which is 16-bit.
    const TDataTable06Row* RowNumbered(std::int32_t j) const { return RowAt(static_cast<std::uint16_t>(j)); }
    const TDataTable06Row* RowById(std::int32_t id) const { return RowNumbered(FindRowById(id)); }

    struct TStringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    std::optional<std::unordered_map<std::string, std::int32_t, TStringHash, std::equal_to<>>> nameMap_;
    std::optional<std::unordered_map<std::int32_t, std::int32_t>> idMap_;
};
