// The progress list window on its sample prefab against the scripted
// server: its three pages of rows, the stage list's scroll, the option popup,
// an answer with its reward animation and request, the chapter popup, the
// new marks and the module 19 window it hides while it is open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "engine/io/Resources.h"
#include "engine/objects/Transform.h"
#include "features/FeatureFixture.h"
#include "player/CPlayerInfo.h"
#include "player/CProgressController.h"
#include "player/CProgressStore.h"
#include "player/ProgressSampleTables.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/progress/CProgressEntryRow.h"
#include "screens/progress/CProgressListWindow.h"
#include "screens/progress/CProgressStageRow.h"
#include "screens/progress/CProgressSummaryRow.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "support/TestPlayerMessages.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

namespace progress_list_window_test {

using testing_support::ProgressEntryListMessage;
using W = CProgressListWindow;

using namespace progress_samples;

// Runs the progress list window on one record, which SetUp feeds to the progress controller as a
// server message. Tests open the window, usually go on to page 3 with OpenDetail(0), and then call
// the window's handlers or deliver further messages. Results are read from the object tree by
// path, from the list's position and clip range, and from the module 45 messages sent. The record
// from GetEntries is the live one, so a test that writes to it changes what the window shows next.
class ProgressListWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The resource root has to be in place before the hub is asked for the window, whose
        // prefab is loaded from there.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadTable<CDataTable42>(42, kNodes);
        LoadTable<CDataTable43>(43, kChapters);
        LoadTable<CDataTable05>(5, kTexts);
        // Later tests rely on both values: the account id prefixes the saved key of page 1's new
        // mark, and the name is filled into an option's text.
        Session().accountId = "acct7";
        Session().SetName("Ada");
        progress = CProgressController::Find();
        ASSERT_NE(progress, nullptr);
        window = hub->GetProgressListWindow();
        ASSERT_NE(window, nullptr);
        progress->OnModule45Message(ProgressEntryListMessage({{.itemId = kItem, .nodeId = 17, .chapter = 1}}));
    }
    void TearDown() override {
        FeatureFixture::TearDown();
        // The root is static and would otherwise carry over into the next test of the same
        // process.
        engine::Resources::SetRoot({});
    }
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    UIPanel* StageList() const { return Child("Page3/List")->GetComponent<UIPanel>(); }
    // Byte 0 of a message is the module number, 45, and byte 1 the command. The size check keeps a
    // message without a command byte from being read past its end.
    std::vector<std::string> Sent45(char command) const {
        std::vector<std::string> out;
        for (const std::string& m : Sent(45))
            if (m.size() > 1 && m[1] == command) out.push_back(m);
        return out;
    }

    CProgressController* progress = nullptr;
    W* window = nullptr;
};

TEST_F(ProgressListWindowTest, EachPageBuildsItsRowsOnceAtTheirSpacing) {
    Open();
    EXPECT_EQ(window->GetShownPage(), 1);
    struct TCase {
        int page;
        std::size_t rows;
        float step;
    } cases[] = {{1, 10, -64.0f}, {2, 10, -60.0f}, {3, 40, -110.0f}};
    // Visits the remaining pages before the rows are counted. OpenDetail comes last because the
    // checks after the loop expect page 3 to be the one shown.
    window->SelectPage(2);
    window->OpenDetail(0);
    for (const TCase& c : cases) {
        std::vector<engine::Transform*> rows;
        if (c.page == 1)
            for (auto* r : window->GetEntryRows()) rows.push_back(r->transform());
        if (c.page == 2)
            for (auto* r : window->GetSummaryRows()) rows.push_back(r->transform());
        if (c.page == 3)
            for (auto* r : window->GetStageRows()) rows.push_back(r->transform());
        ASSERT_EQ(rows.size(), c.rows) << c.page;
        // The first row sits at 0 and each further row one step lower, so the last of page 1's ten
        // rows is at 9 * -64 = -576 and the last of page 3's forty at 39 * -110 = -4290.
        EXPECT_FLOAT_EQ(rows.back()->localPosition().y, c.step * static_cast<float>(c.rows - 1)) << c.page;
    }
    EXPECT_EQ(window->GetShownPage(), 3);
    EXPECT_TRUE(Child("Page3")->activeSelf());
    EXPECT_FALSE(Child("Page1")->activeSelf());
    // The first entry row shows the record; the rest stay hidden.
    EXPECT_TRUE(window->GetEntryRows()[0]->gameObject()->activeSelf());
    EXPECT_FALSE(window->GetEntryRows()[1]->gameObject()->activeSelf());
    window->SelectPage(1);
    EXPECT_EQ(window->GetEntryRows().size(), 10u) << "reused, not built again";
}

