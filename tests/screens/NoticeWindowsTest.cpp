// The module 20 notice window's two pages, their marked lines and scroll
// steps, and the notice panel that shows module 2 command 55.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "player/PlayerFixture.h"
#include "screens/notices/CModule20Window.h"
#include "screens/notices/CNoticePanel.h"
#include "screens/notices/CServerMessageHost.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"

namespace {

// Code-page bytes: A3 AA is the fullwidth asterisk U+FF0A.
const std::string kMark = "\xA3\xAA";
// The same character in UTF-8. Messages carry kMark's code-page bytes, while the window's getters
// and label return UTF-8, so marks that survive are expected in this form.
const std::string kMarkUtf8 = "\xEF\xBC\x8A";

// Builds a module 20 message: the module byte 0x14, the command, the number of lines in one byte,
// then each line behind a two-byte length, low byte first. Notice(1, {"Kept"}) gives 14 01 01 04
// 00 and the four letters. Lengths count code-page bytes, so one kMark adds 2.
std::string Notice(int command, const std::vector<std::string>& lines) {
    std::string m{'\x14', static_cast<char>(command), static_cast<char>(lines.size())};
    for (const std::string& line : lines) {
        m += static_cast<char>(line.size() & 0xFF);
        m += static_cast<char>((line.size() >> 8) & 0xFF);
        m += line;
    }
    return m;
}

class NoticeWindowsTest : public PlayerFixture {
protected:
    // The fatal check ends a test here when the hub has no window, so the test bodies use the
    // pointer unchecked.
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        window = hub->GetModule20Window();
        ASSERT_NE(window, nullptr);
    }

    // Text() and Bar() search below the window's root, so a test that uses either must call this
    // first. Tests that read only the stored texts can leave the window closed.
    void Open() {
        AppGlobals::GetWindowRegistry()->Open(CModule20Window::kWindowName);
        Frame();
        ASSERT_NE(window->GetRoot(), nullptr);
    }

    // Looked up anew at each call and read-only: it is what the player would see, as opposed to
    // the texts the window has stored for its two pages.
    const UILabel* Text() const {
        return window->GetRoot()->transform()->Find("TextPanel/TextHolder")->gameObject()->GetComponent<UILabel>();
    }
    UIScrollBar* Bar() const {
        return window->GetRoot()->transform()->Find("ScrollPanel/ScrollBar")->gameObject()->GetComponent<UIScrollBar>();
    }

    CManagerHub* hub = nullptr;
    CModule20Window* window = nullptr;
};

// The window stays closed throughout, which shows that the text is built when the message arrives
// and needs no root. One window takes all the cases in turn, so each message must also replace the
// text of the one before.
TEST_F(NoticeWindowsTest, MarkedLinesLoseTheirTwoMarksAndTheLinesJoin) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::string text;
    };
    // Only a pair at the very start of a line counts. The bytes A3 AA A3 AA before "News" are
    // dropped and a line end is added, giving "News\n"; with "A" in front, the same pair is kept
    // and converted.
    const std::vector<Case> cases = {
        {"no lines give the empty text", {}, ""},
        {"plain lines end with a line end", {"Hello", "World"}, "Hello\nWorld\n"},
        {"two marks are removed", {kMark + kMark + "News"}, "News\n"},
        {"two marks alone leave the line end", {kMark + kMark}, "\n"},
        {"a single mark stays", {kMark + "News"}, kMarkUtf8 + "News\n"},
        {"marks inside the line stay", {"A" + kMark + kMark}, "A" + kMarkUtf8 + kMarkUtf8 + "\n"},
    };
    for (const Case& c : cases) {
        window->OnModule20(Notice(1, c.lines));
        EXPECT_EQ(window->GetTextA(), c.text) << c.what;
    }
}

// The first line of a page B message is used twice: unchanged as the title, and with its marks
// removed as the first line of the text.
TEST_F(NoticeWindowsTest, PageBKeepsItsFirstLineAsTheTitleAndShowsWhenItsTabIsChosen) {
    Open();
    window->OnModule20(Notice(1, {"Page A"}));
    EXPECT_EQ(Text()->text(), "Page A\n");
    window->OnModule20(Notice(2, {kMark + kMark + "Title", "Body"}));
    EXPECT_EQ(window->GetTitleB(), kMarkUtf8 + kMarkUtf8 + "Title") << "the title keeps its marks";
    EXPECT_EQ(window->GetTextB(), "Title\nBody\n");
    // A message for the hidden page is stored without switching to it; the label changes only when
    // ShowPageB is called.
    EXPECT_EQ(Text()->text(), "Page A\n") << "page A is still shown";
    window->ShowPageB();
    EXPECT_EQ(Text()->text(), "Title\nBody\n");
    EXPECT_FALSE(window->GetRoot()->transform()->Find("PageAMarker")->gameObject()->activeSelf());
    EXPECT_TRUE(window->GetRoot()->transform()->Find("PageBMarker")->gameObject()->activeSelf());
    window->OnModule20(Notice(3, {"Other"}));
    EXPECT_EQ(window->GetTextB(), "Title\nBody\n") << "other commands change nothing";
}

