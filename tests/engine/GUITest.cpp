#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
#include "engine/gui/GuiReplay.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class GuiTest : public testing_support::WorldFixture {
protected:
    void SetUp() override { Screen::SetResolution(1024, 768); }
    testing_support::InputInjector input{*world};
};

class ButtonPanel : public MonoBehaviour {
    ENGINE_COMPONENT(ButtonPanel, MonoBehaviour)
public:
    int clicks = 0;
    std::vector<EventType> events;
    Vector2 lastMouse;
    std::string typed = "ab";

protected:
    void OnGUI() override {
        Event* e = Event::current();
        events.push_back(e->type());
        if (e->type() == EventType::MouseDown) lastMouse = e->mousePosition();
        GUI::Label(Rect(10, 10, 200, 20), "Connect: idle");
        if (GUI::Button(Rect(100, 100, 80, 30), "OK")) ++clicks;
        typed = GUI::TextField(Rect(100, 200, 150, 24), typed);
    }
};

ENGINE_REGISTER(ButtonPanel);

TEST_F(GuiTest, OnGuiRunsOncePerEventOfTheFrame) {
    auto* panel = GameObject::Create("panel")->AddComponent<ButtonPanel>();
    Frame();
    EXPECT_EQ(panel->events, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
    panel->events.clear();
    input.Click(testing_support::InputInjector::GuiPoint(5, 6));
    Frame();
    EXPECT_EQ(panel->events, (std::vector<EventType>{EventType::Layout, EventType::MouseDown,
                                                     EventType::MouseUp, EventType::Repaint}));
    EXPECT_EQ(panel->lastMouse, Vector2(5, 6));
    EXPECT_EQ(static_cast<int>(EventType::Repaint), 7);
    EXPECT_EQ(Event::current(), nullptr);
}

TEST_F(GuiTest, AScriptWithoutGuiLayoutGetsEveryEventButLayout) {
    auto* placed = GameObject::Create("placed")->AddComponent<ButtonPanel>();
    auto* laidOut = GameObject::Create("laid out")->AddComponent<ButtonPanel>();
    placed->set_useGUILayout(false);
    input.Click(testing_support::InputInjector::GuiPoint(140, 115));
    Frame();
    EXPECT_EQ(placed->events,
              (std::vector<EventType>{EventType::MouseDown, EventType::MouseUp, EventType::Repaint}));
    EXPECT_EQ(placed->clicks, 1);
    EXPECT_EQ(laidOut->events, (std::vector<EventType>{EventType::Layout, EventType::Used, EventType::Used,
                                                       EventType::Repaint}));
    // Both draw in the repaint pass.
    std::size_t labels = 0;
    for (const GuiDrawCall& call : GUI::DrawnThisFrame()) labels += call.text == "Connect: idle";
    EXPECT_EQ(labels, 2u);
    // Switched back on, the script is asked to lay out again.
    placed->events.clear();
    placed->set_useGUILayout(true);
    Frame();
    EXPECT_EQ(placed->events, (std::vector<EventType>{EventType::Layout, EventType::Repaint}));
}

TEST_F(GuiTest, ButtonIsTrueWhenAnInjectedClickLandsInIt) {
    auto* panel = GameObject::Create("panel")->AddComponent<ButtonPanel>();
    struct Case {
        float x, y;
        int clicks;
    } cases[] = {{140, 115, 1}, {101, 129, 1}, {99, 115, 0}, {140, 131, 0}};
    for (const Case& c : cases) {
        panel->clicks = 0;
        input.Click(testing_support::InputInjector::GuiPoint(c.x, c.y));
        Frame();
        EXPECT_EQ(panel->clicks, c.clicks) << c.x << "," << c.y;
    }
    // Pressed in one frame, released inside in a later one.
    panel->clicks = 0;
    input.Press(testing_support::InputInjector::GuiPoint(120, 110));
    Frame();
    EXPECT_EQ(panel->clicks, 0);
    input.Release(testing_support::InputInjector::GuiPoint(150, 120));
    Frame();
    EXPECT_EQ(panel->clicks, 1);
    // Pressed outside and released inside is no click.
    input.Press(testing_support::InputInjector::GuiPoint(10, 300));
    input.Release(testing_support::InputInjector::GuiPoint(120, 110));
    Frame();
    EXPECT_EQ(panel->clicks, 1);
}

TEST_F(GuiTest, AnEventUsedByOneScriptReadsAsUsedInTheNext) {
    auto* first = GameObject::Create("first")->AddComponent<ButtonPanel>();
    auto* second = GameObject::Create("second")->AddComponent<ButtonPanel>();
    input.Click(testing_support::InputInjector::GuiPoint(140, 115));
    Frame();
    EXPECT_EQ(first->clicks, 1);
    EXPECT_EQ(second->clicks, 0);
    EXPECT_EQ(second->events, (std::vector<EventType>{EventType::Layout, EventType::Used, EventType::Used,
                                                      EventType::Repaint}));
}

TEST_F(GuiTest, RepaintRecordsWhatWasDrawn) {
    GameObject::Create("panel")->AddComponent<ButtonPanel>();
    Frame();
    auto drawn = GUI::DrawnThisFrame();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].kind, GuiDrawKind::Label);
    EXPECT_EQ(drawn[0].text, "Connect: idle");
    EXPECT_EQ(drawn[0].rect, Rect(10, 10, 200, 20));
    EXPECT_EQ(drawn[1].kind, GuiDrawKind::Button);
    EXPECT_EQ(drawn[1].text, "OK");
    EXPECT_EQ(drawn[2].kind, GuiDrawKind::TextField);
    EXPECT_EQ(drawn[2].text, "ab");
}

