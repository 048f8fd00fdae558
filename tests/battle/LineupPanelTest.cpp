#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BattleSlotPanels.h"
#include "assets/CBundleCache.h"
#include "assets/CBundleTextStore.h"
#include "assets/CStartupDataSequence.h"
#include "battle/CBattleController.h"
#include "battle/CLineupPanel.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/WWW.h"
#include "net/CPacketCodec.h"
#include "net/NetFixture.h"
#include "player/CInventory.h"
#include "screens/inventory/CSlotListWindow.h"
#include "support/TestPlayerMessages.h"
#include "services/CCommonUtil.h"
#include "support/PumpRequests.h"
#include "support/TestBattleMessages.h"
#include "support/TableBundles.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace {

using C = CPacketCodec;

class LineupPanelTest : public NetFixture {
protected:
    void SetUp() override {
        MakeConnection();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        battle = battle_test::FreshController(hub);
        panel = battle->GetLineupPanel();
        ASSERT_NE(panel, nullptr);
        // Tables read from the downloaded bundles once the start-up data is in.
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        CTableRegistry* registry = mc->GetTableRegistry();
        LoadTable(registry->ItemTable(), R"(1
{"id":501,"name":"Crystal","valueA":31,"valueB":32,"slotValue":2})");
        LoadTable(registry->GetLoader<CDataTable03>(3), R"(1
{"id":7,"int2":4,"int3":0,"selector":6,"int5":0,"listA1":0,"listA2":0,"listA3":0,"listA4":0,"listA5":0,"listB1":60,"listB2":0,"listB3":0,"listB4":0,"listB5":0,"int16":0,"int17":0,"int18":0,"itemsC":"","itemsD":"","int21":0,"int22":0})");
        LoadTable(registry->GetLoader<CDataTable04>(4), R"(1
{"id":60,"word2":501,"byte3":0,"int4":0,"word5":0,"word6":0,"word7":0,"word8":0})");
        ASSERT_NE(registry->ItemTable()->GetRow(501), nullptr);
        ASSERT_NE(registry->GetLoader<CDataTable03>(3)->GetRow(7), nullptr);
        ASSERT_NE(registry->GetLoader<CDataTable04>(4)->GetRow(60), nullptr);
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
    }

    template <class T>
    void LoadTable(T* table, const std::string& text) {
        ASSERT_NE(table, nullptr);
        CTableRegistry* registry = mc->GetTableRegistry();
        const std::string bundle = table->GetTableName() + "_bundle";
        testing_support::DeliverTableBundle(registry, dataDir.path(), bundle,
                                            {{std::string(table->GetTableName()), text}});
        table->Load();
        registry->BundleTextStore()->Remove(bundle);
    }

    static std::string Offer(std::uint16_t id, std::int32_t key, std::int32_t seconds) {
        return C::EncodeByte(10) + C::EncodeByte(12) + C::EncodeUInt16(id) + C::EncodeByte(2) + C::EncodeInt32(key) +
               C::EncodeInt32(5) + C::EncodeInt32(9) + C::EncodeInt32(seconds);
    }

    int CountSent(const std::string& payload) const {
        int n = 0;
        for (const auto& r : server.Received()) n += r.payload == payload;
        return n;
    }
    // Loopback bytes take a moment: wait for them with game time still.
    bool WaitSent(const std::string& payload, int count) {
        return FramesUntil([&] { return CountSent(payload) >= count; }, 0.0);
    }

    std::vector<std::string> Names() const {
        return {std::string(CLineupPanel::kPanelBundle), panel->GetFirstPictureName(), panel->GetSecondPictureName(),
                panel->GetBackdropName()};
    }
    // The test plays the download side: the four requests are withdrawn
    // and their load events delivered as route 21 would.
    void LoadAll() {
        for (const std::string& name : Names()) AppGlobals::CancelBundle(name);
        for (const std::string& name : Names()) panel->OnBundleLoaded(name);
    }

