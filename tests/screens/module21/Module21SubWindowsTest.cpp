// The module 21 summary sub-window (its request, the button layouts, the
// trend markers, the claim), the popup in front of its anchor, and the side
// window's pages, rank texts, fills and featured challenges.

#include <gtest/gtest.h>

#include "Module21Fixture.h"
#include "screens/module21/CModule21FeaturedRowView.h"
#include "screens/module21/CModule21PopupWindow.h"
#include "screens/module21/CModule21SideWindow.h"
#include "screens/module21/CModule21SubWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace module21_sub_windows_test {

using S = CModule21SubWindow;

// Opens the summary sub-window from the main window and builds the 21/5 summary it waits for. The
// child lookups go through sub, so they need OpenSub, or the same steps by hand, first.
class Module21SubWindowsTest : public Module21Fixture {
protected:
    static std::string Summary21(bool show, std::int32_t e1, std::int32_t e2, std::int32_t c1, std::int32_t c2,
                                 bool claimed) {
        std::string m{char(21), char(5), char(show ? 1 : 0)};
        // Both earlier values come before both current ones, so e1 pairs with c1 and e2 with c2.
        // Swapping the middle two would compare the wrong numbers.
        for (std::int32_t v : {e1, e2, c1, c2}) CPacketCodec::AppendInt32(m, v);
        m += char(claimed ? 1 : 0);
        return m;
    }
    void OpenSub() {
        OpenWindow();
        sub = hub->GetModule21SubWindow();
        ASSERT_NE(sub, nullptr);
        window->OpenSubWindow();
        Frame();
        ASSERT_NE(sub->GetRoot(), nullptr) << testing::PrintToString(Lines());
    }
    engine::GameObject* SubChild(std::string_view name) const {
        return CCommonUtil::FindChild(sub->GetRoot(), std::string("Widgets/") + std::string(name));
    }
    float X(std::string_view name) const { return SubChild(name)->transform()->localPosition().x; }

    S* sub = nullptr;
};

TEST_F(Module21SubWindowsTest, TheSubWindowAsksForTheSummaryInFrontOfItsCallerAndLaysItsButtonsOut) {
    OpenWindow();
    // The caller is moved off its prefab depth so that the result must come from its real
    // position: -30 less 20 gives -50.
    window->GetRoot()->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -30.0f));
    sub = hub->GetModule21SubWindow();
    window->OpenSubWindow();
    Frame();
    ASSERT_NE(sub->GetRoot(), nullptr);
    EXPECT_FLOAT_EQ(sub->GetRoot()->transform()->localPosition().z, -50.0f);
    // The first message is the main window's own opening, and the second is the summary request,
    // which has no body.
    ASSERT_TRUE(SentCount(21, 2));
    EXPECT_EQ(Sent(21).back(), Msg({21, 6}));
    EXPECT_FALSE(SubChild(S::kClaimButtonName)->activeSelf()) << "hidden until a summary says otherwise";

    Deliver(Summary21(true, 12, 5, 5, 12, false));
    EXPECT_TRUE(SubChild(S::kClaimButtonName)->activeSelf());
    // Three buttons stand 87 apart around the centre. With the claim button gone, the other two
    // keep that distance at -43.5 and 43.5.
    EXPECT_FLOAT_EQ(X(S::kInfoButtonName), -87.0f);
    EXPECT_FLOAT_EQ(X(S::kCloseButtonName), 0.0f);
    EXPECT_FLOAT_EQ(X(S::kClaimButtonName), 87.0f);
    sub->SendClaim();
    ASSERT_TRUE(SentCount(21, 3));
    EXPECT_EQ(Sent(21).back(), Msg({21, 7}));

    // The same values with the claimed byte set: this byte alone hides the button and moves the
    // rest.
    Deliver(Summary21(true, 12, 5, 5, 12, true));
    EXPECT_FALSE(SubChild(S::kClaimButtonName)->activeSelf());
    EXPECT_FLOAT_EQ(X(S::kInfoButtonName), -43.5f);
    EXPECT_FLOAT_EQ(X(S::kCloseButtonName), 43.5f);
    // Called directly, past the hidden button, so the refusal has to sit in SendClaim itself. The
    // count stays at the opening, the request and the one claim.
    sub->SendClaim();
    Frames(3);
    EXPECT_EQ(Sent(21).size(), 3u) << "nothing to claim";
}