TEST_F(GuiTest, TextFieldTakesTypedKeysOnceFocused) {
    auto* panel = GameObject::Create("panel")->AddComponent<ButtonPanel>();
    input.Type("x");
    Frame();
    EXPECT_EQ(panel->typed, "ab");
    input.Click(testing_support::InputInjector::GuiPoint(110, 210));
    input.Type("cd");
    input.KeyDown(KeyCode::Backspace);
    input.KeyUp(KeyCode::Backspace);
    input.Type("e");
    Frame();
    EXPECT_EQ(panel->typed, "abce");
}

class OutlinedText : public MonoBehaviour {
    ENGINE_COMPONENT(OutlinedText, MonoBehaviour)
protected:
    void OnGUI() override {
        GUIStyle style(GUI::skin()->label);
        style.fontSize = 18;
        style.alignment = TextAnchor::MiddleCenter;
        style.normal.textColor = Color::yellow;
        const Color saved = GUI::color();
        GUI::set_color(Color::black);
        GUI::Label(Rect(9, -187, 500, 500), "60 fps", style);
        GUI::set_color(saved);
        GUI::Label(Rect(10, -187, 500, 500), "60 fps", style);
        GUI::Box(Rect(20, 20, 220, 180), "debug");
    }
};

ENGINE_REGISTER(OutlinedText);

TEST_F(GuiTest, ColourAndStyleAreRecordedWithEachDraw) {
    GameObject::Create("fps")->AddComponent<OutlinedText>();
    Frame();
    auto drawn = GUI::DrawnThisFrame();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].color, Color::black);
    EXPECT_EQ(drawn[1].color, Color::white);
    EXPECT_EQ(drawn[1].textColor, Color::yellow);
    EXPECT_EQ(drawn[1].fontSize, 18);
    EXPECT_EQ(drawn[1].alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(drawn[2].kind, GuiDrawKind::Box);
    // GUI.color starts white again in the next pass.
    Frame();
    EXPECT_EQ(GUI::DrawnThisFrame()[1].color, Color::white);
}

class LayoutMenu : public MonoBehaviour {
    ENGINE_COMPONENT(LayoutMenu, MonoBehaviour)
public:
    bool pressed = false;

protected:
    void OnGUI() override {
        GUILayout::BeginArea(Rect(100, 50, 300, 200));
        GUILayout::Label("Menu");
        GUILayout::BeginHorizontal();
        GUILayout::Button("Left", GUILayout::Width(60), GUILayout::Height(20));
        GUILayout::FlexibleSpace();
        if (GUILayout::Button("Right", GUILayout::Width(80), GUILayout::Height(20))) pressed = true;
        GUILayout::EndHorizontal();
        GUILayout::Space(10);
        GUILayout::Label("Footer", GUILayout::Height(16));
        GUILayout::EndArea();
    }
};

