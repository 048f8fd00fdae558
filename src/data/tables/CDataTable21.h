#pragma once
// Table 21: rows in numbered groups, with each group's row numbers, text and
// value; rows are found by id, group or second key through a pass.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable21Row {
    std::int32_t id = 0;
    std::int32_t secondKey = 0;
    std::int32_t group = 0;
    std::uint8_t groupValue = 0;
    std::string text5;
    std::string spriteName;
    std::string groupText;
    std::string text8;
    std::uint8_t byte9 = 0;
    std::string text10;
    std::uint8_t byte11 = 0;
    std::string text12;
    std::uint16_t word13 = 0;
    std::uint16_t word14 = 0;
    std::uint16_t word15 = 0;
    std::string text16;
};
BOOST_DESCRIBE_STRUCT(TDataTable21Row, (),
                      (id, secondKey, group, groupValue, text5, spriteName, groupText, text8, byte9, text10, byte11,
                       text12, word13, word14, word15, text16))

class CDataTable21Row {
public:
    void SetData(TDataTable21Row value) { data_ = std::move(value); }
    TDataTable21Row GetData() const { return data_; }
    const TDataTable21Row& Data() const noexcept { return data_; }

private:
    TDataTable21Row data_;
};

// Rows are found through maps of their own beside them (by id, by group),
// so the base's id index stays empty.
class CDataTable21 : public TIndexedTable<CDataTable21Row, TDataTable21Row> {
    using TBase = TIndexedTable<CDataTable21Row, TDataTable21Row>;
    ENGINE_COMPONENT(CDataTable21, TBase)
public:
    static constexpr std::string_view kTableName = "design21";
    // A sprite name that begins with the marker means no sprite; any other
    // is the name under the prefix.
    static constexpr std::string_view kNoSpriteMarker = "-";
    static constexpr std::string_view kSpritePrefix = "icon_";
    static constexpr std::string_view kSecondKeyErrorText = "Table 21 cannot search second key ";

    // Drops the rows and the group maps.
    void ResetIndex() override;
    void Clear() { ResetIndex(); }

    const CDataTable21Row* GetRowAt(std::int32_t n) const;
    const CDataTable21Row* FindRowByKey(std::int32_t id) const;
    const CDataTable21Row* FindEnabledRowByKey(std::int32_t group) const;
    const CDataTable21Row* FindRowBySecondKey(std::int32_t key) const;
    std::uint8_t Lookup(std::int32_t group) const;
    std::string GetGroupText(std::int32_t group) const;
    const std::vector<std::int32_t>* GetGroupRows(std::int32_t group) const;

protected:
    void Awake() override;
    void FillRows(std::vector<TDataTable21Row>& records, int count) override;

private:
    static std::string RewriteSpriteName(const std::string& text);

    // Each id's first row, as a pass from row 1 would meet it.
    std::unordered_map<std::int32_t, std::int32_t> idRows_;
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> groupRows_;
    std::unordered_map<std::int32_t, std::string> groupText_;
    std::unordered_map<std::int32_t, std::uint8_t> groupValue_;
};
