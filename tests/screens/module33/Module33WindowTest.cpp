// The module 33 window: the categories listed up to the first not reached,
// a category's picture and entries, its claim states and claim, the place
// it goes to, and the item preview its finished claims open.

#include <gtest/gtest.h>

#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "features/FeatureFixture.h"
#include "features/module33/CModule3SubState.h"
#include "screens/items/CItemPreviewWindow.h"
#include "screens/module33/CModule33Window.h"
#include "services/CCommonUtil.h"
#include "support/InputInjector.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowHost.h"

namespace module33_window_test {

using W = CModule33Window;

// Keys 1 to 3 and 6; key 2 has no place row in table 21, key 6 keeps its
// claim counter at 0 (the state counts keys up to 5).
constexpr const char* kTable33 = R"(6
[{"key":1,"text2":"Forest","matchByte":9,"bundleName":"Module33Forest","maximum":3,"group":15,"list1":"1","list2":"2","list3":"3","word12":101,"byte13":3,"word14":10002,"byte15":5},
 {"key":2,"text2":"River","matchByte":2,"bundleName":"no_such_picture","maximum":3,"group":99,"list1":"1","list2":"2","list3":"3","word12":101,"byte13":1},
 {"key":3,"text2":"Peak","matchByte":4,"bundleName":"Module33Forest","maximum":3,"group":16,"list1":"1","list2":"2","list3":"3","byte13":1},
 {"key":4,"text2":"Hill","bundleName":"Module33Forest","maximum":1,"group":18,"list1":"1","list2":"1","list3":"1"},
 {"key":5,"text2":"Lake","bundleName":"Module33Forest","maximum":1,"group":19,"list1":"1","list2":"1","list3":"1"},
 {"key":6,"text2":"Sea","matchByte":0,"bundleName":"Module33Forest","maximum":3,"group":17,"list1":"1","list2":"2","list3":"3","byte13":1}])";
// The number before the array is the row count, 2 here. Groups 15 and 16 belong to keys 1 and 3 of
// table 33, so those two categories have a place to go to, while key 2's group 99 finds no row and
// ends in the tip.
constexpr const char* kTable21 = R"(2
[{"id":15001,"secondKey":0,"group":15,"groupValue":1,"groupText":"Arena","text8":"Arena round 1","byte9":1},
 {"id":16002,"secondKey":0,"group":16,"groupValue":1,"groupText":"Arena","text8":"Arena round 2","byte9":1}])";

// Gives the tests a window from the hub with both tables loaded, and feeds it raw server messages
// through SendState and SendCounter. The lookups below read the window's current root, so they
// need an opened window and are repeated after a reopening instead of being kept.
class Module33WindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        // Short patterns stand for the real texts, so an expected label shows both which text was
        // picked and which number was filled in: "left 1" is text 2100005 with 1.
        LoadTexts({{2100001, "[{0}]"}, {2100002, "v{0}"}, {2100003, "{0}/{1}"}, {2100005, "left {0}"},
                   {2100006, "no place"}, {2100007, "done {0}"}, {2100008, "bag full"}});
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        LoadTable<CDataTable33>(33, kTable33);
        LoadTable<CDataTable21>(21, kTable21);
        window = hub->GetModule33Window();
        ASSERT_NE(window, nullptr);
    }
    // 33/1 at the level: key 1 complete, key 2 two of three, keys 3 and 6 empty.
    void SendState(std::uint8_t level) {
        // After the level come the keys in order, with as many values as the key's maximum: key 1
        // has 1, 2, 1, key 2 has 1, 0, 3, keys 4 and 5 have a single 0. A value of 0 is an entry
        // not collected, which makes key 1 show 3/3 and key 2 show 2/3. A changed maximum in table
        // 33 needs a changed message here.
        Deliver({std::string{char(33), char(1), char(level), char(1), char(1), char(2), char(1), char(2), char(1),
                             char(0), char(3), char(3), char(0), char(0), char(0), char(4), char(0), char(5), char(0), char(6),
                             char(0), char(0), char(0)}});
    }
    // Message 33/7 sets the claim counter of a single category; SendState leaves the counters
    // alone.
    void SendCounter(std::uint8_t key, std::uint8_t counter) {
        Deliver(std::string{char(33), char(7), char(key), char(counter)});
    }
    engine::GameObject* Child(std::string_view path) const { return CCommonUtil::FindChild(window->GetRoot(), path); }
    // False for a missing object as well as for a hidden one. The flag is the object's own: a
    // hidden parent does not change the answer.
    bool Shown(std::string_view path) const {
        engine::GameObject* go = Child(path);
        return go && go->activeSelf();
    }
    // A missing label gives "(none)", so a wrong path shows up as a failed comparison instead of a
    // null access.
    std::string Text(std::string_view path) const {
        const UILabel* label = CCommonUtil::FindChildComponent<UILabel>(window->GetRoot(), path);
        return label ? label->text() : "(none)";
    }
    // A missing button counts as disabled, so a test that expects a disabled button relies on the
    // path being right.
    bool Enabled(std::string_view path) const {
        const CImageButton* b = CCommonUtil::FindChildComponent<CImageButton>(window->GetRoot(), path);
        return b && b->IsEnabled();
    }
    // The tests send the state first, so the list is built from known values. A failed assertion
    // here leaves this helper, not the calling test.
    void Open() {
        window->RequestOpen();
        ASSERT_TRUE(window->IsShown()) << testing::PrintToString(Lines());
    }

    // Built with the fixture, before SetUp runs, so the world has to exist by the time the base
    // class is constructed.
    testing_support::InputInjector input{*world};
    W* window = nullptr;
};

