#pragma once
// Table 33: rows by a one-byte key, each in a numbered group with three
// comma-separated value lists bounded by the row's maximum; the lists are
// merged into one map by list key (group x 1000 + list number) and row key.

#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/TIndexedTable.h"

struct TDataTable33Row {
    std::uint8_t key = 0;
    std::string text2;
    std::uint8_t matchByte = 0;
    std::int32_t int4 = 0;
    std::string bundleName;
    std::uint8_t maximum = 0;
    std::int32_t group = 0;
    std::string list1;
    std::string list2;
    std::string list3;
    std::string list4;
    std::uint16_t word12 = 0;
    std::uint8_t byte13 = 0;
    std::uint16_t word14 = 0;
    std::uint8_t byte15 = 0;
};
BOOST_DESCRIBE_STRUCT(TDataTable33Row, (),
                      (key, text2, matchByte, int4, bundleName, maximum, group, list1, list2, list3, list4, word12,
                       byte13, word14, byte15))

class CDataTable33Row {
public:
    void SetData(TDataTable33Row value) { data_ = std::move(value); }
    TDataTable33Row GetData() const { return data_; }
    const TDataTable33Row& Data() const noexcept { return data_; }

private:
    TDataTable33Row data_;
};

// Keys are kept in a map beside the rows (the first row of a key wins), and
// the value lists in another; the base's id index stays empty.
class CDataTable33 : public TIndexedTable<CDataTable33Row, TDataTable33Row> {
    using TBase = TIndexedTable<CDataTable33Row, TDataTable33Row>;
    ENGINE_COMPONENT(CDataTable33, TBase)
public:
    static constexpr std::string_view kTableName = "design33";
    // A list text is split at commas only when it holds this separator.
    static constexpr std::string_view kListSeparator = ",";
    static constexpr std::string_view kBadValueText = "Table 33 value out of range in row ";
    static constexpr std::string_view kRepeatedValueText = "Table 33 repeated value in row ";
    static constexpr std::string_view kListText = ", list ";
    static constexpr std::string_view kSpareText = "Table 33 spare value not in any list of row ";
    static constexpr std::string_view kSpareValueText = ": ";

    using TValueMap = std::map<std::uint8_t, std::vector<std::uint8_t>>;

    // Empties the maps and the row count; the rows stay until the next load.
    void Clear();
    void ResetIndex() override;

    const CDataTable33Row* GetRowByKey(std::uint8_t key) const;
    const CDataTable33Row* FindRowByKey(std::int32_t group) const;
    std::uint8_t FindKeyByGroup(std::int32_t group) const;
    const CDataTable33Row* FindRowByByte(std::uint8_t value) const;
    const TValueMap* Lookup(std::int32_t listKey) const;
    bool HasRows() const noexcept { return rowCount_ > 0; }

protected:
    void Awake() override;
    // Sized from each load's count, so a later load with more rows than the
    // first has room for them.
    bool BeginLoad(int count) override;
    void FillRows(std::vector<TDataTable33Row>& records, int count) override;

private:
    void ParseValueList(std::int32_t listKey, std::uint8_t rowKey, std::string_view text, std::uint8_t maximum);
    void AddListValue(std::int32_t listKey, std::uint8_t rowKey, std::uint8_t v);
    void CheckSpareList(std::uint8_t rowKey, std::int32_t group, std::string_view text, std::uint8_t maximum) const;
    template <class F>
    static void ForEachPiece(std::string_view text, F&& f);
    static std::int32_t ListKey(std::int32_t group, std::int32_t k);

    std::int32_t rowCount_ = 0;
    std::unordered_map<std::uint8_t, std::int32_t> keyIndex_;
    std::map<std::int32_t, TValueMap> valueLists_;
};
