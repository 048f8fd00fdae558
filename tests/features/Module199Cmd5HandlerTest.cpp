// Message 199/5 resets the game while the hub holds its notice window and
// shows the notice of its code in the text popup: code 1 with an OK action,
// code 2 without, any other code nothing.

#include <gtest/gtest.h>

#include "screens/settings/COptionsWindow.h"

#include "Module17Fixture.h"
#include "features/module199/CModule199Cmd5Handler.h"
#include "features/module2/CModule2Cmd46Trigger.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowBase.h"

namespace {

// The trigger serves only as a probe: it holds a value that a game reset clears, so reading it
// back tells whether the reset ran.
class Module199Cmd5HandlerTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        handler = mc->GetModule199Cmd5Handler();
        ASSERT_NE(handler, nullptr);
        trigger = mc->GetModule2Cmd46Trigger();
        ASSERT_NE(trigger, nullptr);
        popup = hub->GetTextPopup();
        ASSERT_NE(popup, nullptr);
        Frame();
        LoadTexts({{CModule199Cmd5Handler::kSessionEndedText, "Session ended"},
                   {CModule199Cmd5Handler::kNoticeText, "Server update"}});
    }
    // Three bytes: module, command and code. The name hides the fixture's own Message, which takes
    // a command and a body.
    static std::string Message(std::uint8_t code) { return std::string{char(199), char(5), char(code)}; }

    CModule199Cmd5Handler* handler = nullptr;
    CModule2Cmd46Trigger* trigger = nullptr;
    CTextPopup* popup = nullptr;
};

TEST_F(Module199Cmd5HandlerTest, EachCodeShowsItsNoticeAndTheNoticeWindowDecidesTheReset) {
    struct TCase {
        std::uint8_t code;
        bool noticeWindow;
        const char* text;  // empty: nothing shown
        bool action;
    };
    const TCase cases[] = {
        {1, false, "Session ended", true}, {2, false, "Server update", false}, {3, false, "", false},
        {1, true, "Session ended", true},  {2, true, "Server update", false},  {3, true, "", false},
    };
    auto* notice = engine::GameObject::Create("OptionsWindow")->AddComponent<COptionsWindow>();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << int(c.code) << (c.noticeWindow ? " with" : " without")
                                        << " the notice window");
        // The popup is hidden before each case, so one left open by the case before cannot pass
        // for a new notice.
        popup->Hide();
        hub->SetSlot<COptionsWindow>(CManagerHub::ESlot::OptionsWindow, c.noticeWindow ? notice : nullptr);
        trigger->Value = 9;  // a session value the reset clears
        handler->OnMessage(Message(c.code));
        // The reset depends on the notice window alone, not on the code: code 3 shows nothing but
        // still clears the value when the window is in its slot.
        EXPECT_EQ(trigger->GetValue(), c.noticeWindow ? 0 : 9);
        EXPECT_EQ(popup->IsShown(), c.text[0] != '\0');
        if (c.text[0] == '\0') continue;
        EXPECT_EQ(popup->GetText(), c.text);
        // A callback belongs to code 1 only; with code 2 the popup has text but no action behind
        // it.
        EXPECT_EQ(popup->HasCallback(), c.action);
    }
}

TEST_F(Module199Cmd5HandlerTest, TheServersMessageReachesTheHandlerAndWithoutAHubNothingHappens) {
    Connect();
    // Sent over the connection, so the routing from the socket to the handler is covered too,
    // unlike the direct calls in the other test.
    server.Send(Message(2));
    ASSERT_TRUE(FramesUntil([&] { return popup->IsShown(); }));
    EXPECT_EQ(popup->GetText(), "Server update");

    popup->Hide();
    // Destroyed at once, so the hub is already gone when the handler runs. The popup pointer must
    // not be used after this line.
    engine::Object::DestroyImmediate(hub->gameObject());
    ASSERT_EQ(AppGlobals::GetHub(), nullptr);
    trigger->Value = 9;
    handler->OnMessage(Message(2));
    handler->OnMessage(std::string{char(199), char(5)});  // cut short: logged
    // Neither the valid message nor the short one may reset the game without a hub, so the value
    // is still 9.
    EXPECT_EQ(trigger->GetValue(), 9);
    EXPECT_TRUE(HasLine("CModule199Cmd5Handler"));
}

}  // namespace
