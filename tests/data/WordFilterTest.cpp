// Forbidden words: the refused-word check, the masked-word check and masking.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CWordFilterTable.h"

namespace {

class WordFilterTest : public DataFixture {
protected:
    // An empty argument leaves its list out of the bundle altogether, which is how a missing list
    // is produced. The bundle must be delivered before Load, which reads the texts from the
    // registry.
    CWordFilterTable* Load(const std::string& refused, const std::string& masked) {
        CTableRegistry* registry = MakeRegistry();
        std::map<std::string, std::string> texts;
        if (!refused.empty()) texts[std::string(CWordFilterTable::kRefusedListName)] = refused;
        if (!masked.empty()) texts[std::string(CWordFilterTable::kMaskedListName)] = masked;
        DeliverBundle(registry, "words", texts);
        CWordFilterTable* table = registry->WordFilterTable();
        table->Load();
        return table;
    }
};

// Comment lines and blank lines are skipped, and a trailing space stays part of its word. Refused
// words keep their case, while masked words are stored in upper case.
TEST_F(WordFilterTest, ChecksAndMasking) {
    CWordFilterTable* table = Load("# refused\nboss\n\nend \n", "aa\nbad\n*\n\xC3\xA9t\xC3\xA9\n");
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_EQ(table->RefusedWords(), (std::vector<std::string>{"boss", "end "}));
    EXPECT_EQ(table->MaskedWords(), (std::vector<std::string>{"AA", "BAD", "*", "\xC3\x89T\xC3\x89"}));

    struct Case {
        const char* text;
        bool clean;
        bool cleanOfMasked;
        const char* masked;
    };
    // Masking goes on behind the word it has just replaced: in AAA the first two letters become
    // stars and the single A left over no longer matches. BADAA holds two words side by side, 3 +
    // 2 stars. In the accented case five bytes make three characters, hence three stars. The star
    // is itself a listed word, so a text containing one is never clean of masked words, even after
    // masking.
    const Case cases[] = {
        {"the bossfight", false, true, "the bossfight"},  // inside a longer word
        {"legend", true, true, "legend"},                  // "end " needs its space
        {"AAA", true, false, "**A"},                       // overlapping: masked once
        {"AAAA", true, false, "****"},
        {"BADAA", true, false, "*****"},
        {"bad", true, true, "bad"},                        // the list is upper case, the text is not converted
        {"a*b", true, false, "a*b"},                       // a listed word inside the mask ends
        {"\xC3\x89T\xC3\x89!", true, false, "***!"},       // characters, not bytes
        {"", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table->IsClean(c.text), c.clean) << c.text;
        EXPECT_EQ(table->IsCleanOfMaskedWords(c.text), c.cleanOfMasked) << c.text;
        EXPECT_EQ(table->MaskWords(c.text), c.masked) << c.text;
    }
}

// The refused list is absent from the bundle, yet the table still counts as loaded on the strength
// of the masked list alone.
TEST_F(WordFilterTest, AMissingFirstListStillLoadsTheSecond) {
    CWordFilterTable* table = Load("", "x");
    EXPECT_TRUE(table->IsLoaded());
    EXPECT_TRUE(table->RefusedWords().empty());
    EXPECT_EQ(table->MaskedWords(), (std::vector<std::string>{"X"}));
}

// Accented Latin, Cyrillic and Greek letters are converted as well as ASCII, while the Chinese
// character, which has no case, passes through unchanged.
TEST(WordFilterUpperTest, UpperCase) {
    EXPECT_EQ(CWordFilterTable::ToUpper("abc\xC3\xA9\xD0\xB4\xCE\xB1\xE4\xB8\xAD"),
              "ABC\xC3\x89\xD0\x94\xCE\x91\xE4\xB8\xAD");
}

}  // namespace
