// The localized texts: the line format, lookups by id and the warnings a
// developer sees on the console.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"

namespace {

class TextTableTest : public DataFixture {
protected:
    // The table is emptied after the registry is made, so lookups can find only what a test stores
    // itself. Clearing the console last drops anything logged during the setup.
    void SetUp() override {
        MakeRegistry();
        table = CTextManager::GetTable();
        ASSERT_NE(table, nullptr);
        table->Clear();
        console.clear();
    }
    CTextTable* table = nullptr;
};

// An id is digits from the very start of the line up to the equals sign; a leading space, a sign
// or a space before the equals sign spoils it. The text after it keeps its own spaces and ends at
// a double hash.
TEST_F(TextTableTest, LineFormat) {
    struct Case {
        const char* line;
        std::int32_t id;
        const char* text;  // null: nothing stored
        const char* warning;
    };
    const Case cases[] = {
        {"10=Hello", 10, "Hello", nullptr},
        {"11= spaced ", 11, " spaced ", nullptr},
        {"12=cut##rest", 12, "cut", nullptr},
        {"13", 13, "", nullptr},  // only digits: stored with an empty text
        {"0=zero", 0, nullptr, "no valid text id"},
        {" 14=lead", 14, nullptr, "no valid text id"},
        {"+15=sign", 15, nullptr, "no valid text id"},
        {"16 =space", 16, nullptr, "no valid text id"},
        {"word", 0, nullptr, "no valid text id"},
        {"//17=comment", 17, nullptr, nullptr},
    };
    int number = 0;
    for (const Case& c : cases) {
        console.clear();
        table->ParseLine(++number, c.line);
        // Lookup gives an empty text both for a stored empty one and for an id that was never
        // stored, so for refused lines it is the warning that tells the difference. Cases with id
        // 0 skip the lookup.
        if (c.text) {
            EXPECT_EQ(table->Lookup(c.id), c.text) << c.line;
        } else if (c.id > 0) {
            EXPECT_EQ(table->Lookup(c.id), "") << c.line;
        }
        if (c.warning) {
            EXPECT_TRUE(HasConsole(c.warning)) << c.line;
        }
    }
}

// The line number in the warning is the one the caller passed for the repeated line, not for the
// line that was kept.
TEST_F(TextTableTest, DuplicateIdKeepsTheFirstAndWarnsWithItsLine) {
    table->ParseLine(1, "20=first");
    table->ParseLine(2, "20=second");
    EXPECT_EQ(table->Lookup(20), "first");
    EXPECT_TRUE(HasConsole("line 2 repeats text id 20"));
}

// Id 30 is stored with an empty text and stays silent, while 424242 gives the same result with a
// warning. TestBody is the function GoogleTest generates around this block, so finding it shows
// that the caller is named.
TEST_F(TextTableTest, UnknownIdGivesTheEmptyTextAndNamesTheCaller) {
    table->ParseLine(1, "30=");
    console.clear();
    EXPECT_EQ(CTextManager::GetText(30), "");
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(CTextManager::GetText(424242), "");
    EXPECT_TRUE(HasConsole("424242"));
    EXPECT_TRUE(HasConsole("TestBody"));
}

TEST_F(TextTableTest, EscapeSequenceBecomesALineBreak) {
    // SetUp emptied the table, so the built-in texts have to be loaded again here.
    table->LoadBuiltIn();
    EXPECT_EQ(CTextManager::GetText(500006), "The game data could not be downloaded.\nPlease try again.");
    EXPECT_GT(table->TotalLength(), 0);
}

}  // namespace
