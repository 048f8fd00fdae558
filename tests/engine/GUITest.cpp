#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUILayout.h"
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

}  // namespace