// Level 0 stops at key 2, which needs 2, and level 3 stops at key 3, which needs 4. Once key 3 is
// reached the rest follow. Key 6 needs 0 but is still missing at the lower levels, because the
// list ends at the first category not reached and does not skip it.
TEST_F(Module33WindowTest, CategoriesListInKeyOrderUpToTheFirstNotReached) {
    struct TCase {
        std::uint8_t level;
        std::vector<std::string> rows;
    };
    // Key 1's need is never checked; key 3 needs 4 and ends the list below it.
    const TCase cases[] = {
        {0, {"Row"}},
        {3, {"Row", "Row2"}},
        {4, {"Row", "Row2", "Row3", "Row4", "Row5", "Row6"}},
    };
    // The same window object is closed and opened again for the next level, which also shows that
    // rows of an earlier case do not stay behind.
    for (const TCase& c : cases) {
        SendState(c.level);
        Open();
        std::vector<std::string> rows;
        // The first row has no number in its name; the following ones count from 2.
        for (std::string_view name : {"Row", "Row2", "Row3", "Row4", "Row5", "Row6"})
            if (Child(std::string("CategoryList/Grid/") + std::string(name))) rows.push_back(std::string(name));
        EXPECT_EQ(rows, c.rows) << int(c.level);
        EXPECT_EQ(Text("CategoryList/Grid/Row/NameLabel"), "[Forest]");
        EXPECT_EQ(Text("CategoryList/Grid/Row/CountLabel"), "3/3");
        if (c.rows.size() > 1) {
            EXPECT_EQ(Text("CategoryList/Grid/Row2/CountLabel"), "2/3");
        }
        // No category has been clicked yet, so there is nothing to claim: the label reads 0 and
        // the button is disabled although key 1 is complete.
        EXPECT_FALSE(Shown(W::kClaimsDoneButton));
        EXPECT_EQ(Text(W::kClaimLabel), "left 0");
        EXPECT_FALSE(Enabled(W::kClaimButton));
        window->RequestClose();
        Frame(0);
    }
}