TEST_F(Module21SubWindowsTest, TrendMarkersSayFallRiseOrNothingBesideTheCurrentValue) {
    OpenSub();
    struct TCase {
        std::int32_t earlier, current;
        const char* sprite;  // none: hidden
    };
    // A lower current value gives trend_down, a higher one trend_up, and equal values hide the
    // marker. An earlier value of 0 is a case of its own: 0 to 3 gives trend_down, although 3 is
    // larger.
    for (const TCase c : {TCase{12, 5, "trend_down"}, {5, 12, "trend_up"}, {7, 7, nullptr}, {0, 3, "trend_down"}}) {
        SCOPED_TRACE(c.current);
        // The second pair stays equal at 1 and 1, so a change can come only from the first pair.
        Deliver(Summary21(true, c.earlier, 1, c.current, 1, true));
        const auto* marker = SubChild(S::kTrend1Name)->GetComponent<UISprite>();
        EXPECT_EQ(marker->gameObject()->activeSelf(), c.sprite != nullptr);
        if (c.sprite) {
            EXPECT_EQ(marker->spriteName(), c.sprite);
        }
        EXPECT_EQ(SubChild(S::kCurrent1Name)->GetComponent<UILabel>()->text(),
                  std::to_string(c.current));
    }
    // Four digits at a label scale of 20: 80 to the right of the label.
    Deliver(Summary21(true, 1, 1, 1234, 1, true));
    // Measured from the label's current position, so the check holds wherever the prefab puts the
    // label.
    const float labelX = SubChild(S::kCurrent1Name)->transform()->localPosition().x;
    EXPECT_FLOAT_EQ(SubChild(S::kTrend1Name)->transform()->localPosition().x, labelX + 80.0f);

    // Without show the values are kept but nothing is written.
    sub->RequestClose();
    // Reopening is needed here: the summaries above had already shown these widgets, and a summary
    // without show would not prove that they start hidden.
    window->OpenSubWindow();
    Frame();
    Deliver(Summary21(false, 3, 4, 5, 6, true));
    // 6 is the last of the four numbers, the second current value. It is stored even though its
    // label stays hidden.
    EXPECT_EQ(sub->GetCurrentValue2(), 6);
    EXPECT_FALSE(SubChild(S::kCurrent2Name)->activeSelf());
    EXPECT_FALSE(SubChild(S::kTrend2Name)->activeSelf());
}

TEST_F(Module21SubWindowsTest, ThePopupStandsInFrontOfItsAnchorAndNeedsOne) {
    CModule21PopupWindow* popup = hub->GetModule21PopupWindow();
    ASSERT_NE(popup, nullptr);
    popup->ShowInFrontOf(nullptr);
    Frame();
    EXPECT_EQ(popup->GetRoot(), nullptr) << "no anchor: nothing opens";

    // Opened by the registry before any anchor: bound where its prefab puts it.
    popup->RequestOpen();
    // No frame runs between the request and this check, so the popup's root must exist as soon as
    // RequestOpen returns.
    ASSERT_NE(popup->GetRoot(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().z, -40.0f);
    EXPECT_TRUE(popup->GetRoot()->GetComponent<UIPanel>()->closeCallback());
    popup->RequestClose();

    engine::GameObject* at = engine::GameObject::Create("AnchorObject");
    // x and y differ from 0 on purpose, to show that the popup takes just its depth from the
    // anchor: -10 less 20 gives -30.
    at->transform()->set_localPosition(engine::Vector3(5.0f, 6.0f, -10.0f));
    popup->ShowInFrontOf(at);
    ASSERT_NE(popup->GetRoot(), nullptr);
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().z, -30.0f);
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().x, 0.0f) << "x and y kept";
    popup->RequestClose();

    // The sub-window's info button opens it in front of the sub-window.
    OpenSub();
    // Runs the button's stored action directly, so no camera or pointer input is needed.
    SubChild(S::kInfoButtonName)->GetComponent<CImageButton>()->GetClickAction()();
    ASSERT_NE(popup->GetRoot(), nullptr);
    // Compared with the sub-window's own depth, since that depends in turn on the window that
    // opened it.
    EXPECT_FLOAT_EQ(popup->GetRoot()->transform()->localPosition().z,
                    sub->GetRoot()->transform()->localPosition().z - 20.0f);

    // Its prefab's close button and its backdrop close it.
    for (const char* button : {"CloseButton", "Backdrop"}) {
        // In the first pass the popup is still open from the step above; in the second it opens
        // again after the first button closed it.
        SubChild(S::kInfoButtonName)->GetComponent<CImageButton>()->GetClickAction()();
        ASSERT_NE(popup->GetRoot(), nullptr) << button;
        engine::GameObject* press = CCommonUtil::FindChild(popup->GetRoot(), button);
        ASSERT_NE(press, nullptr) << button;
        // Goes through the object's message handling instead of a stored action, so the prefab's
        // own wiring is what gets tested.
        press->SendMessage("OnClick");
        Frame();
        EXPECT_EQ(popup->GetRoot(), nullptr) << button;
    }
}