TEST_F(ProgressListWindowTest, TheStageListKeepsTheNewestLinesInView) {
    Open();
    window->OpenDetail(0);
    // The clip range moves against the panel by the same amount, so their sum stays at -21.04:
    // -12.24 - 8.8 at rest, -76.24 + 55.2 for five lines, -121.24 + 100.2 for six. That keeps the
    // visible area in place while the rows move under it. The closing case of one line after six
    // shows that the position follows from the line count and does not add up over calls.
    struct TCase {
        int lines;
        float clipY;
        float localY;
    } cases[] = {{4, -12.24f, -8.8f}, {5, -76.24f, 55.2f}, {6, -121.24f, 100.2f}, {1, -12.24f, -8.8f}};
    for (const TCase& c : cases) {
        window->ScrollStageList(c.lines);
        EXPECT_NEAR(StageList()->clipRange().y, c.clipY, 1e-4) << c.lines;
        EXPECT_NEAR(StageList()->transform()->localPosition().y, c.localY, 1e-4) << c.lines;
    }
}

TEST_F(ProgressListWindowTest, TheOptionPopupLiftsTheListFromThreeLinesAndAClickAboveItClosesIt) {
    Open();
    window->OpenDetail(0);
    // One unanswered step: one line, no lift.
    const float before = StageList()->transform()->localPosition().y;
    window->OnAnswerButton();
    EXPECT_TRUE(Child("Page3/Options")->activeSelf());
    EXPECT_FLOAT_EQ(StageList()->transform()->localPosition().y, before);
    // The player's name from SetUp stands in the option's text.
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), "Page3/Options/Option2/Text")->text(),
              "Bow to Ada");
    window->OnAnswerButton();
    EXPECT_FALSE(Child("Page3/Options")->activeSelf()) << "the answer buttons toggle it";
    // Two answered steps and a third: five lines lift it by 75.
    CProgressStore& record = *progress->GetEntries()[0];
    record.choices[0] = 2;
    record.PushNode(23);
    record.choices[1] = 1;
    record.PushNode(17);
    // An answered step takes two lines and an open one takes one, so 2 + 2 + 1 makes five. Five
    // lines scroll the list to 55.2, as in the scroll test, and the popup's lift of 75 comes on
    // top, giving 130.2.
    window->ShowOptionPopup(true);
    EXPECT_NEAR(StageList()->transform()->localPosition().y, 55.2f + 75.0f, 1e-4);
    // Without a UI camera the pointer reads as the root's origin: above the line.
    testing_support::InputInjector input{*world};
    input.Press({10.0f, 10.0f});
    Frame();
    EXPECT_FALSE(Child("Page3/Options")->activeSelf());
}

TEST_F(ProgressListWindowTest, BetweenPressesTheWindowSleepsAndAPressStillClosesThePopupInItsFrame) {
    Open();
    window->OpenDetail(0);
    window->OnAnswerButton();
    ASSERT_TRUE(Child("Page3/Options")->activeSelf());
    Frames(3);
    EXPECT_TRUE(window->updateAsleep());
    EXPECT_TRUE(Child("Page3/Options")->activeSelf());
    testing_support::InputInjector input{*world};
    // The window has left the update pass by now, so the press itself must wake it early enough to
    // close the popup in the same frame.
    input.Press({10.0f, 10.0f});
    Frame();
    EXPECT_FALSE(Child("Page3/Options")->activeSelf());
}

TEST_F(ProgressListWindowTest, AnAnswerSendsTheChoicePlaysTheRewardAndOpensTheFinishedChapter) {
    Open();
    window->OpenDetail(0);
    window->OnOptionChosen(3);  // 0 points: ends the chapter
    ASSERT_TRUE(SentCount(45, 1));
    // The request is the module, the command, the item id in two bytes and the chosen option in
    // one. The two threes differ in meaning: the first is the command, the last the option passed
    // to OnOptionChosen.
    std::string expected{char(45), char(3)};
    CPacketCodec::AppendUInt16(expected, kItem);
    expected += char(3);
    EXPECT_EQ(Sent45(3), (std::vector<std::string>{expected}));
    EXPECT_TRUE(Child("Page3/ResultIcon")->activeSelf());
    // The popup has to wait for the reward animation, while the result icon is up at once.
    EXPECT_FALSE(Child("ChapterPopup")->activeSelf());
    Seconds(3.0);  // the path, the pulse at 1.7 s and its two steps
    EXPECT_TRUE(Child("ChapterPopup")->activeSelf());
    EXPECT_EQ(window->GetPopupChapter(), 1);
    // Next on a chapter whose successor was never played starts it and goes back to page 1.
    window->OnChapterPopupButton(1);
    ASSERT_TRUE(SentCount(45, 2));
    // Command 4 asks for a chapter to start. Its last byte is 2, the chapter after the popup's
    // chapter 1.
    std::string chapter{char(45), char(4)};
    CPacketCodec::AppendUInt16(chapter, kItem);
    chapter += char(2);
    EXPECT_EQ(Sent45(4), (std::vector<std::string>{chapter}));
    EXPECT_FALSE(Child("ChapterPopup")->activeSelf());
    EXPECT_EQ(window->GetShownPage(), 1);
    EXPECT_FALSE(Child("Page3/ResultIcon")->activeSelf()) << "page 1 resets the animation";
}

