#pragma once
// The load every design-table loader goes through: the table's text from the
// main controller's registry, a row count checked against what the text can
// hold before anything is dropped or allocated, the records read by the
// count's shape, and the loader's own rows and lookups built from them.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/CScreenLogger.h"
#include "data/CTableReader.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/objects/Errors.h"

class CDesignTableReader {
public:
    // Row numbers are 16-bit, so no table holds more rows than this.
    static constexpr int kMaxRows = 65535;

    // The table's text by name, seen where it is kept (see
    // CTableRegistry::FetchTableView); none for a missing text. Throws the
    // null-reference error without the main controller's registry.
    static std::optional<CTableRegistry::TTextView> FetchView(std::string_view tableName) {
        return CTableRegistry::Require().FetchTableView(tableName);
    }

    // The first line's count. A line that is not a number is a damaged
    // table. Every row is at least "{}" and a separator, so a count beyond
    // what the body can hold, a negative one or one beyond the 16-bit row
    // numbers is a broken table too; each is refused before allocating.
    static int ReadCheckedCount(std::string_view text, std::string_view tableName) {
        const std::string_view line = CTableText::FirstLine(text);
        int count = 0;
        if (!CTableText::ParseInteger(line, count))
            throw engine::FormatError(
                fmt::format("table {} count line \"{}\" is not a number", tableName, line.substr(0, 40)));
        const std::size_t bodySize = CTableReader::Body(text).size();
        if (count < 0 || count > kMaxRows || static_cast<std::size_t>(count) > bodySize / 2 + 1)
            throw engine::FormatError(fmt::format("table {} row count {} does not fit its text", tableName, count));
        return count;
    }

    // The records of the body: one object when `oneRow`, an array otherwise.
    // A body that cannot be read as that shape fails the load.
    template <class Record>
    static std::vector<Record> ReadRecords(std::string_view text, bool oneRow, std::string_view tableName) {
        std::vector<Record> records;
        if (!CTableReader::TryParseBody(text, oneRow, records))
            throw engine::FormatError(fmt::format("table {} {} cannot be read", tableName, oneRow ? "row" : "rows"));
        return records;
    }

    // The whole load of a design table, in the loader contract's order: no
    // text (or an empty one) ends it with false and keeps the earlier rows,
    // as does a damaged count line; then `begin(count)` drops the earlier
    // rows (false from it ends the load with false), the body is read as one
    // row when `oneRow(count)` and as an array otherwise, `build(records,
    // count)` makes the rows and lookups, and the finished line is logged.
    // Any failure is reported with the loader as context and reads as false.
    template <class Record, class Loader, class OneRow, class Begin, class Build>
    static bool Load(Loader& loader, OneRow&& oneRow, Begin&& begin, Build&& build) noexcept {
        try {
            const std::optional<CTableRegistry::TTextView> view = FetchView(loader.GetTableName());
            if (!view || view->text.empty()) return false;
            const std::string_view* text = &view->text;
            const int count = ReadCheckedCount(*text, loader.GetTableName());
            if (!begin(count)) return false;
            std::vector<Record> records = ReadRecords<Record>(*text, oneRow(count), loader.GetTableName());
            build(records, count);
            loader.LogLoading();
            return true;
        } catch (const std::exception& e) {
            CScreenLogger::LogException(&loader, e);
        }
        return false;
    }
    // The same with the common shape rule.
    template <class Record, class Loader, class Begin, class Build>
    static bool Load(Loader& loader, Begin&& begin, Build&& build) noexcept {
        return Load<Record>(loader, &CTableReader::IsOneRowCount, std::forward<Begin>(begin),
                            std::forward<Build>(build));
    }

    [[noreturn]] static void ThrowTooManyRecords(std::string_view tableName, int count) {
        throw engine::FormatError(fmt::format("table {} holds more rows than its count line says ({})", tableName, count));
    }
    [[noreturn]] static void ThrowTooFewRecords(std::string_view tableName, int count) {
        throw engine::FormatError(fmt::format("table {} holds fewer rows than its count line says ({})", tableName, count));
    }
};
