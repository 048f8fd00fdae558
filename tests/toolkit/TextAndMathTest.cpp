/*
 * Checks text wrapping, labels, the scrolling text list, the rectangle and spring helpers and the
 * reading of an atlas, mostly against results worked out by hand. A font with equal glyph widths
 * turns every wrapping width into a plain count of characters. Tests that create game objects run
 * on the world fixture, while the pure font and math tests need no world.
 */
#include <gtest/gtest.h>

#include "engine/media/Texture2D.h"
#include "support/WorldFixture.h"
#include "toolkit/UIMath.h"
#include "toolkit/UITools.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIFont.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITextList.h"

using namespace engine;

namespace {

// Every glyph of this font is 10 pixels wide at size 10: one unit each.
std::shared_ptr<UIFont> MonoFont() {
    auto f = std::make_shared<UIFont>("Mono");
    f->set_size(10);
    // Covers printable ASCII, codes 32 to 126; the texts wrapped in these tests stay inside that
    // range apart from line breaks.
    for (char32_t c = 32; c < 127; ++c) f->SetGlyphAdvance(c, 10);
    return f;
}

}  // namespace

TEST(UIFontTest, WrapTextBreaksAtSpacesWithinWidthAndLineCount) {
    const auto font = MonoFont();
    struct Case {
        const char* text;
        float width;
        int lines;
        const char* expected;
    };
    // A width or line count of 0 means no limit. At width 7 "one two" just fits (3 + 1 + 3), and
    // the space at the break is dropped. A word longer than the line is cut, so ten letters at
    // width 4 give 4, 4 and 2. Colour codes take no width here: "red text" counts as 8.
    const Case cases[] = {
        {"one two three", 0, 0, "one two three"},
        {"one two three", 7, 0, "one two\nthree"},
        {"one two three", 5, 0, "one\ntwo\nthree"},
        {"one two three", 5, 2, "one\ntwo"},
        {"abcdefghij", 4, 0, "abcd\nefgh\nij"},
        {"a\nb c", 0, 0, "a\nb c"},
        {"a\nb\nc", 0, 2, "a\nb"},
        {"[ff0000]red[-] text", 8, 0, "[ff0000]red[-] text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font->WrapText(c.text, c.width, c.lines, true, UIFont::SymbolStyle::None), c.expected) << c.text;
    // Without encoding the colour codes take room like any text.
    EXPECT_EQ(font->WrapText("[-]abcdef", 6, 0, false, UIFont::SymbolStyle::None), "[-]abc\ndef");
}

TEST(UIFontTest, StripSymbolsRemovesColourCodesOnly) {
    // "[there]" is not a colour code, and "[12345g]" has six characters but g is no hexadecimal
    // digit, so both stay in the text.
    EXPECT_EQ(UITools::StripSymbols("[ff8800]Hi[-] [there] [12345g]"), "Hi [there] [12345g]");
}

class LabelTest : public testing_support::WorldFixture {};

TEST_F(LabelTest, LabelWrapsToItsLineWidthInPixelsOfItsGlyphSize) {
    UILabel* label = GameObject::Create("Label")->AddComponent<UILabel>();
    label->set_font(MonoFont());
    label->transform()->set_localScale(Vector3(20, 20, 1));  // 20-pixel glyphs
    label->set_lineWidth(140);                               // 7 glyphs
    label->set_text("one two three");
    EXPECT_EQ(label->processedText(), "one two\nthree");
    // The limit cuts the text after wrapping: the second line goes and the first stays whole.
    label->set_maxLineCount(1);
    EXPECT_EQ(label->processedText(), "one two");
    label->MakePixelPerfect();
    // The scale goes from 20 back to the font's own size of 10, where a glyph is drawn one to one.
    EXPECT_EQ(label->transform()->localScale(), Vector3(10, 10, 1));
}

TEST_F(LabelTest, LabelWithoutFontUsesTheDefaultFont) {
    UILabel* label = GameObject::Create("Label")->AddComponent<UILabel>();
    EXPECT_EQ(label->font(), UIFont::defaultFont());
    auto mine = MonoFont();
    // The label was never given a font, so it looks the default up at each call and takes the new
    // one without being told.
    UIFont::SetDefaultFont(mine);
    EXPECT_EQ(label->font(), mine.get());
    // The default font is set by a static call and is not tied to the label, so the test gives it
    // up before it ends.
    UIFont::SetDefaultFont(nullptr);
}

TEST_F(LabelTest, ChatStyleTextListShowsTheNewestLinesThatFit) {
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
    EXPECT_EQ(label->text(), "line wraps\nhere");
    list->Add("third");
    list->Add("fourth");  // the oldest paragraph makes room
    // Four paragraphs were added against a limit of three, so "first" is gone. What remains is
    // five wrapped lines: "second", "line wraps", "here", "third" and "fourth", of which the last
    // two fit.
    ASSERT_EQ(list->paragraphs().size(), 3u);
    EXPECT_EQ(list->paragraphs().front().text, "second line wraps here");
    EXPECT_EQ(label->text(), "third\nfourth");
    list->OnScroll(0.1f);  // one line up
    EXPECT_EQ(label->text(), "here\nthird");
}

TEST(UIMathTest, ConvertToPixelsRoundsHalvesToEven) {
    struct Case {
        Rect uv;
        int w, h;
        Rect expected;  // x = left, y = top, then width and height
    };
    // Texture coordinates start at the bottom and pixels at the top, so y is flipped: in the
    // second case the top is (1 - 0.75) × 32 = 8. The edges are rounded, and the size is the
    // distance between them: 4 - 2 = 2 in the third case, although 0.2 × 5 is 1.
    const Case cases[] = {
        {Rect(0.0f, 0.0f, 1.0f, 1.0f), 64, 64, Rect(0, 0, 64, 64)},
        {Rect(0.25f, 0.5f, 0.25f, 0.25f), 64, 32, Rect(16, 8, 16, 8)},
        // 0.5 × 5 = 2.5 rounds to 2, 0.7 × 5 = 3.5 rounds to 4.
        {Rect(0.5f, 0.0f, 0.2f, 1.0f), 5, 4, Rect(2, 0, 2, 4)},
        // top = (1 − 0.75) × 6 = 1.5 → 2, bottom = (1 − 0.25) × 6 = 4.5 → 4.
        {Rect(0.0f, 0.25f, 1.0f, 0.5f), 4, 6, Rect(0, 2, 4, 2)},
    };
    for (const Case& c : cases) {
        const Rect r = UIMath::ConvertToPixels(c.uv, c.w, c.h, true);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
    // Without rounding the left edge stays at 0.5 × 5 = 2.5.
    const Rect raw = UIMath::ConvertToPixels(Rect(0.5f, 0.0f, 0.2f, 1.0f), 5, 4, false);
    EXPECT_FLOAT_EQ(raw.x, 2.5f);
}

TEST(UIMathTest, SpringCoversTheSameShareWhateverTheFrameRate) {
    float oneStep = UIMath::SpringLerp(0.0f, 1.0f, 10.0f, 0.1f);
    float many = 0.0f;
    // Ten steps of 0.01 cover the same 0.1 seconds as the single step; each starts from the result
    // of the one before.
    for (int i = 0; i < 10; ++i) many = UIMath::SpringLerp(many, 1.0f, 10.0f, 0.01f);
    EXPECT_NEAR(oneStep, many, 1e-4f);
    Vector3 v(100, 0, 0);
    // The call returns the distance to move and lowers the velocity in v itself, so v cannot be
    // const.
    const Vector3 moved = UIMath::SpringDampen(v, 9.0f, 1.0f / 60.0f);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(v.x, 100.0f);
}

class AtlasTest : public testing_support::WorldFixture {};

TEST_F(AtlasTest, SpriteReadsItsRectangleAndPixelSizeFromTheAtlas) {
    auto tex = std::make_shared<Texture2D>(64, 32);
    auto atlas = UIAtlas::FromDescription(
        "Main", R"({"texture":"main","sprites":[{"name":"btn","x":16,"y":8,"w":16,"h":8}]})", tex);
    ASSERT_EQ(atlas->spriteList().size(), 1u);
    UISprite* sprite = GameObject::Create("S")->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName("btn");
    ASSERT_NE(sprite->GetAtlasSprite(), nullptr);
    // x is 16 / 64 = 0.25, and y is 1 - (8 + 8) / 32 = 0.5, because the description counts from
    // the top. The sizes are 16 / 64 and 8 / 32.
    const Rect uv = sprite->outerUV();  // texture coordinates, origin bottom-left
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_FLOAT_EQ(uv.height, 0.25f);
    // Converting back must give the x and y of the description again, which catches a flip made on
    // one side alone.
    const Rect px = UIMath::ConvertToPixels(uv, 64, 32, true);
    EXPECT_FLOAT_EQ(px.x, 16);
    EXPECT_FLOAT_EQ(px.y, 8);
    sprite->MakePixelPerfect();
    EXPECT_EQ(sprite->transform()->localScale(), Vector3(16, 8, 1));
    EXPECT_EQ(sprite->mainTexture2D(), tex.get());
    // Fill and alpha are held to the range 0 to 1, so values outside it end at the nearer bound.
    sprite->set_fillAmount(1.5f);
    EXPECT_FLOAT_EQ(sprite->fillAmount(), 1.0f);
    sprite->set_alpha(-2.0f);
    EXPECT_FLOAT_EQ(sprite->alpha(), 0.0f);
}

TEST_F(AtlasTest, MalformedDescriptionsAreRefusedWithAFormatError) {
    // In turn: a cut-off object, an array at the top level, sprites that are not a list, a sprite
    // without a name, a width that is text and a negative width.
    for (const char* bad : {"{", "[]", R"({"sprites":{}})", R"({"sprites":[{"x":1}]})",
                            R"({"sprites":[{"name":"a","w":"wide"}]})", R"({"sprites":[{"name":"a","w":-1}]})"})
        EXPECT_THROW(UIAtlas::FromDescription("Bad", bad, nullptr), FormatError) << bad;
}
