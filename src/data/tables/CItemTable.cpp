/*
 * Reads the item text into rows_ and answers questions about items by id. Load checks the row
 * count, parses the rows and hands each parsed one to BuildRow, which fills index_ (id to row
 * number), the exclusion lists and the parent links. Queries go through GetRow, where row number 0
 * stands for an unknown id, so row 0 must stay a placeholder. The exclusion lists run parallel to
 * rows_ and are addressed by row number, not by id.
 */
#include "data/tables/CItemTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/objects/Errors.h"
#include "services/CGameFormula.h"
#include "data/CTableReader.h"

ENGINE_REGISTER(CItemTable, ENGINE_METHOD(ResetIndex), ENGINE_METHOD(Clear));

namespace {

// ExclusionList returns a reference, so it needs an empty list that outlives the call.
const std::vector<std::uint16_t> kNoList;

}  // namespace

CItemTable::CItemTable() : index_(kIndexSize, 0) {}

// The list is a function-local static, so it exists on first use even when another source file
// adds to it during static initialisation.
CCallRows<void(const CItemRow& row)>& CItemTable::LoadedRowRows() {
    static CCallRows<void(const CItemRow& row)> rows;
    return rows;
}

void CItemTable::Awake() { SetTableName(kTableName); }

// The index is zeroed, not shortened, because its 65536 entries cover any 16-bit id. The parent
// links survive here; Clear is what drops them.
void CItemTable::ResetIndex() {
    rows_.clear();
    exclusionLists_.clear();
    haveExclusionLists_ = false;
    std::fill(index_.begin(), index_.end(), std::uint16_t{0});
}

void CItemTable::Clear() {
    for (CItemRow& row : rows_) row = CItemRow();
    exclusionLists_.clear();
    haveExclusionLists_ = false;
    parentMap_.clear();
    parentOrder_.clear();
}