ENGINE_REGISTER(LayoutMenu);

TEST_F(GuiTest, LayoutPlacesItemsAndSharesFlexibleSpace) {
    auto* menu = GameObject::Create("menu")->AddComponent<LayoutMenu>();
    Frame();
    auto drawn = GUI::DrawnThisFrame();
    ASSERT_EQ(drawn.size(), 4u);
    const Rect title = drawn[0].rect;
    EXPECT_EQ(title.x, 100);
    EXPECT_EQ(title.y, 50);
    EXPECT_EQ(title.width, 300);  // labels stretch across a vertical group
    const float row = 50 + title.height;
    EXPECT_EQ(drawn[1].rect, Rect(100, row, 60, 20));
    EXPECT_EQ(drawn[2].rect, Rect(100 + 300 - 80, row, 80, 20));
    EXPECT_EQ(drawn[3].rect, Rect(100, row + 20 + 10, 300, 16));

    input.Click(testing_support::InputInjector::GuiPoint(100 + 300 - 40, row + 10));
    Frame();
    EXPECT_TRUE(menu->pressed);
}

// Everything a draw call records, to compare a frame's drawing with another's.
std::vector<std::string> DrawnLines() {
    std::vector<std::string> lines;
    for (const GuiDrawCall& d : GUI::DrawnThisFrame()) {
        std::ostringstream out;
        out << static_cast<int>(d.kind) << ' ' << d.rect.x << ',' << d.rect.y << ',' << d.rect.width << ','
            << d.rect.height << " '" << d.text << "' " << d.color.r << d.color.g << d.color.b << d.color.a << ' '
            << d.textColor.r << d.textColor.g << d.textColor.b << ' ' << d.fontSize << ' '
            << static_cast<int>(d.alignment) << ' ' << d.on << ' ' << d.image;
        lines.push_back(out.str());
    }
    return lines;
}

// Draws a laid-out menu and a placed label, standing on what it drew in the
// last frame while its key is the same.
class KeptMenu : public MonoBehaviour {
    ENGINE_COMPONENT(KeptMenu, MonoBehaviour)
public:
    std::string text = "Status: idle";
    std::uint64_t key = 1;
    bool keep = true;
    int clicks = 0;
    int layouts = 0, repaints = 0;  // calls that drew afresh
    std::vector<EventType> events;
    double sleepFor = -1;  // from 0: its Repaint call sleeps that long (infinity: until woken)
    std::uint8_t wake = kWakeNone;

protected:
    void OnGUI() override {
        const EventType type = Event::current()->type();
        events.push_back(type);
        if (type == EventType::Repaint && sleepFor >= 0) SleepGUI(wake, Time::realtimeSinceStartup() + sleepFor);
        if (replay_.Unchanged(key)) return;
        layouts += type == EventType::Layout;
        repaints += type == EventType::Repaint;
        GUILayout::BeginArea(Rect(20, 40, 300, 200));
        GUILayout::Label(text);
        GUILayout::BeginHorizontal();
        GUILayout::FlexibleSpace();
        if (GUILayout::Button("Go", GUILayout::Width(50))) ++clicks;
        GUILayout::EndHorizontal();
        GUILayout::EndArea();
        GUI::set_color(Color::yellow);
        GUI::Label(Rect(5, 5, 100, 20), text);
        if (keep) replay_.Keep();
    }

private:
    GuiReplay replay_;
};

ENGINE_REGISTER(KeptMenu);

// Draws `count` labels, so that the calls of the scripts after it move.
class LabelRun : public MonoBehaviour {
    ENGINE_COMPONENT(LabelRun, MonoBehaviour)
public:
    int count = 1;

protected:
    void OnGUI() override {
        for (int i = 0; i < count; ++i) GUI::Label(Rect(0, 300.0f + 20.0f * static_cast<float>(i), 50, 20), "row");
    }
};

ENGINE_REGISTER(LabelRun);

