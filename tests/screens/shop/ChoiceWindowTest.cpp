// The bundle choice window: the rows' places for 3, 6 and 7 entries, a
// preview without pick buttons, a bundle too small to choose from, a locked choice, two picks into 3/69/1 and the
// bag's refusal of the picks' space.

#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "assets/CStartupDataSequence.h"
#include "screens/module3/CModule3Sub69Window.h"
#include "ui/CImageButton.h"

namespace shop_choice_test {

using S = CModule3Sub69Window;

// Opens the choice window on rows of a small bundle table and follows a choice up to its request.
// A pick takes two steps: the row's button raises a message box, and running the box's confirm
// records the choice. The fixture catches text and confirm action of a box, so Pick can do both
// steps without a real one. The window sends when the bundle's number of picks is confirmed, not
// before.
class ChoiceWindowTest : public ShopFixture {
protected:
    // Bundles of 3, 6 and 7 entries (entry 0 and the groups); bundle 4 has a
    // choice for level 20 and asks for two picks of three bag slots each.
    static constexpr const char* kBundles = R"(4
[{"id":1,"mode":2,"byte3":1,"kind1":2,"a1":1,"b1":101,"c1":1,"kind2":2,"a2":1,"b2":102,"c2":1},
 {"id":2,"mode":1,"byte3":1,"kind1":2,"a1":1,"b1":101,"c1":1,"kind2":2,"a2":1,"b2":102,"c2":1,"kind3":2,"a3":1,"b3":103,"c3":1,"kind4":2,"a4":1,"b4":104,"c4":1,"kind5":2,"a5":1,"b5":105,"c5":1},
 {"id":3,"mode":2,"byte3":1,"kind1":2,"a1":1,"b1":101,"c1":1,"kind2":2,"a2":1,"b2":102,"c2":1,"kind3":2,"a3":1,"b3":103,"c3":1,"kind4":2,"a4":1,"b4":104,"c4":1,"kind5":2,"a5":1,"b5":105,"c5":1,"kind6":2,"a6":1,"b6":106,"c6":1},
 {"id":4,"mode":2,"byte3":2,"kind1":2,"a1":3,"b1":101,"c1":1,"kind2":2,"a2":3,"b2":102,"c2":1,"kind3":2,"a3":3,"b3":103,"c3":20}])";

    void SetUp() override {
        ShopFixture::SetUp();
        LoadTable<CDataTable36>(36, kBundles);
        LoadTexts({{S::kLockedText, "locked"}, {S::kAskText, "take"}, {S::kAskTail, "?"}});
        DeliverSlotTemplate();
        window = hub->GetModule3Sub69Window();
        ASSERT_NE(window, nullptr);
        AppGlobals::SetMessageBoxHandler(
            [this](engine::GameObject* anchor, std::string_view text, std::function<void()> onConfirm, int) {
                // Not the start-up data sequence's retry boxes (its downloads fail here).
                if (anchor && anchor->GetComponent<CStartupDataSequence>()) return;
                boxes.emplace_back(text);
                boxConfirm = std::move(onConfirm);
            });
    }
    void TearDown() override {
        // The handler points into this fixture, so it goes before the fixture does. A later box
        // would otherwise call into a destroyed object.
        AppGlobals::SetMessageBoxHandler(nullptr);
        ShopFixture::TearDown();
    }
    // A slot of 0 opens a preview. The picking tests pass slot 7 and use value 2, which come back
    // in the request.
    void Open(std::int32_t bundle, std::uint8_t slot, std::uint8_t useValue = 0) {
        window->OpenWithRow(CTableRegistry::GetTable36()->GetRow(bundle), slot, useValue);
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }
    std::vector<float> RowXs() const {
        std::vector<float> xs;
        for (const CModule3Sub69Row* row : window->GetRows()) xs.push_back(row->GetRoot()->transform()->localPosition().x);
        return xs;
    }
    void Pick(std::int32_t choice) {
        // Choices count from 1 and rows from 0, so choice 2 presses row 1.
        window->GetRows()[static_cast<std::size_t>(choice - 1)]->GetPickButton()->GetOnClick()(choice);
        ASSERT_TRUE(boxConfirm);
        // The action is moved out and the member cleared before it runs. A box raised during the
        // call can then store its own action, and a later Pick cannot run an old one.
        auto confirm = std::move(boxConfirm);
        boxConfirm = nullptr;
        confirm();
    }

