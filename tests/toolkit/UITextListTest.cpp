/*
 * Follows one chat list through wrapping, dropping old paragraphs and scrolling, with limits small
 * enough to count the lines by hand.
 */
#include <gtest/gtest.h>

#include "MonoFont.h"
#include "support/WorldFixture.h"
#include "toolkit/UILabel.h"
#include "toolkit/UITextList.h"

using namespace engine;
using toolkit_testing::MonoFont;

class UITextListTest : public testing_support::WorldFixture {};

TEST_F(UITextListTest, ChatStyleTextListShowsTheNewestLinesThatFit) {
    UILabel* label = GameObject::Create("Log")->AddComponent<UILabel>();
    label->set_font(MonoFont());
    label->transform()->set_localScale(Vector3(10, 10, 1));
    UITextList* list = label->gameObject()->AddComponent<UITextList>();
    list->textLabel = label;
    list->style = UITextList::Style::Chat;
    list->maxWidth = 100;   // 10 glyphs
    list->maxHeight = 20;   // 2 lines
    list->maxEntries = 3;
    list->Add("first");
    list->Add("second line wraps here");
    EXPECT_EQ(list->totalLines(), 4);  // "second" / "line wraps" / "here"
    // "line wraps" fills the 10 glyphs exactly, and only the last two of the four lines fit.
    EXPECT_EQ(label->text(), "line wraps\nhere");
    list->Add("third");
    list->Add("fourth");  // the oldest paragraph makes room
    ASSERT_EQ(list->paragraphs().size(), 3u);
    EXPECT_EQ(list->paragraphs().front().text, "second line wraps here");
    EXPECT_EQ(label->text(), "third\nfourth");
    // The window moves from "third" / "fourth" towards older lines, crossing a paragraph boundary
    // into the wrapped text.
    list->OnScroll(0.1f);  // one line up
    EXPECT_EQ(label->text(), "here\nthird");
}
