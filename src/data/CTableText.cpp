/*
 * Reads the row count on a table text's first line, from a string, a file or a text resource, and
 * supplies the line walk, trimming and UTF-16 decoding that the parsers share. The count readers
 * end alike: FirstLine takes one step of NextLine, and ParseCountLine turns that line into a
 * number or throws. Each reader catches the exception, logs it and returns 0, so a 0 may be a real
 * count or a failure. Nothing is kept between calls; the position of a line walk belongs to its
 * caller.
 */
#include "data/CTableText.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/lib/TextEncoding.h"

namespace {

// A count line is short; this much of a file is enough to find it.
constexpr std::size_t kFileHeadBytes = 4096;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Throws instead of returning 0 so that each reader can log the failure with its own wording and
// path. " 12 " gives 12, while "12,5" throws because ParseInteger must use up the whole trimmed
// line. The message quotes at most 40 characters, which keeps a long first line out of the log.
int ParseCountLine(std::string_view line) {
    int count = 0;
    if (!CTableText::ParseInteger(line, count))
        throw engine::FormatError(fmt::format("\"{}\" is not a row count", line.substr(0, 40)));
    return count;
}

// The count readers are noexcept, so an exception from the logger that got past here would end the
// program.
void LogError(std::string_view text) noexcept {
    try {
        CScreenLogger::LogError(text);
    } catch (...) {
    }
}

// A file or resource name as an error line can carry it.
std::string Shown(std::string_view path) { return engine::FileIO::PrintableName(std::filesystem::path(path)); }

// The head of a text file, as UTF-8, honouring a byte-order mark.
std::string ReadFileHead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::IOError("cannot open " + engine::FileIO::PrintableName(path));
    std::string head(kFileHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than the buffer fills only part of it; without this cut the unread zero
    // characters would count as text.
    head.resize(static_cast<std::size_t>(in.gcount()));
    if (head.size() >= 3 && head.compare(0, 3, "\xEF\xBB\xBF") == 0) return head.substr(3);
    // The mask keeps whole two-byte units: of 7 bytes, 5 follow the mark and 4 are decoded.
    if (head.size() >= 2 && head.compare(0, 2, "\xFF\xFE") == 0)
        return engine::TextEncoding::Utf16LeBytesToUtf8(std::string_view(head).substr(2, (head.size() - 2) & ~std::size_t{1}));
    // Big-endian text has the bytes of each pair swapped so that the little-endian decoder can
    // read it.
    if (head.size() >= 2 && head.compare(0, 2, "\xFE\xFF") == 0) {
        std::string swapped = head.substr(2, (head.size() - 2) & ~std::size_t{1});
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
        return engine::TextEncoding::Utf16LeBytesToUtf8(swapped);
    }
    return head;
}

}  // namespace

std::string_view CTableText::TrimWhite(std::string_view text) noexcept {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

// The line is a view into `text` and lives no longer than it does. For "a\r\nb" the first call
// gives "a" and moves `pos` from 0 to 3, past both break characters; the second gives "b" and the
// third returns false.
bool CTableText::NextLine(std::string_view text, std::size_t& pos, std::string_view& line) noexcept {
    if (pos >= text.size()) return false;
    const std::size_t brk = text.find_first_of("\r\n", pos);
    if (brk == std::string_view::npos) {
        line = text.substr(pos);
        pos = text.size();
        return true;
    }
    line = text.substr(pos, brk - pos);
    pos = brk + 1;
    if (text[brk] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    return true;
}

std::string_view CTableText::FirstLine(std::string_view text) noexcept {
    std::size_t pos = 0;
    std::string_view line;
    if (!NextLine(text, pos, line)) return {};
    return line;
}

int CTableText::ReadRowCount(std::string_view text) noexcept {
    try {
        if (text.empty()) throw engine::FormatError("the table text is empty");
        return ParseCountLine(FirstLine(text));
    } catch (const std::exception& e) {
        LogError(fmt::format("{}{}", kCountErrorText, e.what()));
        return 0;
    }
}

// A path that names no regular file, or a resource that is not found, gives 0 without an error
// line; only exceptions are logged.
int CTableText::ReadFileRowCount(int kind, std::string_view path) noexcept {
    std::string head;
    if (kind == kSourceFile) {
        if (path.empty()) return 0;
        try {
            const std::filesystem::path file{std::string(path)};
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) return 0;
            head = ReadFileHead(file);
        } catch (const std::exception& e) {
            LogError(
                fmt::format("{}{}\" cannot be read from the file: {}", kFileCountErrorText, Shown(path), e.what()));
            return 0;
        }
    } else if (kind == kSourceResource) {
        try {
            auto asset = engine::Resources::Load<engine::TextAsset>(path);
            if (!asset) return 0;
            head = asset->text();
        } catch (const std::exception& e) {
            LogError(fmt::format("{}{}\" cannot be loaded: {}", kFileCountErrorText, Shown(path), e.what()));
            return 0;
        }
    } else {
        return 0;
    }
    // An empty text counts as 0 silently, but a text that starts with a line break has an empty
    // first line, which ParseCountLine rejects and the handler logs.
    if (head.empty()) return 0;
    try {
        return ParseCountLine(FirstLine(head));
    } catch (const std::exception& e) {
        LogError(fmt::format("{}{}\" is not a number: {}", kFileCountErrorText, Shown(path), e.what()));
        return 0;
    }
}

int CTableText::ReadResourceRowCount(std::string_view path) noexcept {
    if (path.empty()) return 0;
    try {
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        if (!asset || asset->text().empty()) return 0;
        const std::string_view line = FirstLine(asset->text());
        // Here an empty first line is 0 without an error line, unlike in ReadFileRowCount.
        if (line.empty()) return 0;
        return ParseCountLine(line);
    } catch (const std::exception& e) {
        LogError(fmt::format("{}{}\" in the resources cannot be read: {}", kFileCountErrorText, Shown(path), e.what()));
        return 0;
    }
}

std::string CTableText::DecodeUtf16Text(std::string_view text) {
    if (text.size() < 2) engine::ThrowIndexOutOfRange("DecodeUtf16Text byte-order mark", 2, text.size());
    std::string_view bytes = text.substr(2);
    if (bytes.size() % 2 != 0) bytes.remove_suffix(1);
    return engine::TextEncoding::Utf16LeBytesToUtf8(bytes);
}
