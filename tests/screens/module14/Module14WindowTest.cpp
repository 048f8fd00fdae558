// The module 14 window on its prefab against the scripted server: the
// module 14 messages, the three requests byte by byte, the price, the saved
// seen list, the pages with their cells and marks, the swipe on injected
// pointer input and the detail, buy and gain panels.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable21.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/FeatureFixture.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CWaitIndicator.h"
#include "player/CUnlockTree.h"
#include "screens/module14/CModule14Window.h"
#include "support/InputInjector.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CPanelRegistry.h"

namespace module14_window_test {

using W = CModule14Window;

// Unlock id 1 has no prerequisites; id 2 needs id 1.
constexpr const char* kTable07 = R"(2
[{"id":1,"name":"Basics"},{"id":2,"name":"Crafting","prerequisite1":1}])";
// Page 1: slots 1 (levels, key 501), 2 (levels, key 502), 3 (no levels).
// Page 2: slots 1 (no purchase) and 3, with a gap at 2; page 3: an entry
// behind unlock id 2.
constexpr const char* kTable14 = R"(6
[{"id":1,"value":1,"level":1,"subValue":1,"extra6":1,"enabled":3,"key":501},
 {"id":2,"value":1,"level":1,"subValue":2,"extra6":2,"enabled":3,"key":502},
 {"id":3,"value":1,"level":1,"subValue":3,"extra6":3,"enabled":0},
 {"id":5,"value":1,"level":2,"subValue":1,"extra6":4,"enabled":2,"key":503,"featureByte":1},
 {"id":6,"value":1,"level":2,"subValue":3,"extra6":5,"enabled":3,"key":504},
 {"id":7,"value":2,"level":3,"subValue":1,"extra6":6,"enabled":1,"key":505}])";
constexpr const char* kTable21 = R"(5
[{"id":501,"group":9,"byte9":5,"byte11":10},{"id":502,"group":9,"byte9":5,"byte11":20},
 {"id":503,"group":9,"byte9":5,"byte11":0},{"id":504,"group":9,"byte9":0,"byte11":10},
 {"id":505,"group":9,"byte9":3,"byte11":7}])";

class Module14WindowTest : public FeatureFixture {
  protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        LoadTable<CDataTable07>(7, kTable07);
        LoadTable<CDataTable14>(14, kTable14);
        LoadTable<CDataTable21>(21, kTable21);
        LoadTexts({{W::kTextConfirmBuy, "Buy for {0}?"},
                   {W::kTextNotEnough, "Too little"},
                   {W::kTextModule19Closed, "Closed"},
                   {W::kTextNoPurchase, "Not for sale"}});
        Session().accountId = "acc";
        window = hub->GetModule14Window();
        ASSERT_NE(window, nullptr) << "the hub's creation row makes it";
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        // The fixture's table loads leave their wait behind; it would hold
        // the game interface back.
        CWaitIndicator* indicator = mc->GetWaitIndicator();
        while (indicator->GetLocalWaitCount() > 0) indicator->EndWait(indicator->GetLocalWait().GetKeys()[0]);
    }
    // Unlock id 1 (and the entries hanging on it) as the unlock tree reports it.
    void UnlockOne() { Session().GetUnlockTree().SetUnlocked(1, true, false); }
    void Open() {
        window->StartUp();
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule14Window");
        ASSERT_TRUE(prefab);
        root = prefab->Instantiate();
        window->Attach(root, true);
        window->BindEvents();
        // As the window registry opens it: onto the window stack, whose push
        // shows the root and runs the window's Show.
        panels.PushWindow(root);
        Seconds(0.5);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5), 1.0 / 60.0); }
    engine::GameObject* Part(std::string_view path) const {
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    bool Active(std::string_view path) const {
        engine::GameObject* go = Part(path);
        return go && go->activeInHierarchy();
    }
    std::string Sprite(std::string_view path) const {
        engine::GameObject* go = Part(path);
        UISprite* s = go ? go->GetComponent<UISprite>() : nullptr;
        return s ? s->spriteName() : "(none)";
    }
    static std::string Msg(std::initializer_list<int> bytes) {
        std::string m;
        for (int b : bytes) m += static_cast<char>(b);
        return m;
    }
    // The requests of the module since the last call.
    std::vector<std::string> Fresh(char module) {
        // A probe of the client's own: the server has what came before it.
        connection->SendPacket(Msg({99, 1}), true);
        ++probes_;
        EXPECT_TRUE(FramesUntil([&] { return Sent(char(99)).size() == probes_; }, 0));
        std::vector<std::string> all = Sent(module);
        std::size_t& seen = module == 14 ? seen14_ : seen19_;
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return out;
    }
    std::string LastTip() const {
        const std::vector<std::string> tips = Tips();
        return tips.empty() ? "(none)" : tips.back();
    }
    void Click(std::string_view path) {
        CImageButton* b = Part(path)->GetComponent<CImageButton>();
        ASSERT_NE(b, nullptr) << path;
        if (b->GetOnClick()) b->GetOnClick()(b->id);
        else if (b->GetClickAction()) b->GetClickAction()();
    }

    // A press, a move of `travel` pixels across and the release, two frames apart.
    void Swipe(engine::Vector2 start, float travel) {
        input.Press(start);
        Frames(2);
        input.Move({start.x + travel, start.y});
        Frames(2);
        input.Release({start.x + travel, start.y});
    }

    // A click as the UI camera delivers it to the button.
    void Press(std::string_view path) {
        CImageButton* b = Part(path)->GetComponent<CImageButton>();
        ASSERT_NE(b, nullptr) << path;
        b->OnClick();
    }

    CPanelRegistry panels;
    W* window = nullptr;
    engine::GameObject* root = nullptr;
    testing_support::InputInjector input{*world};
    std::size_t seen14_ = 0;
    std::size_t seen19_ = 0;
    std::size_t probes_ = 0;
};

