// A horizontal slider 200 wide at world (-100 .. 100, 0) driven by the
// pointer through the UI camera: presses and drags move the value, and the
// release reports the end of the drag once, after the last change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITools.h"

using namespace engine;

// SetUp lays the foreground from x = -100 across 200 units, so a pointer at world x stands for the
// value (x + 100) / 200: x = 50 gives 0.75. Both callbacks append to one event list, which lets
// the tests check order as well as content.
class UISliderTest : public ToolkitFixture {
  protected:
    void SetUp() override {
        MakeCamera();
        GameObject* bar = GameObject::Create("Bar");
        bar->AddComponent<BoxCollider>()->set_size(Vector3(200, 20, 1));
        GameObject* fg = UITools::AddChild(bar);
        fg->set_name("Foreground");
        fg->transform()->set_localPosition(Vector3(-100, 0, 0));
        fg->transform()->set_localScale(Vector3(200, 20, 1));
        GameObject* th = UITools::AddChild(bar);
        th->set_name("Thumb");
        slider = bar->AddComponent<UISlider>();
        slider->foreground = fg->transform();
        slider->thumb = th->transform();
        slider->set_fullSize(Vector2(200, 20));
        slider->onValueChange = [this](float v) {
            // Adding 0.5 before the cast rounds to a whole percent, so a float just under 0.75
            // still reads as 75.
            events.push_back("change:" + std::to_string(static_cast<int>(v * 100.0f + 0.5f)));
        };
        slider->onDragFinished = [this] {
            // UISlider::current must name this slider while its callback runs; the different text
            // makes a wrong value show up in the list comparison.
            events.push_back(UISlider::current == slider ? "finished" : "finished without current");
        };
        // One frame lets the slider start up; whatever it reports then is dropped.
        Frame();
        events.clear();
    }

    UISlider* slider = nullptr;
    std::vector<std::string> events;
};

TEST_F(UISliderTest, AReleaseAfterAPressOrADragReportsTheEndOfTheDragAfterTheLastChange) {
    struct Case {
        const char* name;
        float start;
        std::vector<float>
            path;  // world x of the press, then of each drag step; released at the last
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"press and release", 1.0f, {50}, {"change:75", "finished"}},
        {"drag to the start",
         1.0f,
         {50, 0, -100},
         {"change:75", "change:50", "change:0", "finished"}},
        {"drag past the end is clamped", 1.0f, {-50, 150}, {"change:25", "change:100", "finished"}},
        {"press at the current value changes nothing", 1.0f, {100}, {"finished"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets its own start value, and the list is cleared afterwards so that a change
        // raised by the setter is not counted.
        slider->set_sliderValue(c.start);
        events.clear();
        input->MouseMove(At(c.path.front(), 0));
        input->MouseDown(0, At(c.path.front(), 0));
        Frame();
        // Step 0 was the press. A frame per step lets each drag position raise its own change, and
        // 150 becomes 1.25 before it is clamped to 1.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            input->MouseMove(At(c.path[i], 0));
            Frame();
        }
        input->MouseUp(0, At(c.path.back(), 0));
        Frame();
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(UISlider::current, nullptr);
        Seconds(1.0);  // no double click carried into the next case
    }
}

TEST_F(UISliderTest, ADisabledSliderNeitherMovesNorReportsTheEndOfADrag) {
    slider->set_sliderValue(1.0f);
    events.clear();
    slider->set_enabled(false);
    input->MouseMove(At(-50, 0));
    input->MouseDown(0, At(-50, 0));
    Frame();
    input->MouseUp(0, At(-50, 0));
    Frame();
    // A press at -50 would set 0.25 on an enabled slider; an empty list rules out both kinds of
    // event.
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(slider->sliderValue(), 1.0f);
}
