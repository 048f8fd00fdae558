// The module 17 item window on its sample layout over the scripted server:
// the feed's price, the slots' refusals, drags and drops between the slots,
// the candidates, the requests the execute path sends and its checks, the
// close message, and the item preview popup's placement.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../features/FeatureFixture.h"
#include "assets/CAssetStore.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Screen.h"
#include "screens/developer/CCommandPanel.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIInput.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CModule17MainSlot.h"
#include "screens/inventory/CModule17MaterialSet.h"
#include "screens/inventory/CModule17MaterialSlot.h"
#include "screens/items/CItemPreviewPopup.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "guide/CGuideController.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "widgets/CUiBinding.h"
#include "ui/CWindowHost.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CButtonRow.h"
#include "widgets/CItemIcon.h"
#include "widgets/CLabelGroup.h"
#include "widgets/input/CDragThresholdDetector.h"
#include "engine/physics/BoxCollider.h"

namespace module17_item_window_test {

using W = CModule17ItemWindow;

// Items by id: families (group), parents, classes and the flags the window reads.
constexpr const char* kFeedItems = R"(10
[{"id":201,"name":"Blade","itemClass":2,"group":5,"mode":1,"slotValue":10},
 {"id":202,"name":"Old Blade","itemClass":1,"group":5,"mode":1},
 {"id":203,"name":"New Blade","itemClass":3,"group":5,"mode":1,"parentId":202,"parentStatus":1},
 {"id":204,"name":"Cap","itemClass":1,"group":6,"mode":1},
 {"id":205,"name":"Stone","itemClass":1,"flags":4},
 {"id":206,"name":"Idol","itemClass":1,"flags":8},
 {"id":207,"name":"Relic","itemClass":1,"flags":12},
 {"id":208,"name":"Gem Stone","itemClass":1,"flags":128},
 {"id":209,"name":"Gem Stone","itemClass":2,"flags":128},
 {"id":210,"name":"Odd Cap","itemClass":2,"group":7,"parentId":204,"parentStatus":1}])";

// This is the gem balance each test starts with. It has to cover the five-material feed in the
// ready mark test, which sets it back to this value and expects the mark to show again.
constexpr std::int32_t kCurrency = 10000;
// TestPercent reads this at each call, so a test changes the rate by writing here before the cost
// is worked out. 0 leaves a cost as it is, and 150 turns 1100 into 1650.
std::uint8_t g_percent = 0;
std::uint8_t TestPercent() { return g_percent; }

