// The module 40 window: its two modes' views bound from the fields, the
// waiting count, the next text, and what Send refuses and sends (40/1, 40/2).

#include <gtest/gtest.h>

#include "data/CTableRegistry.h"
#include "data/CWordFilterTable.h"
#include "features/FeatureFixture.h"
#include "features/module40/CModule40Controller.h"
#include "screens/module40/CModule40Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace module40_window_test {

using W = CModule40Window;

// These tests open one window in mode 1 or 2, type into its input, call Send or NextMessage, and
// check labels, tips and sent payloads. SetUp fixes the player id at 1001 and fetches the window
// and its controller from the shared fixture. Waiting texts are held by the controller, so a test
// adds an entry there before it asks the window for the next one. Send is judged by three things
// together: the tip, whether the window stays open, and the bytes for module 40.
class Module40WindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The length tip is put together from two texts around a number: "max ", 20 and " chars".
        LoadTexts({{2600005, "empty"}, {2600006, "max "}, {2600007, " chars"}, {2600008, "refused"},
                   {2600009, "no receiver"}, {2600010, "sent"}, {2600011, "To all"}, {2710101, "no text yet"},
                   {2710102, "{0} more"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        Session().playerId = 1001;
        window = hub->GetModule40Window();
        ASSERT_NE(window, nullptr);
        module40 = mc->GetModule40Controller();
        ASSERT_NE(module40, nullptr);
    }
    template <class T>
    T* Part(std::string_view path) const {
        return CCommonUtil::FindChildComponent<T>(window->GetRoot(), path);
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = CCommonUtil::FindChild(window->GetRoot(), path);
        // A missing object counts as inactive, and activeSelf tells of the object's own switch,
        // not of its parents.
        return go && go->activeSelf();
    }
    void Type(const std::string& text) { Part<UIInput>(W::kInputLabel)->set_text(text); }

    W* window = nullptr;
    CModule40Controller* module40 = nullptr;
};

TEST_F(Module40WindowTest, ModeOneShowsTheReceiverTheLastTextAndTheWaitingCount) {
    // The empty last text makes the no-text label take the place of the last-text label.
    window->OpenWith(1, "Bob", 7, "", 2);
    ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    EXPECT_EQ(Part<UILabel>(W::kTitleLabel)->text(), "Bob");
    EXPECT_FALSE(Part<UILabel>(W::kLastTextLabel)->enabled());
    EXPECT_TRUE(Part<UILabel>(W::kNoTextLabel)->enabled());
    EXPECT_EQ(Part<UILabel>(W::kNoTextLabel)->text(), "no text yet");
    EXPECT_TRUE(Part<UILabel>(W::kMoreLabel)->enabled());
    EXPECT_EQ(Part<UILabel>(W::kMoreLabel)->text(), "2 more");
    EXPECT_TRUE(Active(W::kPanel1));
    EXPECT_FALSE(Active(W::kPanel2));
    // Another sender's count leaves the label alone; the receiver's refreshes it.
    window->SetMessageCount(0);
    // Both calls carry the name "Bob", so it is the id, 8 against 7, that decides whether the
    // label is refreshed.
    window->ShowMessageCount(8, "Bob");
    EXPECT_TRUE(Part<UILabel>(W::kMoreLabel)->enabled());
    window->ShowMessageCount(7, "Bob");
    EXPECT_FALSE(Part<UILabel>(W::kMoreLabel)->enabled());
}

TEST_F(Module40WindowTest, ModeTwoTitlesItselfAndShowsTheSecondPanel) {
    // The passed name differs from the expected title, which shows that mode 2 takes its title
    // from the texts.
    window->Open(2, "ignored", 0);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(Part<UILabel>(W::kTitleLabel)->text(), "To all");
    EXPECT_FALSE(Active(W::kPanel1));
    EXPECT_TRUE(Active(W::kPanel2));
}

TEST_F(Module40WindowTest, TheNextButtonTakesTheSendersNextTextAndDoesNothingWithoutOne) {
    CModule40Entry e;
    // The value must match the receiver id passed to OpenWith, 7, for the window to find this
    // entry as its next text.
    e.SetValue(7);
    e.SetFirstText("Bob");
    e.SetSecondText("hello");
    module40->AddEntry(e);
    window->OpenWith(1, "Bob", 7, "first", 1);
    EXPECT_EQ(Part<UILabel>(W::kLastTextLabel)->text(), "first");
    // Taking the entry replaces "first" with "hello" and lowers the count from 1 to 0, which
    // switches the label off.
    window->NextMessage();
    EXPECT_EQ(window->GetLastText(), "hello");
    EXPECT_EQ(Part<UILabel>(W::kLastTextLabel)->text(), "hello");
    EXPECT_EQ(window->GetMessageCount(), 0);
    EXPECT_FALSE(Part<UILabel>(W::kMoreLabel)->enabled());
    // The entry has been used up, so a second call must keep the text already on show.
    window->NextMessage();
    EXPECT_EQ(window->GetLastText(), "hello");
}

TEST_F(Module40WindowTest, SendRefusesWithItsTipsAndSendsNothing) {
    struct TCase {
        std::uint8_t mode;
        std::int32_t receiver;
        std::string text;
        std::string tip;  // empty: none
    };
    // The command-like text and the player's own id, 1001, are refused without a tip. 41 bytes is
    // one over the limit of 40, which the tip states as 20 characters. Mode 2 gets past a receiver
    // of 0, so its cases reach the length and word checks; "BAD" matches the listed "bad" whatever
    // its case.
    const TCase cases[] = {
        {1, 7, "//gm level 3", ""},
        {1, 7, "", "empty"},
        {1, 1001, "hi", ""},
        {1, 0, "hi", "no receiver"},
        {1, 7, std::string(41, 'a'), "max 20 chars"},
        {2, 0, std::string(41, 'a'), "max 20 chars"},
        {2, 0, "A BAD DAY", "refused"},
    };
    CTableRegistry* registry = mc->GetTableRegistry();
    // The word list has to be delivered and loaded before the loop, or the last case would have
    // nothing to match.
    testing_support::DeliverTableBundle(registry, dataDir.path(), "words",
                                        {{std::string(CWordFilterTable::kMaskedListName), "bad\n"}});
    ASSERT_TRUE(registry->WordFilterTable()->Load());
    for (const TCase& c : cases) {
        window->OpenWith(c.mode, "Bob", c.receiver, "", 0);
        Type(c.text);
        const std::size_t tipsBefore = Tips().size();
        window->Send();
        const std::vector<std::string> tips = Tips();
        // A silent refusal is checked by the unchanged count, since older tips may still be in the
        // list.
        if (c.tip.empty()) EXPECT_EQ(tips.size(), tipsBefore) << c.text;
        else EXPECT_EQ(tips.back(), c.tip) << c.text;
        EXPECT_TRUE(window->IsShown()) << c.text;
        window->Close();
    }
    // A frame passes before the final check, so a payload queued by one of the refusals could
    // still turn up.
    Frame(0);
    EXPECT_TRUE(Sent(40).empty());
}

TEST_F(Module40WindowTest, FortyBytesGoOutToTheReceiverAndModeTwoNeedsNone) {
    window->OpenWith(1, "Bob", 7, "", 0);
    // Exactly 40 bytes is the longest text that is accepted; the refusal cases use 41.
    Type(std::string(40, 'a'));
    window->Send();
    EXPECT_FALSE(window->IsShown());
    // A successful send closes the window and also clears the receiver, so the id 7 does not carry
    // over.
    EXPECT_EQ(window->GetReceiverId(), 0);
    EXPECT_EQ(Tips().back(), "sent");
    EXPECT_EQ(module40->GetStage(), 1);
    window->Open(2, "", 0);
    Type("all");
    window->Send();
    ASSERT_TRUE(SentCount(40, 2));
    // After the module and command come the receiver as four bytes, lowest first (7, 0, 0, 0),
    // then the length 40 and the text.
    std::string first{char(40), char(1), char(7), char(0), char(0), char(0), char(40)};
    first += std::string(40, 'a');
    EXPECT_EQ(Sent(40)[0], first);
    // Mode 2 uses command 2 and has no receiver field: the length 3 follows the command directly.
    EXPECT_EQ(Sent(40)[1], (std::string{char(40), char(2), char(3)} + "all"));
}

}  // namespace module40_window_test