    const std::string kDecline = C::EncodeByte(10) + C::EncodeByte(14);
    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
    CLineupPanel* panel = nullptr;
};

TEST_F(LineupPanelTest, AnOfferOpensAfterItsBundlesAndAcceptSendsItsKey) {
    const std::string offer = Offer(7, 0x01020304, 125);
    panel->OnOfferMessage(offer, 2);
    EXPECT_TRUE(panel->HasOffer());
    EXPECT_TRUE(panel->HasRow());
    int done = 0;
    ASSERT_TRUE(panel->Begin([&] { ++done; }));
    EXPECT_EQ(panel->GetTargetSlot(), 1) << "slot number 6 targets slot 1";
    EXPECT_EQ(panel->GetFirstPictureName(), "itemicn_31");
    EXPECT_EQ(panel->GetSecondPictureName(), "itemicn_32");
    EXPECT_EQ(panel->GetBackdropName(), "lineupbg_4");
    LoadAll();
    ASSERT_NE(panel->GetRoot(), nullptr);

    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    EXPECT_EQ(done, 1) << "the completion ran once";
    EXPECT_TRUE(panel->GetRoot()->activeSelf());
    EXPECT_TRUE(CCommonUtil::FindChild(panel->GetRoot(), CLineupPanel::kChoiceBarName)->activeSelf());
    // The offer counts down from its arrival in whole seconds.
    const int left = panel->GetSecondsLeft();
    EXPECT_LT(left, 125);
    EXPECT_GE(left, 121);
    auto* label = CCommonUtil::FindChildComponent<UILabel>(panel->GetRoot(), CLineupPanel::kCountdownLabelName);
    EXPECT_EQ(label->text(), "02:0" + std::to_string(left - 120));

    // An empty line-up has no smallest cost: the offer is not taken. With
    // the crystal (cost 2) in front it is.
    EXPECT_FALSE(panel->TryAccept());
    ASSERT_NE(AppGlobals::GetInventory(), nullptr);
    AppGlobals::GetInventory()->OnInventoryMessage(testing_support::FullSlotListMessage({{.uniqueId = 3, .itemId = 501}}));
    hub->GetSlotListWindow()->SetPositionEntry(0, 1, 3);
    EXPECT_TRUE(panel->TryAccept());
    const std::string accept = C::EncodeByte(10) + C::EncodeByte(13) + std::string("\x04\x03\x02\x01", 4);
    ASSERT_TRUE(WaitSent(accept, 1));
    EXPECT_TRUE(battle->IsLineupAccepted());

    int flown = 0;
    ASSERT_TRUE(panel->FlyToSlot([&] { ++flown; }));
    EXPECT_FALSE(panel->FlyToSlot([&] { ++flown; })) << "only from state 9";
    Seconds(1.0);
    EXPECT_EQ(flown, 1);
    EXPECT_EQ(panel->GetState(), 0);
    EXPECT_EQ(panel->GetRoot(), nullptr);
    EXPECT_FALSE(panel->HasOffer());
    Frames(5, 0.0);
    EXPECT_EQ(CountSent(kDecline), 0) << "an accepted offer is not declined";
}

TEST_F(LineupPanelTest, WithoutAnOfferThePanelSleepsAndAnOfferWakesItsCountdownInTheNextFrame) {
    Frames(2, 0.0);
    EXPECT_TRUE(panel->updateAsleep());
    // Ten seconds left is too late to show: the next frame declines it.
    panel->OnOfferMessage(Offer(7, 3, 10), 2);
    EXPECT_FALSE(panel->updateAsleep());
    Frame();
    EXPECT_FALSE(panel->HasOffer());
    ASSERT_TRUE(WaitSent(kDecline, 1));
    EXPECT_TRUE(panel->updateAsleep());
}