// Runs the window on its real prefab, with a bag sent as an inventory message and a cost rate the
// test controls. A test calls Open or OpenSample first, because window is found in SetUp but has
// no root until then. Items are named by their unique id, which the tests also use as the bag
// position.
class Module17ItemWindowTest : public FeatureFixture {
protected:
    // The items and texts are loaded and the views stocked before any window is opened, as opening
    // fills the slots and the list from them.
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadItems(kFeedItems);
        LoadTexts({{CModule17MaterialSlot::kTipRefused, "no material"},
                   {CModule17MaterialSlot::kTipLocked, "locked"},
                   {CModule17MainSlot::kTipRefused, "no main"},
                   {W::kTipPaired, "paired"},
                   {W::kTipLevelCap, "capped"},
                   {W::kTextValuable, "valuable: "},
                   {W::kTextConfirmEnd, "go on?"},
                   {W::kTextMismatch, "mismatch: "},
                   {W::kTextShort, "short"}});
        DeliverSlotTemplate();
        // The item views come from the asset request list's shared widget.
        CAssetRequestList* requests = CAssetRequestList::Find();
        // The list is needed for the next step: without the loaded widget there is nothing for the
        // slots to copy their item view from.
        ASSERT_NE(requests, nullptr);
        // Every window keeps one for its page's ghost; the slots copy theirs.
        requests->OnBundleLoaded(CItemIcon::kWidgetPrefabName);
        // Six views go back to the store under the widget's prefab name, as many as the main slot
        // and the five material slots together.
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* view = engine::GameObject::Create("ItemView");
            view->AddComponent<UIPanel>();
            view->AddComponent<CItemIcon>();
            CAssetStore::Find()->Return(CItemIcon::kWidgetPrefabName, view);
        }
        // The rate source is static and outlives the fixture, so the one in place is kept here and
        // put back in TearDown.
        savedRate_ = CGameFormula::GetCostRateSource();
        CGameFormula::SetCostRateSource(&TestPercent);
        g_percent = 0;
        Session().SetCurrency2(kCurrency);
        window = hub->GetModule17ItemWindow();
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
    }
    // The rate source and the debug flag are both static state. Left as a test set them, they
    // would change the costs and the execute path of the tests that run after it.
    void TearDown() override {
        CGameFormula::SetCostRateSource(savedRate_);
        AppGlobals::SetDebugFlag(0);
        FeatureFixture::TearDown();
    }
    // The bag, then the window opened on its prefab with the pending item.
    void Open(std::vector<TWireSlot> slots, std::uint16_t pending) {
        // The bag comes first, since the pending position names one of its items. The window takes
        // that item as its main item when it is shown, so both must be in place before SetVisible.
        inventory->OnInventoryMessage(FullList(slots, false));
        inventory->SetPendingUsePosition(pending);
        // The prefab is read from the resources folder under CLIENT_CONTENT_DIR, so the
        // environment must name that folder before the tests run.
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule17ItemWindow");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        // A fresh instance is attached on each call, so a test may open the window again after
        // closing it. Events are bound and Init is run before the window is shown and given a
        // frame.
        window->Attach(root, false);
        window->BindEvents();
        window->Init();
        window->SetVisible(true);
        Frames(1);
    }
    // Blade (main, level 3), Old Blade, New Blade, two caps, Stone, Idol, Relic, two gem stones, Odd Cap.
    void OpenSample(std::uint16_t pending = 1) {
        // The unique ids 1 to 11 follow the order of the list above. Ids 4 and 5 are the same cap,
        // the second one locked, and 6 is both locked and flagged. A pending position of 0 opens
        // the window with no main item.
        Open({{.uniqueId = 1, .itemId = 201, .level = 3},
              {.uniqueId = 2, .itemId = 202, .level = 2},
              {.uniqueId = 3, .itemId = 203, .level = 1, .grade = 0},
              {.uniqueId = 4, .itemId = 204, .level = 4},
              {.uniqueId = 5, .itemId = 204, .level = 1, .locked = true},
              {.uniqueId = 6, .itemId = 205, .level = 1, .locked = true},
              {.uniqueId = 7, .itemId = 206, .level = 1},
              {.uniqueId = 8, .itemId = 207, .level = 1},
              {.uniqueId = 9, .itemId = 208, .level = 1},
              {.uniqueId = 10, .itemId = 209, .level = 1},
              {.uniqueId = 11, .itemId = 210, .level = 1}},
             pending);
    }
    CModule17MaterialSlot* Material(std::int32_t i) const { return window->GetMaterialSet()->GetSlot(i); }
    CModule17MainSlot* Main() const { return window->GetMainSlot(); }
    // SetItem may refuse the item and leave the slot empty, and nothing is returned, so a test
    // that depends on the item being in checks the slot. RefreshPanels follows so that the cost,
    // the button and the ready mark match the new contents.
    void Put(std::int32_t i, std::uint16_t position) {
        const CSlotDisplayOptions options{IModule17Slot::kMaterialScale, 0.0f};
        Material(i)->SetItem(position, &options);
        window->RefreshPanels();
    }
    bool Listed(std::uint16_t position) const {
        for (const TItemSlot& c : window->GetCandidates())
            if (c.UniqueId == position) return true;
        return false;
    }
    // Builds the expected message byte by byte. Positions take two bytes, low byte first, so
    // position 4 is written 4, 0. Values up to 255 fit, as the cast keeps the low eight bits.
    static std::string Request(std::initializer_list<int> bytes) {
        std::string out;
        for (int b : bytes) out.push_back(static_cast<char>(b));
        return out;
    }
    // The price is the second label of the cost group. It may carry the short marker in front of
    // the number.
    std::string CostLabel() const { return window->GetCostLabels()->GetLabels()[1]->text(); }

    W* window = nullptr;
    engine::GameObject* root = nullptr;
    CGameFormula::TRateSource savedRate_ = nullptr;
};

