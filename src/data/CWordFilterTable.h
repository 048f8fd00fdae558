#pragma once
// The two forbidden-word lists the text inputs check against: refused words
// (a name or message holding one is refused) and masked words (kept in upper
// case, tested and masked out of texts).

#include <string>
#include <string_view>
#include <vector>

#include "data/CTableLoader.h"

class CWordFilterTable : public CTableLoader {
    ENGINE_COMPONENT(CWordFilterTable, CTableLoader)
public:
    static constexpr std::string_view kRefusedListName = "refused_words";
    static constexpr std::string_view kMaskedListName = "masked_words";
    static constexpr std::string_view kCommentMarker = "#";
    static constexpr std::string_view kMaskText = "*";

    bool Load() override;
    bool LoadRefusedWords();
    bool LoadMaskedWords();
    bool IsLoaded() const noexcept { return loaded_; }
    // False when a refused word occurs anywhere in the text (a plain,
    // case-sensitive substring search).
    bool IsClean(std::string_view text) const;
    bool IsCleanOfMaskedWords(std::string_view text) const;
    // Every occurrence of a masked word replaced by one mask text per
    // character of the word; the search goes on after each inserted mask.
    std::string MaskWords(std::string_view text) const;
    void ClearLists();

    const std::vector<std::string>& RefusedWords() const noexcept { return refusedWords_; }
    const std::vector<std::string>& MaskedWords() const noexcept { return maskedWords_; }

    // Upper case as the current culture has it for the scripts the game
    // shows (Latin, Greek, Cyrillic); other characters stay as they are.
    static std::string ToUpper(std::string_view text);

protected:
    void Awake() override;

private:
    static bool ReadList(std::string_view name, std::vector<std::string>& list, bool upper);

    bool loaded_ = false;
    std::vector<std::string> refusedWords_;
    std::vector<std::string> maskedWords_;
};