// Tests of the side window, which is already open when each test starts. Its messages are handed
// to the Fill methods directly, so a thrown error reaches the test.
class Module21SideWindowTest : public Module21Fixture {
protected:
    void SetUp() override {
        Module21Fixture::SetUp();
        // The window is opened by class name and then read from its registry entry. The entry
        // holds the object, and side merely points to it.
        AppGlobals::GetWindowRegistry()->Open(CModule21SideWindow::kClassName);
        Frame();
        const CWindowRegistry::TEntry* entry = AppGlobals::GetWindowRegistry()->FindEntry(CModule21SideWindow::kClassName);
        ASSERT_NE(entry, nullptr);
        side = dynamic_cast<CModule21SideWindow*>(entry->window.get());
        ASSERT_NE(side, nullptr);
        ASSERT_NE(side->GetRoot(), nullptr);
    }
    // A ranking page: the page byte, then records to the end.
    static std::string Page(std::uint8_t page, const std::vector<TRecord>& records) {
        // Shorter than the main window's Part: no shown number and no record count, just the page
        // byte and the records.
        std::string m{char(21), char(1), static_cast<char>(page)};
        for (const TRecord& r : records) Append(m, r);
        return m;
    }
    // Rows count from 1, as the ranks do, so k = 7 on page 1 is rank 7.
    std::string RankLabel(std::size_t k) const { return side->GetRankingRow(k)->rankLabel->text(); }

    CModule21SideWindow* side = nullptr;
};