TEST_F(Module17ItemWindowTest, AFeedCostsByLevelAndClassCheaperInTheMainItemsFamilyAndAtTheModule29Rate) {
    OpenSample();
    // The item numbers come from the sample bag. The level 4 cap costs 4 * 200 + 500 - 200 = 1100,
    // and 1650 at 150 percent. The level 2 old blade costs 3 * 200 - 200 = 400 inside the family,
    // where the other sum would give 2 * 200 + 500 - 200 = 700.
    const struct {
        std::uint16_t material;
        std::uint8_t percent;
        std::int64_t cost;
    } cases[] = {
        {4, 0, 4 * 200 + 1 * 500 - 200},     // a cap of another family
        {2, 0, (1 + 2) * 200 - 200},         // the old blade shares the blade's family
        {4, 150, (4 * 200 + 1 * 500 - 200) * 3 / 2},
        {9, 0, 1 * 200 + 1 * 500 - 200},     // no family at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.material);
        // The rate is set before Put, whose refresh ends in the new cost. The slot is emptied in
        // between so that the price covers this case's item alone.
        g_percent = c.percent;
        Material(1)->Empty();
        Put(1, c.material);
        EXPECT_EQ(window->GetCost(), c.cost);
        EXPECT_EQ(CostLabel(), std::to_string(c.cost));
    }
    // The formula is asked directly with an empty main slot, and a material that costs 1100 with
    // the blade as main item then costs nothing.
    EXPECT_EQ(CGameFormula::MaterialFeedCost(TItemSlot{}, inventory->FindByUniqueId(4)), 0) << "no main item";
    // Short of gems: the cost carries the marker.
    Session().SetCurrency2(100);
    // The last case left a cost of 500, which 100 gems do not cover. No refresh is called here:
    // the label has to follow the change of currency by itself.
    EXPECT_EQ(CostLabel(), std::string(W::kShortMarker) + std::to_string(window->GetCost()));
    Session().SetCurrency2(window->GetCost());
    EXPECT_EQ(CostLabel(), std::to_string(window->GetCost())) << "equal is enough";
}

TEST_F(Module17ItemWindowTest, TheSlotsRefuseWhatTheirFlagsAndLocksForbidWithTheirTips) {
    // With no pending item the main slot starts empty, so a refused item can be told from one that
    // replaced another.
    OpenSample(0);
    const CSlotDisplayOptions options{IModule17Slot::kMainScale, 0.0f};
    // The main slot: flag 8 refused, a locked item taken; the pending use follows.
    Main()->Place(7, &options);
    EXPECT_EQ(Main()->GetSlot().ItemId, 0);
    EXPECT_EQ(inventory->GetPendingUsePosition(), 0);
    // Placing an item also makes it the pending use position, and emptying the slot sets that back
    // to 0. The window restores its main item from this position when it is shown again.
    Main()->Place(5, &options);
    EXPECT_EQ(Main()->GetSlot().UniqueId, 5) << "a locked item may be the main item";
    EXPECT_EQ(inventory->GetPendingUsePosition(), 5);
    Main()->Empty();
    EXPECT_EQ(inventory->GetPendingUsePosition(), 0);
    // A material: flag 4 is asked before the lock; a locked item alone is refused too.
    Put(1, 6);
    // Item 6 is flagged and locked, and its tip is the flag's. Item 5 is merely locked, so it gets
    // the lock's tip.
    Put(2, 5);
    EXPECT_EQ(Material(1)->GetSlot().ItemId, 0);
    EXPECT_EQ(Material(2)->GetSlot().ItemId, 0);
    EXPECT_EQ(Material(1)->GetState(), CModule17MaterialSlot::kStateEmpty);
    // One tip for each refusal, in the order of the calls: the idol on the main slot, then the
    // stone, then the locked cap. The locked cap taken as main item adds none.
    const std::vector<std::string> expected{"no main", "no material", "locked"};
    EXPECT_EQ(Tips(), expected);
}

