/*
 * Turns text rows into rows with numbered pairs and files them by id. The getters look a row up by
 * id and fall back to an empty text or 0 when there is none, while FindRowByParts goes the other
 * way and walks all rows to find one whose pairs fit a set of ids.
 */
#include "data/tables/CDataTable12.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CTableText.h"

ENGINE_REGISTER(CDataTable12, ENGINE_METHOD(Clear), ENGINE_METHOD(ResetIndex));

CDataTable12* CTableRegistry::GetTable12() { return GetTableAt<CDataTable12>(12); }

namespace {

// Lives as long as the program, so the getters can return a reference to it when an id has no row.
const std::string kEmptyText;

std::uint16_t ParsePart(std::string_view part) {
    std::uint16_t value = 0;
    return CTableText::ParseInteger(CTableText::TrimWhite(part), value) ? value : 0;
}

}  // namespace

CDataTable12::CDataTable12() : TBase(kIndexSize, "table 12 index") {}

void CDataTable12::Awake() { SetTableName(kTableName); }

// Puts default rows in place without changing the size of rows_ or touching the id index;
// ResetIndex is a separate call.
void CDataTable12::Clear() {
    for (CDataTable12Row& row : rows_) row = CDataTable12Row();
}

// "12|34|5" gives 12 and 34, and "12" alone gives 12 and 0. Both outputs are written on either
// path, so callers need not preset them.
void CDataTable12::ParsePair(std::string_view text, std::uint16_t& first, std::uint16_t& second) {
    const std::size_t cut = text.find(kPairSeparator);
    if (cut == std::string_view::npos) {
        first = ParsePart(text);
        second = 0;
        return;
    }
    first = ParsePart(text.substr(0, cut));
    std::string_view rest = text.substr(cut + kPairSeparator.size());
    const std::size_t next = rest.find(kPairSeparator);
    second = ParsePart(next == std::string_view::npos ? rest : rest.substr(0, next));
}

TDataTable12Row CDataTable12::Convert(TDataTable12TextRow&& t) {
    TDataTable12Row row;
    row.name = std::move(t.name);
    row.id = t.id;
    row.partCount = t.partCount;
    row.byte4 = t.byte4;
    row.byte5 = t.byte5;
    row.byte6 = t.byte6;
    row.word7 = t.word7;
    // Pointers spare copying the five texts; the array counts from 0 and the pairs from 1, hence k
    // - 1 in the loop.
    const std::array<const std::string*, 5> pairs{&t.pair1, &t.pair2, &t.pair3, &t.pair4, &t.pair5};
    for (std::size_t k = 1; k <= pairs.size(); ++k) ParsePair(*pairs[k - 1], row.pairFirst[k], row.pairSecond[k]);
    row.int13 = t.int13;
    row.extraValue = t.extraValue;
    row.word15 = t.word15;
    row.word16 = t.word16;
    row.word17 = t.word17;
    row.word18 = t.word18;
    row.word19 = t.word19;
    row.caption = std::move(t.caption);
    return row;
}

void CDataTable12::FillRows(std::vector<TDataTable12TextRow>& records, int count) {
    FillById(records, count, [](TDataTable12TextRow& r) { return Convert(std::move(r)); });
}

const std::string& CDataTable12::GetName(std::uint16_t id) const {
    const CDataTable12Row* row = GetRow(id);
    return row ? row->Data().name : kEmptyText;
}

const std::string& CDataTable12::GetCaption(std::uint16_t id) const {
    const CDataTable12Row* row = GetRow(id);
    return row ? row->Data().caption : kEmptyText;
}

std::uint16_t CDataTable12::GetExtraValue(std::uint16_t id) const {
    const CDataTable12Row* row = GetRow(id);
    return row ? row->Data().extraValue : 0;
}

std::uint16_t CDataTable12::GetPairFirst(std::uint16_t id, std::int32_t k) const {
    const CDataTable12Row* row = GetRow(id);
    if (!row || k < 1 || k > 5) return 0;
    return row->Data().pairFirst[static_cast<std::size_t>(k)];
}

// With the pairs 10|1 and 20|2, a v of 2 returns 20. A result of 0 can mean no row, no match or a
// matching pair whose first value is 0.
std::uint16_t CDataTable12::FindFirstForSecond(std::uint16_t id, std::uint16_t v) const {
    const CDataTable12Row* row = GetRow(id);
    if (!row) return 0;
    for (std::size_t k = 1; k <= 5; ++k)
        if (row->Data().pairSecond[k] == v) return row->Data().pairFirst[k];
    return 0;
}

std::uint16_t CDataTable12::FindRowByParts(std::span<const std::int32_t> ids) const {
    // Without this, n would be 0 and a row with partCount 0 would pass both tests below, the
    // default row included.
    if (ids.empty()) return 0;
    const std::size_t n = ids.size();
    for (const CDataTable12Row& row : rows_) {
        const TDataTable12Row& d = row.Data();
        if (d.partCount != n) continue;
        std::size_t matches = 0;
        // For ids 7 and 9, a row with partCount 2 and second values 7, 9, 0, 0, 0 reaches 2
        // matches and is returned. The id 0 is skipped because unused pairs hold 0 as well. The
        // comparison is made in 32 bits, so 65543 does not pass for 7.
        for (std::size_t k = 1; k <= 5; ++k)
            for (const std::int32_t id : ids)
                if (id != 0 && static_cast<std::int32_t>(d.pairSecond[k]) == id) ++matches;
        if (matches == n) return d.id;
    }
    return 0;
}

std::uint16_t CDataTable12::GetIconNumber(std::uint16_t id) const {
    const CDataTable12Row* row = GetRow(id);
    return row ? row->Data().word18 : 0;
}
