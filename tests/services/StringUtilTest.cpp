#include <gtest/gtest.h>

#include <string>

#include "services/CStringUtil.h"

namespace {

// A text, a separator, the part taken and what stays in the text.
struct SplitCase {
    const char* text;
    const char* separator;
    const char* taken;
    const char* left;
};

const SplitCase kHeadCases[] = {
    {"12=Sword", "=", "12", "Sword"},
    {"a,b,c", ",", "a", "b,c"},
    {"no separator", "=", "no separator", ""},
    {"=starts", "=", "", "starts"},
    {"ends=", "=", "ends", ""},
    {"", "=", "", ""},
    {"key::value::more", "::", "key", "value::more"},
    {"名字|等级", "|", "名字", "等级"},
};

TEST(StringUtil, TakeHeadTakesThePartBeforeTheFirstSeparator) {
    for (const auto& c : kHeadCases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(CStringUtil::TakeHead(text, c.separator), c.taken);
        EXPECT_EQ(text, c.left);
    }
}

const SplitCase kTailCases[] = {
    {"icon_frame#3", "#", "3", "icon_frame"},
    {"line // comment // more", "//", " comment // more", "line "},
    {"no separator", "#", "", "no separator"},
    {"#starts", "#", "starts", ""},
    {"ends#", "#", "", "ends"},
    {"", "#", "", ""},
};

TEST(StringUtil, TakeTailTakesThePartAfterTheFirstSeparator) {
    for (const auto& c : kTailCases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(CStringUtil::TakeTail(text, c.separator), c.taken);
        EXPECT_EQ(text, c.left);
    }
}

TEST(StringUtil, WalkingAListWithTakeHead) {
    std::string text = "3,14,15";
    EXPECT_EQ(CStringUtil::TakeHead(text, ","), "3");
    EXPECT_EQ(CStringUtil::TakeHead(text, ","), "14");
    EXPECT_EQ(CStringUtil::TakeHead(text, ","), "15");
    EXPECT_EQ(text, "");
    EXPECT_EQ(CStringUtil::TakeHead(text, ","), "");
}

TEST(StringUtil, TrimDropsBlanksAtBothEndsOnly) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  door_1\t\r\n", "door_1"},
        {"a b", "a b"},
        {" \f\v ", ""},
        {"", ""},
        {"\n x \n", "x"},
        {"名字 ", "名字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CStringUtil::Trim(c.text), c.trimmed);
    }
}

}  // namespace