TEST_F(Module14WindowTest, ThePriceFollowsTheTable21RowAndTheModule19Progress) {
    CModule19Controller* module19 = hub->GetModule19Controller();
    ASSERT_NE(module19, nullptr);
    const struct {
        std::uint32_t key;
        std::uint8_t progress;
        std::int32_t cost;
    } cases[] = {
        {501, 0, 40},    // f = 10, g = ceil(5 * 10 / 5) = 10
        {502, 0, 20},    // f = 5
        {501, 35, 28},   // f = ceil(6.5) = 7, g = 7
        {502, 99, 4},    // f = ceil(0.05) = 1, g = ceil(1) = 1
        {501, 100, -1},  // nothing left: not positive
        {501, 150, -1},  // past 100: negative
        {503, 0, -1},    // a divisor of 0
        {504, 0, -1},    // a factor of 0
        {999, 0, -1},    // no row
        {505, 0, 36},    // f = ceil(100 / 7) = 15, g = ceil(3 * 15 / 5) = 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " at " + std::to_string(c.progress));
        module19->GetGroups()[9][static_cast<std::int32_t>(c.key)] =
            TModule19Entry{static_cast<std::int32_t>(c.key), 0, 0, c.progress};
        const std::size_t warnings = LinesWith("warning: module 14").size();
        EXPECT_EQ(W::ComputeCost(c.key), c.cost);
        EXPECT_EQ(LinesWith("warning: module 14").size(), warnings + (c.cost == -1 ? 1u : 0u));
    }
}

TEST_F(Module14WindowTest, OwnedPairsAndLevelsFollowTheirMessages) {
    Deliver(Msg({14, 3, 3, 0, 0, 0, 1, 1, 2, 3, 1, 1}));  // (1,1) twice and (2,3)
    EXPECT_EQ(window->GetOwned().at(1), (std::vector<std::uint8_t>{1}));
    EXPECT_EQ(window->GetOwned().at(2), (std::vector<std::uint8_t>{3}));
    Deliver(Msg({14, 3, 1, 0, 0, 0, 1, 2}));
    EXPECT_EQ(window->GetOwned().at(1), (std::vector<std::uint8_t>{1, 2})) << "14/3 only adds";

    // 14/7 replaces the levels; a listed id twice is skipped with a warning.
    Deliver(Msg({14, 7, 2, 0, 0, 0, 9, 0, 4, 8, 0, 2}));
    Deliver(Msg({14, 7, 2, 0, 0, 0, 1, 0, 2, 1, 0, 3}));
    EXPECT_EQ(window->GetShownLevel(9), 0);
    EXPECT_EQ(window->GetShownLevel(1), 2);
    EXPECT_EQ(LinesWith("entry 1 listed twice").size(), 1u);
    // 14/8 waits for its acknowledgement.
    Deliver(Msg({14, 8, 1, 0, 3}));
    EXPECT_EQ(window->GetShownLevel(1), 2);
    window->AcknowledgeLevel(1);
    EXPECT_EQ(window->GetShownLevel(1), 3);
    Deliver(Msg({14, 5}));  // ignored
    Deliver(Msg({14, 99}));
}

