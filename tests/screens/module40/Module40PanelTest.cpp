// The module 40 panel: its title by kind, the first amount and the minutes
// left, and what its confirm sends (40/4, 40/5) or refuses.

#include <gtest/gtest.h>

#include "features/FeatureFixture.h"
#include "features/module40/CModule40Controller.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module40/CModule40Panel.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace module40_panel_test {

using P = CModule40Panel;

// Each test here drives one panel, taken from the hub in SetUp after the texts and the window host
// exist. It opens the panel with a kind and a number of seconds, then reads the labels through
// Text or looks at the sent payloads, the tips and the shown state. The first amount comes from
// the session, so a test sets it before Open. Cases in a loop share that panel, the sent list and
// the tips, so each round ends with Cancel and the counts are kept as running totals.
class Module40PanelTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // The title is one text followed by the filled third text: "A1" and "+{0}x{1}" with B1 and
        // 1 give "A1+B1x1".
        LoadTexts({{2430001, "A"}, {2430002, "A1"}, {2430003, "+{0}x{1}"}, {2430004, "{0} min"}, {2430005, "have {0}"},
                   {2430006, "B"}, {2430007, "B1"}, {100010, "no coins"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        panel = hub->GetModule40Panel();
        ASSERT_NE(panel, nullptr);
    }
    std::string Text(std::string_view name) const {
        const UILabel* label =
            CCommonUtil::FindChildComponent<UILabel>(panel->GetRoot(), std::string(P::kContent) + "/" + std::string(name));
        // A missing label yields a readable value, so the comparison fails with a message instead
        // of following a null pointer.
        return label ? label->text() : "(none)";
    }

    P* panel = nullptr;
};

TEST_F(Module40PanelTest, TheTitleAmountAndMinutesFollowTheKindAndSeconds) {
    struct TCase {
        std::uint8_t kind;
        std::uint16_t seconds;
        std::string title;
        std::string time;
    };
    // Seconds are cut down to whole minutes: 119 gives 1, and 59 gives 0. Kind 1 alone takes the
    // A1 and B1 texts here.
    const TCase cases[] = {
        {1, 119, "A1+B1x1", "1 min"},
        {2, 59, "A+Bx1", "0 min"},
        {3, 600, "A+Bx1", "10 min"},
    };
    Session().SetCurrency1(42);
    for (const TCase& c : cases) {
        panel->Open(c.kind, c.seconds);
        ASSERT_TRUE(panel->IsShown()) << testing::PrintToString(Lines());
        EXPECT_EQ(Text(P::kTitleLabel), c.title) << int(c.kind);
        EXPECT_EQ(Text(P::kTimeLabel), c.time) << int(c.kind);
        EXPECT_EQ(Text(P::kAmountLabel), "have 42");
        panel->Cancel();
        EXPECT_FALSE(panel->IsShown());
    }
}

TEST_F(Module40PanelTest, TheTimeFollowsTheControllersCountdownOfTheKind) {
    CModule40Controller* module40 = mc->GetModule40Controller();
    ASSERT_NE(module40, nullptr);
    // 40/3: the slot, its done flag, its countdown.
    const auto slot = [](std::uint8_t kind, std::uint16_t seconds) {
        // The braces build the string byte by byte, so the zero flag is kept as data and does not
        // end the text.
        std::string m{char(40), char(3), char(kind), char(0)};
        CPacketCodec::AppendUInt16(m, seconds);
        return m;
    };
    panel->Open(2, 0);
    // Both slots arrive in one go; 185 / 60 gives 3, while taking the slot of kind 1 by mistake
    // would show 10 minutes.
    Deliver({slot(1, 600), slot(2, 185)});
    EXPECT_EQ(Text(P::kTimeLabel), "3 min");
}

TEST_F(Module40PanelTest, ConfirmSendsTheKindsRequestAndClosesButNotWithoutTheFirstAmount) {
    struct TCase {
        std::uint8_t kind;
        std::uint32_t amount;
        std::string sent;  // empty: nothing
        bool staysOpen;
    };
    // Kind 3 closes like a success although nothing goes out; an amount of 0 keeps the panel open.
    const TCase cases[] = {
        {1, 0, "", true},
        {1, 5, std::string{char(40), char(4)}, false},
        {2, 5, std::string{char(40), char(5)}, false},
        {3, 5, "", false},
    };
    std::size_t sent = 0;
    for (const TCase& c : cases) {
        Session().SetCurrency1(c.amount);
        panel->Open(c.kind, 60);
        const std::size_t tips = Tips().size();
        panel->Confirm();
        EXPECT_EQ(panel->IsShown(), c.staysOpen) << int(c.kind) << " " << c.amount;
        if (c.amount == 0) {
            EXPECT_EQ(Tips().size(), tips + 1);
        }
        if (!c.sent.empty()) {
            // The count grows over the rounds because the sent list is not emptied between cases.
            ASSERT_TRUE(SentCount(40, ++sent));
            EXPECT_EQ(Sent(40).back(), c.sent);
        }
        // This closes the refused case, which is still open here, before the next Open.
        panel->Cancel();
    }
    // One more frame gives an unexpected late payload, such as one from kind 3, the chance to be
    // counted.
    Frame(0);
    EXPECT_EQ(Sent(40).size(), sent);
    EXPECT_EQ(Tips().front(), "no coins");
}

TEST_F(Module40PanelTest, ClosingRefreshesTheGameStateUnlessTheModule23WindowShows) {
    CModule23Window* module23 = hub->GetModule23Window();
    ASSERT_NE(module23, nullptr);
    module23->Attach(engine::GameObject::Create("Module23Root"), false);
    // The game state now hides the interface; only a refresh applies that.
    hub->AddUIVeto(hub, [] { return true; });
    // The shown case runs first, while the interface is still visible; the second round is the one
    // that hides it.
    for (const bool profileShown : {true, false}) {
        module23->SetShown(profileShown);
        panel->Open(2, 60);
        // This sets the starting state after Open, so the check below depends on what Cancel does
        // next.
        hub->RefreshUI(true);
        panel->Cancel();
        EXPECT_EQ(hub->IsUIShown(), profileShown) << "module 23 window shown: " << profileShown;
    }
}

}  // namespace module40_panel_test