TEST_F(GuiTest, AKeptCallStandsForTheSameDrawingWhileItsKeyIsTheSame) {
    GameObject::Create("rows")->AddComponent<LabelRun>();
    auto* menu = GameObject::Create("menu")->AddComponent<KeptMenu>();
    Frame();
    const std::vector<std::string> first = DrawnLines();
    ASSERT_EQ(first.size(), 4u);
    Frames(3);
    // Asked every event, drawn once: the same drawing stands.
    EXPECT_EQ(menu->events.size(), 8u);
    EXPECT_EQ(menu->layouts, 1);
    EXPECT_EQ(menu->repaints, 1);
    EXPECT_EQ(DrawnLines(), first);
    // A click is no Layout or Repaint: it is handled on the kept layout.
    // The button: right of the area (20, 40, 300 wide), under the 23-high label.
    input.Click(testing_support::InputInjector::GuiPoint(20 + 300 - 25, 40 + 23 + 10));
    Frame();
    EXPECT_EQ(menu->clicks, 1);
    EXPECT_EQ(menu->layouts, 1);
    EXPECT_EQ(DrawnLines(), first);
}

TEST_F(GuiTest, AKeptCallDrawsAfreshWhenWhatItStandsOnChanged) {
    auto* rows = GameObject::Create("rows")->AddComponent<LabelRun>();
    auto* menu = GameObject::Create("menu")->AddComponent<KeptMenu>();
    // What each change does to the next frame, and the drawing it must give:
    // the same as a script that draws every frame (the fresh frame's record).
    struct Case {
        const char* what;
        std::function<void()> change;
        bool laysOut, draws;
    } cases[] = {
        {"nothing", [] {}, false, false},
        {"a new key", [&] { menu->text = "Status: busy"; menu->key = 2; }, true, true},
        // Its layout is its own: the calls of others do not move it.
        {"the calls before it moved", [&] { rows->count = 3; }, false, true},
        {"the screen's size", [] { Screen::SetResolution(800, 600); }, true, true},
        {"a new key, drawn without keeping", [&] { menu->key = 3; menu->keep = false; }, true, true},
        {"the frame after a draw not kept", [&] { menu->keep = true; }, true, true},
        {"a frame it was off", [&] { menu->set_enabled(false); Frame(); menu->set_enabled(true); }, true, true},
    };
    Frame();
    for (const Case& c : cases) {
        Frame();
        const int layouts = menu->layouts, repaints = menu->repaints;
        c.change();
        Frame();
        const std::vector<std::string> drawn = DrawnLines();
        EXPECT_EQ(menu->layouts - layouts, c.laysOut ? 1 : 0) << c.what;
        EXPECT_EQ(menu->repaints - repaints, c.draws ? 1 : 0) << c.what;
        // The frame after draws the same again, standing on this one.
        Frame();
        EXPECT_EQ(DrawnLines(), drawn) << c.what;
        ASSERT_FALSE(drawn.empty());
        EXPECT_NE(drawn.back().find(menu->text), std::string::npos) << c.what;
    }
}

