/*
 * Drives CAccountSettings through its per-account switches, its numbered actions and its held-item
 * lookups, and checks a small count view at the end. The fixture opens preferences on a temporary
 * folder, starts a controller and hub, and borrows the settings and item list they made. Switches
 * are stored under keys prefixed with the session's account id, so the id must be set before they
 * are loaded. RunAction is the state machine: 1 raises a request, 2 and 6 settle it and turn auto
 * mode on, 5 uses a run, 4 stops and 7 clears position flags.
 */
#include <gtest/gtest.h>

#include "assets/CAccountSettings.h"
#include "core/CoreFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module3/CModule3Cmd69List.h"
#include "net/CNetConnection.h"
#include "player/CPlayerInfo.h"
#include "screens/module19/CModule19CountView.h"
#include "support/Module3Cmd69Holding.h"
#include "support/ScriptedGameServer.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

namespace {

class AccountSettingsTest : public CoreFixture {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests use list, settings and the
    // session without null checks. The list is fetched from the controller, which must therefore
    // be made first.
    void SetUp() override {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        mc = MakeMainController();
        list = mc->GetModule3Cmd69List();  // made by the start-up
        ASSERT_NE(list, nullptr);
        MakeHub();
        settings = AppGlobals::GetAccountSettings();
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(AppGlobals::GetSession(), nullptr);
    }
    void TearDown() override { engine::PlayerPrefs::Close(); }

    // The id goes in before LoadSwitches, because the keys read and written there start with it,
    // as in "alice_autoContinue".
    void Login(const std::string& account) {
        AppGlobals::GetSession()->accountId = account;
        settings->LoadSwitches();
    }
    // Entries of (item id, count), numbered from 1.
    void Hold(std::initializer_list<std::pair<std::uint16_t, std::int32_t>> held) {
        testing_support::HoldModule3Cmd69(*list, held);
    }

    // Borrowed pointers: the fixture never deletes them, and they are null until SetUp fills them.
    CMainController* mc = nullptr;
    CModule3Cmd69List* list = nullptr;
    CAccountSettings* settings = nullptr;
};

// Defaults equal to the present value leave their key unwritten.
TEST_F(AccountSettingsTest, EachAccountKeepsItsOwnSwitches) {
    Login("alice");
    EXPECT_TRUE(settings->IsDefaultsApplied());
    EXPECT_TRUE(settings->GetSwitchA());
    EXPECT_FALSE(settings->GetSwitchB());
    EXPECT_TRUE(settings->GetSwitchC());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("alice_autoContinue"));
    // The fallback of -1 is neither 0 nor 1, so a missing key cannot pass for a stored switch.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("alice_fullRecovery", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("alice_partRecovery", -1), 1);
    settings->SetSwitchA(false);
    settings->SetSwitchB(true);

    // The same settings object still holds alice's A false and B true. Bob's defaults differ from
    // both, so loading writes those two keys; C is already true and gets its key only from the
    // SetSwitchC call below.
    Login("bob");
    EXPECT_TRUE(settings->GetSwitchA());
    EXPECT_FALSE(settings->GetSwitchB());
    settings->SetSwitchC(false);

    // A new process reads what each account saved.
    engine::PlayerPrefs::Close();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
    Login("alice");
    EXPECT_FALSE(settings->GetSwitchA());
    EXPECT_TRUE(settings->GetSwitchB());
    EXPECT_TRUE(settings->GetSwitchC());
    // Alice's three keys are all on disk by now, from her first login and her two setter calls, so
    // no default has to fill in.
    EXPECT_FALSE(settings->IsDefaultsApplied());
    Login("bob");  // every switch of bob's was written when it changed
    EXPECT_FALSE(settings->IsDefaultsApplied());
    EXPECT_TRUE(settings->GetSwitchA());
    EXPECT_FALSE(settings->GetSwitchB());
    EXPECT_FALSE(settings->GetSwitchC());
}

