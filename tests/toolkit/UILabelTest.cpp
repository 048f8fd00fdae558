/*
 * Checks how a label wraps its text by line width, glyph size and line count, which font it uses
 * when none is set, and how a prefab's fields reach its text.
 */
#include <gtest/gtest.h>

#include "MonoFont.h"
#include "support/WorldFixture.h"
#include "toolkit/UIFont.h"
#include "engine/bundles/Prefab.h"
#include "toolkit/UILabel.h"

using namespace engine;
using toolkit_testing::MonoFont;

class UILabelTest : public testing_support::WorldFixture {};

TEST_F(UILabelTest, LabelWrapsToItsLineWidthInPixelsOfItsGlyphSize) {
    UILabel* label = GameObject::Create("Label")->AddComponent<UILabel>();
    label->set_font(MonoFont());
    label->transform()->set_localScale(Vector3(20, 20, 1));  // 20-pixel glyphs
    label->set_lineWidth(140);                               // 7 glyphs
    label->set_text("one two three");
    EXPECT_EQ(label->processedText(), "one two\nthree");
    // The limit drops the second line; the first stays wrapped where it was.
    label->set_maxLineCount(1);
    EXPECT_EQ(label->processedText(), "one two");
    label->MakePixelPerfect();
    EXPECT_EQ(label->transform()->localScale(), Vector3(10, 10, 1));
}

TEST_F(UILabelTest, LabelWithoutFontUsesTheDefaultFont) {
    UILabel* label = GameObject::Create("Label")->AddComponent<UILabel>();
    EXPECT_EQ(label->font(), UIFont::defaultFont());
    auto mine = MonoFont();
    UIFont::SetDefaultFont(mine);
    // The label was never given a font, so it follows the default as it stands at the time of the
    // call, not as it was when the label was made.
    EXPECT_EQ(label->font(), mine.get());
    // The default font is static and outlives this test, so it is cleared for the tests that
    // follow.
    UIFont::SetDefaultFont(nullptr);
}

TEST_F(UILabelTest, APrefabsLabelCarriesItsFixedText) {
    const auto prefab = engine::Prefab::Parse(
        "Popup", R"({"children": [{"name": "Text", "components": [{"type": "UILabel", "fields": {"text": "Points now"}}]}]})");
    GameObject* popup = prefab->Instantiate();
    ASSERT_NE(popup, nullptr);
    const UILabel* label = popup->transform()->Find("Text")->gameObject()->GetComponent<UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Points now");
}
