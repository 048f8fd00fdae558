/*
 * Parses comma-separated lines into entries with an id, a flag, a tag and text variants, and
 * answers for the entry currently selected. ParseLines fills either the built-in or the downloaded
 * set, and GetActiveSet chooses between them by an application flag on each call. GetCurrentLine
 * ties the saved selection to the active set, and the tag and text getters go through it. A copy
 * of the first built-in entry stands in when no selection can be resolved.
 */
#include "data/CTextLineTable.h"

#include <array>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableText.h"
#include "engine/io/Resources.h"
#include "engine/objects/Random.h"
#include "engine/io/TextAsset.h"

ENGINE_REGISTER(CTextLineTable, ENGINE_METHOD(LoadBuiltIn), ENGINE_METHOD(RequestAgain),
                ENGINE_METHOD(FailAndReset));

namespace {

// Variants are picked by the engine's process-wide random source.
int DefaultRandomRange(int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); }

}  // namespace

// byId holds positions in `lines`, not pointers, so the index stays right when the vector grows.
// The returned pointer does not: it ends when the set is parsed again.
const CTextLine* CTextLineTable::TLineSet::Find(std::uint16_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : &lines[it->second];
}

void CTextLineTable::Awake() {
    LoadBuiltIn();
    SetBundleName(kBundleName);
}

void CTextLineTable::LoadBuiltIn() {
    try {
        if (!AppGlobals::GetMainController()) return;
        // The main controller's built-in text lines, kept among the resources.
        auto asset = engine::Resources::Load<engine::TextAsset>(kBuiltInResource);
        if (!asset) return;
        ParseLines(asset->text(), ETarget::BuiltIn);
        engine::Resources::UnloadAsset(asset.get());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// An empty text returns before Clear, so the set keeps its entries and the loaded step does not
// run. Any other text replaces the whole set.
void CTextLineTable::ParseLines(std::string_view text, ETarget target) {
    if (text.empty()) return;
    TLineSet& set = target == ETarget::BuiltIn ? builtInLines_ : downloadedLines_;
    set.Clear();
    bool defaultChosen = false;
    std::uint16_t defaultId = 0;
    std::size_t pos = 0;
    std::string_view raw;
    while (CTableText::NextLine(text, pos, raw)) {
        std::string_view line = CTableText::TrimWhite(raw);
        if (line.empty() || line.starts_with(kCommentMarker)) continue;
        std::array<std::string_view, 4> columns;
        std::size_t count = 0;
        bool tooMany = false;
        std::size_t start = 0;
        while (true) {
            const std::size_t comma = line.find(kColumnSeparator, start);
            const std::string_view column =
                line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
            // A fifth column rejects the line, even an empty one: "3,1,north,alpha," is skipped
            // because of its last comma.
            if (count == columns.size()) {
                tooMany = true;
                break;
            }
            columns[count++] = CTableText::TrimWhite(column);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        if (tooMany || count != columns.size()) continue;
        std::uint16_t id = 0;
        // Id 0 is refused because GetIdAt and the selection use it for "no entry"; 65536 fails
        // too, being out of range for 16 bits.
        if (!CTableText::ParseInteger(columns[0], id) || id == 0) continue;
        if (columns[3].empty()) continue;
        auto found = set.byId.find(id);
        if (found != set.byId.end()) {
            // A repeated id only adds a variant. "3,1,north,alpha" followed by "3,0,south,beta"
            // gives one entry with tag north, the flag set and the texts alpha and beta.
            set.lines[found->second].AddText(columns[3]);
            continue;
        }
        CTextLine entry;
        entry.id = id;
        entry.tag = std::string(columns[2]);
        std::uint8_t flag = 0;
        entry.flag = CTableText::ParseInteger(columns[1], flag) && flag == 1;
        if (target == ETarget::BuiltIn && set.lines.empty()) {
            defaultChosen = true;
            defaultId = id;
        }
        entry.AddText(columns[3]);
        set.byId.emplace(id, set.lines.size());
        set.lines.push_back(std::move(entry));
    }
    // Copied after the loop so that the default has the variants from later lines as well, and
    // stays valid when the set is cleared.
    if (defaultChosen) defaultLine_ = *set.Find(defaultId);
    if (target == ETarget::Downloaded) LoadedStep();
    if (AppGlobals::IsTableLogOn()) CScreenLogger::Log("Text lines read");
}

const CTextLineTable::TLineSet& CTextLineTable::GetActiveSet() const {
    return AppGlobals::IsFlagE() ? builtInLines_ : downloadedLines_;
}

std::uint16_t CTextLineTable::GetIdAt(int index) const {
    const TLineSet& set = GetActiveSet();
    if (index < 0 || static_cast<std::size_t>(index) >= set.lines.size()) return 0;
    return set.lines[static_cast<std::size_t>(index)].id;
}

// May write the selection as well as read it. With 9 saved and entries 3 and 5 in the active set,
// 9 is not found, so 3 is saved and its entry returned. The pointer leads into the set or to the
// default line, so use it before the next parse.
const CTextLine* CTextLineTable::GetCurrentLine() {
    const CTextLine* fallback = defaultLine_ ? &*defaultLine_ : nullptr;
    if (!AppGlobals::GetMainController() || !selection_.get || !selection_.set) return fallback;
    const TLineSet& set = GetActiveSet();
    std::uint16_t id = selection_.get();
    if (id == 0 || !set.Find(id)) {
        id = GetIdAt(0);
        // An empty set has no first entry: the saved choice stays for the
        // list that has not arrived yet.
        if (id != 0) selection_.set(id);
    }
    const CTextLine* line = set.Find(id);
    return line ? line : fallback;
}

std::optional<std::string> CTextLineTable::GetCurrentTag() {
    const CTextLine* line = GetCurrentLine();
    if (!line) return std::nullopt;
    return line->tag;
}

// Both constants have static storage, so the view stays valid.
std::string_view CTextLineTable::FallbackText() { return AppGlobals::DebugFlag ? kFallbackTextDebug : kFallbackText; }

std::string CTextLineTable::GetRandomText() {
    const CTextLine* line = GetCurrentLine();
    if (!line) return std::string(FallbackText());
    return line->PickRandomText(random_ ? random_ : CTextLine::RandomRange(&DefaultRandomRange), FallbackText());
}

std::string CTextLineTable::GetFirstText() {
    const CTextLine* line = GetCurrentLine();
    if (!line) return std::string(FallbackText());
    return line->FirstText();
}

// Looks at the downloaded set even when the built-in one is active. The refresh record is reset
// whether or not the request went out.
bool CTextLineTable::RequestIfEmpty() {
    if (!downloadedLines_.lines.empty()) return false;
    const bool requested = RequestBundle();
    refresh_ = {};
    return requested;
}

// Marks the refresh as requested whatever RequestBundle answers, and leaves its count as it was.
void CTextLineTable::RequestAgain() {
    RequestBundle();
    refresh_.requested = true;
}

void CTextLineTable::FailAndReset() {
    OnBundleFailed();
    refresh_ = {};
}
