// The chat window of the game scene, made from the scene's own objects,
// against the scripted server: the lines it sends (bytes on the wire), the
// lines it formats, the scroll bar, the resize grip, the unread indicator,
// picking a sender's name from the log, its depth, and its Update sleeping
// while nothing it watches changes.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../../net/NetFixture.h"
#include "assets/CBundleTextStore.h"
#include "data/CTableRegistry.h"
#include "data/CWordFilterTable.h"
#include "engine/media/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "screens/chat/CChatLogList.h"
#include "screens/chat/CChatResizeHandle.h"
#include "screens/chat/CDragListScreen.h"
#include "support/ChatEcho.h"
#include "support/ChatScene.h"
#include "support/InputInjector.h"
#include "support/LateCall.h"
#include "support/TableBundles.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIInput.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "ui/CTabList.h"

namespace {

using Screen = CDragListScreen;

class ChatScreenTest : public NetFixture {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1024, 768);
        MakeConnection();
        LoadTexts({{600001, "You cannot whisper to yourself."}, {600002, "Name"}, {600003, "Say something"},
                   {600010, "|"}, {600011, "[Notice] "}, {600012, "[System] "}, {600013, "[World]     >"},
                   {600014, "[Whisper]   >"}, {600015, ": "}, {100141, "Chat restarted"}});
        Session().SetName("Tester");
        server.SetResponder([](std::string_view payload) {
            std::vector<std::string> answers;
            if (auto echo = testing_support::ChatEchoAnswer(payload, "Tester")) answers.push_back(*echo);
            return answers;
        });
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }, 0));
        hub = MakeHub();
        const auto prefab = testing_support::ChatScreenPrefab();
        ASSERT_NE(prefab, nullptr);
        root = prefab->Instantiate();
        ASSERT_NE(root, nullptr);
        // The start-up's wait keeps the game interface hidden here; without
        // it the interface is shown, and the chat with it.
        hub->RemoveUIVetoes(hub);
        hub->RefreshGameState();
        Frame();
        ASSERT_TRUE(root->activeInHierarchy());
        chat = root->GetComponent<Screen>();
        ASSERT_NE(chat, nullptr);
        ASSERT_EQ(hub->GetChatScreen(), chat);
        log = chat->GetLogList();
        ASSERT_NE(log, nullptr);
    }

    template <class T>
    T* Part(const std::string& path) const {
        engine::Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    engine::Transform* At(const std::string& path) const { return root->transform()->Find(path); }

    // The chat lines the client sent.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (!m.payload.empty() && m.payload[0] == 22) out.push_back(m.payload);
        return out;
    }
    // One line from the message input through the send button; the server's
    // echo (when it sends one) reaches the log before this returns.
    void Send(const std::string& text) {
        const std::size_t before = Sent().size();
        const std::size_t lines = log->paragraphs().size();
        chat->GetMessageInput()->set_text(text);
        chat->OnSendButton();
        FramesUntil([&] { return Sent().size() > before && log->paragraphs().size() > lines; }, 0);
    }
    std::string Newest() const { return log->paragraphs().empty() ? "" : log->paragraphs().back().text; }
    static std::string Line(std::uint8_t command, const std::string& target, const std::string& text) {
        std::string out{static_cast<char>(22), static_cast<char>(command), static_cast<char>(target.size())};
        out += target;
        out.push_back(static_cast<char>(text.size()));
        return out + text;
    }

    CManagerHub* hub = nullptr;
    engine::GameObject* root = nullptr;
    Screen* chat = nullptr;
    CChatLogList* log = nullptr;
};