TEST_F(Module17ItemWindowTest, RefreshPutsThePendingItemBackAsMainAndOffersEveryOtherItemButTheDoublyFlagged) {
    OpenSample(1);
    EXPECT_EQ(Main()->GetSlot().UniqueId, 1);
    EXPECT_EQ(Main()->GetItemSlotWidget()->transform()->localScale().x, IModule17Slot::kMainScale);
    EXPECT_FALSE(Listed(1)) << "placed";
    EXPECT_FALSE(Listed(8)) << "flags 4 and 8 together";
    EXPECT_TRUE(Listed(6)) << "flag 4 alone is offered";
    EXPECT_TRUE(Listed(7)) << "flag 8 alone is offered";
    // Eleven items in the bag, less the placed main item and the relic with both flags, leave
    // nine.
    EXPECT_EQ(window->GetCandidates().size(), 9u);
    Put(1, 4);
    EXPECT_EQ(Material(1)->GetSlot().UniqueId, 4);
    // Shown again: the materials are empty and the pending item is main again.
    window->SetVisible(true);
    EXPECT_EQ(Material(1)->GetSlot().ItemId, 0);
    EXPECT_EQ(Main()->GetSlot().UniqueId, 1);
    EXPECT_TRUE(Listed(4));
    // The active sort tab chosen again reverses the list; twice returns it.
    const std::vector<TItemSlot> first = window->GetCandidates();
    // This relies on tab 2 being the active one when the window opens. Choosing a tab that is not
    // active would sort by its key instead of turning the list round.
    window->SelectSortTab(2);
    EXPECT_EQ(window->GetCandidates().front().UniqueId, first.back().UniqueId);
    window->SelectSortTab(2);
    EXPECT_EQ(window->GetCandidates().front().UniqueId, first.front().UniqueId);
    // Tabs 2 to 4 give the key one below their number, 5 and 6 give their own, and 1 and 7 give 0,
    // so the key cannot be had from the tab by a single subtraction.
    const std::pair<std::int32_t, std::int32_t> keys[] = {{2, 1}, {3, 2}, {4, 3}, {5, 5}, {6, 6}, {1, 0}, {7, 0}};
    for (const auto& [tab, key] : keys) EXPECT_EQ(W::SortKeyOfTab(tab), key) << tab;
}

