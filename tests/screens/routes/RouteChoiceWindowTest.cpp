// The route choice window on its prefab: row 1 and the current route's
// linked rows (ids below 1 skipped), the six slots scrolled over longer
// lists by the arrows and the scroll bar, the marker following its entry,
// and OK starting the chosen entry's event (row 1's without a choice).

#include <gtest/gtest.h>

#include <filesystem>

#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "data/tables/CDataTable06.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/TEventContent.h"
#include "features/FeatureFixture.h"
#include "feedback/CWaitIndicator.h"
#include "screens/routes/CRouteChoiceWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIScrollBar.h"
#include "toolkit/UISprite.h"

namespace route_choice_window_test {

using W = CRouteChoiceWindow;

// Rows 1 to 12 label "Lnn" with the value 100 + id; routes "five" (links
// 2-6, with a 0 and a -1 among them), "six" (2-7) and "eleven" (all ten
// links: 11 entries with row 1, the most a route has).
std::string Table06() {
    std::string rows;
    // Doubled braces are literal ones for fmt, and {0:02} pads the label to two digits, as in L01.
    // int1 is the id of the event a row starts: row 4 gives 104.
    for (int id = 1; id <= 12; ++id)
        rows += fmt::format(R"({{"id":{0},"name":"row{0}","text2":"L{0:02}","int1":{1},"text3":"pic{0}"}},)", id,
                            100 + id);
    rows += R"({"id":20,"name":"five","value1":2,"value2":0,"value3":3,"value4":-1,"value5":4,"value6":5,"value7":6},)";
    rows += R"({"id":21,"name":"six","value1":2,"value2":3,"value3":4,"value4":5,"value5":6,"value6":7},)";
    // The last row, so it has no comma after it; the rows above all end with one to keep the array
    // valid.
    rows += R"({"id":22,"name":"eleven","value1":2,"value2":3,"value3":4,"value4":5,"value5":6,"value6":7,)"
            R"("value7":8,"value8":11,"value9":9,"value10":10})";
    // The 15 counts the rows: 12 to choose from and 3 routes. It has to change with them.
    return "15\n[" + rows + "]";
}

// Puts the window on its prefab by hand: Open names the route, attaches a fresh root and shows it.
// Each Open replaces root, and Labels and Marker read the root of the latest one.
class RouteChoiceWindowTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTable<CDataTable06>(6, Table06());
        // The fixture's table load leaves its wait behind; it would hold events back.
        CWaitIndicator* indicator = mc->GetWaitIndicator();
        while (indicator->GetLocalWaitCount() > 0) indicator->EndWait(indicator->GetLocalWait().GetKeys()[0]);
        // The prefab is read from below CLIENT_CONTENT_DIR, so that variable must be set when the
        // tests run.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        window = hub->gameObject()->GetComponent<W>();
        ASSERT_NE(window, nullptr) << "the hub's creation row adds it";
        // One route object serves all tests of the class; Open only renames it, and the name
        // decides which table row supplies the links.
        route = engine::GameObject::Create("Route")->AddComponent<CLoadingRoute>();
        hub->GetLoadingController()->SetRoute(route);
    }
    void Open(const std::string& routeName) {
        // The name has to be set before the window is attached and shown, since its entries come
        // from the current route.
        route->SetName(routeName);
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CRouteChoiceWindow");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        root->SetActive(false);
        window->Attach(root, true);
        window->Init();
        window->Show();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (int n = 1; n <= 6; ++n)
            out.push_back(root->transform()->Find(fmt::format("Slot{}/Label", n))->gameObject()->GetComponent<UILabel>()->text());
        return out;
    }
    engine::GameObject* Marker() const { return root->transform()->Find("Marker")->gameObject(); }

    W* window = nullptr;
    CLoadingRoute* route = nullptr;
    engine::GameObject* root = nullptr;
};