TEST_F(AccountSettingsTest, TheRequestCarriesWhichModule19ItemsAreHeld) {
    testing_support::ScriptedGameServer server;
    ASSERT_TRUE(AppGlobals::GetConnection()->Connect("127.0.0.1", server.Port(), 1));
    // The server must have accepted the client before an action sends anything.
    ASSERT_TRUE(server.WaitForClient());

    settings->RunAction(1);  // no item held: nothing goes out
    EXPECT_FALSE(settings->IsRequestPending());
    // 20008 is listed with count 0 and so is not held. That leaves 20009 and 20004, the pair whose
    // HeldItemsCode is 6.
    Hold({{20009, 1}, {20004, 2}, {20008, 0}});
    settings->SetFlagA(true);
    settings->RunAction(1);
    // 20004 is third in the order 20008, 20009, 20004, and it is chosen over 20009, which is
    // second.
    EXPECT_EQ(settings->GetChosenItemIndex(), 3);
    EXPECT_TRUE(settings->IsRequestPending());
    EXPECT_FALSE(settings->GetFlagA());
    // Each pass runs one client frame and then waits up to 10 ms for the server, so a message that
    // never comes ends the loop after about five seconds.
    for (int i = 0; i < 500 && server.Received().empty(); ++i) {
        Frame();
        server.WaitForMessages(1, std::chrono::milliseconds(10));
    }
    ASSERT_EQ(server.Received().size(), 1u);
    // The last byte is the held-items code, 6 for 20009 with 20004.
    EXPECT_EQ(server.Received()[0].payload, std::string({19, 31, 6}));

    settings->RunAction(2);
    EXPECT_TRUE(settings->IsAutoMode());
    EXPECT_FALSE(settings->IsRequestPending());
}

// A rise of the player's first stat is the recovery the auto mode waits
// for (action 6); a fall is not.
TEST_F(AccountSettingsTest, RaisingTheFirstStatAnswersTheRecoveryLoweringItDoesNot) {
    CPlayerInfo* player = AppGlobals::GetSession();
    player->SetStat1(10);
    // Action 5 needs runs left; with a target of 0 it would leave no request pending.
    settings->SetTargetValue(3);
    settings->RunAction(5);  // a run item is used: the request is pending
    ASSERT_TRUE(settings->IsRequestPending());
    player->SetStat1(4);
    EXPECT_TRUE(settings->IsRequestPending());
    EXPECT_EQ(settings->GetTargetValue(), 3);
    // 9 is below the starting 10 but above the previous 4, so a rise is judged against the last
    // value set. Settling the request takes one run off, 3 to 2.
    player->SetStat1(9);
    EXPECT_FALSE(settings->IsRequestPending());
    EXPECT_EQ(settings->GetTargetValue(), 2);
    EXPECT_TRUE(settings->IsAutoMode());
}

TEST_F(AccountSettingsTest, HeldItemsCodeNamesThePositionsHeld) {
    struct TCase {
        std::vector<std::int32_t> held;
        std::int32_t code;
    };
    // The code is not a sum or a bit mask: 20004 alone is 3, while 20008 with 20009 is 4. Single
    // items come first, then pairs, then all three.
    const TCase cases[] = {{{}, 0},           {{20008}, 1},        {{20009}, 2},
                           {{20004}, 3},      {{20008, 20009}, 4}, {{20008, 20004}, 5},
                           {{20009, 20004}, 6}, {{20008, 20009, 20004}, 7}};
    for (const TCase& c : cases) {
        list->Entries().clear();
        for (std::int32_t id : c.held) {
            TModule3Cmd69Entry entry;
            // The size is read before the push, so ids run from 1.
            entry.entryId = static_cast<std::uint8_t>(list->Entries().size() + 1);
            entry.itemId = static_cast<std::uint16_t>(id);
            entry.count = 1;
            list->Entries().push_back(entry);
        }
        EXPECT_EQ(settings->HeldItemsCode(), c.code) << c.held.size();
    }
}

