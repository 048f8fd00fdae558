// The hub's server notice panel: a module 22 notice makes it at its place
// and a second one replaces the text; its button or the end of a server wait
// destroys it, and the next notice makes it anew.

#include <gtest/gtest.h>

#include <string>

#include "core/CManagerHub.h"
#include "features/FeatureFixture.h"
#include "login/CSceneFlow.h"
#include "net/CPacketCodec.h"
#include "screens/notices/CServerNoticePanel.h"
#include "toolkit/UILabel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

// Each test sends whole messages through Deliver and then looks at the panel the hub holds, so
// reading the message is tested along with showing it.
class ServerNoticePanelTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        panel = hub->GetServerNoticePanel();
        ASSERT_NE(panel, nullptr);
    }
    // A string behind a one-byte length: "First" becomes 05 and its five letters.
    static std::string Text(const std::string& s) { return std::string(1, char(s.size())) + s; }
    // Module 22 command 10: an unused int, the sender and the notice.
    void Notice(const std::string& text) {
        // For "First" the message has 19 bytes: 2 for module and command, 4 for the int, 7 for the
        // sender with its length and 6 for the notice with its length.
        std::string m{char(22), char(10)};
        CPacketCodec::AppendInt32(m, 0);
        m += Text("server") + Text(text);
        Deliver(m);
    }
    CServerNoticePanel* panel = nullptr;
};

TEST_F(ServerNoticePanelTest, ASecondNoticeReplacesTheTextInTheSamePanel) {
    EXPECT_EQ(panel->GetPanel(), nullptr) << "no panel before the first notice";
    Notice("First");
    engine::GameObject* shown = panel->GetPanel();
    ASSERT_NE(shown, nullptr) << testing::PrintToString(Lines());
    EXPECT_EQ(shown->transform()->localPosition(), CServerNoticePanel::kPanelAt);
    ASSERT_NE(panel->GetLabel(), nullptr);
    EXPECT_FLOAT_EQ(panel->GetLabel()->transform()->localPosition().z, -1.0f);
    EXPECT_EQ(panel->GetLabel()->text(), "First");
    Notice("Second");
    // The same pointer proves that the panel was reused and not destroyed and built again at the
    // same place.
    EXPECT_EQ(panel->GetPanel(), shown);
    EXPECT_EQ(panel->GetLabel()->text(), "Second");
}

TEST_F(ServerNoticePanelTest, TheButtonClosesAndTheNextNoticeMakesThePanelAnew) {
    Notice("First");
    ASSERT_NE(panel->GetCloseButton(), nullptr);
    panel->GetCloseButton()->OnClick();
    // The holder forgets its panel within the click itself, before another frame runs.
    EXPECT_EQ(panel->GetPanel(), nullptr);
    // The next notice comes in a later frame than the closing.
    Frame();
    Notice("Again");
    ASSERT_NE(panel->GetPanel(), nullptr);
    // Place and text are checked instead of the pointer, because a new object may reuse the old
    // one's address.
    EXPECT_EQ(panel->GetPanel()->transform()->localPosition(), CServerNoticePanel::kPanelAt);
    EXPECT_EQ(panel->GetLabel()->text(), "Again");
}

TEST_F(ServerNoticePanelTest, TheEndOfAServerWaitClosesThePanelAndDoesNothingWithoutOne) {
    CSceneFlow* flow = mc->GetSceneFlow();
    ASSERT_NE(flow, nullptr);
    // No notice has come yet, so this call has nothing to destroy. It must neither make a panel
    // nor log an error; the check of errors at the end covers both calls.
    flow->EndWaiting();
    EXPECT_EQ(panel->GetPanel(), nullptr);
    Notice("First");
    ASSERT_NE(panel->GetPanel(), nullptr);
    flow->EndWaiting();
    EXPECT_EQ(panel->GetPanel(), nullptr);
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
}

}  // namespace
