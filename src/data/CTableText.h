#pragma once
// The table-text helpers every design table starts from: the row count of
// the first line (from a text, a file or a resource), the single-row body of
// a one-row table, the line walk of the line-oriented data texts and the
// decoding of texts that carry UTF-16 bytes.

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/CTableReader.h"

class CTableText {
public:
    // Source kinds of ReadFileRowCount.
    static constexpr int kSourceFile = 0;
    static constexpr int kSourceResource = 1;

    // The first line's row count; 0 with an error line when it is not a number.
    static int ReadRowCount(std::string_view text) noexcept;
    // The row count of a table text in the file at `path` (kind 0) or the text
    // resource of that path (kind 1); 0 for any other kind and on any failure.
    static int ReadFileRowCount(int kind, std::string_view path) noexcept;
    static int ReadResourceRowCount(std::string_view path) noexcept;

    // The one row record behind the row-count line of a one-row table.
    template <class Row>
    static Row ParseSingleRow(std::string_view text) noexcept {
        return CTableReader::ParseRows<Row>(text);
    }

    // A text whose characters carry the bytes of a UTF-16LE text led by its
    // byte-order mark (one byte per character), decoded. The first two
    // characters are dropped whatever they are; an odd last byte has no
    // partner and is dropped. A text of fewer than two characters throws
    // IndexOutOfRangeError.
    static std::string DecodeUtf16Text(std::string_view text);

    // The next line of `text` from `pos` (which moves past its line break:
    // CR, LF or CR LF); false at the end. A final line break ends the last
    // line and starts none.
    static bool NextLine(std::string_view text, std::size_t& pos, std::string_view& line) noexcept;
    // The text's first line (the whole text when it has no line break).
    static std::string_view FirstLine(std::string_view text) noexcept;

    // The class library's integer parse: optional white space around, an
    // optional sign, decimal digits, in range of T. False otherwise.
    template <class T>
    static bool ParseInteger(std::string_view text, T& out) noexcept {
        static_assert(std::is_integral_v<T>);
        text = TrimWhite(text);
        bool negative = false;
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
            negative = text.front() == '-';
            text.remove_prefix(1);
        }
        if (text.empty()) return false;
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
        if (ec != std::errc{} || end != text.data() + text.size()) return false;
        if (negative) {
            if (magnitude == 0) {
                out = 0;
                return true;
            }
            if constexpr (std::is_unsigned_v<T>) return false;
            else {
                const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max()) + 1;
                if (magnitude > limit) return false;
                out = magnitude == limit ? std::numeric_limits<T>::min()
                                         : static_cast<T>(-static_cast<std::int64_t>(magnitude));
                return true;
            }
        }
        if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(magnitude);
        return true;
    }

    // Trims the white space the class library's parse allows (tab to
    // carriage return and space).
    static std::string_view TrimWhite(std::string_view text) noexcept;

    // The starts of the error lines.
    static constexpr std::string_view kCountErrorText = "Table row count cannot be read: ";
    static constexpr std::string_view kFileCountErrorText = "Table row count of \"";
};
