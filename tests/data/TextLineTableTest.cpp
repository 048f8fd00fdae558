// The text-line table and the server list: parsing, the current entry and
// the saved server selection.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CTextLineTable.h"

namespace {

class TextLineTableTest : public DataFixture {
protected:
    void SetUp() override {
        CTableRegistry* registry = MakeRegistry();
        lines = registry->GetTextLineTable();
        lines->SetSelection({[this] { return saved; }, [this](std::uint16_t id) {
                                 saved = id;
                                 ++saves;
                             }});
    }
    CTextLineTable* lines = nullptr;
    std::uint16_t saved = 0;
    int saves = 0;
};

TEST_F(TextLineTableTest, ParsesEntriesAndVariants) {
    lines->ParseLines(
        "# servers\n"
        "5,1,A,h1\n"
        " 5 , 0 , B , h2 \r\n"
        "5,1,C,h1\n"
        "6,1,T,a,b\n"   // five columns
        "7,1,T\n"       // three columns
        "70000,1,T,x\n" // beyond 16 bits
        "0,1,T,x\n"
        "8,1,T,\n"      // no text
        "9,300,T,y\n",  // a flag that is no byte reads as false
        CTextLineTable::ETarget::Downloaded);
    const auto& set = lines->DownloadedLines();
    ASSERT_EQ(set.lines.size(), 2u);
    const CTextLine* five = set.Find(5);
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->tag, "A");
    EXPECT_TRUE(five->flag);
    EXPECT_EQ(five->texts, (std::vector<std::string>{"h1", "h2"}));
    ASSERT_NE(set.Find(9), nullptr);
    EXPECT_FALSE(set.Find(9)->flag);
}

TEST_F(TextLineTableTest, CurrentEntryFollowsTheSavedSelection) {
    lines->ParseLines("3,1,X,hx\n4,1,Y,hy\n", CTextLineTable::ETarget::Downloaded);
    saved = 4;
    EXPECT_EQ(lines->GetFirstText(), "hy");
    EXPECT_EQ(saves, 0);
    saved = 99;  // not in the list: the first entry is chosen and saved
    EXPECT_EQ(lines->GetFirstText(), "hx");
    EXPECT_EQ(saved, 3);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(lines->GetCurrentTag().value_or(""), "X");
}

TEST_F(TextLineTableTest, AnEmptyListKeepsTheSavedSelection) {
    saved = 2;
    // No download yet: the default line (first built-in server) answers and
    // the saved choice is not overwritten with 0.
    EXPECT_EQ(lines->GetFirstText(), "127.0.0.1");
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(saves, 0);
}

TEST_F(TextLineTableTest, BuiltInSetWithItsSwitchAndRandomVariants) {
    mainController->flagE = 1;
    saved = 1;
    int asked = 0;
    lines->SetRandomRange([&](int min, int max) {
        ++asked;
        EXPECT_EQ(min, 0);
        return max - 1;
    });
    EXPECT_EQ(lines->GetRandomText(), "localhost");
    EXPECT_EQ(asked, 1);
    saved = 2;  // one variant: the random source is not asked
    EXPECT_EQ(lines->GetRandomText(), "127.0.0.1");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(lines->GetIdAt(1), 2);
    EXPECT_EQ(lines->GetIdAt(2), 0);
    EXPECT_EQ(lines->GetIdAt(-1), 0);
}

}  // namespace