TEST_F(RouteChoiceWindowTest, ListsOfSixNeverScrollAndLongerOnesMoveByOneEntryPerArrow) {
    struct TCase {
        const char* route;
        std::size_t entries;
        int maxFirst;  // 0: the list never scrolls
    };
    // Entries are row 1 plus the links above 0, and the last first-shown index is their number
    // less the six slots: 11 - 6 = 5. A route without a table row still lists row 1.
    const TCase cases[] = {{"five", 6, 0}, {"six", 7, 1}, {"eleven", 11, 5}, {"nowhere", 1, 0}};
    for (const TCase& c : cases) {
        Open(c.route);
        ASSERT_EQ(window->GetEntries().size(), c.entries) << c.route;
        EXPECT_EQ(window->GetEntry(0).id, 1);
        // Eight steps are more than any of the lists allows, so this also checks that the arrow
        // stops at the end.
        for (int k = 0; k < 8; ++k) window->ScrollDown();
        EXPECT_EQ(window->GetFirstShown(), c.maxFirst) << c.route;
        if (c.maxFirst > 0) {
            EXPECT_FLOAT_EQ(window->GetScrollBar()->value(), 0.0f) << "at the end";
            // With the list at its end the sixth slot shows the last entry: for eleven entries
            // that is index 5 + 5 = 10.
            EXPECT_EQ(Labels()[5], window->GetEntry(c.maxFirst + 5).label);
            window->ScrollUp();
            EXPECT_EQ(window->GetFirstShown(), c.maxFirst - 1);
            // The bar runs from 1 at the top to 0 at the end. One step up from the end is 1 / 5 =
            // 0.2 for eleven entries, and already 1 for seven, which have a single step.
            EXPECT_FLOAT_EQ(window->GetScrollBar()->value(), 1.0f / static_cast<float>(c.entries - 6));
        }
        window->Close();
    }
    Open("five");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"L01", "L02", "L03", "L04", "L05", "L06"})) << "0 and -1 skipped";
}

TEST_F(RouteChoiceWindowTest, TheScrollBarPicksTheFirstShownEntryAndTheMarkerFollowsItsEntry) {
    Open("eleven");
    // Slots count from 1 and entries from 0, so slot 2 of an unscrolled list is index 1.
    window->SelectSlot(2);
    EXPECT_TRUE(Marker()->activeSelf());
    EXPECT_EQ(window->GetSelectedIndex(), 1);
    EXPECT_EQ(root->transform()->Find("Picture/Image")->gameObject()->GetComponent<UISprite>()->spriteName(), "pic2");
    // v = 0.5 over 11 entries: floor(0.5 * 5) = 2 entries scrolled away.
    window->GetScrollBar()->set_value(0.5f);
    // The new bar value is checked only after a frame, unlike the arrows, whose effect is checked
    // straight after the call.
    Frames(1);
    EXPECT_EQ(window->GetFirstShown(), 2);
    EXPECT_EQ(Labels()[0], "L03");
    EXPECT_FALSE(Marker()->activeSelf()) << "its entry is above the slots";
    // Two steps up undo the two of the bar, so entry 1 is back in slot 2 and the marker with it.
    window->ScrollUp();
    window->ScrollUp();
    EXPECT_TRUE(Marker()->activeSelf());
    EXPECT_EQ(Marker()->transform()->position().y, root->transform()->Find("Slot2")->position().y);
    window->SelectSlot(6);
    EXPECT_EQ(window->GetSelectedIndex(), 5);
    Open("five");
    window->SelectSlot(6);
    EXPECT_EQ(window->GetSelectedIndex(), 5);
    // This list has one entry. The selected index reads 0 both without a choice and for row 1, so
    // the hidden marker is what tells that nothing was chosen.
    Open("nowhere");
    window->SelectSlot(2);
    EXPECT_EQ(window->GetSelectedIndex(), 0) << "a slot beyond the list ignores presses";
    EXPECT_FALSE(Marker()->activeSelf());
}

TEST_F(RouteChoiceWindowTest, TheClosedWindowSleepsAndItsNextRootBringsTheScrollBarBackAtOnce) {
    Frames(2);
    EXPECT_TRUE(window->updateAsleep()) << "no root";
    Open("eleven");
    // No frame has run since the opening, so showing the root must itself wake the update;
    // otherwise the bar would not be followed in the next frame.
    EXPECT_FALSE(window->updateAsleep());
    window->GetScrollBar()->set_value(0.5f);
    Frame();
    EXPECT_EQ(window->GetFirstShown(), 2);
    window->Close();
    Frame();
    EXPECT_TRUE(window->updateAsleep());
}

TEST_F(RouteChoiceWindowTest, OkStartsTheChosenEntrysEventOrRowOnesAndCloses) {
    auto* events = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
    ASSERT_EQ(AppGlobals::GetUIManager(), events);
    std::vector<TEventContent> list(2);
    // These are the int1 values of rows 1 and 4, the two events the presses of OK below should
    // start.
    list[0].Id = 101;
    list[1].Id = 104;
    events->InstallEvents(2, &list);
    // A reference, so it also shows the events reported by the later Confirm.
    const auto& reported = events->GetRunner()->GetReportedEvents();
    Open("six");
    window->Confirm();
    EXPECT_FALSE(window->GetRoot());
    ASSERT_FALSE(reported.empty()) << testing::PrintToString(Lines());
    EXPECT_EQ(reported.back(), 101) << "row 1 without a choice";
    Open("six");
    // Route "six" lists the rows 1, 2, 3, 4 and on, so slot 4 is row 4 with event 104.
    window->SelectSlot(4);
    window->Confirm();
    EXPECT_EQ(reported.back(), 104);
}

}  // namespace route_choice_window_test