TEST_F(ProgressListWindowTest, AnAnswerTheRecordDoesNotTakePlaysNothing) {
    Open();
    window->OpenDetail(0);
    window->OnOptionChosen(3);
    ASSERT_TRUE(SentCount(45, 1));
    // The first answer turned the result icon on. Leaving the detail page and coming back must
    // clear it, so that the check at the end speaks for the second answer alone.
    window->OnDetailBack();
    window->OpenDetail(0);
    window->OnOptionChosen(2);  // the chapter has ended: no choice to make
    Frames(5);
    // The count is still the one from the first answer: a refused choice sends no request either.
    EXPECT_EQ(Sent(45).size(), 1u);
    EXPECT_FALSE(Child("Page3/ResultIcon")->activeSelf());
}

TEST_F(ProgressListWindowTest, PageOnesNewMarkShowsOnceAcrossOpenings) {
    Open();
    EXPECT_TRUE(Child("Mark1")->activeSelf());
    // Opening the window stores page 1 as seen under the account id plus the key, and the second
    // opening finds that value and leaves the mark off.
    EXPECT_FALSE(engine::PlayerPrefs::GetString("acct7" + std::string(W::kSeenPage1Key)).empty());
    window->Close();
    Open();
    EXPECT_FALSE(Child("Mark1")->activeSelf());
    EXPECT_FALSE(Child("Mark3")->activeSelf());
}

TEST_F(ProgressListWindowTest, OpenedOverTheModule19WindowItHidesItAndTheMainWindowUntilClosed) {
    CModule19Window* module19 = hub->GetModule19Window();
    ASSERT_NE(module19, nullptr);
    engine::GameObject* module19Root = engine::GameObject::Create("Module19Root");
    // A bare root is enough here, since the test looks only at whether that object is active.
    module19->Attach(module19Root, false);
    Open();
    EXPECT_TRUE(window->HidModule19Window());
    EXPECT_FALSE(module19Root->activeSelf());
    window->RequestClose();
    EXPECT_FALSE(window->HidModule19Window());
    EXPECT_TRUE(module19Root->activeSelf());
    // Without the module 19 window shown nothing is hidden.
    module19Root->SetActive(false);
    // With the root inactive the module 19 window does not count as shown, so this opening has
    // nothing to hide and the flag stays false.
    Open();
    EXPECT_FALSE(window->HidModule19Window());
}

TEST_F(ProgressListWindowTest, ANewNodeRefillsTheOpenPageAndAChapterStartRefreshesPageOne) {
    Open();
    window->OpenDetail(0);
    CProgressStore& record = *progress->GetEntries()[0];
    // Answers the first step in the record itself, because the message below carries just the item
    // id and the new node.
    record.choices[0] = 2;
    std::string pushed{char(45), char(2)};
    CPacketCodec::AppendUInt16(pushed, kItem);
    CPacketCodec::AppendInt32(pushed, 23);
    // No window method is called after this: the delivery alone must refill the open page. Node 23
    // becomes the record's second step and so lands in row 1.
    Deliver(pushed);
    EXPECT_TRUE(window->GetStageRows()[1]->gameObject()->activeSelf()) << "the new node's row";
    EXPECT_EQ(window->GetStageRows()[1]->GetQuestionLabel()->text(), "Next");
    window->SelectPage(1);
    std::string started{char(45), char(4)};
    CPacketCodec::AppendUInt16(started, kItem);
    started += char(2);
    // The server's command 4 has the layout of the client's own request, item id and then chapter,
    // and must refresh page 1 without leaving it.
    Deliver(started);
    EXPECT_EQ(window->GetShownPage(), 1);
    EXPECT_TRUE(window->GetEntryRows()[0]->gameObject()->activeSelf());
}

}  // namespace progress_list_window_test
