/*
 * Loads the two word lists from the table registry's texts and checks or masks texts against them
 * by plain substring search. ReadList fills both lists, and only the masked words pass through
 * ToUpper on the way in. IsCleanOfMaskedWords and MaskWords compare the text as given, so a caller
 * must upper-case it with ToUpper first: "bad" does not match a stored "BAD".
 */
#include "data/CWordFilterTable.h"

#include <optional>

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTableText.h"
#include "engine/lib/TextEncoding.h"

ENGINE_REGISTER(CWordFilterTable, ENGINE_METHOD(ClearLists));

namespace {

// Maps one code point by fixed offsets within its script block: U+0061 gives U+0041, U+0451 gives
// U+0401. The characters tested on their own are those whose capital lies elsewhere, such as
// U+00FF with U+0178, or that have no partner beside them.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c == U'\u00B5') return U'\u039C';
    if ((c >= U'\u00E0' && c <= U'\u00FE') && c != U'\u00F7') return c - 32;
    if (c == U'\u00FF') return U'\u0178';
    if (c >= U'\u0100' && c <= U'\u017F' && c != U'\u0131' && c != U'\u0138' && c != U'\u0149' && c != U'\u017F') {
        // Latin Extended-A pairs: upper at even (0100-0137, 014A-0177) or odd
        // (0139-0148, 0179-017E) positions.
        const bool oddUpper = (c >= U'\u0139' && c <= U'\u0148') || (c >= U'\u0179' && c <= U'\u017E');
        // U+0101 is odd and gives U+0100; U+013A is even in an odd-upper range and gives U+0139.
        if (oddUpper ? (c % 2 == 0) : (c % 2 == 1)) return c - 1;
        return c;
    }
    if (c >= U'\u03B1' && c <= U'\u03C9' && c != U'\u03C2') return c - 32;
    if (c == U'\u03C2') return U'\u03A3';
    if (c >= U'\u0430' && c <= U'\u044F') return c - 32;
    if (c >= U'\u0450' && c <= U'\u045F') return c - 80;
    return c;
}

std::size_t CharCount(std::string_view text) { return engine::TextEncoding::Utf8CharCount(text); }

}  // namespace

void CWordFilterTable::Awake() { SetTableName(kRefusedListName); }

std::string CWordFilterTable::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : static_cast<char>(b));
            ++pos;
            continue;
        }
        engine::TextEncoding::AppendUtf8(out, UpperOf(engine::TextEncoding::NextCodePoint(text, pos)));
    }
    return out;
}

// A missing or empty text returns false before the list is cleared, so the words of an earlier
// load stay in use.
bool CWordFilterTable::ReadList(std::string_view name, std::vector<std::string>& list, bool upper) {
    std::optional<std::string> text = CTableRegistry::Require().FetchTableText(name);
    if (!text || text->empty()) return false;
    list.clear();
    std::size_t pos = 0;
    std::string_view line;
    while (CTableText::NextLine(*text, pos, line)) {
        if (line.empty() || line.starts_with(kCommentMarker)) continue;
        list.push_back(upper ? ToUpper(line) : std::string(line));
    }
    return true;
}

bool CWordFilterTable::LoadRefusedWords() { return ReadList(kRefusedListName, refusedWords_, false); }
bool CWordFilterTable::LoadMaskedWords() { return ReadList(kMaskedListName, maskedWords_, true); }

bool CWordFilterTable::Load() {
    try {
        loaded_ = false;
        loaded_ = LoadRefusedWords();
        loaded_ = LoadMaskedWords();
        LogLoading();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return loaded_;
}

bool CWordFilterTable::IsClean(std::string_view text) const {
    for (const std::string& word : refusedWords_)
        if (text.find(word) != std::string_view::npos) return false;
    return true;
}

bool CWordFilterTable::IsCleanOfMaskedWords(std::string_view text) const {
    for (const std::string& word : maskedWords_)
        if (text.find(word) != std::string_view::npos) return false;
    return true;
}

// With "BAD" listed, "A BAD DAY" is hit at 2, becomes "A *** DAY" and is searched on from 5. Words
// are applied in list order, each to the result of the one before.
std::string CWordFilterTable::MaskWords(std::string_view text) const {
    if (text.empty()) return std::string();
    std::string out(text);
    std::string mask;
    for (const std::string& word : maskedWords_) {
        // An empty word would be found at the same place for ever, its mask being empty too.
        if (word.empty()) continue;
        mask.clear();
        // Counts characters, not bytes, so a two-byte letter gives one mask text and the result
        // can be shorter than the input.
        for (std::size_t i = CharCount(word); i > 0; --i) mask.append(kMaskText);
        std::size_t at = out.find(word);
        while (at != std::string::npos) {
            out.replace(at, word.size(), mask);
            // Searching on after the mask: a word that occurs in the mask
            // itself would otherwise be found in its own mask for ever.
            at = out.find(word, at + mask.size());
        }
    }
    return out;
}

void CWordFilterTable::ClearLists() {
    refusedWords_.clear();
    maskedWords_.clear();
}
