// The formation display places the members' models: two members of one model
// share one bundle request (code 10) and are both placed when it arrives, a
// skipped slot asks for nothing and tall sprites are brought to 128 units.
// Each member stands, and is hit, on the formation position the server's
// mark-list column values (module 3 command 92, sub-command 2) give its slot.

#include <gtest/gtest.h>

#include <array>

#include "WidgetsFixture.h"
#include "battle/CBattleController.h"
#include "core/CManagerHub.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "toolkit/UICamera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "player/CItemMarkLists.h"
#include "toolkit/UILabel.h"
#include "widgets/CFormationDisplay.h"
#include "widgets/CSpriteBobAnimator.h"

namespace {

class FormationDisplayTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        MakeHub();  // the mark lists give the positions, the battle keeps the models
        LoadItems(R"(3
[{"id":501,"name":"Knight","battleValueA":7,"battleByteA":2},
 {"id":502,"name":"Squire","battleValueA":7},
 {"id":503,"name":"Archer","battleValueA":8}])");
        // The bag holds the three members (module 16, command 1, a full list).
        std::string m{char(16), char(1), char(2), char(0)};
        for (std::uint16_t n = 1; n <= 3; ++n) {
            CPacketCodec::AppendUInt16(m, n);
            CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(500 + n));
            m += char(1);
            m += char(1);
            CPacketCodec::AppendUInt32(m, 0);
            for (int s = 0; s < 4; ++s) CPacketCodec::AppendInt32(m, 0);
            CPacketCodec::AppendUInt16(m, 0);
            CPacketCodec::AppendUInt32(m, 0);
            m += char(0);
            m += char(0);
        }
        AppGlobals::GetInventory()->OnInventoryMessage(m);
        ASSERT_EQ(AppGlobals::GetInventory()->FindByItemId(503).ItemId, 503);

        engine::GameObject* root = engine::GameObject::Create("Formation");
        engine::GameObject* holder = engine::GameObject::Create(std::string(CFormationDisplay::kHolderName));
        holder->transform()->SetParent(root->transform(), false);
        engine::GameObject::Create(std::string(CFormationDisplay::kMembersName))
            ->transform()
            ->SetParent(holder->transform(), false);
        display = root->AddComponent<CFormationDisplay>();
        Frame();
        SendPositions({1, 2, 3, 4, 5});
        // A model sprite 256 units high.
        WritePrefabBundle("formation_7", R"({"children": [{"name": "Sprite", "transform": {"scale": [100, 256, 1]},
            "components": [{"type": "UISprite"}]}]})");
    }
    // The formation positions of slots 1 to 5, as the server sends them.
    static void SendPositions(const std::array<std::uint8_t, 5>& positions) {
        std::string m{char(3), char(92), char(2)};
        for (std::uint8_t p : positions) m += static_cast<char>(p);
        AppGlobals::GetHub()->GetItemMarkLists()->OnMarkListMessage(m);
    }
    CFormationDisplay* display = nullptr;
};

TEST_F(FormationDisplayTest, TwoMembersOfOneModelShareOneRequestAndAreBothPlaced) {
    display->GetHolder()->SetActive(true);
    display->Show({0, 0, 0, 1, 0, 0}, {0, 501, 502, 503, 0, 0});
    EXPECT_EQ(display->GetModelName(1), "formation_7");
    EXPECT_EQ(display->GetModelName(2), "formation_7");
    EXPECT_EQ(display->GetModelName(3), "");  // skipped: nothing asked for
    ASSERT_TRUE(FramesUntil([&] { return display->GetMember(1) && display->GetMember(2); }));
    EXPECT_EQ(server.RequestCount(BundlePath("formation_7")), 1);
    EXPECT_EQ(server.RequestCount(BundlePath("formation_8")), 0);

    engine::GameObject* knight = display->GetMember(1);
    EXPECT_EQ(knight->name(), "formation_71");
    EXPECT_EQ(display->GetMember(2)->name(), "formation_72");
    // The positions come from the mark lists: here slot i stands on position i.
    EXPECT_EQ(knight->transform()->localPosition(), CFormationDisplay::kPositions[1]);
    EXPECT_EQ(display->GetMember(2)->transform()->localPosition(), CFormationDisplay::kPositions[2]);
    const engine::Transform* sprite = knight->transform()->Find("Sprite");
    EXPECT_FLOAT_EQ(sprite->localScale().y, 128.0f);
    EXPECT_FLOAT_EQ(sprite->localScale().x, 50.0f);
    EXPECT_FLOAT_EQ(sprite->localPosition().y, 41.0f);
    EXPECT_EQ(knight->GetComponent<CSpriteBobAnimator>()->GetMode(), 2);  // motion type 2
    EXPECT_EQ(display->GetMember(2)->GetComponent<CSpriteBobAnimator>()->GetMode(), 1);
    const engine::Transform* label = knight->transform()->Find("NameLabel1");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->gameObject()->GetComponent<UILabel>()->text(), "Knight");

    // Shown again with the same model: placed at once from the kept bundle.
    display->Show({0, 0, 1, 1, 0, 0}, {0, 501, 0, 0, 0, 0});
    ASSERT_NE(display->GetMember(1), nullptr);
    EXPECT_EQ(display->GetMember(2), nullptr);
    EXPECT_EQ(server.RequestCount(BundlePath("formation_7")), 1);
}

