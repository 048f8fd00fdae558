// The gesture sink subscribes to every event of its object's UI event
// source behind the handlers already there; without a source its start
// fails with an error that the engine reports.

#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "ui/CImageButton.h"
#include "widgets/input/CGestureSinkStub.h"

namespace {

class GestureSinkTest : public testing_support::WorldFixture {};

TEST_F(GestureSinkTest, EverySlotGetsASubscriberAndAnEarlierHandlerStillRuns) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    auto* button = go->AddComponent<CImageButton>();
    int pressed = 0;
    button->SetPressHandler([&](engine::GameObject*) { ++pressed; });
    auto* sink = go->AddComponent<CGestureSinkStub>();
    Frame();
    EXPECT_EQ(sink->GetSource(), static_cast<CUiEventSource*>(button));
    EXPECT_TRUE(button->GetActivateHandler());
    EXPECT_TRUE(button->GetReleaseHandler());
    EXPECT_TRUE(button->GetClickSoundHandler());
    ASSERT_TRUE(button->GetPressHandler());
    button->GetPressHandler()(go);
    EXPECT_EQ(pressed, 1) << "chained, not replaced";
    button->GetReleaseHandler()(go);  // the sink's own does nothing
    EXPECT_TRUE(errors.empty());
}

TEST_F(GestureSinkTest, WithoutASourceTheStartFailsAndIsReported) {
    engine::GameObject* go = engine::GameObject::Create("Plain");
    auto* sink = go->AddComponent<CGestureSinkStub>();
    Frame();
    EXPECT_EQ(sink->GetSource(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no UI event source"), std::string::npos) << errors[0];
}

}  // namespace