bool CItemTable::Load() {
    try {
        loaded_ = false;
        const std::optional<CTableRegistry::TTextView> view = CTableRegistry::Require().FetchTableView(GetTableName());
        // An absent or empty text returns before ResetIndex, so the rows of an earlier load can
        // still be found although loaded_ is already false.
        if (!view || view->text.empty()) return false;
        const std::string_view* text = &view->text;
        ResetIndex();
        const int count = CTableText::ReadRowCount(*text);
        // Every row is at least "{}" and a separator, so a count beyond what
        // the text can hold is a broken table, refused before allocating.
        const std::size_t bodySize = CTableReader::Body(*text).size();
        // A body of 10 bytes admits a count of at most 6. kMaxRows keeps the highest row number
        // within the 16 bits that index_ stores.
        if (count < 0 || static_cast<std::size_t>(count) > kMaxRows ||
            static_cast<std::size_t>(count) > bodySize / 2 + 1)
            throw engine::FormatError(fmt::format("item table row count {} does not fit its text", count));
        // Row 0 stays empty; the text's rows are read into rows 1 up, and
        // rows the text holds fewer of than its count stay empty too.
        const std::size_t size = static_cast<std::size_t>(count) + 1;
        rows_.reserve(size);
        rows_.emplace_back();
        if (count == 1) {
            rows_.emplace_back(CTableReader::ParseRows<TItemRow>(*text));
        } else if (!CTableReader::TryAppendRows(*text, rows_)) {
            // Drops whatever was appended before the failure; the index is already zeroed, so
            // lookups find nothing.
            rows_.clear();
            throw engine::FormatError("item table rows cannot be read");
        }
        const std::size_t read = rows_.size();  // row 0 and the text's rows
        if (read < size) rows_.resize(size);
        exclusionLists_.assign(size, {});
        haveExclusionLists_ = true;
        // Stops at the rows really read: the padding rows have id 0 and must not be indexed. With
        // a count of 2 and three rows in the text, size is 3 and read is 4, so rows 1 and 2 are
        // built and j = 3 trims the surplus and throws.
        for (std::size_t j = 1; j < read; ++j) {
            if (j >= size) {
                rows_.resize(size);
                throw engine::FormatError(
                    fmt::format("item table holds more rows than its count line says ({})", count));
            }
            BuildRow(static_cast<std::uint16_t>(j));
        }
        LogLoading();
        loaded_ = true;
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

// Row j must already be in rows_ and have its slot in exclusionLists_. The load callbacks run
// before the row is indexed, so a lookup from inside them does not lead to it yet. When an id
// repeats, the index points to the later row, but the parent recorded first is kept.
void CItemTable::BuildRow(std::uint16_t j) {
    const CItemRow& row = rows_[j];
    const std::uint16_t id = row.Data().id;
    const std::uint16_t parentId = row.Data().parentId;
    LoadedRowRows().RunAll(row);
    engine::At(index_, id, "item index") = j;
    const std::string& excluded = row.Data().excludedGroups;
    if (!excluded.empty() && excluded != kNoExclusions) ParseExclusions(excluded, engine::At(exclusionLists_, j));
    if (parentId != 0 && !parentMap_.contains(id)) {
        parentMap_.emplace(id, parentId);
        parentOrder_.emplace_back(id, parentId);
    }
}

// Keeps the order of the text and skips zeros, repeats and pieces that are not numbers:
// "12,0,12,7" gives 12 and 7.
void CItemTable::ParseExclusions(std::string_view text, std::vector<std::uint16_t>& list) {
    std::size_t start = 0;
    // After a trailing comma start equals the size, which substr still accepts.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        std::uint16_t value = 0;
        if (CTableText::ParseInteger(piece, value) && value != 0 &&
            std::find(list.begin(), list.end(), value) == list.end())
            list.push_back(value);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

std::uint16_t CItemTable::FindRowIndex(std::uint16_t id) const {
    try {
        return engine::At(index_, id, "item index");
    } catch (const std::exception&) {
        CScreenLogger::LogError(kIndexErrorText);
        return 0;
    }
}

const CItemRow* CItemTable::GetRow(std::uint16_t id) const {
    const std::uint16_t j = FindRowIndex(id);
    // Row number 0 is the placeholder and is never handed out. The upper bound covers an index
    // entry that outlasts its row.
    if (j == 0 || j >= rows_.size()) return nullptr;
    return &rows_[j];
}

// Returns the matching bits, not a yes or no: flags 6 with mask 3 give 2.
std::int32_t CItemTable::HasFlags(std::uint16_t id, std::int32_t mask) const {
    const CItemRow* row = GetRow(id);
    return row ? (row->Data().flags & mask) : 0;
}

// The parent must itself be in the table; a parentStatus of 1 alone is not enough.
bool CItemTable::HasActiveParent(std::uint16_t id) const {
    const CItemRow* row = GetRow(id);
    return row && GetRow(row->Data().parentId) && row->Data().parentStatus == 1;
}

bool CItemTable::HaveSameActiveParent(std::uint16_t a, std::uint16_t b) const {
    const CItemRow* ra = GetRow(a);
    const CItemRow* rb = GetRow(b);
    return ra && rb && HasActiveParent(a) && HasActiveParent(b) && ra->Data().parentId == rb->Data().parentId;
}

bool CItemTable::IsChildOf(std::uint16_t a, std::uint16_t b) const {
    const CItemRow* ra = GetRow(a);
    return ra && GetRow(b) && HasActiveParent(a) && ra->Data().parentId == b;
}

// Two items of group 0 count as the same group here, whereas IsCompatible treats group 0 as one
// that nothing excludes.
bool CItemTable::InSameGroup(std::uint16_t a, std::uint16_t b) const {
    const CItemRow* ra = GetRow(a);
    const CItemRow* rb = GetRow(b);
    return ra && rb && ra->Data().group == rb->Data().group;
}

bool CItemTable::IsClassCodeReached(std::uint8_t code, std::uint16_t id) const {
    const CItemRow* row = GetRow(id);
    if (!row) return false;
    const std::uint8_t itemClass = row->Data().itemClass;
    return code >= CGameFormula::ClassLevelCode(itemClass, itemClass);
}

// Scans the links in load order, so the child loaded first wins; parentMap_ is unordered and could
// not promise that. 0 means no child.
std::uint16_t CItemTable::FindChild(std::uint16_t parent) const {
    for (const auto& [child, p] : parentOrder_)
        if (p == parent) return child;
    return 0;
}

const std::vector<std::uint16_t>& CItemTable::ExclusionList(std::uint16_t row) const {
    if (!haveExclusionLists_ || row >= exclusionLists_.size()) return kNoList;
    return exclusionLists_[row];
}

// The order of the arguments matters for unknown ids: an unknown a gives false, an unknown b gives
// true. For known items either side can veto: if a lists group 5 and b is in group 5, the answer
// is false whatever b lists.
bool CItemTable::IsCompatible(std::uint16_t a, std::uint16_t b) const {
    const CItemRow* ra = GetRow(a);
    if (!ra) return false;
    const CItemRow* rb = GetRow(b);
    if (!rb) return true;
    const std::uint16_t ga = ra->Data().group;
    const std::uint16_t gb = rb->Data().group;
    if (!haveExclusionLists_) return true;
    const auto& listA = ExclusionList(FindRowIndex(a));
    const auto& listB = ExclusionList(FindRowIndex(b));
    if (gb != 0 && std::find(listA.begin(), listA.end(), gb) != listA.end()) return false;
    if (ga == 0 || listB.empty()) return true;
    return std::find(listB.begin(), listB.end(), ga) == listB.end();
}