    CModule3Sub69Window* window = nullptr;
    std::vector<std::string> boxes;
    std::function<void()> boxConfirm;
};

TEST_F(ChoiceWindowTest, TheRowsStandAtTheirPlacesForThreeAndSixEntriesAndStayFromSeven) {
    Open(1, 0);
    // Entry 0 gets no row, so 3 entries make two rows, 150 apart and centred on 0. The five rows
    // of the next bundle stand 90 apart.
    EXPECT_EQ(RowXs(), (std::vector<float>{-75.0f, 75.0f}));
    window->RequestClose();
    Open(2, 0);
    EXPECT_EQ(RowXs(), (std::vector<float>{-180.0f, -90.0f, 0.0f, 90.0f, 180.0f}));
    window->RequestClose();
    Open(3, 0);
    ASSERT_EQ(window->GetRows().size(), 6u);
    for (float x : RowXs()) EXPECT_EQ(x, 0.0f) << "from 7 entries the rows are not moved";
}

TEST_F(ChoiceWindowTest, APreviewShowsNoPickButtonsOnceTheWindowIsUp) {
    // The second opening checks that buttons hidden once do not come back when the window is shown
    // again.
    for (int opening = 0; opening < 2; ++opening) {
        Open(2, 0);
        Frames(2, 0);
        ASSERT_EQ(window->GetRows().size(), 5u);
        for (const CModule3Sub69Row* row : window->GetRows()) {
            EXPECT_TRUE(row->GetRoot()->activeInHierarchy());
            EXPECT_FALSE(row->GetPickButton()->gameObject()->activeInHierarchy()) << "opening " << opening;
        }
        window->RequestClose();
    }
}

TEST_F(ChoiceWindowTest, ABundleOfAtMostTwoEntriesIsLoggedAndShowsNoRows) {
    TDataTable36Row two;
    two.id = 9;
    // The groups include entry 0, so a size of two leaves a single real choice. The table's
    // smallest bundle has one more, which is why this row is built by hand.
    two.groups.resize(2);
    CDataTable36Row small;
    small.SetData(two);
    window->OpenWithRow(&small, 1, 0);
    EXPECT_TRUE(window->GetRows().empty());
    EXPECT_FALSE(LinesWith("module 3/69 bundle 9").empty()) << testing::PrintToString(Lines());
}

TEST_F(ChoiceWindowTest, TwoPicksGoOutInConfirmationOrderAndALockedChoiceOnlyTells) {
    Session().SetLevel(10);
    FillBag(0);
    Open(4, 7, 2);
    window->GetRows()[2]->GetPickButton()->GetOnClick()(3);
    EXPECT_EQ(boxes.back(), "locked") << "choice 3 needs level 20";
    Pick(2);
    EXPECT_TRUE(Requests(3).empty()) << "the first pick is only recorded";
    Pick(1);
    // Bundle 4 asks for two picks, so the second confirm sends both in one message. It carries
    // slot 7 and use value 2 and ends with the picks as confirmed, 2 before 1, not sorted.
    ASSERT_TRUE(SentCount(3, 1));
    EXPECT_EQ(Requests(3).back(), (std::string{3, 69, 1, 7, 2, 2, 2, 1}));
    EXPECT_FALSE(window->IsShown());
}

TEST_F(ChoiceWindowTest, PicksTheBagHasNoRoomForAreNotSent) {
    // Two picks of three slots each need 2 x 3 = 6 free slots, more than this filling leaves.
    FillBag(45);
    Open(4, 7, 2);
    Pick(1);
    Pick(2);
    EXPECT_FALSE(window->IsShown()) << "it closes either way";
    Frames(3, 0);
    EXPECT_TRUE(Requests(3).empty());
}

}  // namespace shop_choice_test
