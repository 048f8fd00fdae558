// The auto mode's item uses go out through the module 3/69 list as its use
// request (sub-command 1 with the slot and the count), so the server's answer
// lets the mode go on; the list's kind checks refuse a use the player cannot
// profit from with a tip and send nothing.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "assets/CAccountSettings.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable01.h"
#include "features/module3/CModule3Cmd69List.h"
#include "engine/platform/PlayerPrefs.h"
#include "net/CPacketCodec.h"

namespace {

class AutoModeItemUseTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "design01_bundle",
                                            {{std::string(CDataTable01::kTableName), R"(4
[{"name":"Run ticket","id":10001,"category":5},{"name":"Full tonic","id":10002,"category":6},
 {"name":"Small tonic","id":20002,"category":6,"unitValue":20},{"name":"Salve","id":30001,"category":1}])"}});
        ASSERT_TRUE(CTableRegistry::GetTable01()->Load());
        MakeHub();
        settings = AppGlobals::GetAccountSettings();
        ASSERT_NE(settings, nullptr);
        list = mc->GetModule3Cmd69List();
        ASSERT_NE(list, nullptr);
        for (const auto& [slot, itemId, count] :
             {std::tuple{4, 10001, 3}, std::tuple{7, 10002, 1}, std::tuple{9, 20002, 5}, std::tuple{12, 30001, 1}})
            list->Entries().push_back({static_cast<std::uint8_t>(slot), static_cast<std::uint16_t>(itemId), count, 0});
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        // The server answers a use with a rise of the player's first stat.
        server.SetResponder([](std::string_view payload) {
            std::vector<std::string> out;
            if (payload.size() >= 3 && payload.substr(0, 3) == std::string({3, 69, 1})) {
                std::string rise{3, 86, 3, 0, 0};
                CPacketCodec::AppendUInt32(rise, 60);
                rise += char(0);
                out.push_back(rise);
            }
            return out;
        });
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        PlayerFixture::TearDown();
    }

    // The use requests the server received, oldest first.
    std::vector<std::string> Uses() const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (m.payload.size() >= 3 && m.payload.substr(0, 3) == std::string({3, 69, 1})) out.push_back(m.payload);
        return out;
    }
    static std::string Use(int slot, int count) { return std::string({3, 69, 1, char(slot), char(count)}); }

    CAccountSettings* settings = nullptr;
    CModule3Cmd69List* list = nullptr;
};

TEST_F(AutoModeItemUseTest, ARunUsesItsTicketAndTheServersAnswerLetsTheModeGoOn) {
    Session().SetStat1(10);
    settings->SetTargetValue(2);
    settings->RunAction(5);
    EXPECT_TRUE(settings->IsRequestPending());
    EXPECT_FALSE(settings->IsAutoMode());
    ASSERT_TRUE(FramesUntil([&] { return !settings->IsRequestPending(); }));
    EXPECT_EQ(Uses(), std::vector<std::string>{Use(4, 2)});
    EXPECT_TRUE(settings->IsAutoMode());
    EXPECT_EQ(settings->GetTargetValue(), 1);
    EXPECT_EQ(list->GetUseCount(), 1);
    EXPECT_EQ(list->GetHeldSlot(), 0);
}

TEST_F(AutoModeItemUseTest, RecoveryItemsAreUsedThroughTheList) {
    struct TCase {
        bool switchB, switchC;
        std::vector<std::string> uses;
        bool usedFull;
        std::int32_t count;
    } cases[] = {
        {true, false, {Use(7, 2)}, true, -1},               // the full tonic
        {false, true, {Use(9, 2), Use(9, 2)}, false, 2},    // a rise of 40 takes two small tonics of 20
    };
    std::size_t before = 0;
    for (const TCase& c : cases) {
        settings->SetSwitchB(c.switchB);
        settings->SetSwitchC(c.switchC);
        bool usedFull = false;
        std::int32_t count = 0;
        EXPECT_TRUE(settings->UseRecoveryItems(10, 50, usedFull, count));
        EXPECT_EQ(usedFull, c.usedFull);
        EXPECT_EQ(count, c.count);
        ASSERT_TRUE(FramesUntil([&] { return Uses().size() >= before + c.uses.size(); }));
        const std::vector<std::string> uses = Uses();
        EXPECT_EQ(std::vector<std::string>(uses.begin() + static_cast<std::ptrdiff_t>(before), uses.end()), c.uses);
        before = uses.size();
    }
}

TEST_F(AutoModeItemUseTest, AKindCheckRefusesAUseWithItsTipAndSendsNothing) {
    LoadTexts({{CModule3Cmd69List::kStat1FullText, "Already full"}});
    Session().SetStat2(30);
    Session().SetStat1(30);
    list->UseItemCount(30001, 1);  // the first stat is full
    EXPECT_EQ(Tips(), std::vector<std::string>{"Already full"});
    Session().SetStat1(20);
    list->UseItemCount(30001, 3);
    list->UseItemCount(30001, 0);  // a count of 0 uses nothing
    list->UseItemCount(55555, 1);  // not held
    ASSERT_TRUE(FramesUntil([&] { return !Uses().empty(); }));
    Frames(5);
    EXPECT_EQ(Uses(), std::vector<std::string>{Use(12, 3)});
    EXPECT_EQ(list->GetUseCount(), 1);
}

}  // namespace