TEST_F(GuiTest, ASleepingScriptIsNotAskedAndItsDrawingStandsUntilWoken) {
    auto* rows = GameObject::Create("rows")->AddComponent<LabelRun>();
    auto* menu = GameObject::Create("menu")->AddComponent<KeptMenu>();
    auto* after = GameObject::Create("after")->AddComponent<LabelRun>();
    menu->sleepFor = std::numeric_limits<double>::infinity();
    Frame();
    const std::vector<std::string> drawn = DrawnLines();
    ASSERT_EQ(drawn.size(), 5u);
    ASSERT_TRUE(menu->guiAsleep());
    // What wakes it, and whether it draws afresh when it is asked again (its
    // kept drawing of the frame it slept in no longer stands on the last frame).
    struct Case {
        const char* what;
        std::function<void()> change;
        bool asked;
    } cases[] = {
        {"nothing", [] {}, false},
        {"the script after it drew more", [&] { after->count = 2; }, false},
        {"WakeGUI", [&] { menu->WakeGUI(); }, true},
        {"the calls before it moved", [&] { rows->count = 2; }, true},
        {"the screen's size", [] { Screen::SetResolution(800, 600); }, true},
        {"an input event", [&] { input.Click(testing_support::InputInjector::GuiPoint(900, 700)); }, true},
        {"off and on again", [&] { menu->set_enabled(false); menu->set_enabled(true); }, true},
    };
    for (const Case& c : cases) {
        Frames(2);
        ASSERT_TRUE(menu->guiAsleep()) << c.what;
        const std::size_t events = menu->events.size();
        c.change();
        Frame();
        EXPECT_EQ(menu->events.size() > events, c.asked) << c.what;
        const std::vector<std::string> got = DrawnLines();
        // Whether asked or not, the frame draws what a script asked every frame would.
        menu->sleepFor = -1;
        menu->WakeGUI();
        Frame();
        const std::vector<std::string> fresh = DrawnLines();
        EXPECT_EQ(got, fresh) << c.what;
        menu->sleepFor = std::numeric_limits<double>::infinity();
        Frame();
        EXPECT_EQ(DrawnLines(), fresh) << c.what;
    }
    // A due time wakes it; asleep, it is neither laid out nor drawn.
    menu->sleepFor = 0.5;
    menu->WakeGUI();
    Frame();
    const std::size_t events = menu->events.size();
    Seconds(0.4);
    EXPECT_EQ(menu->events.size(), events);
    Seconds(0.2);
    EXPECT_GT(menu->events.size(), events);
    // Asleep until a scene change, it is asked in the frame after one (and
    // only then, with everything else asleep too).
    menu->wake = kWakeOnScene;
    menu->sleepFor = std::numeric_limits<double>::infinity();
    Object::Destroy(rows->gameObject());
    Object::Destroy(after->gameObject());
    menu->WakeGUI();
    Frames(3);
    const std::size_t before = menu->events.size();
    Frames(2);
    EXPECT_EQ(menu->events.size(), before);
    GameObject::Create("new");
    Frame();
    EXPECT_GT(menu->events.size(), before);
    // Outside its own Repaint call a sleep does nothing.
    menu->WakeGUI();
    menu->SleepGUI();
    EXPECT_FALSE(menu->guiAsleep());
}

TEST_F(GuiTest, WithEveryScriptAsleepTheDrawingStandsUntilAScriptComesGoesOrWakes) {
    auto* menu = GameObject::Create("menu")->AddComponent<KeptMenu>();
    menu->sleepFor = std::numeric_limits<double>::infinity();
    auto* twin = GameObject::Create("twin")->AddComponent<KeptMenu>();
    twin->sleepFor = std::numeric_limits<double>::infinity();
    twin->text = "Twin";
    Frames(2);
    const std::vector<std::string> both = DrawnLines();
    ASSERT_EQ(both.size(), 6u);
    Frames(2);
    EXPECT_EQ(DrawnLines(), both);
    // A script that comes draws in its first frame.
    auto* rows = GameObject::Create("rows")->AddComponent<LabelRun>();
    Frame();
    EXPECT_EQ(DrawnLines().size(), 7u);
    // One that goes (at the end of the frame) leaves nothing behind.
    Object::Destroy(rows->gameObject());
    Frames(2);
    EXPECT_EQ(DrawnLines(), both);
    Object::Destroy(twin->gameObject());
    Frames(2);
    EXPECT_EQ(DrawnLines().size(), 3u);
    // A wake, with the rest asleep, draws the change in its frame.
    menu->text = "Status: busy";
    menu->key = 2;
    menu->WakeGUI();
    Frame();
    ASSERT_EQ(DrawnLines().size(), 3u);
    EXPECT_NE(DrawnLines().back().find("Status: busy"), std::string::npos);
}

TEST_F(GuiTest, AKeptLayoutPlacesTheSameAsAFreshOne) {
    auto* menu = GameObject::Create("menu")->AddComponent<KeptMenu>();
    Frame();
    const std::vector<std::string> once = DrawnLines();
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // Beside it, a script drawing the same afresh every frame.
    auto* twin = GameObject::Create("twin")->AddComponent<KeptMenu>();
    twin->keep = false;
    Frames(2);
    EXPECT_EQ(menu->layouts, 1);
    EXPECT_EQ(twin->layouts, 2);
    EXPECT_EQ(DrawnLines(), twice);
}

}  // namespace
