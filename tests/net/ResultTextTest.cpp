#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "net/CResultText.h"

namespace {

TEST(ResultText, LinesByCode) {
    CResultArgs args;
    args.argA = 4;
    args.argB = 0;
    args.argText = "hello";
    args.argC = 1;
    args.argD = 2;
    struct Case {
        bool first;
        std::int32_t code;
        std::string expected;
    } cases[] = {
        {true, 7, "7: unknown condition"},
        {true, 1, "1: name is hello"},
        {true, 20, "20: switch 4 is off"},
        {true, 26, "26: item 4 count at least 0"},
        {false, 52, "52: close windows"},
        {false, 21, "21: give item 1 x 2"},
        {false, 216, "216: grant hello 4 0 1 2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first ? CResultText::FormatFirstResultMessage(&args, c.code)
                          : CResultText::FormatResultMessage(&args, c.code),
                  c.expected);
    args.argB = 5;
    EXPECT_EQ(CResultText::FormatFirstResultMessage(&args, 20), "20: switch 4 is on");
}

class ResultTextLog : public CoreFixture {};

TEST_F(ResultTextLog, ArgumentsWithoutARecordGiveAnEmptyLine) {
    MakeMainController();
    EXPECT_EQ(CResultText::FormatResultMessage(nullptr, 21), "");
    EXPECT_TRUE(HasLine("formatting failed"));
    EXPECT_EQ(CResultText::FormatResultMessage(nullptr, 0), "0: nothing");
}

}  // namespace