TEST_F(FormationDisplayTest, MembersStandAndAreHitWhereTheServerPutsTheirSlots) {
    engine::GameObject* camera = MakeUiCameraObject();
    camera->AddComponent<UICamera>();
    testing_support::InputInjector input(*world);
    // Slot 1 stands on position 3, slot 2 on position 1, slot 3 on position 5;
    // a position past the formation stands nowhere.
    SendPositions({3, 1, 5, 2, 9});
    display->GetHolder()->SetActive(true);
    display->Show({0, 0, 0, 0, 0, 0}, {0, 501, 502, 503, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return display->GetMember(1) && display->GetMember(2); }));
    EXPECT_EQ(display->GetMember(1)->transform()->localPosition(), CFormationDisplay::kPositions[3]);
    EXPECT_EQ(display->GetMember(2)->transform()->localPosition(), CFormationDisplay::kPositions[1]);
    EXPECT_EQ(display->GetPositionIndex(3), 5);
    EXPECT_EQ(display->GetPositionIndex(5), 0);
    // The screen's centre is the world's origin, one unit a pixel.
    const float cx = static_cast<float>(engine::Screen::width()) / 2.0f;
    const float cy = static_cast<float>(engine::Screen::height()) / 2.0f;
    struct Case {
        const char* what;
        engine::Vector3 at;
        std::int32_t slot;
    };
    const Case cases[] = {{"inside position 1's box", {103.0f, -1.0f, 0.0f}, 2},
                          {"inside position 3's box", {30.0f, -122.0f, 0.0f}, 1},
                          {"inside position 5's box", {-48.0f, -263.0f, 0.0f}, 3},
                          {"on position 1's box edge", {43.0f, -1.0f, 0.0f}, 0},
                          {"at the origin", {0.0f, 0.0f, 0.0f}, 0}};
    for (const Case& c : cases) {
        input.Move(engine::Vector2(cx + c.at.x, cy + c.at.y));
        Frame();
        EXPECT_EQ(display->HitTest(), c.slot) << c.what;
    }
}

TEST_F(FormationDisplayTest, TheBattleKeepsTheShownModelsUntilTheyGo) {
    CManagerHub* hub = AppGlobals::GetHub();
    ASSERT_NE(hub, nullptr);
    CBattleController* battle = hub->GetBattleController();
    ASSERT_NE(battle, nullptr);
    display->GetHolder()->SetActive(true);
    display->Show({0, 0, 1, 1, 1, 1}, {0, 501, 0, 0, 0, 0});
    display->KeepBundles();
    EXPECT_EQ(battle->GetReadyAssets(), std::vector<std::string>{"formation_7"});
    display->KeepBundles();
    EXPECT_EQ(battle->GetReadyAssets().size(), 1u) << "kept once";
    display->Show({0, 0, 1, 1, 1, 1}, {0, 503, 0, 0, 0, 0});
    EXPECT_TRUE(battle->GetReadyAssets().empty()) << "the model no longer shown is no longer kept";
}

}  // namespace
