/*
 * Fetches table texts, splits them into count line and JSON body, and words the error lines. The
 * header's load templates fetch a text first, let the count choose the body's shape, then parse
 * the body. The fetching helpers may throw; the templates catch that and pass it to a report
 * function.
 */
#include "data/CTableReader.h"

#include <fmt/format.h>

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/io/FileIO.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"

namespace {

// A table file larger than this is not a table.
constexpr std::uint64_t kMaxTableFileBytes = 256ull << 20;

}  // namespace

std::string_view CTableReader::Body(std::string_view text) noexcept {
    const std::size_t brk = text.find_first_of("\r\n");
    if (brk == std::string_view::npos) return {};
    std::size_t start = brk + 1;
    // CR LF is one break: in "2\r\n[]" start moves from 2 to 3 and the body is "[]".
    if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
    return text.substr(start);
}

std::size_t CTableReader::ExpectedRows(std::string_view text) noexcept {
    // Every row takes at least "{}" and a separator.
    const std::size_t most = Body(text).size() / 3 + 1;
    std::size_t count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        count = count * 10 + static_cast<std::size_t>(c - '0');
        // Stopping here limits a wrong count and keeps it from overflowing. For "12\n[{},{}]" the
        // body has 7 characters, so most is 3 and the result is 3, not 12.
        if (count > most) return most;
    }
    return count;
}

int CTableReader::ReadCount(std::string_view text) { return CTableText::ReadRowCount(text); }

std::optional<std::string> CTableReader::FetchText(CTableRegistry* registry, std::string_view name) {
    if (!registry) throw engine::NullReferenceError("no table registry to read \"" + std::string(name) + "\" from");
    return registry->FetchTableText(name);
}

std::optional<std::string> CTableReader::ReadSource(int mode, std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (mode == 1) {
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        if (!asset) return std::nullopt;
        return asset->text();
    }
    if (mode == 0) {
        const std::filesystem::path file{std::string(path)};
        if (!std::filesystem::exists(file)) return std::nullopt;
        return engine::FileIO::ReadAll(file, kMaxTableFileBytes);
    }
    // A mode other than 0 or 1 has no source and counts as a missing text.
    return std::nullopt;
}

void CTableReader::ReportParseError(const std::exception& e) noexcept {
    // Formatting and logging may throw, and an exception leaving a noexcept function ends the
    // program, so the error line is given up instead.
    try {
        CScreenLogger::LogError(fmt::format("{}{}", kParseErrorText, e.what()));
    } catch (...) {
    }
}

void CTableReader::ReportWithRegistry(CTableRegistry* registry, const std::exception& e) noexcept {
    CScreenLogger::LogException(registry, e);
}

void CTableReader::ReportLoadError(std::string_view path, const std::exception& e) noexcept {
    try {
        CScreenLogger::LogError(fmt::format("Table \"{}\" cannot be loaded: {}",
                                            engine::FileIO::PrintableName(std::filesystem::path(path)), e.what()));
    } catch (...) {
    }
}