// Walks one window through loading, detail view, live updates and the way back. The steps build on
// each other: the picture taken after the first click on key 1 is the object whose parts are
// checked to the end.
TEST_F(Module33WindowTest, AFirstClickLoadsTheCategoryAndASecondShowsItsEntries) {
    SendState(3);
    Open();
    window->SelectCategory(2);
    EXPECT_EQ(window->GetSelectedKey(), 2);
    // No picture prefab: its bundle is asked for and placed when it arrives.
    EXPECT_EQ(window->GetPendingBundle(), "no_such_picture");
    EXPECT_EQ(window->GetCategoryObject(), nullptr);
    window->SelectCategory(1);
    EXPECT_TRUE(window->GetPendingBundle().empty()) << "the other category's bundle is let go";
    engine::GameObject* picture = window->GetCategoryObject();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->transform()->parent(), window->GetRoot()->transform());
    EXPECT_EQ(picture->transform()->localPosition(), engine::Vector3(0.0f, 5.25f, -1.0f));
    EXPECT_TRUE(Enabled(W::kClaimButton)) << "every entry collected";
    EXPECT_TRUE(Enabled(W::kPlaceButton));
    EXPECT_FALSE(Shown(W::kDetailView));

    // Key 1 is already loaded, so this click opens its entries instead of loading it again.
    window->SelectCategory(1);
    EXPECT_TRUE(Shown(W::kDetailView));
    EXPECT_FALSE(Shown(W::kCategoryList));
    EXPECT_EQ(Text("DetailView/TitleLabel"), "[Forest]");
    EXPECT_EQ(Text("DetailView/Scroll/Grid/Entry/ValueLabel"), "v1");
    EXPECT_EQ(Text("DetailView/Scroll/Grid/Entry2/ValueLabel"), "v2");
    EXPECT_EQ(Text("DetailView/Scroll/Grid/Entry3/NumberLabel"), "3");
    EXPECT_EQ(Child("DetailView/Scroll")->transform()->localPosition().y, -40.0f);
    // Opening the entries marks the first one, both in the list and as a part of the picture.
    EXPECT_TRUE(CCommonUtil::FindChild(picture, "Part1/Highlight")->activeSelf());
    EXPECT_FALSE(CCommonUtil::FindChild(picture, "Part2/Highlight")->activeSelf());
    window->HighlightEntry(3);
    EXPECT_TRUE(CCommonUtil::FindChild(picture, "Part3/Highlight")->activeSelf());
    EXPECT_TRUE(Child("DetailView/Scroll/Grid/Entry3")->GetComponent<UICheckbox>()->isChecked());

    // An update of another category leaves the shown values; the shown one's refreshes.
    Deliver(std::string{char(33), char(2), char(2), char(1), char(7)});
    EXPECT_EQ(Text("DetailView/Scroll/Grid/Entry/ValueLabel"), "v1");
    // The bytes after 33/2 are key, entry and new value: entry 2 of key 1 goes back to 0. The
    // category is no longer complete, so the claim is disabled, the part is covered again and the
    // count drops from 3/3 to 2/3, even in the category list that is hidden at this moment.
    Deliver(std::string{char(33), char(2), char(1), char(2), char(0)});
    EXPECT_EQ(Text("DetailView/Scroll/Grid/Entry2/ValueLabel"), "v0");
    EXPECT_FALSE(Enabled(W::kClaimButton));
    EXPECT_TRUE(CCommonUtil::FindChild(picture, "Part2/Cover")->activeSelf());
    EXPECT_EQ(Text("CategoryList/Grid/Row/CountLabel"), "2/3");

    // Going back keeps the picture and clears the highlight of the entry chosen last.
    window->BackToCategories();
    EXPECT_TRUE(Shown(W::kCategoryList));
    EXPECT_FALSE(Shown(W::kDetailView));
    EXPECT_FALSE(CCommonUtil::FindChild(picture, "Part3/Highlight")->activeSelf());
}

// Key 1 allows three claims (byte13), so counter 2 leaves 3 - 2 = 1. From counter 3 on, the done
// button takes the place of the reward button; the claim itself stays enabled at 3 and is disabled
// at 4.
TEST_F(Module33WindowTest, TheClaimStateFollowsTheCounterOfTheLoadedCategory) {
    struct TCase {
        std::uint8_t counter;
        std::string label;
        bool doneShown;
        bool claimEnabled;
    };
    // Three claims: two made leave one; three are done; more than three disable the claim.
    const TCase cases[] = {
        {2, "left 1", false, true},
        {3, "done 1", true, true},
        {4, "done 0", true, false},
    };
    SendState(3);
    Open();
    window->SelectCategory(1);
    for (const TCase& c : cases) {
        SendCounter(1, c.counter);
        EXPECT_EQ(Text(W::kClaimLabel), c.label) << int(c.counter);
        EXPECT_EQ(Shown(W::kClaimsDoneButton), c.doneShown) << int(c.counter);
        EXPECT_EQ(Shown(W::kRewardButton), !c.doneShown) << int(c.counter);
        EXPECT_EQ(Enabled(W::kClaimButton), c.claimEnabled) << int(c.counter);
    }
    // Another key's counter leaves the label.
    SendCounter(2, 1);
    EXPECT_EQ(Text(W::kClaimLabel), "done 0");
}

// Level 9 lists the categories down to key 6. Its byte13 is 1 and its counter stays 0, so the
// label shows 1 - 0 = 1.
TEST_F(Module33WindowTest, KeySixHasNoClaimCounter) {
    SendState(9);
    Open();
    ASSERT_NE(Child("CategoryList/Grid/Row6"), nullptr);
    window->SelectCategory(6);
    EXPECT_EQ(Text(W::kClaimLabel), "left 1");
}

// A claim that goes out asks for a reload. The flag is cleared by hand after the first claim, so
// that the refused one can be seen to leave it unset.
TEST_F(Module33WindowTest, AClaimGoesOutWithAFreeSlotAndABagFullOneIsRefused) {
    SendState(3);
    Open();
    window->SelectCategory(1);
    window->Claim();
    ASSERT_TRUE(SentCount(33, 1));
    EXPECT_EQ(Sent(33)[0], (std::string{char(33), char(3), char(1)}));
    EXPECT_TRUE(window->NeedsReload());
    window->SetNeedsReload(false);

    std::vector<TWireSlot> slots;
    // Fifty slots with different unique ids fill the bag; the free-slot check below makes sure of
    // that before the second claim.
    for (std::uint16_t n = 1; n <= 50; ++n) slots.push_back(TWireSlot{.uniqueId = n, .itemId = 101});
    Deliver(FullList(slots, false));
    ASSERT_EQ(inventory->CountFreeSlots(), 0);
    window->Claim();
    // Lets a frame pass, so that a request sent by mistake would have a chance to show up in the
    // count.
    Frame(0);
    EXPECT_EQ(Sent(33).size(), 1u) << "nothing sent without a free slot";
    EXPECT_FALSE(window->NeedsReload());
}