TEST_F(AccountSettingsTest, RecoveryUsesTheFullItemWhenSwitchBAsksOrNothingElseIsThere) {
    struct TCase {
        bool switchB, switchC;
        std::int32_t full, part;  // counts held
        std::int32_t from, to;
        bool used, usedFull;
    };
    // In order: B on takes the full item; B off with no part items falls back to the full one;
    // both switches off use nothing; B on with no full item uses nothing; a target below the
    // start, or equal to it at 0, uses nothing.
    const TCase cases[] = {
        {true, true, 1, 5, 10, 50, true, true},
        {false, true, 1, 0, 10, 50, true, true},
        {false, false, 1, 5, 10, 50, false, false},
        {true, false, 0, 0, 10, 50, false, false},
        {true, true, 1, 5, 50, 10, false, false},
        {true, true, 1, 5, 0, 0, false, false},
    };
    // Setters save under the current account, so one is logged in before the rows change any
    // switch.
    Login("carol");
    for (const TCase& c : cases) {
        settings->SetSwitchB(c.switchB);
        settings->SetSwitchC(c.switchC);
        Hold({{10002, c.full}, {20002, c.part}});
        // Both outputs start at values the call must overwrite: the last four rows need usedFull
        // turned to false, and each row needs count turned from 0 to -1.
        bool usedFull = true;
        std::int32_t count = 0;
        EXPECT_EQ(settings->UseRecoveryItems(c.from, c.to, usedFull, count), c.used);
        EXPECT_EQ(usedFull, c.usedFull);
        EXPECT_EQ(count, -1);
    }
}

TEST_F(AccountSettingsTest, TheAutoModeStepsMoveBetweenWaitingAndRunning) {
    Hold({{20008, 1}});
    settings->RunAction(6);  // nothing pending
    EXPECT_FALSE(settings->IsAutoMode());
    settings->RunAction(5);  // no runs left
    EXPECT_FALSE(settings->IsRequestPending());

    settings->RunAction(1);
    settings->RunAction(2);
    settings->SetTargetValue(2);
    // Using a run leaves auto mode while its answer is awaited. The target stays at 2 until action
    // 6 settles the request and brings it to 1.
    settings->RunAction(5);
    EXPECT_TRUE(settings->IsRequestPending());
    EXPECT_FALSE(settings->IsAutoMode());
    settings->RunAction(6);
    EXPECT_TRUE(settings->IsAutoMode());
    EXPECT_EQ(settings->GetTargetValue(), 1);
    // Stopping also throws away the run that was left, so the target goes from 1 to 0.
    settings->RunAction(4);
    EXPECT_FALSE(settings->IsAutoMode());
    EXPECT_EQ(settings->GetTargetValue(), 0);
    settings->SetPositionFlag(true, 5);
    // Position 23 does not take the flag: it still reads false right after being set.
    settings->SetPositionFlag(true, 23);
    EXPECT_FALSE(settings->GetPositionFlag(23));
    settings->RunAction(7);
    EXPECT_FALSE(settings->GetPositionFlag(5));
}

TEST_F(AccountSettingsTest, TheCountViewShowsRunsLeftAndTheirLook) {
    auto* go = engine::GameObject::Create("Count");
    auto* view = go->AddComponent<CModule19CountView>();
    auto* label = go->AddComponent<UILabel>();
    auto* sprite = go->AddComponent<UISprite>();
    view->SetParts(label, sprite);
    // SetLook picks by position in this list: true takes entry 1, "on", and false takes entry 2,
    // "off".
    view->spriteNames = {"base", "on", "off"};
    view->SetCount(3);
    view->SetLook(true);
    EXPECT_EQ(label->text(), "3");
    EXPECT_EQ(sprite->spriteName(), "on");
    // A negative count blanks the label instead of printing "-1".
    view->SetCount(-1);
    view->SetLook(false);
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(sprite->spriteName(), "off");
}

}  // namespace
