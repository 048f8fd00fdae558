/*
 * Copies the parsed records of table 30 into rows, turning each comma-separated number text into a
 * list, and checks values against a row's limit. FillRows writes the rows and the id index first
 * and runs the FilledRows callbacks last, so they see a complete table; an exception on the way
 * skips them. Both limit checks start from GetRow and fail when the id has no row.
 */
#include "data/tables/CDataTable30.h"

#include <algorithm>

#include "core/CScreenLogger.h"
#include "data/CDesignTableReader.h"
#include "data/CSessionReads.h"
#include "engine/objects/Errors.h"

ENGINE_REGISTER(CDataTable30, ENGINE_METHOD(ResetIndex));

CDataTable30* CTableRegistry::GetTable30() { return GetTableAt<CDataTable30>(30); }

void TDataTable30Row::Init() {
    *this = TDataTable30Row{};
}

void TDataTable30Row::Reset() {
    // The list is moved out before the row is overwritten and moved back empty, which normally
    // keeps its allocated memory for the next fill.
    std::vector<std::int32_t> list = std::move(numbers);
    list.clear();
    *this = TDataTable30Row{};
    numbers = std::move(list);
}

std::int32_t TDataTable30Row::StepValue(std::int32_t n) noexcept {
    if (n < 1) return 0;
    // The product needs 64 bits: for n = 50,000 it is 2,499,850,002, too large for 32 bits, though
    // the result 1,250,025,009 fits.
    const std::int64_t m = n;
    return static_cast<std::int32_t>((m - 1) * (m - 2) / 2 + 2 * m + 8);
}

CDataTable30::CDataTable30() : TBase(kIndexSize, "table 30 index") {}

void CDataTable30::Awake() { SetTableName(kTableName); }

void CDataTable30::FillRows(std::vector<TDataTable30Record>& records, int count) {
    PrepareRows(count);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i + 1 >= rows_.size()) CDesignTableReader::ThrowTooManyRecords(GetTableName(), count);
        const TDataTable30Record& r = records[i];
        TDataTable30Row& row = rows_[i + 1].Data();
        row.id = r.id;
        row.controllerValue = r.controllerValue;
        row.text = r.text;
        row.value = r.value;
        row.controllerByteA = r.controllerByteA;
        row.limit = r.limit;
        row.stateSlot = r.stateSlot;
        row.controllerByteB = r.controllerByteB;
        row.controllerByteC = r.controllerByteC;
        ParseNumbers(r.numbers, row.numbers);
        // For a repeated id the index keeps the later row.
        IndexEntry(r.id) = static_cast<std::uint16_t>(i + 1);
    }
    FilledRows().RunAll(*this);
}

CCallRows<void(const CDataTable30&)>& CDataTable30::FilledRows() {
    static CCallRows<void(const CDataTable30&)> rows;
    return rows;
}

void CDataTable30::ParseNumbers(std::string_view text, std::vector<std::int32_t>& numbers) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(',', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::int32_t value = 0;
        // Pieces that do not parse are dropped without a message. "5,0,5,7" leaves 5 and 7.
        if (CTableText::ParseInteger(piece, value) && value > 0 &&
            std::find(numbers.begin(), numbers.end(), value) == numbers.end())
            numbers.push_back(value);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

const CDataTable30Row* CDataTable30::GetRow(std::int32_t id) const { return id < 1 ? nullptr : TBase::GetRow(id); }

bool CDataTable30::IsBelowLimit(std::int32_t id, std::int32_t v) const {
    const CDataTable30Row* row = GetRow(id);
    if (!row) return false;
    const std::int32_t limit = row->Data().limit;
    // A limit of 0 means no limit, and a value equal to the limit still passes.
    return limit == 0 || limit >= v;
}

bool CDataTable30::IsWithinLimit(std::int32_t id, std::int32_t v) const {
    const CDataTable30Row* row = GetRow(id);
    if (!row) return false;
    const std::int32_t limit = row->Data().limit;
    if (limit == 0) return true;
    const CPlayerInfo& player = CSessionReads::Require("table 30 limit check");
    const std::uint8_t held = CSessionReads::Readers().valueAt(player, row->Data().stateSlot);
    // The 16-bit cast turns a negative sum into a large one: v = -1 with nothing held becomes
    // 65,535, is capped at 255 and passes only a limit of 255.
    const auto sum = static_cast<std::uint16_t>(static_cast<std::int64_t>(v) + held);
    return limit >= std::min<std::int32_t>(255, sum);
}