// Group 99 of key 2 has no row, so the window stays open with a tip. Group 15 of key 1 has one,
// and the request 19/2 carries that 15 followed by three zero bytes.
TEST_F(Module33WindowTest, APlaceWithARowClosesAndAsksForItsGroupElseATip) {
    SendState(3);
    Open();
    window->SelectCategory(2);
    window->GoToPlace();
    EXPECT_EQ(Tips().back(), "no place");
    EXPECT_TRUE(window->IsShown());
    window->SelectCategory(1);
    window->GoToPlace();
    EXPECT_FALSE(window->IsShown());
    ASSERT_TRUE(FramesUntil([&] { return !Sent(19).empty(); }, 0));
    EXPECT_EQ(Sent(19).back(), (std::string{char(19), char(2), char(15), char(0), char(0), char(0)}));
}

// Group 15 leads to key 1, which is kept as pending while the window is closed. The opening alone
// does not select it; ten frames of 0.05 s, half a second, are enough for the selection, and the
// pending key is then back to 0.
TEST_F(Module33WindowTest, APendingCategoryIsSelectedShortlyAfterTheOpening) {
    SendState(3);
    window->SelectCategoryByPlace(15);
    EXPECT_EQ(window->GetPendingKey(), 1);
    window->SelectCategoryByPlace(12345);
    EXPECT_EQ(window->GetPendingKey(), 1) << "no category there";
    Open();
    EXPECT_EQ(window->GetSelectedKey(), 0);
    Frames(10, 0.05f);
    EXPECT_EQ(window->GetSelectedKey(), 1);
    EXPECT_EQ(window->GetPendingKey(), 0);
}

// The item and its count come from key 1 in table 33: word14 is 10002 and byte15 is 5. The name
// from table 1 goes to the second label and its text2 to the first.
TEST_F(Module33WindowTest, TheFinishedClaimsOpenThePreviewWhichAnyKeyCloses) {
    CacheBundle(CItemPreviewWindow::kIconObject, 5);
    LoadTable<CDataTable01>(1, R"(2
[{"name":"Gold Coin","id":10002,"text2":"Currency"},{"name":"Gem","id":20002,"text2":"Premium"}])");
    SendState(3);
    Open();
    window->SelectCategory(1);
    CItemPreviewWindow* preview = hub->GetItemPreviewWindow();
    ASSERT_NE(preview, nullptr);
    window->OpenPreview();
    ASSERT_TRUE(preview->IsShown());
    EXPECT_EQ(preview->GetItemId(), 10002);
    EXPECT_EQ(preview->GetCount(), 5);
    const UILabel* count = CCommonUtil::FindChildComponent<UILabel>(preview->GetRoot(), "Content/CountLabel");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "5");
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(preview->GetRoot(), "Content/SecondLabel")->text(), "Gold Coin");
    EXPECT_EQ(CCommonUtil::FindChildComponent<UILabel>(preview->GetRoot(), "Content/FirstLabel")->text(), "Currency");
    engine::GameObject* root = preview->GetRoot();
    // A second showing refreshes the open window in place.
    preview->ShowFor(10002, 7);
    // The root is the same object, so the label found before the second showing is still valid and
    // can be read again.
    EXPECT_EQ(preview->GetRoot(), root);
    EXPECT_EQ(count->text(), "7");
    // Waiting for a key, the preview is out of the frame's updates; the key still closes it in its own frame.
    Frames(2);
    EXPECT_TRUE(preview->updateAsleep());
    input.KeyDown(engine::KeyCode::Space);
    Frame(0);
    EXPECT_FALSE(preview->IsShown());
    // Closing clears item and count, so nothing of the last showing is left for the next one.
    EXPECT_EQ(preview->GetItemId(), 0);
    EXPECT_EQ(preview->GetCount(), 0);
    input.KeyUp(engine::KeyCode::Space);
    Frames(2);
    EXPECT_TRUE(preview->updateAsleep()) << "closed, nothing to watch";
    window->OpenPreview();
    ASSERT_TRUE(preview->IsShown());
    EXPECT_FALSE(preview->updateAsleep()) << "a new root wakes it";
    // A different key than before, as the preview does not wait for a particular one.
    input.KeyDown(engine::KeyCode::Return);
    Frame(0);
    EXPECT_FALSE(preview->IsShown());
}

}  // namespace module33_window_test