TEST_F(ChatScreenTest, ALineGoesOutByChannelAndComesBackOnlyThroughTheServer) {
    // Public: the target's bytes go out with command 2 too.
    Send("hello all");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], Line(2, "", "hello all"));
    ASSERT_EQ(log->paragraphs().size(), 1u) << "only the server's line is added";
    EXPECT_EQ(Newest(), "[World]     >Tester: hello all|");

    // Private with the placeholder: public after all, the selector back on public.
    chat->SelectPrivate();
    chat->GetTargetInput()->set_text("Name");
    Send("still public");
    EXPECT_EQ(Sent().back(), Line(2, "Name", "still public"));
    EXPECT_EQ(chat->GetChannelTabs()->GetSelected(), Screen::kPublicItem);

    // Private to the own name: nothing goes out, a local line says why.
    chat->SelectPrivate();
    chat->GetTargetInput()->set_text("Tester");
    chat->GetMessageInput()->set_text("to me");
    chat->OnSendButton();
    Frames(5);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Newest(), "[System] You cannot whisper to yourself.|");

    chat->GetTargetInput()->set_text("Rowan");
    Send("see you");
    EXPECT_EQ(Sent().back(), Line(4, "Rowan", "see you"));
    EXPECT_EQ(Newest(), "[Whisper]   >Tester: see you|");

    // The placeholder of the message input sends nothing.
    chat->GetMessageInput()->set_text("Say something");
    chat->OnSendButton();
    Frames(5);
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(ChatScreenTest, TheTextIsMaskedAndAFieldOver255BytesSendsNothing) {
    testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "words_bundle",
                                        {{std::string(CWordFilterTable::kMaskedListName), "darn\n"},
                                         {std::string(CWordFilterTable::kRefusedListName), "nothing\n"}});
    ASSERT_TRUE(mc->GetTableRegistry()->WordFilterTable()->Load());
    Send("oh DARN it");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], Line(2, "", "oh **** it"));

    struct TCase {
        std::size_t target, text;
        bool sent;
    };
    const TCase cases[] = {{0, 255, true}, {0, 256, false}, {255, 1, true}, {256, 1, false}};
    chat->SelectPrivate();
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.target << " and " << c.text << " bytes");
        const std::size_t before = Sent().size();
        chat->GetTargetInput()->set_text(c.target ? std::string(c.target, 'r') : "Rowan");
        std::string text(c.text, 'x');
        chat->SendChat(text);
        Frames(3);
        if (c.sent) {
            ASSERT_TRUE(FramesUntil([&] { return Sent().size() == before + 1; }, 0));
            const std::string line = Sent().back();
            ASSERT_EQ(line.size(), 3 + (c.target ? c.target : 5) + 1 + c.text);
            EXPECT_EQ(static_cast<std::uint8_t>(line[2]), c.target ? c.target : 5);
        } else {
            EXPECT_EQ(Sent().size(), before) << "never a wrapped length";
        }
    }
}

TEST_F(ChatScreenTest, ReceivedLinesAreFormattedByTypeAndMarkTheLogUnread) {
    struct TCase {
        std::int32_t type;
        const char* sender;
        const char* expected;
    };
    const TCase cases[] = {
        {2, "Rowan", "[World]     >Rowan: hi|"}, {4, "Rowan", "[Whisper]   >Rowan: hi|"},
        {5, "", "[System] hi|"},               {9, "", "[Notice] hi|"},
        {3, "Rowan", "hi"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        std::string text = "hi";
        chat->OnListMessage(c.type, c.sender, text, true);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(Newest(), c.expected);
        EXPECT_TRUE(chat->IsUnread());
    }

    // Through the dispatcher: a module 22 line and result code 2 of module 5.
    server.Send(std::string{22, 9, 0, 0, 0, 0, 6} + "Server" + std::string{5} + "hello");
    ASSERT_TRUE(FramesUntil([&] { return Newest() == "[Notice] hello|"; }, 0));
    server.Send(std::string{5, 2, 0, 0, 0});
    ASSERT_TRUE(FramesUntil([&] { return Newest() == "[System] Chat restarted|"; }, 0));
}

TEST_F(ChatScreenTest, TheScrollBarFollowsTheLinesAndTheSlider) {
    UILabel* label = Part<UILabel>("ChatPanel/ChatListRoot/ChatLogLabel");
    ASSERT_NE(label, nullptr);
    engine::Transform* thumb = At("ChatPanel/ChatScrollThumb");
    const float track = At("ChatPanel/ChatScrollTrack")->localScale().y;
    ASSERT_EQ(log->GetVisibleLines(), 6) << "130 high, 20 a line";

    std::string text = "one";
    chat->OnListMessage(3, "", text, true);
    EXPECT_FLOAT_EQ(thumb->localScale().y, track) << "fewer lines than rows";
    EXPECT_FLOAT_EQ(thumb->localPosition().y, -5.5f);

    for (int i = 2; i <= 10; ++i) {
        std::string line = "line " + std::to_string(i);
        chat->OnListMessage(3, "", line, true);
    }
    ASSERT_EQ(log->GetTotalLines(), 10);
    EXPECT_FLOAT_EQ(thumb->localScale().y, 0.6f * track);
    log->SetScroll(4);
    Frame();
    EXPECT_FLOAT_EQ(thumb->localPosition().y, 0.4f * track - 5.5f) << "the poll sees the new scroll";

    struct TCase {
        float slider;
        float scroll;
    };
    const TCase cases[] = {{0.0005f, 0}, {0.9995f, 4}, {0.5f, 4}, {0.2f, 2}};
    UISlider* slider = Part<UISlider>("ChatPanel/ChatScrollBar");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.slider);
        slider->set_sliderValue(c.slider);
        Frame();
        EXPECT_EQ(log->scroll(), c.scroll);
    }
}

