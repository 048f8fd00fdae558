#pragma once
// The steps the design-table loaders share: the table's text from the main
// controller's registry, a row count checked against what the text can hold
// before anything is allocated for it, and the records read as one object
// (a count of 1) or as an array.

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/objects/Errors.h"
#include "data/CTableReader.h"

class CDesignTableReader {
public:
    // Row numbers are 16-bit, so no table holds more rows than this.
    static constexpr int kMaxRows = 65535;

    // The table's text by name; none for a missing text. Throws the
    // null-reference error without the main controller's registry.
    static std::optional<std::string> FetchText(std::string_view tableName) {
        return CTableRegistry::Require().FetchTableText(tableName);
    }

    // The first line's count. Every row is at least "{}" and a separator, so
    // a count beyond what the body can hold, a negative one or one beyond the
    // 16-bit row numbers is a broken table, refused before allocating.
    static int ReadCheckedCount(std::string_view text, std::string_view tableName) {
        const int count = CTableText::ReadRowCount(text);
        const std::size_t bodySize = CTableReader::Body(text).size();
        if (count < 0 || count > kMaxRows || static_cast<std::size_t>(count) > bodySize / 2 + 1)
            throw engine::FormatError(fmt::format("table {} row count {} does not fit its text", tableName, count));
        return count;
    }

    // The records of the body: one object when `single`, an array otherwise.
    // A body that cannot be read as that shape fails the load.
    template <class Record>
    static std::vector<Record> ReadRecords(std::string_view text, bool single, std::string_view tableName) {
        std::vector<Record> records;
        if (single) {
            Record record{};
            if (!CTableReader::TryParseRows(text, record))
                throw engine::FormatError(fmt::format("table {} row cannot be read", tableName));
            records.push_back(std::move(record));
        } else if (!CTableReader::TryParseRows(text, records)) {
            throw engine::FormatError(fmt::format("table {} rows cannot be read", tableName));
        }
        return records;
    }

    // Rows 1..count from the records (row 0 stays the empty row), each
    // record's 16-bit id pointing at its row in the 65,536-entry index; more
    // records than the count fail the load.
    template <class Row, class Record, class Convert>
    static void FillIndexedRows(std::vector<Record>& records, int count, std::vector<Row>& rows,
                                std::vector<std::uint16_t>& index, std::string_view tableName,
                                Convert&& convert) {
        rows.assign(static_cast<std::size_t>(count) + 1, Row());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i + 1 >= rows.size()) ThrowTooManyRecords(tableName, count);
            const std::uint16_t id = records[i].id;
            rows[i + 1].SetData(convert(records[i]));
            index[id] = static_cast<std::uint16_t>(i + 1);
        }
    }
    template <class Row, class Record>
    static void FillIndexedRows(std::vector<Record>& records, int count, std::vector<Row>& rows,
                                std::vector<std::uint16_t>& index, std::string_view tableName) {
        FillIndexedRows(records, count, rows, index, tableName, [](Record& r) -> Record&& { return std::move(r); });
    }

    // The whole load of an id-indexed table: the loader's text, its checked
    // count, the records (converted to rows by `convert`), rows 1..count and
    // the id index. False when there is no text, leaving the rows as they
    // were; a failure is logged with the loader and reads as false.
    template <class Record, class Loader, class Row, class Convert>
    static bool LoadIndexed(Loader& loader, std::vector<Row>& rows, std::vector<std::uint16_t>& index,
                            Convert&& convert) noexcept {
        try {
            std::optional<std::string> text = FetchText(loader.GetTableName());
            if (!text || text->empty()) return false;
            loader.ResetIndex();
            const int count = ReadCheckedCount(*text, loader.GetTableName());
            std::vector<Record> records = ReadRecords<Record>(*text, count == 1, loader.GetTableName());
            FillIndexedRows(records, count, rows, index, loader.GetTableName(), convert);
            loader.LogLoading();
            return true;
        } catch (const std::exception& e) {
            CScreenLogger::LogException(&loader, e);
        }
        return false;
    }
    template <class Record, class Loader, class Row>
    static bool LoadIndexed(Loader& loader, std::vector<Row>& rows, std::vector<std::uint16_t>& index) noexcept {
        return LoadIndexed<Record>(loader, rows, index, [](Record& r) -> Record&& { return std::move(r); });
    }

    [[noreturn]] static void ThrowTooManyRecords(std::string_view tableName, int count) {
        throw engine::FormatError(fmt::format("table {} holds more rows than its count line says ({})", tableName, count));
    }
    [[noreturn]] static void ThrowTooFewRecords(std::string_view tableName, int count) {
        throw engine::FormatError(fmt::format("table {} holds fewer rows than its count line says ({})", tableName, count));
    }
};