TEST_F(Module14WindowTest, TheRequestsCarryTheirBytesAndTheirChecks) {
    UnlockOne();
    Open();
    window->SetCurrentPage(2);
    window->SendUse(0, 3);
    window->SendUse(2, 0);
    EXPECT_TRUE(Fresh(14).empty()) << "no pair: nothing";

    // Page 2 slot 3 is found by its slot, past the gap: its factor of 0
    // gives no price, so nothing is sent and no tip shows.
    window->ConfirmBuy(3);
    EXPECT_TRUE(Fresh(19).empty());
    EXPECT_TRUE(Tips().empty());
    window->SetCurrentPage(1);
    Session().SetCurrency1(0);
    window->ConfirmBuy(2);
    EXPECT_TRUE(Fresh(19).empty()) << "no currency";
    EXPECT_EQ(LastTip(), "Too little");
    Session().SetCurrency1(19);
    window->ConfirmBuy(2);  // the price is 20
    EXPECT_TRUE(Fresh(19).empty());
    Session().SetCurrency1(20);
    window->ConfirmBuy(2);
    EXPECT_EQ(Fresh(19), (std::vector<std::string>{Msg({19, 30, 1, 2, 0xF6, 1, 0, 0})})) << "key 502";
    window->ConfirmBuy(5);
    EXPECT_TRUE(Fresh(19).empty()) << "no slot 5 on page 1";

    window->SendAcquire(3);
    EXPECT_EQ(Fresh(14), (std::vector<std::string>{Msg({14, 1, 1, 3})}));
    EXPECT_TRUE(window->IsWaiting());
    window->NextPage();
    EXPECT_EQ(window->GetCurrentPage(), 1) << "no paging while waiting";
    Seconds(0.3);
    // The server's music message ends the server wait, not the waiting.
    Deliver(Msg({14, 6, 0, 0}));
    EXPECT_TRUE(window->IsWaiting());
    window->Close();
    EXPECT_NE(window->GetRoot(), nullptr) << "a waiting window only hides";
    EXPECT_TRUE(window->HasPage(1));
    window->OpenFromEvent();
    EXPECT_FALSE(window->IsWaiting());
    EXPECT_TRUE(window->IsOpenDelay());

    Deliver(Msg({14, 3, 1, 0, 0, 0, 2, 1}));
    window->SetCurrentPage(2);
    Seconds(1.1);
    window->OnUseClick(1);
    EXPECT_EQ(Fresh(14), (std::vector<std::string>{Msg({14, 5, 2, 1})}));
}

TEST_F(Module14WindowTest, TheSeenListIsSavedUnderTheAccountAndReadBackAtItsSeparators) {
    const std::string key = W::SeenKey();
    EXPECT_EQ(key, "acc" + std::string(W::kSeenKeyName) + hub->GetKeySuffix());
    engine::PlayerPrefs::SetString(key, "5;x;0;7;5;");
    window->ReloadSeenList();
    EXPECT_EQ(window->GetSeenIds(), (std::vector<std::int32_t>{5, 7}));
    window->Reset();
    EXPECT_TRUE(window->GetSeenIds().empty());
    window->SaveSeenList();
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), "5;x;0;7;5;") << "an empty list is not written";
    window->AddUnlocked(3);
    window->AddUnlocked(3);
    EXPECT_EQ(window->CountUnseen(), 2) << "duplicates count";
    EXPECT_FALSE(window->UpdateBadgeCount());
    window->MarkAllSeen();
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), "3;3;");
    EXPECT_EQ(window->CountUnseen(), 0);
    EXPECT_FALSE(window->UpdateBadgeCount()) << "false even with more unlocked than owned";
    EXPECT_EQ(window->GetBadgeCount(), 2);
}