TEST_F(LineupPanelTest, ABattleStartingWhileTheOfferShowsPlaysItsIntroAfterThePanelsClosing) {
    panel->OnOfferMessage(Offer(7, 0x01020304, 1800), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    LoadAll();
    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    battle->OnBattleMessage(testing_support::Start({{.slot = 1, .name = "L"}}, {{.slot = 6, .name = "R"}}));
    ASSERT_TRUE(battle->IsBattleShown());
    EXPECT_EQ(panel->GetState(), 10) << "the panel's closing plays first";
    engine::GameObject* intro = CCommonUtil::FindChild(battle->GetBattleRoot(), "Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->activeSelf()) << "the intro waits for the closing";
    Seconds(1.0);
    EXPECT_FALSE(panel->HasOffer()) << "the fly-in gave the offer up";
    EXPECT_TRUE(intro->activeSelf() || battle->IsIntroDone()) << "the intro runs after the closing all the same";
    Seconds(5.0);
    EXPECT_TRUE(battle->IsIntroDone());
}

TEST_F(LineupPanelTest, ADeclineSendsOneMessageAndALateBundleDeclinesOnce) {
    panel->OnOfferMessage(Offer(7, 1, 600), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    LoadAll();
    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    panel->Decline();
    ASSERT_TRUE(WaitSent(kDecline, 1));
    Frames(10, 0.0);
    EXPECT_EQ(CountSent(kDecline), 1);
    EXPECT_EQ(panel->GetRoot(), nullptr);

    // A second offer whose bundles never come is declined after 10 s, once.
    panel->OnOfferMessage(Offer(7, 2, 600), 2);
    int done = 0;
    ASSERT_TRUE(panel->Begin([&] { ++done; }));
    for (const std::string& name : Names()) AppGlobals::CancelBundle(name);
    Seconds(9.0);
    EXPECT_EQ(CountSent(kDecline), 1);
    Seconds(1.5);
    ASSERT_TRUE(WaitSent(kDecline, 2));
    Frames(10, 0.0);
    EXPECT_EQ(CountSent(kDecline), 2);
    EXPECT_EQ(done, 1) << "the close hands control back";
}

TEST_F(LineupPanelTest, AnOfferThatArrivesWhileOneIsOpenWaitsAndAnExpiredOneIsRetired) {
    // A live second offer is restored by the close and declined by itself.
    panel->OnOfferMessage(Offer(7, 1, 600), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    LoadAll();
    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    panel->OnOfferMessage(Offer(7, 2, 600), 2);
    panel->Decline();
    EXPECT_TRUE(panel->HasOffer()) << "the later offer stays for the next start";
    panel->Decline();
    ASSERT_TRUE(WaitSent(kDecline, 2));

    // An expired one is retired instead of being declined every frame.
    panel->OnOfferMessage(Offer(7, 3, 600), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    LoadAll();
    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    panel->OnOfferMessage(Offer(7, 4, 5), 2);
    panel->Decline();
    ASSERT_TRUE(WaitSent(kDecline, 3));
    EXPECT_FALSE(panel->HasOffer());
    Frames(30);
    Frames(10, 0.0);
    EXPECT_EQ(CountSent(kDecline), 3);
}

TEST_F(LineupPanelTest, ACachedPanelBundleOpensWithoutALoadEvent) {
    engine::BundleWriter writer;
    writer.Add(std::string(CLineupPanel::kPanelBundle), engine::Prefab::kTypeName, R"({"name": "LineupPanel"})");
    writer.SetMain(std::string(CLineupPanel::kPanelBundle));
    auto request = testing_support::LoadedBundle(writer, dataDir.path() / "lineup.bundle");
    ASSERT_NE(request, nullptr);
    CBundleCache::Get()->Add(CLineupPanel::kPanelBundle, request, CLineupPanel::kBundleKind);

    panel->OnOfferMessage(Offer(7, 1, 600), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    EXPECT_NE(panel->GetRoot(), nullptr) << "the loaded branch ran at the start";
}

TEST_F(LineupPanelTest, WithBothPicturesTheOpeningDropsBlinksSevenTimesAndRevealsThroughRoute21) {
    for (const char* name : {"itemicn_31", "itemicn_32"}) {
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName,
                   R"({"children": [{"name": "Picture", "components": [{"type": "UISprite"}]}]})");
        writer.SetMain(name);
        auto request =
            testing_support::LoadedBundle(writer, dataDir.path() / (std::string(name) + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, CLineupPanel::kBundleKind);
    }
    panel->OnOfferMessage(Offer(7, 9, 600), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    for (const std::string& name : Names()) AppGlobals::CancelBundle(name);
    // The panel's and the backdrop's load events come through the main
    // controller's route 21 (without a download record the bundle cache's
    // own step declines them; the relay still runs).
    for (const std::string& name : {std::string(CLineupPanel::kPanelBundle), panel->GetBackdropName()})
        mc->OnDownloadDone({CLineupPanel::kBundleKind, CLineupPanel::kBundleParam, name, nullptr});
    ASSERT_NE(panel->GetRoot(), nullptr);
    Frame();
    EXPECT_EQ(panel->GetState(), 2) << "the drop tween runs";
    Seconds(0.6);
    EXPECT_EQ(panel->GetState(), 3) << "blinking";
    Seconds(1.5);
    EXPECT_EQ(panel->GetBlinkCount(), 7);
    Seconds(2.5);
    EXPECT_EQ(panel->GetState(), 9);
}

TEST_F(LineupPanelTest, AnOfferWithoutIdOrRowCannotStart) {
    EXPECT_FALSE(panel->Begin([] {})) << "no offer";
    panel->OnOfferMessage(Offer(8, 1, 600), 2);
    EXPECT_TRUE(panel->HasOffer());
    EXPECT_FALSE(panel->HasRow());
    EXPECT_FALSE(panel->Begin([] {}));
    panel->OnOfferMessage(Offer(7, 1, 600), 2);
    EXPECT_FALSE(panel->Begin(nullptr)) << "no callback";
}

}  // namespace

namespace {

TEST_F(LineupPanelTest, TheSlotListButtonOpensTheLineUpWindowOverThePanelAndItsSaveAccepts) {
    panel->OnOfferMessage(Offer(7, 0x01020304, 125), 2);
    ASSERT_TRUE(panel->Begin([] {}));
    LoadAll();
    Seconds(3.0);
    ASSERT_EQ(panel->GetState(), 9);
    CSlotListWindow* slots = hub->GetSlotListWindow();
    ASSERT_NE(slots, nullptr);

    panel->OpenSlotList();
    CItemMarkLists* lists = hub->GetItemMarkLists();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->GetPendingList(), 7) << "the offer went to the mark lists";
    ASSERT_NE(slots->GetRoot(), nullptr) << "the line-up window opened";
    EXPECT_FALSE(panel->GetRoot()->activeSelf()) << "hidden while the window shows";
    EXPECT_FALSE(slots->afterSave.empty());

    // The window's save hook is the accept gate: with the crystal in front the offer is taken.
    AppGlobals::GetInventory()->OnInventoryMessage(testing_support::FullSlotListMessage({{.uniqueId = 3, .itemId = 501}}));
    slots->SetPositionEntry(0, 1, 3);
    slots->afterSave();
    const std::string accept = C::EncodeByte(10) + C::EncodeByte(13) + std::string("\x04\x03\x02\x01", 4);
    ASSERT_TRUE(WaitSent(accept, 1));

    slots->RequestClose();
    EXPECT_TRUE(panel->GetRoot()->activeSelf()) << "shown again when the window closes";
    EXPECT_TRUE(slots->afterShow.empty());
    EXPECT_TRUE(slots->onClose.empty());
    EXPECT_TRUE(slots->afterSave.empty());
}

}  // namespace