TEST_F(Module17ItemWindowTest, ExecuteSendsTheMainPositionAndFiveMaterialPositionsAndTheOtherRequestsTheirOwn) {
    OpenSample(1);
    // The message is 17, 5, the main position in two bytes, the count 5 and five positions of two
    // bytes, 15 bytes in all. The count stays 5 with no material in, and an empty slot is sent as
    // 0.
    window->SendExecute();
    ASSERT_TRUE(SentCount(17, 1));
    EXPECT_EQ(Sent(17)[0], Request({17, 5, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "five empty materials";
    // Slots 2 and 4 are filled and the others left empty to show that positions keep their slot's
    // place and are not moved together.
    Put(2, 4);
    Put(4, 2);
    window->OnExecuteButton();
    ASSERT_TRUE(SentCount(17, 2));
    EXPECT_EQ(Sent(17)[1], Request({17, 5, 1, 0, 5, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}));
    // Request 10 has the same body as the execute message. The stepwise path sends four messages:
    // 3 with the main position, 4 for each filled material in slot order, and a closing 5 with no
    // body. With the two sent before, that makes 2 + 1 + 4 = 7.
    window->SendRequest10();
    window->SendExecuteStepwise();
    ASSERT_TRUE(SentCount(17, 7));
    EXPECT_EQ(Sent(17)[2], Request({17, 10, 1, 0, 5, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(Sent(17)[3], Request({17, 3, 1, 0}));
    EXPECT_EQ(Sent(17)[4], Request({17, 4, 4, 0}));
    EXPECT_EQ(Sent(17)[5], Request({17, 4, 2, 0}));
    EXPECT_EQ(Sent(17)[6], Request({17, 5}));
    // The developer panel's toggle: its value, clamped to a byte, before the main position.
    AppGlobals::SetDebugFlag(1);
    // With the debug flag on and the toggle checked, the execute button sends a module 1 message
    // in place of the module 17 one.
    CCommandPanel* panel = mc->GetOnlineComponent();
    ASSERT_NE(panel, nullptr);
    UIInput* repeat = panel->Input("Repeat/Group/Count");
    ASSERT_NE(repeat, nullptr);
    repeat->set_text("300");
    panel->Checkbox("Repeat/Group/Toggle")->set_isChecked(true);
    const struct {
        const char* typed;
        int sent;
    } values[] = {{"300", 255}, {"7", 7}};
    // The button is pressed once for each typed value, and the value is read at the press: 300 is
    // cut to 255, and 7 goes out as it is.
    for (const auto& v : values) {
        repeat->set_text(v.typed);
        window->OnExecuteButton();
    }
    ASSERT_TRUE(SentCount(1, 2));
    EXPECT_EQ(Sent(1)[0], Request({1, 63, 255, 1, 0}));
    EXPECT_EQ(Sent(1)[1], Request({1, 63, 7, 1, 0}));
    // A negative value is clamped to 0 at the low end, which turns the toggle off although its box
    // is still checked.
    repeat->set_text("-5");
    EXPECT_FALSE(panel->IsToggleActive()) << "a value of 0 takes the normal path";
}

TEST_F(Module17ItemWindowTest, ConfirmationsAskOnceForAMismatchedDerivedMaterialAndForValuableOnesListedOnce) {
    OpenSample(1);
    CConfirmDialog* dialog = hub->GetConfirmDialog();
    ASSERT_NE(dialog, nullptr);
    // A derived cap that is not a form of the blade: the mismatch dialog.
    Put(1, 11);
    // The odd cap has the plain cap as its parent, so it is derived but from another item than the
    // blade. The request is held back until the dialog is confirmed.
    window->OnExecuteButton();
    EXPECT_TRUE(Sent(17).empty());
    EXPECT_NE(dialog->GetTextLabel()->text().find("mismatch: [Odd Cap] go on?"), std::string::npos) << dialog->GetTextLabel()->text();
    // The dialog's answers are called directly on the window here and below, without a press on
    // the dialog's buttons.
    window->OnMismatchConfirmed();
    ASSERT_TRUE(SentCount(17, 1)) << "confirmed, it goes out";
    // Two valuable stones of one name: named once, without spaces.
    Material(1)->Empty();
    // Items 208 and 209 differ in id and class but share the flag and the name. The searched text
    // runs from the heading through one name to the closing bracket, so a second naming would
    // break the match. The name loses its space here, while the mismatch dialog keeps it.
    Put(1, 9);
    Put(2, 10);
    window->OnExecuteButton();
    EXPECT_EQ(Sent(17).size(), 1u);
    EXPECT_NE(dialog->GetTextLabel()->text().find("valuable: *GemStone] go on?"), std::string::npos) << dialog->GetTextLabel()->text();
    window->OnConfirmCancelled();
    window->OnValuableConfirmed();
    ASSERT_TRUE(SentCount(17, 2));
}

TEST_F(Module17ItemWindowTest, AMainItemAtItsCapIsRefusedUnlessAMaterialIsItsDerivedForm) {
    // The old blade (class 1, grade 0) at level 15 = 0 x 5 + 1 x 10 + 5, its cap; with its
    // derived form as a material the cap is the highest grade's, 1 x 15 + 5.
    Open({{.uniqueId = 1, .itemId = 202, .level = 15}, {.uniqueId = 2, .itemId = 204, .level = 1},
          {.uniqueId = 3, .itemId = 203, .level = 1}},
         1);
    // The plain cap is not derived from the old blade, so the level limit stays at 15. The blade
    // has reached it, and the press ends in a tip with nothing sent.
    Put(1, 2);
    window->OnExecuteButton();
    EXPECT_TRUE(Sent(17).empty());
    EXPECT_EQ(Tips(), std::vector<std::string>{"capped"});
    // One derived form among the materials is enough: the plain cap stays in slot 1, the limit
    // rises to 20, and level 15 is below it.
    Put(2, 3);  // the new blade derives from the old one
    window->OnExecuteButton();
    ASSERT_TRUE(SentCount(17, 1));
    EXPECT_EQ(Sent(17)[0], Request({17, 5, 1, 0, 5, 2, 0, 3, 0, 0, 0, 0, 0, 0, 0}))
        << "the materials in their own places";
}

TEST_F(Module17ItemWindowTest, TheReadyMarkShowsWhileAllFiveAreInAndAffordableAndHidesOnceTheyAreNot) {
    OpenSample(1);
    // These positions are ones a material slot takes. Items 5 and 6 are locked and 8 carries the
    // refusing flag, so they would leave a slot empty and the mark hidden.
    for (const auto& [slot, position] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 9}})
        Put(slot, static_cast<std::uint16_t>(position));
    engine::GameObject* ready = window->GetReadyMark()->gameObject();
    EXPECT_FALSE(ready->activeSelf()) << "a slot is still empty";
    // Row 3 holds the execute button. It shows with four materials in, so it does not wait for the
    // ready mark; further down it hides once the main item is gone.
    EXPECT_TRUE(window->GetButtonRow()->GetRow(3)->gameObject()->activeSelf());
    Put(5, 10);
    EXPECT_TRUE(ready->activeSelf());
    // The mark needs more gems than the price and hides when the two are equal, whereas the cost
    // label drops its marker at equality. It follows the currency without a refresh.
    Session().SetCurrency2(window->GetCost());
    EXPECT_FALSE(ready->activeSelf()) << "the gems no longer cover the price";
    Session().SetCurrency2(kCurrency);
    EXPECT_TRUE(ready->activeSelf());
    Main()->Empty();
    window->RefreshPanels();
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_FALSE(window->GetButtonRow()->GetRow(3)->gameObject()->activeSelf());
}

TEST_F(Module17ItemWindowTest, DropsMoveSwapOrReturnTheItemsBetweenTheSlotsAndTheList) {
    // Two materials trade places: 4 and 9 swap slots. The main item does not trade. When a
    // material lands on it, it goes back to the list and the material's slot is left empty.
    // Dropped on a filled material, it returns to the list too, and the material stays.
    const struct {
        const char* name;
        std::int32_t source;  // 0 the main slot, else a material slot
        std::int32_t target;  // -1 none, 0 the main slot, else a material slot
        bool mainFilled;
        std::uint16_t mainAfter;
        std::uint16_t sourceAfter;  // the source material's position afterwards
        std::uint16_t listed;       // a position back in the list (0: none)
    } cases[] = {
        {"material dropped outside", 1, -1, true, 1, 0, 4},
        {"material onto another", 1, 2, true, 1, 9, 0},
        {"material onto the empty main slot", 1, 0, false, 4, 0, 0},
        {"material onto the main item", 1, 0, true, 4, 0, 1},
        {"main item onto a material", 0, 1, true, 0, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly opened window with the cap in slot 1 and a gem stone in
        // slot 2.
        OpenSample(c.mainFilled ? 1 : 0);
        Put(1, 4);
        Put(2, 9);
        // The two slot classes are different types, so one branch is cast to the shared interface
        // to give the conditional a common type.
        IModule17Slot* source = c.source == 0 ? static_cast<IModule17Slot*>(Main()) : Material(c.source);
        IModule17Slot* target = c.target < 0    ? nullptr
                                : c.target == 0 ? static_cast<IModule17Slot*>(Main())
                                                : Material(c.target);
        window->OnSlotDrop(source, target);
        EXPECT_EQ(Main()->GetSlot().UniqueId, c.mainAfter);
        // Slot 1 is checked in each case. It is the source in the first four and the target in the
        // last, where it keeps item 4.
        EXPECT_EQ(Material(1)->GetSlot().UniqueId, c.sourceAfter);
        if (c.target == 2) {
            EXPECT_EQ(Material(2)->GetSlot().UniqueId, 4);
        }
        if (c.listed) {
            EXPECT_TRUE(Listed(c.listed));
        }
        window->Close();
    }
}

TEST_F(Module17ItemWindowTest, AMaterialTheMainSlotRefusesStaysInItsSlotWhenDroppedOnTheMainItem) {
    OpenSample(1);
    Put(1, 7);  // the idol: a material, never a main item
    ASSERT_EQ(Material(1)->GetSlot().UniqueId, 7);
    // Flag 8 bars the idol from the main slot but not from a material slot. The refusal has to
    // come before either slot is emptied, or the main item would end up in the list and the idol
    // nowhere.
    window->OnSlotDrop(Material(1), Main());
    EXPECT_EQ(Material(1)->GetSlot().UniqueId, 7) << "nothing vanishes";
    EXPECT_EQ(Main()->GetSlot().UniqueId, 1);
    EXPECT_FALSE(Listed(1)) << "the main item stays main";
}

TEST_F(Module17ItemWindowTest, ADragStartsPastTwentyUnitsAndTheDraggedViewFollowsThePointerOffset) {
    OpenSample(1);
    Put(1, 4);
    CModule17MaterialSlot* slot = Material(1);
    slot->BeginDrag();
    // The distance is measured from where the pointer was when the drag began. The test takes the
    // same point and moves along x from there.
    const engine::Vector3 p = CCommonUtil::GetMouseLocalPoint();
    slot->DragTo(p.x + 20.0f, p.y, p.z);
    EXPECT_EQ(slot->GetState(), CModule17MaterialSlot::kStateFilled) << "exactly 20 is no drag";
    slot->DragTo(p.x + 21.0f, p.y, p.z);
    EXPECT_EQ(slot->GetState(), CModule17MaterialSlot::kStateDragged);
    // The view takes the pointer's x and y plus the shared drag offset, and the pointer's z is
    // dropped.
    EXPECT_EQ(slot->GetItemPanel()->transform()->localPosition(),
              engine::Vector3(p.x + 21.0f, p.y, 0.0f) + CModule17DragOffset::Offset);
    EXPECT_EQ(slot->GetItemPanel()->transform()->parent(), root->transform()) << "it moves over the window";
    // Ending the drag on the slot it began on puts the item back and changes no other slot.
    slot->EndDrag(slot);
    EXPECT_EQ(slot->GetState(), CModule17MaterialSlot::kStateFilled) << "dropped on itself";
    // The main slot's drag detector is armed at 8 units.
    Main()->BeginDrag();
    auto* detector = Main()->GetObject()->GetComponent<CDragThresholdDetector>();
    ASSERT_NE(detector, nullptr);
    EXPECT_EQ(detector->threshold, CModule17MainSlot::kDragThreshold);
}

TEST_F(Module17ItemWindowTest, ThePointerIsFollowedOnlyWithARootAndWhileTheGuideLeavesTheInputFree) {
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "no root yet";
    OpenSample(1);
    Frame();
    EXPECT_FALSE(window->updateAsleep()) << "the root's slots follow the pointer";
    // Pointing the guide at the button locks the input. The window goes to sleep at its next turn,
    // which is why a frame is run before the check.
    window->GuidePointAtExecute();
    ASSERT_TRUE(window->IsInputLocked());
    Frame();
    EXPECT_TRUE(window->updateAsleep());
    // Show frees the input and wakes the window within the call, as no frame runs before the two
    // checks.
    window->Show();
    EXPECT_FALSE(window->IsInputLocked());
    EXPECT_FALSE(window->updateAsleep()) << "the guide let go";
}

TEST_F(Module17ItemWindowTest, ClosingSendsSeventeenSevenAloneAndTheResultTakesTheCostBackToZero) {
    OpenSample(1);
    Put(1, 4);
    ASSERT_GT(window->GetCost(), 0);
    // The result is handed to the window directly, so no execute request is sent and the close
    // message is the first of module 17.
    window->OnExecuteResult(0);
    EXPECT_GT(window->GetCost(), 0) << "a result of 0 shows nothing";
    // A result other than 0 brings the cost and its label to 0 within the call, with the material
    // not taken out by the test.
    window->OnExecuteResult(window->GetCost());
    EXPECT_EQ(window->GetCost(), 0);
    EXPECT_EQ(CostLabel(), "0");
    window->Close();
    ASSERT_TRUE(SentCount(17, 1));
    EXPECT_EQ(Sent(17)[0], Request({17, 7}));
}

TEST_F(Module17ItemWindowTest, AGuidedExecuteMovesTheGuideOnOnceWhetherOrNotTheGatesBindingDoesIt) {
    OpenSample(1);
    Put(1, 4);
    CGuideController* guide = hub->GetGuideController();
    ASSERT_NE(guide, nullptr);
    // Row 3 is the execute button. The binding added to it gets id 0, the id the guide is set to
    // wait for below.
    CImageButton* execute = window->GetButtonRow()->GetRow(3);
    CUiBinding* binding = execute->gameObject()->AddComponent<CUiBinding>();
    binding->SetId(0);
    // Where the gate waits for the button, its binding advances the guide on a click. The test
    // calls the handler without a click, so the step must stay put there, and a step made by the
    // window as well would count twice. Without the gate the window makes the one step itself.
    const struct {
        const char* name;
        bool gateWaitsForTheButton;
        std::int32_t stepsByTheWindow;
    } cases[] = {{"the gate's binding moves it on", true, 0}, {"no gate: the window moves it on", false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUiBinding::GuideRestricted = c.gateWaitsForTheButton;
        CUiBinding::GuideTargetId = 0;
        // The handler clears the waiting state, so it is set again for each case, and the step is
        // compared with its value just before the press.
        window->SetGuideWaiting();
        const std::int32_t before = guide->GetStep();
        window->OnExecuteButton();
        EXPECT_EQ(guide->GetStep(), before + c.stepsByTheWindow);
        EXPECT_FALSE(window->IsGuideWaiting());
    }
    // The restriction is static, so it is lifted again for the tests that follow.
    CUiBinding::GuideRestricted = false;
    ASSERT_TRUE(SentCount(17, 2)) << "both requests went out";
}

TEST_F(Module17ItemWindowTest, ThePreviewPopupSitsLeftOfItsWidgetUnlessNearTheLeftEdgeAndIsPinnedNearTheBottom) {
    // A 1024 x 768 screen whose centre is the world's origin, one unit a pixel.
    engine::Screen::SetResolution(1024, 768);
    MakeUiCameraObject();
    engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
    CItemPreviewPopup* popup = AppGlobals::GetItemPreviewPopup();
    ASSERT_NE(popup, nullptr) << "the hub's creation row adds it";
    popup->Build();
    ASSERT_NE(popup->GetPopup(), nullptr);
    EXPECT_EQ(popup->GetPopup()->transform()->localPosition().z, CItemPreviewPopup::kDepth);
    // The widget sits at its holder's origin and its scale gives its size, so it reaches 50 units
    // to each side and 40 up and down. Moving the holder moves the widget in the world while its
    // local position stays 0.
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* widget = engine::GameObject::Create("Widget");
    widget->transform()->SetParent(holder->transform(), false);
    widget->transform()->set_localScale({100.0f, 80.0f, 1.0f});
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    TItemSlot record;
    record.ItemId = 204;
    record.UniqueId = 4;
    // The size is read from the built popup, so the expected places follow its layout.
    const float w = popup->GetSize().x;
    const float h = popup->GetSize().y;
    const struct {
        const char* name;
        float x, y;            // the widget's parent in the world
        float popupX, popupY;  // where the popup goes
    } cases[] = {
        {"left of the widget, top edges aligned", 200.0f, 100.0f, 200.0f - 50.0f - w / 2, 100.0f + 40.0f - h / 2},
        {"near the left edge: to its right", -500.0f, 100.0f, -500.0f + 50.0f + w / 2, 100.0f + 40.0f - h / 2},
        {"near the bottom: pinned", 200.0f, -370.0f, 200.0f - 50.0f - w / 2, CItemPreviewPopup::kPinnedTop - h / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At x = 200 the widget's left edge is at 150 and the popup's centre goes half its width
        // further left. At x = -500 the edge is at -550, past the screen's left side at -512, so
        // the popup starts from the right edge at -450. At y = -370 the top edge of the popup
        // takes the pinned height, and x is worked out as in the first case.
        holder->transform()->set_localPosition({c.x, c.y, 0.0f});
        popup->Show(anchor->transform(), widget->transform(), record);
        const engine::Vector3 at = popup->GetPopup()->transform()->localPosition();
        EXPECT_FLOAT_EQ(at.x, c.popupX);
        EXPECT_FLOAT_EQ(at.y, c.popupY);
        EXPECT_TRUE(popup->GetPopup()->activeSelf());
    }
    // An empty record changes nothing; a click hides it and clears the bag's cell.
    const engine::Vector3 before = popup->GetPopup()->transform()->localPosition();
    // An item id of 0 marks the record as empty even though its unique id is still 4. The popup
    // stays where the last case put it.
    record.ItemId = 0;
    popup->Show(anchor->transform(), widget->transform(), record);
    EXPECT_EQ(popup->GetPopup()->transform()->localPosition(), before);
    popup->OnClick();
    EXPECT_FALSE(popup->GetPopup()->activeSelf());
}

}  // namespace module17_item_window_test