TEST_F(Module21SideWindowTest, PagesOfTenWithFramedRanksAndAcknowledgedFills) {
    EXPECT_FLOAT_EQ(side->GetRoot()->transform()->localPosition().z, -67.0f);
    ASSERT_TRUE(SentCount(21, 1));
    EXPECT_EQ(Sent(21).back(), Msg({21, 2, 1}));
    // A single digit gets the filler text on both sides, so it is as wide as the longer forms. Two
    // characters, such as 12 or -1, go straight between the brackets.
    EXPECT_EQ(CModule21SideWindow::RankText(7), "[_7_]");
    EXPECT_EQ(CModule21SideWindow::RankText(12), "[12]");
    EXPECT_EQ(CModule21SideWindow::RankText(-1), "[-1]");

    // Fifteen records fill page 1 and half of page 2, which leaves slot 16 as the first empty one.
    // The changed entries cover a missing icon and values beyond a float in both directions.
    std::vector<TRecord> records = Records(1, 15);
    records[0].icon = 0;
    records[2].extra = 1e300;
    records[3].extra = -1e300;
    side->FillRanking(Page(1, records));
    EXPECT_EQ(side->GetRankingRow(1)->valueLabel->text(), "v1.5");
    EXPECT_EQ(side->GetRankingRow(3)->valueLabel->text(), "vinf") << "a double too large for a float";
    EXPECT_EQ(side->GetRankingRow(4)->valueLabel->text(), "v-inf");
    EXPECT_EQ(RankLabel(7), "[_7_]");
    EXPECT_EQ(side->GetRankingRow(1)->GetIconSprite()->spriteName(), "icon_10000");
    EXPECT_EQ(side->GetRankingRow(1)->nameLabel->text(), "P1");
    // Entries go to the slot of their own id whichever page is shown, so 25 is stored while the
    // rows still show page 1.
    side->FillRanking(Page(3, Records(21, 30)));
    EXPECT_EQ(side->GetRanking()[25].GetName(), "P25");
    EXPECT_EQ(side->GetRankingRow(1)->nameLabel->text(), "P1") << "page 3 is not shown";
    ASSERT_TRUE(SentCount(21, 3));
    // Each fill is acknowledged with its page byte. Index 0 holds the opening message.
    EXPECT_EQ(Sent(21)[1], Msg({21, 1, 1}));
    EXPECT_EQ(Sent(21)[2], Msg({21, 1, 3}));

    // Already on page 1, so going back does nothing.
    side->PageBack();
    EXPECT_EQ(side->GetPage(), 1);
    side->PageForward();
    // Page 2, row 2 is slot 12: ten slots for the page before it, plus 2.
    EXPECT_EQ(RankLabel(2), "[12]");
    EXPECT_EQ(side->GetPageCount(), 10);
    EXPECT_FALSE(side->GetRankingRow(6)->nameLabel->gameObject()->activeSelf()) << "slot 16 is empty";
    side->SetPage(10);
    side->PageForward();
    EXPECT_EQ(side->GetPage(), 10);

    side->FillRanking(Page(1, Records(1, 2)));
    EXPECT_EQ(side->GetRanking()[25].GetEntryId(), 0) << "page 1 clears every slot";
    // Id 101 is past the last slot and throws out of FillRanking. Entry 11 came before it and is
    // already stored, so a caller that catches the error is left with a partly filled page.
    std::string bad = Page(2, {{11, 1, "K"}, {101, 1, "L"}});
    EXPECT_THROW(side->FillRanking(bad), engine::IndexOutOfRangeError);
    EXPECT_EQ(side->GetRanking()[11].GetName(), "K");
}

TEST_F(Module21SideWindowTest, FeaturedEntriesFillInOrderAndOnlyTheyCanBeChallenged) {
    // Records with id 0 are skipped and leave no gap: 5 lands in slot 1 and 9 in slot 2.
    side->FillFeatured(Featured(true, {{0, 1, "Z"}, {5, 3005, "Eve"}, {0, 1, "Z"}, {9, 3009, "Ivo"}}));
    EXPECT_EQ(side->GetFeatured()[1].GetEntryId(), 5);
    EXPECT_EQ(side->GetFeatured()[2].GetEntryId(), 9);
    EXPECT_FALSE(side->GetFeaturedRow(3)->nameLabel->gameObject()->activeSelf());
    EXPECT_FALSE(side->GetFeaturedRow(3)->challengeButton->gameObject()->activeSelf());
    // Slot 3 is empty and 6 lies past the five slots. Neither may send, so the count below covers
    // the opening and the one real challenge.
    side->ChallengeFeatured(3);
    side->ChallengeFeatured(6);
    side->GetFeaturedRow(2)->challengeButton->OnClick();
    ASSERT_TRUE(SentCount(21, 2));
    EXPECT_EQ(Sent(21).back(), Msg({21, 4, 9, 0, 0, 0}));

    // The first five records are not kept either: the error takes the whole list with it.
    side->FillFeatured(Featured(true, Records(1, 6)));
    EXPECT_EQ(side->GetFeatured()[1].GetEntryId(), 0) << "a sixth record leaves the list cleared";
    side->RequestClose();
    // Opening, challenge and closing make three, so the featured lists were not acknowledged.
    ASSERT_TRUE(SentCount(21, 3));
    EXPECT_EQ(Sent(21).back(), Msg({21, 2, 0}));
}

}  // namespace module21_sub_windows_test