TEST_F(Module14WindowTest, PagesHoldTheirEntriesBySlotWithMarksAndTheFirstShowJumpsToTheNewEntry) {
    UnlockOne();
    window->AddUnlocked(1);
    Deliver(Msg({14, 3, 3, 0, 0, 0, 1, 1, 1, 2, 1, 3}));  // page 1 owned whole
    Deliver(Msg({14, 7, 1, 0, 0, 0, 6, 0, 1}));           // entry 6 at level 1
    Open();
    EXPECT_EQ(window->GetCurrentPage(), 2) << "page 1 is all owned: the new entry is on page 2";
    EXPECT_EQ(window->GetStartPage(), 2) << "page 3's entry is behind id 2";
    ASSERT_TRUE(window->HasPage(1) && window->HasPage(2) && window->HasPage(3));
    EXPECT_EQ(Part("Pages/Page2/Cell3/Button")->GetComponent<CImageButton>()->id, 3);
    EXPECT_NE(Part("Pages/Page2/CellEmpty"), nullptr) << "the gap";
    EXPECT_EQ(Part("Pages/Page2/Cell2"), nullptr);
    // Entry 6: three marks, the last (level 1) reached.
    EXPECT_EQ(Sprite("Pages/Page2/Cell3/Marks/Mark1"), W::kOpenMarkSprite);
    EXPECT_EQ(Sprite("Pages/Page2/Cell3/Marks/Mark2"), W::kOpenMarkSprite);
    EXPECT_EQ(Sprite("Pages/Page2/Cell3/Marks/Mark3"), W::kReachedMarkSprite);
    EXPECT_FALSE(Active("Pages/Page2/Cell3/Marks/Mark4"));
    // An entry without levels has neither button nor marks; one behind a
    // locked chain shows no marks and is not revealed.
    EXPECT_FALSE(Active("Pages/Page1/Cell3/Button"));
    EXPECT_FALSE(Active("Pages/Page1/Cell3/Marks"));
    EXPECT_FALSE(Active("Pages/Page3/Cell1/Marks/Mark1"));
    EXPECT_FALSE(window->GetRevealed().count(3));
    EXPECT_EQ(Sprite("Pages/Page1/Cell1/Button"), W::kOwnedNormalSprite);
    EXPECT_EQ(Sprite("Pages/Page2/Cell1/Button"), W::kLockedNormalSprite);
    EXPECT_EQ(Part("PageLabel")->GetComponent<UILabel>()->text(), "2 / 100");
    EXPECT_EQ(window->GetSeenIds(), (std::vector<std::int32_t>{1})) << "the show marks them seen";

    // Forward turns keep the pages within four of the current one.
    for (int i = 0; i < 4; ++i) window->NextPage();
    Seconds(0.5);
    EXPECT_EQ(window->GetCurrentPage(), 6);
    EXPECT_FALSE(window->HasPage(1)) << "destroyed by the turn from 5 to 6";
    EXPECT_TRUE(window->HasPage(2));
}

TEST_F(Module14WindowTest, ASwipeOfMoreThanAHundredPixelsTurnsAndAShorterOneSlidesBack) {
    UnlockOne();
    Open();
    const engine::Vector2 start{400.0f, 300.0f};
    const struct {
        float travel;
        std::int32_t page;
    } cases[] = {{-100.0f, 1}, {-101.0f, 2}, {100.0f, 2}, {101.0f, 1}, {101.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.travel);
        Swipe(start, c.travel);
        Seconds(0.6);
        EXPECT_EQ(window->GetCurrentPage(), c.page);
        EXPECT_FALSE(window->IsSliding());
        EXPECT_NEAR(Part("Pages")->transform()->localPosition().x, W::kClipWidth * static_cast<float>(1 - c.page),
                    0.01f)
            << "slid to the page";
    }
    // Within a second of an opening for an event, presses are ignored.
    window->OpenFromEvent();
    Swipe(start, -150.0f);
    Seconds(0.6);
    EXPECT_EQ(window->GetCurrentPage(), 1);
}

TEST_F(Module14WindowTest, WithoutARootOrHiddenItSleepsAndShownAgainItFollowsTheNextSwipe) {
    Frame();
    EXPECT_TRUE(window->updateAsleep()) << "no root";
    UnlockOne();
    Open();
    EXPECT_FALSE(window->updateAsleep());
    root->SetActive(false);
    Frame();
    EXPECT_TRUE(window->updateAsleep());
    root->SetActive(true);
    const engine::Vector2 start{400.0f, 300.0f};
    Swipe(start, -150.0f);
    Seconds(0.6);
    EXPECT_EQ(window->GetCurrentPage(), 2);
}

