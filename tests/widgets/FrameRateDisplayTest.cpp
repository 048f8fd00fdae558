// The frame rate display publishes the frames of the last interval longer
// than a second; without its label it draws the text outlined in black.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "../core/CoreFixture.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GuiState.h"
#include "engine/objects/Time.h"
#include "engine/platform/Input.h"
#include "toolkit/UILabel.h"
#include "widgets/CFrameRateDisplay.h"

namespace {

class FrameRateDisplayTest : public CoreFixture {
protected:
    void SetUp() override { engine::Input::Attach(*world); }  // the input source also drives the GUI
};

TEST_F(FrameRateDisplayTest, TheFirstRateComesAfterMoreThanASecondOfTicksFromTheMainController) {
    CMainController* mc = MakeMainController();
    CFrameRateDisplay* display = mc->GetFrameRateDisplay();
    ASSERT_NE(display, nullptr) << "the wake-up adds it";
    // Ticks at 0, 0.3, 0.6 and 0.9 s count; the one at 1.2 s publishes five.
    Frames(3, 0.3);
    EXPECT_EQ(display->GetRate(), 0);
    Frame(0.3);
    EXPECT_EQ(display->GetRate(), 5);
    Frames(3, 0.3);
    EXPECT_EQ(display->GetRate(), 5) << "held until the next interval ends";
    Frame(0.3);
    EXPECT_EQ(display->GetRate(), 4);
}

// The count as the display made it with a tick in every frame of the main
// controller's turn.
struct TEveryFrameCount {
    float lastTime = 0;
    std::int32_t frames = 0, rate = 0;
    void Tick(float now) {
        const std::int32_t n = frames + 1;
        if (now - lastTime > 1.0f) {
            rate = n;
            lastTime = now;
            frames = 0;
        } else {
            frames = n;
        }
    }
};

// The controller's update sleeps through the frames that cannot end an
// interval; the rate still comes at the same frames with the same count, on
// steady and uneven frames, across a level load, while the controller is
// switched off for a while, and for a display made while it sleeps.
TEST_F(FrameRateDisplayTest, WhileTheControllerSleepsTheRateComesAtTheSameFramesWithTheSameCount) {
    CMainController* mc = MakeMainController();
    TEveryFrameCount model{engine::Time::timeSinceLevelLoad()};
    model.Tick(engine::Time::timeSinceLevelLoad());
    bool ticking = true;
    int asleep = 0, published = 0;
    std::int32_t lastRate = 0;
    const double uneven[] = {1.0 / 60, 1.0 / 30, 0.004, 0.5, 1.0 / 60, 0.07, 1.0 / 60, 1.0 / 120};
    for (int frame = 0; frame < 900; ++frame) {
        SCOPED_TRACE(frame);
        if (frame == 300) world->NotifyLevelLoaded(1);
        if (frame == 400 || frame == 470) {
            ticking = frame == 470;
            mc->set_enabled(ticking);
        }
        if (frame == 600) {
            engine::Object::DestroyImmediate(mc->GetFrameRateDisplay());
            mc->gameObject()->AddComponent<CFrameRateDisplay>();
            model = TEveryFrameCount{};
        }
        Frame(frame < 200 ? 1.0 / 60 : uneven[frame % std::size(uneven)]);
        const float now = engine::Time::timeSinceLevelLoad();
        if (frame == 600) model.lastTime = now;  // its Start
        if (ticking) model.Tick(now);
        CFrameRateDisplay* display = mc->GetFrameRateDisplay();
        ASSERT_NE(display, nullptr);
        ASSERT_EQ(display->GetRate(), model.rate);
        if (model.rate != lastRate) ++published;
        lastRate = model.rate;
        asleep += mc->updateAsleep() ? 1 : 0;
    }
    EXPECT_GT(published, 8);
    EXPECT_GT(asleep, 600);
}

TEST_F(FrameRateDisplayTest, WithoutALabelEachRepaintDrawsEightBlackCopiesAroundTheColouredText) {
    CMainController* mc = MakeMainController();
    Frame();
    std::vector<engine::GuiDrawCall> labels;
    for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
        if (call.kind == engine::GuiDrawKind::Label && call.text.rfind(CFrameRateDisplay::kPrefix, 0) == 0)
            labels.push_back(call);
    ASSERT_EQ(labels.size(), 9u);
    const float around[8][2] = {{9, -187}, {11, -187}, {10, -186}, {10, -188},
                                {9, -188}, {11, -188}, {9, -186}, {11, -186}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(labels[i].rect.x, around[i][0]);
        EXPECT_EQ(labels[i].rect.y, around[i][1]);
        EXPECT_EQ(labels[i].rect.width, 500.0f);
        EXPECT_EQ(labels[i].color, engine::Color(0, 0, 0, 1));
    }
    EXPECT_EQ(labels[8].rect.x, 10.0f);
    EXPECT_EQ(labels[8].rect.y, -187.0f);
    EXPECT_EQ(labels[8].color, engine::Color::white) << "the colour it found";
    // Every frame draws the rate of its own, as it changes and while it holds.
    const std::vector<engine::GuiDrawCall> first = labels;
    for (int frame = 0; frame < 12; ++frame) {
        Frame(0.3);
        const std::string text = std::string(CFrameRateDisplay::kPrefix) + std::to_string(mc->GetFrameRateDisplay()->GetRate());
        std::size_t drawnNow = 0;
        for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame()) {
            if (call.kind != engine::GuiDrawKind::Label || call.text.rfind(CFrameRateDisplay::kPrefix, 0) != 0) continue;
            EXPECT_EQ(call.text, text) << frame;
            EXPECT_EQ(call.rect, first[drawnNow].rect) << frame;
            EXPECT_EQ(call.color, first[drawnNow].color) << frame;
            ++drawnNow;
        }
        EXPECT_EQ(drawnNow, 9u) << frame;
    }
}

TEST_F(FrameRateDisplayTest, ASceneLabelTakesTheTextAtItsPlaceAndNothingIsDrawn) {
    engine::GameObject* go = engine::GameObject::Create(std::string(CFrameRateDisplay::kLabelName));
    auto* label = go->AddComponent<UILabel>();
    CMainController* mc = MakeMainController();
    Frames(4, 0.3);
    ASSERT_EQ(mc->GetFrameRateDisplay()->GetRate(), 5);
    Frame();  // the GUI pass of the next frame shows it
    EXPECT_EQ(mc->GetFrameRateDisplay()->GetLabel(), label);
    EXPECT_EQ(label->text(), std::string(CFrameRateDisplay::kPrefix) + "5");
    EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(-205, -187, -93));
    EXPECT_EQ(go->transform()->localScale(), engine::Vector3(16, 16, 1));
    for (const engine::GuiDrawCall& call : engine::GUI::DrawnThisFrame())
        EXPECT_NE(call.text.rfind(CFrameRateDisplay::kPrefix, 0), 0u);
}

}  // namespace
