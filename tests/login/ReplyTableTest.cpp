// The stand-in server's reply files: their lines, their fields and their errors.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/ReplyTable.h"
#include "support/TempDir.h"

using testing_support::ReplyTable;

namespace {
std::string ReplyBytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes) s += static_cast<char>(b);
    return s;
}
}  // namespace

TEST(ReplyTableTest, FieldsAreWrittenLittleEndianWithCountedTexts) {
    EXPECT_EQ(ReplyTable::MessageFromFields("17 4 u8:255 bool:1 u16:258 i16:-2 i32:-1 u32:16909060 text:ab"),
              ReplyBytes({17, 4, 255, 1, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 2, 'a', 'b'}));
    EXPECT_EQ(ReplyTable::MessageFromFields(R"(3 9 text:"a \"b\" c" ltext:x hex:00fF)"),
              ReplyBytes({3, 9, 7, 'a', ' ', '"', 'b', '"', ' ', 'c', 1, 0, 0, 0, 'x', 0, 0xFF}));
    EXPECT_EQ(ReplyTable::MessageFromFields("1 2 f32:1 i64:-2"),
              ReplyBytes({1, 2, 0, 0, 0x80, 0x3F, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(ReplyTable::MessageFromFields("1 2 text:"), ReplyBytes({1, 2, 0}));
}

TEST(ReplyTableTest, RulesAnswerByModuleAndCommandAndReadyMessagesFollowTheLevel) {
    const ReplyTable table = ReplyTable::Parse(
        "# the shop\n"
        "on 17 3\n"
        "send 17 4 u8:1\n"
        "  send 17 5\r\n"
        "ready\n"
        "send 19 1 u16:0\n"
        "on 17 6\n");
    ASSERT_NE(table.Answer(ReplyBytes({17, 3, 99})), nullptr);
    EXPECT_EQ(*table.Answer(ReplyBytes({17, 3})), (std::vector<std::string>{ReplyBytes({17, 4, 1}), ReplyBytes({17, 5})}));
    ASSERT_NE(table.Answer(ReplyBytes({17, 6})), nullptr);
    EXPECT_TRUE(table.Answer(ReplyBytes({17, 6}))->empty());
    EXPECT_EQ(table.Answer(ReplyBytes({17, 7})), nullptr);
    EXPECT_EQ(table.Answer(ReplyBytes({17})), nullptr);
    EXPECT_EQ(table.AfterLevelReady(), (std::vector<std::string>{ReplyBytes({19, 1, 0, 0})}));
}

TEST(ReplyTableTest, BadLinesNameTheirFileAndLine) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"send 1 2", "line 1: a send comes before"},
        {"on 1 2\nsend 1 2 u8:256", "line 2: u8 '256'"},
        {"on 1 2\nsend 1 2 u16:-1", "u16 '-1'"},
        {"on 1 2\nsend 1 2 i32:1x", "i32 '1x'"},
        {"on 1 2\nsend 1 2 bool:2", "bool '2'"},
        {"on 1 2\nsend 1 2 hex:abc", "odd length"},
        {"on 1 2\nsend 1 2 hex:zz", "is not hex"},
        {"on 1 2\nsend 1 2 text:\"open", "not closed"},
        {"on 1 2\nsend 1 2 word", "has no type"},
        {"on 1 2\nsend 1 2 s8:1", "type 's8' is unknown"},
        {"on 1 2\nsend 1", "the command is missing"},
        {"on 1 2 3", "a module and a command only"},
        {"on 1 2\non 1 2", "line 2: module 1 command 2 is answered twice"},
        {"reply 1 2", "'reply' is not on, ready or send"},
    };
    for (const auto& c : cases) {
        try {
            ReplyTable::Parse(c.text, "shop.txt");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("shop.txt line ", 0), 0u) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
    EXPECT_THROW(ReplyTable::MessageFromFields("1 2 text:" + std::string(256, 'a')), std::invalid_argument);
}

TEST(ReplyTableTest, FolderMergesItsFilesAndRefusesARequestAnsweredTwice) {
    const testing_support::TempDir dir;
    std::ofstream(dir.path() / "a.txt") << "on 1 2\nsend 1 3\nready\nsend 9 9\n";
    std::ofstream(dir.path() / "b.txt") << "ready\nsend 8 8\n";
    std::ofstream(dir.path() / "notes.md") << "not a rule";
    const ReplyTable table = ReplyTable::LoadFolder(dir.path());
    EXPECT_EQ(table.RuleCount(), 1u);
    EXPECT_EQ(table.AfterLevelReady(), (std::vector<std::string>{ReplyBytes({9, 9}), ReplyBytes({8, 8})}));
    std::ofstream(dir.path() / "c.txt") << "on 1 2\n";
    EXPECT_THROW(ReplyTable::LoadFolder(dir.path()), std::runtime_error);
    EXPECT_EQ(ReplyTable::LoadFolder(dir.path() / "none").RuleCount(), 0u);

    // The sample content's own files load.
    EXPECT_NO_THROW(
        ReplyTable::LoadFolder(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "devserver" / "replies"));
}