TEST_F(Module14WindowTest, TheDetailPanelsOfferWhatTheEntryAllowsAndAGainHidesTheConfirmation) {
    UnlockOne();
    Deliver(Msg({14, 3, 1, 0, 0, 0, 1, 1}));
    Deliver(Msg({14, 7, 1, 0, 0, 0, 2, 0, 3}));  // entry 2 at its top level
    Open();
    ASSERT_EQ(window->GetCurrentPage(), 1);
    window->OnCellClick(1);
    ASSERT_TRUE(Active("DetailA"));
    EXPECT_TRUE(Active("DetailA/UseButton"));
    EXPECT_FALSE(Active("DetailA/LevelButton"));
    EXPECT_FALSE(Active("DetailA/BuyButton"));
    EXPECT_FALSE(Active("DetailA/LinkButton"));
    EXPECT_FLOAT_EQ(Part("DetailA")->transform()->localPosition().y, -12.5f) << "the smaller layout";

    window->OnCellClick(2);  // not owned, at its top level: the level button is inert
    EXPECT_TRUE(Active("DetailA/BuyButton"));
    EXPECT_FLOAT_EQ(Part("DetailA")->transform()->localPosition().y, 17.5f);
    Click("DetailA/LevelButton");
    EXPECT_TRUE(Tips().empty()) << "inert";
    Session().SetCurrency1(100);
    Click("DetailA/BuyButton");
    ASSERT_TRUE(Active("ConfirmPanel"));
    EXPECT_EQ(Part("ConfirmPanel/ConfirmLabel")->GetComponent<UILabel>()->text(), "Buy for 20?");
    Click("ConfirmPanel/OkButton");
    EXPECT_EQ(Fresh(19).size(), 1u);
    EXPECT_TRUE(Active("ConfirmPanel")) << "stays until the gain";
    Deliver(Msg({14, 4, 1, 2}));
    EXPECT_FALSE(Active("ConfirmPanel"));
    EXPECT_TRUE(Active("GainPanel"));
    EXPECT_TRUE(window->IsOwned(1, 2));
    EXPECT_TRUE(Active("DetailA/UseButton")) << "the gained entry's detail";
    EXPECT_EQ(Sprite("Pages/Page1/Cell2/Button"), W::kOwnedNormalSprite);
    EXPECT_EQ(window->GetLastGainedPage(), 1);
    EXPECT_EQ(window->GetLastGainedSlot(), 2);
    window->HideGainAnimation();
    EXPECT_FALSE(Active("GainPanel"));

    // No levels: panel B, which hides A. On page 2 the entry is not for sale.
    window->OnCellClick(3);
    EXPECT_TRUE(Active("DetailB"));
    EXPECT_FALSE(Active("DetailA"));
    Click("DetailB/CloseButton");
    EXPECT_FALSE(Active("DetailB"));
    window->NextPage();
    Seconds(0.5);
    window->OnCellClick(1);
    EXPECT_FALSE(Active("DetailA/BuyButton")) << "not for sale";
    window->OnBuyClick(1);
    EXPECT_FALSE(Active("ConfirmPanel"));
    window->OnLockedClick(1);
    EXPECT_EQ(LastTip(), "Closed") << "module 19 is not open";
    window->OnCellClick(2);
    EXPECT_FALSE(Active("DetailB")) << "the gap has no entry";
}

TEST_F(Module14WindowTest, OpenedOnTheWindowStackItsPanelsStartHiddenAndTheBuyAndOkButtonsSendThePurchase) {
    UnlockOne();
    Session().SetCurrency1(100);
    Open();
    for (const char* panel : {"InfoPanel", "ConfirmPanel", "GainPanel", "DetailA", "DetailB", "Pages/GridTemplate"})
        EXPECT_FALSE(Active(panel)) << panel << " stays hidden through the push";
    EXPECT_TRUE(Active("Pages/Page1/Cell2"));

    window->OnCellClick(2);
    ASSERT_TRUE(Active("DetailA/BuyButton"));
    Press("DetailA/BuyButton");
    ASSERT_TRUE(Active("ConfirmPanel"));
    Press("ConfirmPanel/OkButton");
    // Page 1, slot 2, the entry's key 502.
    EXPECT_EQ(Fresh(19), std::vector<std::string>{Msg({19, 30, 1, 2, 0xf6, 0x01, 0, 0})});
}

}  // namespace module14_window_test
