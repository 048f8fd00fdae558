#pragma once
// The item table: every item the game knows, by its 16-bit id, with each
// row's excluded groups and the item-to-parent map.

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CCallRows.h"
#include "data/tables/CItemRow.h"
#include "data/CTableLoader.h"

class CItemTable : public CTableLoader {
    ENGINE_COMPONENT(CItemTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "items";
    // An excluded-groups text that means the row has none.
    static constexpr std::string_view kNoExclusions = "-";
    static constexpr std::string_view kIndexErrorText = "Item index cannot be read";
    static constexpr std::size_t kIndexSize = 65536;
    static constexpr std::size_t kMaxRows = 65535;

    CItemTable();

    bool IsLoaded() const noexcept { return loaded_; }
    bool Load() override;
    void ResetIndex();
    void Clear();

    std::uint16_t FindRowIndex(std::uint16_t id) const;
    const CItemRow* GetRow(std::uint16_t id) const;
    std::int32_t HasFlags(std::uint16_t id, std::int32_t mask) const;
    bool HasActiveParent(std::uint16_t id) const;
    bool HaveSameActiveParent(std::uint16_t a, std::uint16_t b) const;
    bool IsChildOf(std::uint16_t a, std::uint16_t b) const;
    bool InSameGroup(std::uint16_t a, std::uint16_t b) const;
    bool IsClassCodeReached(std::uint8_t code, std::uint16_t id) const;
    std::uint16_t FindChild(std::uint16_t parent) const;
    bool IsCompatible(std::uint16_t a, std::uint16_t b) const;

    // What the features do with each row as the table loads it (the
    // collection catalogue files it), in number order.
    static CCallRows<void(const CItemRow& row)>& LoadedRowRows();

    // Rows 1..n in text order; element 0 is the empty placeholder.
    std::size_t RowCount() const noexcept { return rows_.empty() ? 0 : rows_.size() - 1; }
    // The exclusion list of row k (empty when the row has none).
    const std::vector<std::uint16_t>& ExclusionList(std::uint16_t row) const;

protected:
    void Awake() override;

private:
    // Indexes row j, read in place.
    void BuildRow(std::uint16_t j);
    static void ParseExclusions(std::string_view text, std::vector<std::uint16_t>& list);

    bool loaded_ = false;
    std::unordered_map<std::uint16_t, std::uint16_t> parentMap_;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> parentOrder_;
    std::vector<CItemRow> rows_;
    std::vector<std::vector<std::uint16_t>> exclusionLists_;
    bool haveExclusionLists_ = false;
    std::vector<std::uint16_t> index_;
};
