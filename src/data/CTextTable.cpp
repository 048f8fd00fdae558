/*
 * Parses localized texts, one per line with an id in front, into a store that Lookup reads. Awake
 * creates the store, Start fills it from the built-in resource, and Load replaces the content with
 * the text fetched through the registry. Both sources pass through ReadLines and ParseLine, which
 * skip bad lines with a console warning. The store exists only between Awake and OnDestroy;
 * outside that time lines are dropped and Lookup returns the empty text.
 */
#include "data/CTextTable.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/io/Resources.h"
#include "engine/io/TextAsset.h"
#include "engine/lib/TextEncoding.h"
#include "services/CCommonUtil.h"

ENGINE_REGISTER(CTextTable, ENGINE_METHOD(LoadBuiltIn), ENGINE_METHOD(Clear));

namespace {

const std::string kEmpty;

// `raw` with every `from` replaced by `to`, into `out`.
void ReplaceAll(std::string_view raw, std::string_view from, std::string_view to, std::string& out) {
    // `from` must not be empty, or the search would never move on, and `out` must not be the
    // buffer behind `raw`. Replaced text is not searched again: "ab" to "c" turns "aabb" into
    // "acb".
    out.clear();
    std::size_t start = 0;
    std::size_t at;
    while ((at = raw.find(from, start)) != std::string_view::npos) {
        out.append(raw.substr(start, at - start)).append(to);
        start = at + from.size();
    }
    out.append(raw.substr(start));
}

}  // namespace

CTextTable::CTextTable() : sourceName_(kDefaultSourceName) {}

void CTextTable::Awake() {
    SetTableName(kTableName);
    if (!texts_) texts_.emplace();
}

void CTextTable::Start() { LoadBuiltIn(); }

void CTextTable::OnDestroy() {
    Clear();
    texts_.reset();
}

void CTextTable::Clear() {
    if (texts_) texts_->clear();
    totalLength_ = 0;
}

void CTextTable::ReadLines(std::string_view text) {
    std::size_t pos = 0;
    std::string_view raw;
    std::string line;
    int number = 0;
    // The escapes are replaced before the line is parsed, so the id separator and the end marker
    // are looked for in the replaced text. `line` is reused to save an allocation per line.
    while (CTableText::NextLine(text, pos, raw)) {
        ++number;
        ReplaceAll(raw, kEscapeSequence, kEscapeReplacement, line);
        ParseLine(number, line);
    }
}

void CTextTable::ParseLine(int number, std::string_view line) {
    if (!texts_) return;
    if (line.empty() || line.starts_with(kCommentMarker)) return;
    std::string_view idPart = line;
    std::string_view rest;
    if (std::size_t sep = line.find(kIdSeparator); sep != std::string_view::npos) {
        idPart = line.substr(0, sep);
        rest = line.substr(sep + kIdSeparator.size());
    }
    std::int32_t id = 0;
    // A failed parse becomes 0 and so takes the same path as ids below 1.
    if (!CCommonUtil::TryParseDigits(idPart, id)) id = 0;
    if (id < 1) {
        if (CScreenLogger::IsConsoleEnabled())
            CScreenLogger::ConsoleWarning(fmt::format("{}: line {} has no valid text id", sourceName_, number));
        return;
    }
    // The first text of an id wins; later ones are reported and dropped.
    if (texts_->contains(id)) {
        if (CScreenLogger::IsConsoleEnabled())
            CScreenLogger::ConsoleWarning(fmt::format("{}: line {} repeats text id {}", sourceName_, number, id));
        return;
    }
    // Whatever follows the first end marker is cut before counting, so totalLength_ covers just
    // the stored texts, in UTF-16 units.
    if (std::size_t end = rest.find(kEndMarker); end != std::string_view::npos) rest = rest.substr(0, end);
    totalLength_ += static_cast<std::int32_t>(engine::TextEncoding::Utf16Length(rest));
    texts_->emplace(id, std::string(rest));
}

bool CTextTable::Load() {
    try {
        loaded_ = false;
        std::optional<std::string> text = CTableRegistry::Require().FetchTableText(GetTableName());
        if (!text || text->empty()) return false;
        // Clears only once a text has arrived, so after a failed fetch Lookup still answers from
        // the earlier texts, although loaded_ is false.
        Clear();
        ReadLines(*text);
        if (AppGlobals::DebugFlag && AppGlobals::IsTableLogOn())
            CScreenLogger::Log(fmt::format("Localized texts: {} texts, {} characters", Count(), totalLength_));
        loaded_ = true;
        LogLoading();
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Reached only after an exception: false if reading failed, true if only the logging after it
    // did.
    return loaded_;
}

void CTextTable::LoadBuiltIn() {
    try {
        if (!AppGlobals::GetMainController()) return;
        // Clears before looking for the resource, so without one the table ends up empty. loaded_
        // is left alone, as it tells of Load only.
        Clear();
        // The main controller's built-in texts, kept among the resources.
        auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltInResource);
        if (!asset) {
            CScreenLogger::ConsoleWarning(fmt::format("{}: no built-in texts", sourceName_));
            return;
        }
        if (asset->text().empty()) return;
        ReadLines(asset->text());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// A hit is a reference into the store and ends with the next Clear. An id stored with an empty
// text gives no warning, unlike an unknown one.
const std::string& CTextTable::Lookup(std::int32_t id, std::source_location caller) const {
    if (!texts_) {
        CScreenLogger::ConsoleError("Localized texts are not there");
        return kEmpty;
    }
    auto it = texts_->find(id);
    if (it != texts_->end()) return it->second;
    if (CScreenLogger::IsConsoleEnabled())
        CScreenLogger::ConsoleWarning(fmt::format("{} asked for the unknown text id {}",
                                                  CScreenLogger::OperationName(caller.function_name()), id));
    return kEmpty;
}