TEST_F(ChatScreenTest, AnIdleScreenSleepsAndTakesEachChangeItWatchesInTheFrameOfTheChange) {
    engine::Transform* panel = At("ChatPanel");
    engine::Transform* thumb = At("ChatPanel/ChatScrollThumb");
    const float track = At("ChatPanel/ChatScrollTrack")->localScale().y;
    UISlider* slider = Part<UISlider>("ChatPanel/ChatScrollBar");
    Frame();
    EXPECT_TRUE(chat->updateAsleep()) << "closed, nothing unread";
    panel->set_localPosition({0, 20, -1});
    Frame();
    EXPECT_TRUE(chat->updateAsleep()) << "open: new lines do not blink";
    for (int i = 1; i <= 10; ++i) {
        std::string line = "line " + std::to_string(i);
        chat->OnListMessage(3, "", line, true);
    }
    Frame();
    ASSERT_TRUE(chat->updateAsleep());

    // Each change, made while it sleeps, is taken in the frame that follows;
    // 10 lines, 6 rows: a line of scroll is a tenth of the track.
    struct TCase {
        const char* what;
        std::function<void()> change;
        float scroll;
    };
    const TCase cases[] = {
        {"the slider moved", [&] { slider->set_sliderValue(0.2f); }, 2},
        {"the log scrolled", [&] { log->ScrollUp(); }, 3},
        {"the log scrolled by the wheel", [&] { log->OnScroll(-0.1f); }, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frame();
        EXPECT_EQ(log->scroll(), c.scroll);
        EXPECT_FLOAT_EQ(thumb->localPosition().y, c.scroll * 0.1f * track - 5.5f);
        EXPECT_TRUE(chat->updateAsleep());
    }

    testing_support::InputInjector input{*world};
    input.KeyDown(engine::KeyCode::Tab);
    input.KeyUp(engine::KeyCode::Tab);
    Frame();
    EXPECT_TRUE(chat->GetTargetInput()->selected()) << "Tab in its frame";
    EXPECT_EQ(chat->GetChannelTabs()->GetSelected(), Screen::kPrivateItem);
    Frame();
    EXPECT_TRUE(chat->updateAsleep());

    // Closing the panel after it was seen open puts the indicator back and
    // clears the unread mark in the frame of the close.
    chat->GetIndicator()->set_spriteName(std::string(Screen::kIndicatorHighlight));
    panel->set_localPosition({-1200, 20, -1});
    Frame();
    EXPECT_EQ(chat->GetIndicator()->spriteName(), Screen::kIndicatorNormal);
    EXPECT_FALSE(chat->IsUnread());
    EXPECT_TRUE(chat->updateAsleep());
}

// While the indicator blinks the screen is awake in every frame, most of
// them with nothing to look at; each change it watches, made after a run of
// such frames (between two frames, or after its turn), is taken in the frame
// that follows, as when it slept.
TEST_F(ChatScreenTest, WhileItBlinksEachChangeItWatchesIsTakenInTheFrameThatFollows) {
    engine::Transform* panel = At("ChatPanel");
    engine::Transform* window = root->transform();
    engine::Transform* thumb = At("ChatPanel/ChatScrollThumb");
    const float track = At("ChatPanel/ChatScrollTrack")->localScale().y;
    UISlider* slider = Part<UISlider>("ChatPanel/ChatScrollBar");
    UIInput* target = chat->GetTargetInput();
    auto* late = engine::GameObject::Create("late call")->AddComponent<testing_support::LateCall>();
    testing_support::InputInjector input{*world};
    // Closed (only 0 is open), yet where a tap still meets the same name.
    const engine::Vector3 closed{0.5f, 20, -1};
    panel->set_localPosition(closed);
    engine::GameObject* cameraObject = MakeUiCameraObject();
    UICamera::currentCamera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(UICamera::currentCamera, nullptr);
    std::string text = "hi";
    chat->OnListMessage(2, "Rowan", text, true);
    const auto tapName = [&] {
        UICamera::lastTouchPosition = engine::Vector2(262 + 105, 359 + 15);
        chat->OnLogTap();
    };

    // The first tap's time runs out in the frames that follow it.
    Seconds(0.5);
    ASSERT_FALSE(chat->updateAsleep()) << "it blinks";
    tapName();
    Seconds(0.2);
    tapName();
    EXPECT_EQ(target->text(), "Rowan") << "a second tap in time";
    target->set_text({});
    Seconds(0.5);
    tapName();
    Seconds(0.35);
    tapName();
    EXPECT_EQ(target->text(), "") << "too late for a second tap";
    UICamera::currentCamera = nullptr;

    // 11 lines, 6 rows: a line of scroll is an eleventh of the share left.
    chat->ClearLog();
    for (int i = 1; i <= 10; ++i) {
        std::string line = "line " + std::to_string(i);
        chat->OnListMessage(3, "", line, true);
    }
    const auto scrolled = [&](float lines) {
        EXPECT_EQ(log->scroll(), lines);
        EXPECT_FLOAT_EQ(thumb->localPosition().y, lines * 0.1f * track - 5.5f);
    };
    const auto depth = [&](float z) { EXPECT_EQ(window->localPosition().z, z); };
    engine::GameObject* cover = nullptr;
    struct TCase {
        const char* what;
        bool afterTurn;
        std::function<void()> change, taken;
    };
    const TCase cases[] = {
        {"the slider moved", false, [&] { slider->set_sliderValue(0.2f); }, [&] { scrolled(2); }},
        {"the slider moved", true, [&] { slider->set_sliderValue(0.3f); }, [&] { scrolled(3); }},
        {"the log scrolled", false, [&] { log->ScrollDown(); }, [&] { scrolled(2); }},
        {"the log scrolled", true, [&] { log->ScrollUp(); }, [&] { scrolled(3); }},
        {"the log scrolled by the wheel", false, [&] { log->OnScroll(-0.1f); }, [&] { scrolled(2); }},
        {"Tab", false, [&] { input.KeyDown(engine::KeyCode::Tab); input.KeyUp(engine::KeyCode::Tab); },
         [&] { EXPECT_TRUE(target->selected()); }},
        {"Tab", true, [&] { input.KeyDown(engine::KeyCode::Tab); input.KeyUp(engine::KeyCode::Tab); },
         [&] { EXPECT_FALSE(target->selected()); }},
        {"a cover came", false, [&] { cover = engine::GameObject::Create(std::string(Screen::kCoverName1)); },
         [&] { depth(10); }},
        {"the cover went", false, [&] { engine::Object::DestroyImmediate(cover); }, [&] { depth(-9); }},
        {"the other cover came", true,
         [&] { cover = engine::GameObject::Create(std::string(Screen::kCoverName2)); }, [&] { depth(10); }},
        {"the cover went off", true, [&] { cover->SetActive(false); }, [&] { depth(-9); }},
        {"the window moved off its depth", false, [&] { window->set_localPosition({0, 0, 3}); },
         [&] { depth(-9); }},
        {"the window moved off its depth", true, [&] { window->set_localPosition({0, 0, 3}); },
         [&] { depth(-9); }},
        {"the cover came back with the depth left alone", false,
         [&] {
             cover->SetActive(true);
             chat->SetAutoFront(false);
             window->set_localPosition({0, 0, -9});
         },
         [&] { depth(-9); }},
        // Chosen again where it already stands: only the cover puts it behind.
        {"the depth chosen again each frame", false, [&] { chat->SetAutoFront(true); }, [&] { depth(10); }},
        {"the cover went", true, [&] { engine::Object::DestroyImmediate(cover); }, [&] { depth(-9); }},
        {"the panel opened", false, [&] { panel->set_localPosition({0, 20, -1}); },
         [&] { EXPECT_TRUE(chat->IsUnread()) << "seen open, not yet closed"; }},
        {"the panel closed", true, [&] { panel->set_localPosition(closed); },
         [&] {
             EXPECT_FALSE(chat->IsUnread());
             EXPECT_EQ(chat->GetIndicator()->spriteName(), Screen::kIndicatorNormal);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.afterTurn ? ", after its turn" : ", between frames"));
        // A new line keeps it blinking once the panel has been seen open; a
        // tap's time keeps it awake while the panel is open.
        if (!chat->IsUnread()) {
            std::string line = "news";
            chat->OnListMessage(3, "", line, false);
        }
        if (panel->localPosition().x == 0.0f) chat->OnLogTap();
        Seconds(0.2);
        ASSERT_FALSE(chat->updateAsleep());
        if (c.afterTurn) {
            late->call = c.change;
            Frame();
        } else {
            c.change();
        }
        Frame();
        c.taken();
    }
}

TEST_F(ChatScreenTest, TheGripStaysInItsBoundsAndEachStepGrowsTheLog) {
    engine::Transform* grip = At("ChatPanel/ChatResizeGrip");
    ASSERT_NE(grip->gameObject()->GetComponent<CChatResizeHandle>(), nullptr);
    auto* list = Part<engine::BoxCollider>("ChatPanel/ChatListRoot");
    auto* bar = Part<engine::BoxCollider>("ChatPanel/ChatScrollBar");
    UISlider* slider = Part<UISlider>("ChatPanel/ChatScrollBar");
    const float y0 = grip->localPosition().y;
    const float listHeight = list->size().y, barHeight = bar->size().y, fullHeight = slider->fullSize().y;
    const float trackHeight = At("ChatPanel/ChatScrollTrack")->localScale().y;
    const float rowY = At("ChatPanel/ChatInputRow")->localPosition().y;

    struct TCase {
        float dragTo;
        float settles;
    };
    const TCase cases[] = {{300, 200}, {150, 150}, {-400, -100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.dragTo);
        grip->set_localPosition({83, c.dragTo, 0});
        Frame();
        EXPECT_EQ(grip->localPosition(), engine::Vector3(83, c.settles, 0));
        const float dy = c.settles - y0;
        EXPECT_FLOAT_EQ(log->maxHeight, 130 + dy);
        EXPECT_FLOAT_EQ(list->size().y, listHeight + dy);
        EXPECT_FLOAT_EQ(list->center().y, dy * 0.5f);
        EXPECT_FLOAT_EQ(bar->size().y, barHeight + dy);
        EXPECT_FLOAT_EQ(slider->fullSize().y, fullHeight + dy);
        EXPECT_FLOAT_EQ(At("ChatPanel/ChatScrollTrack")->localScale().y, trackHeight + dy);
        EXPECT_FLOAT_EQ(At("ChatPanel/ChatInputRow")->localPosition().y, rowY + dy);
    }
}

TEST_F(ChatScreenTest, AStandingGripSleepsAndTakesAMoveInTheFrameOfTheMove) {
    engine::Transform* grip = At("ChatPanel/ChatResizeGrip");
    auto* handle = grip->gameObject()->GetComponent<CChatResizeHandle>();
    ASSERT_NE(handle, nullptr);
    Frame();
    ASSERT_TRUE(handle->updateAsleep());
    const float y0 = grip->localPosition().y;
    const float height0 = log->maxHeight;
    // The panel moving carries the grip along without a step.
    At("ChatPanel")->set_localPosition({0, 20, -1});
    Frame();
    EXPECT_EQ(log->maxHeight, height0);
    EXPECT_TRUE(handle->updateAsleep());
    grip->set_localPosition({83, y0 + 30, 0});
    Frame();
    EXPECT_FLOAT_EQ(log->maxHeight, height0 + 30) << "the step is taken in the frame of the move";
    EXPECT_TRUE(handle->updateAsleep());
    grip->set_localPosition({40, y0 + 30, 0});
    Frame();
    EXPECT_EQ(grip->localPosition(), engine::Vector3(83, y0 + 30, 0)) << "put back within its bounds";
    EXPECT_FLOAT_EQ(log->maxHeight, height0 + 30);
    EXPECT_TRUE(handle->updateAsleep());
}

TEST_F(ChatScreenTest, WhileThePanelIsClosedANewLineBlinksTheIndicatorUntilThePanelOpensAndCloses) {
    UISprite* indicator = chat->GetIndicator();
    engine::Transform* panel = At("ChatPanel");
    Seconds(0.5);
    ASSERT_NE(panel->localPosition().x, 0.0f) << "closed";
    ASSERT_TRUE(chat->updateAsleep());
    indicator->set_spriteName(std::string(Screen::kIndicatorNormal));
    std::string text = "news";
    chat->OnListMessage(3, "", text, true);
    Seconds(0.55);
    EXPECT_FALSE(chat->updateAsleep()) << "awake while it blinks";
    EXPECT_EQ(indicator->spriteName(), Screen::kIndicatorHighlight);
    Seconds(0.55);
    EXPECT_EQ(indicator->spriteName(), Screen::kIndicatorNormal);
    Seconds(0.55);
    EXPECT_EQ(indicator->spriteName(), Screen::kIndicatorHighlight);

    panel->set_localPosition({0, 20, -1});
    Frame();
    panel->set_localPosition({-1200, 20, -1});
    Frame();
    EXPECT_EQ(indicator->spriteName(), Screen::kIndicatorNormal);
    EXPECT_FALSE(chat->IsUnread());
    Seconds(1.5);
    EXPECT_EQ(indicator->spriteName(), Screen::kIndicatorNormal) << "no more blinking";
    EXPECT_TRUE(chat->updateAsleep());
}

// Against the every-frame rule of the indicator (at each of the screen's
// turns: the panel seen open, or closed again after that, which restores the
// normal sprite and clears the unread mark; then, closed with lines unread,
// the frame time is added while the timer is at most half a second, else the
// sprite switches and the timer starts again from 0): over frames of 1/60 s,
// whose float sum passes the half second only by its rounding, uneven frames
// whose half seconds end between two frames, a stall, many short frames, new
// lines, the panel opened and closed, and the screen's object switched off
// between two frames or after its turn and on again later, the sprite
// switches in the same frames.
TEST_F(ChatScreenTest, EachSwitchOfTheBlinkComesInTheFrameTheEveryFrameRuleGivesIt) {
    UISprite* indicator = chat->GetIndicator();
    engine::Transform* panel = At("ChatPanel");
    ASSERT_NE(panel->localPosition().x, 0.0f) << "closed";
    ASSERT_FALSE(chat->IsUnread());
    indicator->set_spriteName(std::string(Screen::kIndicatorNormal));
    auto* late = engine::GameObject::Create("late call")->AddComponent<testing_support::LateCall>();
    struct TModel {
        bool seenOpen = false, unread = false, highlight = false;
        float timer = 0.0f;
    } model;
    struct TCase {
        const char* name;
        std::vector<double> frames;  // repeated until `count` frames
        int count;
        int lineAt, openAt = -1, closeAt = -1;
        int offAt = -1;          // switched off before this frame's turn ...
        bool offAfterTurn = false;  // ... or after it
        int onAt = -1;           // on again before this frame
    };
    std::vector<TCase> cases = {
        {"hundreds of short frames", {0.0008}, 1400, 0},
        {"frames of 1/60 s", {1.0 / 60.0}, 400, 0},
        {"uneven frames", {0.007, 0.033, 0.0161, 0.051, 0.0004, 0.021, 0.3, 0.0149, 0.0093}, 500, 3, 200, 230},
        {"a stall and lines while it blinks", {0.016, 0.017, 2.0, 0.016, 0.0165, 0.25, 0.25}, 300, 1, 150, 151},
    };
    // Off for five frames or one, from several places of a half second.
    for (const bool afterTurn : {false, true})
        for (int off = 4; off < 40; off += 5)
            for (const int length : {1, 5})
                cases.push_back({afterTurn ? "off after its turn" : "off between two frames", {1.0 / 60.0}, 80, 0,
                                 -1, -1, off, afterTurn, off + length});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (int f = 0; f < c.count; ++f) {
            if (f == c.lineAt || f == c.count / 2) {
                std::string text = "news";
                chat->OnListMessage(3, "", text, true);
                model.unread = true;
            }
            if (f == c.openAt) panel->set_localPosition({0, 20, -1});
            if (f == c.closeAt) panel->set_localPosition({-1200, 20, -1});
            if (f == c.offAt && !c.offAfterTurn) root->SetActive(false);
            if (f == c.offAt && c.offAfterTurn) late->call = [this] { root->SetActive(false); };
            if (f == c.onAt) root->SetActive(true);
            const bool turn = root->activeSelf();
            Frame(c.frames[static_cast<std::size_t>(f) % c.frames.size()]);
            if (!turn) {
            } else if (panel->localPosition().x == 0.0f) {
                model.seenOpen = true;
            } else {
                if (model.seenOpen) {
                    model.highlight = false;
                    model.unread = false;
                    model.seenOpen = false;
                }
                if (model.unread) {
                    if (model.timer <= Screen::kBlinkSeconds) {
                        model.timer += engine::Time::deltaTime();
                    } else {
                        model.highlight = !model.highlight;
                        model.timer = 0.0f;
                    }
                }
            }
            if (indicator->spriteName() != (model.highlight ? Screen::kIndicatorHighlight : Screen::kIndicatorNormal)) {
                ADD_FAILURE() << "frame " << f << ": " << indicator->spriteName();
                break;
            }
        }
        root->SetActive(true);
        // The next case starts from the rule's state again.
        if (indicator->spriteName() != (model.highlight ? Screen::kIndicatorHighlight : Screen::kIndicatorNormal)) return;
    }
}

