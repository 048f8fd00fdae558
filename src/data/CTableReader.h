#pragma once
// Reads design-table texts (a row-count line, then the JSON rows) onto row
// records described with BOOST_DESCRIBE_STRUCT. Nothing here throws to the
// caller: a text that cannot be read gives an error line and the type's
// empty value.

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/CJsonCodec.h"

class CTableRegistry;

class CTableReader {
public:
    // The start of the error line of a body that cannot be read.
    static constexpr std::string_view kParseErrorText = "Table rows cannot be read: ";

    // Everything after the text's first line break (CR, LF or CR LF); empty
    // when there is none.
    static std::string_view Body(std::string_view text) noexcept;

    // The body read as one T (a row record or a vector of them). False, with
    // the error line written and `out` emptied, when the JSON library cannot
    // read it. A body that is empty or blank is the empty value and no error.
    template <class T>
    static bool TryParseRows(std::string_view text, T& out) noexcept {
        if (Reported([&] { CJsonCodec::ParseInto(Body(text), out, ExpectedRows(text)); })) return true;
        out = T{};
        return false;
    }

    // The body's rows added after the ones `rows` holds, room made for as
    // many more as the count line gives. False, with the error line written,
    // when the body cannot be read; `rows` then holds what came before the fault.
    template <class Row>
    static bool TryAppendRows(std::string_view text, std::vector<Row>& rows) noexcept {
        return Reported([&] { CJsonCodec::ParseAppend(Body(text), rows, ExpectedRows(text)); });
    }

    // TryParseRows, giving the value: the type's empty value on failure.
    template <class T>
    static T ParseRows(std::string_view text) noexcept {
        T out{};
        TryParseRows(text, out);
        return out;
    }

    // The one rule of a table body's shape: a count of 1 is one row object,
    // any other count an array of them.
    static constexpr bool IsOneRowCount(int count) noexcept { return count == 1; }

    // The body read as rows: one object when `oneRow` (a body that cannot be
    // read then gives one zeroed row), an array otherwise (no rows when it
    // cannot be read). False, with the error line written, on failure.
    template <class Row>
    static bool TryParseBody(std::string_view text, bool oneRow, std::vector<Row>& rows) noexcept {
        rows.clear();
        if (!oneRow) return TryParseRows(text, rows);
        rows.emplace_back();
        return TryParseRows(text, rows.front());
    }

    // The general load of a table that keeps no index: the registry's text
    // for `name`, then its body read by the count's shape. Nothing for a
    // missing or empty text; `rows` is left alone then.
    template <class Row>
    static void LoadRows(CTableRegistry* registry, std::string_view name, std::vector<Row>& rows) noexcept {
        try {
            std::optional<std::string> text = FetchText(registry, name);
            if (!text || text->empty()) return;
            std::vector<Row> parsed;
            TryParseBody(*text, IsOneRowCount(ReadCount(*text)), parsed);
            rows = std::move(parsed);
        } catch (const std::exception& e) {
            ReportWithRegistry(registry, e);
        }
    }

    // A table text from a text resource of that path (mode 1) or the file at
    // that path (mode 0) into `rows`; any failure is logged and leaves `rows`
    // as it was.
    template <class Row>
    static bool LoadTable(int mode, std::string_view path, std::vector<Row>& rows) noexcept {
        try {
            std::optional<std::string> text = ReadSource(mode, path);
            if (!text || text->empty()) return false;
            std::vector<Row> parsed;
            if (!TryParseBody(*text, IsOneRowCount(ReadCount(*text)), parsed)) return false;
            rows = std::move(parsed);
            return true;
        } catch (const std::exception& e) {
            ReportLoadError(path, e);
            return false;
        }
    }

private:
    // Runs `read`; false, with the error line written, when it throws.
    template <class F>
    static bool Reported(F&& read) noexcept {
        try {
            read();
            return true;
        } catch (const std::exception& e) {
            ReportParseError(e);
        } catch (...) {
            ReportParseError(std::runtime_error("unknown failure"));
        }
        return false;
    }

    // The count line as a hint of how many rows to make room for: zero when
    // it is not a number, never more than the body could hold.
    static std::size_t ExpectedRows(std::string_view text) noexcept;
    static int ReadCount(std::string_view text);
    static std::optional<std::string> FetchText(CTableRegistry* registry, std::string_view name);
    static std::optional<std::string> ReadSource(int mode, std::string_view path);
    static void ReportParseError(const std::exception& e) noexcept;
    static void ReportWithRegistry(CTableRegistry* registry, const std::exception& e) noexcept;
    static void ReportLoadError(std::string_view path, const std::exception& e) noexcept;
};