// The text must be replaced only after every line has been read. "First" is valid in both broken
// messages, so storing line by line would show up here as a lost "Kept".
TEST_F(NoticeWindowsTest, ALineLengthBelowZeroOrPastTheMessageEndsItBeforeAnyTextIsStored) {
    window->OnModule20(Notice(1, {"Kept"}));
    std::string negative = Notice(1, {"First", "Second"});
    // Index 10 is the low byte of the second length: 2 bytes for module and command, 1 for the
    // count, 2 for the first length and 5 for "First". With the high byte after it also FF, the
    // signed 16-bit value is -1.
    negative[2 + 1 + 2 + 5] = '\xFF';  // the second line's length: -1
    negative[2 + 1 + 2 + 5 + 1] = '\xFF';
    EXPECT_ANY_THROW(window->OnModule20(negative));
    EXPECT_EQ(window->GetTextA(), "Kept\n");
    std::string past = Notice(1, {"First", "Second"});
    // The second length still says 6, but only the four bytes "Seco" are left behind it.
    past.resize(past.size() - 2);
    EXPECT_ANY_THROW(window->OnModule20(past));
    EXPECT_EQ(window->GetTextA(), "Kept\n");
}

// One step is 10 / 20 = 0.5 of the bar, so two steps cross it from end to end.
TEST_F(NoticeWindowsTest, TheStepButtonsMoveTheScrollBarByTenOverTheLabelsScale) {
    Open();
    UIScrollBar* bar = Bar();
    window->ScrollUp();
    EXPECT_FLOAT_EQ(bar->value(), 0.0f) << "at the top nothing moves";
    window->ScrollDown();
    EXPECT_FLOAT_EQ(bar->value(), 10.0f / 20.0f);
    window->ScrollDown();
    window->ScrollDown();
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    // The third step down would have reached 1.5. Coming back to 0.5 at once shows that the excess
    // was cut off and not remembered.
    window->ScrollUp();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(NoticeWindowsTest, TheFirstServerMessageMakesTheNoticePanelAndLaterOnesReuseIt) {
    LoadTexts({{CServerMessageHost::kPrefixTextId, "Server: "}});
    CServerMessageHost* host = mc->GetServerMessageHost();
    ASSERT_NE(host, nullptr);
    // Module 2, command 0x37 = 55, then the text behind a one-byte length. Unlike Notice there is
    // no line count, and a text has to fit that single length byte.
    const auto message = [](const std::string& text) {
        return std::string{'\x02', '\x37', static_cast<char>(text.size())} + text;
    };
    host->OnServerMessage(message("Maintenance at noon"));
    CNoticePanel* panel = host->GetPopup();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetLabel(), nullptr) << "the panel's prefab has its content";
    // The message shows the panel the host made hidden: its first frame
    // neither empties nor hides it.
    Frames(2);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->GetLabel()->text(), "Server: Maintenance at noon");
    ASSERT_NE(panel->GetCloseButton(), nullptr);
    // Closing hides the panel and keeps the object, so the pointer stays valid and the next
    // message can show the same panel again.
    panel->GetCloseButton()->OnClick();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // An empty text is still a message: the panel opens with the prefix alone.
    host->OnServerMessage(message(""));
    EXPECT_EQ(host->GetPopup(), panel);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->GetLabel()->text(), "Server: ");

    // A panel gone with its scene is made again by the next message, which
    // it shows from its first frame on.
    engine::Object::DestroyImmediate(panel->gameObject());
    host->OnServerMessage(message("Back soon"));
    // The old pointer dangles after the destruction, so the panel is fetched again. The two are
    // not compared, since a new object may get the old address.
    CNoticePanel* again = host->GetPopup();
    ASSERT_NE(again, nullptr);
    Frames(2);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->GetLabel()->text(), "Server: Back soon");
}

}  // namespace