TEST_F(ChatScreenTest, ASecondTapInsideASendersNamePutsItIntoTheTargetInput) {
    engine::Transform* panel = At("ChatPanel");
    panel->set_localPosition({0, 20, -1});
    engine::GameObject* cameraObject = MakeUiCameraObject();
    UICamera::currentCamera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_NE(UICamera::currentCamera, nullptr);
    std::string text = "hi";
    chat->OnListMessage(2, "Rowan", text, true);
    // The list's lower-left corner, on the screen, is (262, 359): the list
    // root sits at (0, 40), its collider 500 x 130.
    const auto tapAt = [&](float x, float y) {
        UICamera::lastTouchPosition = engine::Vector2(262 + x, 359 + y);
        chat->OnLogTap();
    };
    struct TCase {
        const char* what;
        float x;
        bool picks;
    };
    const TCase cases[] = {
        {"inside the name", 105, true},
        {"past the name", 80 + 50, false},
        {"190 or more from the left edge", 190, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        chat->GetTargetInput()->set_text({});
        chat->GetChannelTabs()->Select(Screen::kPublicItem);
        Seconds(0.5);
        tapAt(c.x, 15);
        EXPECT_EQ(chat->GetTargetInput()->text(), "") << "one tap picks nothing";
        Frame();
        tapAt(c.x, 15);
        EXPECT_EQ(chat->GetTargetInput()->text(), c.picks ? "Rowan" : "");
        EXPECT_EQ(chat->GetChannelTabs()->GetSelected(), c.picks ? Screen::kPrivateItem : Screen::kPublicItem);
    }

    // The first tap's time runs out in the frames that follow it, asleep or not.
    chat->GetTargetInput()->set_text({});
    Seconds(0.5);
    ASSERT_TRUE(chat->updateAsleep());
    tapAt(105, 15);
    Seconds(0.35);
    tapAt(105, 15);
    EXPECT_EQ(chat->GetTargetInput()->text(), "") << "too late for a second tap";
    UICamera::currentCamera = nullptr;
}

TEST_F(ChatScreenTest, ACoveringObjectPutsTheWindowBehind) {
    EXPECT_EQ(root->transform()->localPosition().z, -9.0f);
    Frame();
    ASSERT_TRUE(chat->updateAsleep());
    engine::GameObject* cover = engine::GameObject::Create(std::string(Screen::kCoverName1));
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, 10.0f);
    engine::Object::DestroyImmediate(cover);
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, -9.0f);
    // Put elsewhere by hand, it goes back in the frame of the move.
    root->transform()->set_localPosition({0, 0, 3});
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, -9.0f);
    chat->SetAutoFront(false);
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, 10.0f) << "no longer chosen each frame";
    engine::GameObject::Create(std::string(Screen::kCoverName2));
    root->transform()->set_localPosition({0, 0, -9});
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, -9.0f) << "left where it is put";
    chat->SetAutoFront(true);
    Frame();
    EXPECT_EQ(root->transform()->localPosition().z, 10.0f) << "chosen again from the next frame";
}

TEST_F(ChatScreenTest, TheHubShowsTheChatWithTheGameInterface) {
    hub->RefreshUI(false);
    EXPECT_FALSE(root->activeSelf());
    hub->RefreshUI(true);
    EXPECT_TRUE(root->activeSelf());
}

}  // namespace
