// The model animation player: a clip plays its repeat count plus one times
// on a target under the window host and then reports the event's token; an
// endless loop never reports; a target that appears later starts then; a
// stop takes away the component the viewer added and restores the pose; and
// clip names from events are plain asset names only.

#include <gtest/gtest.h>

#include "ScenesFixture.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/objects/Transform.h"
#include "scenes/CModelViewer.h"
#include "scenes/CNamedObjectRegistry.h"
#include "ui/CWindowHost.h"

namespace {

// Each test sends events to the viewer that the hub owns and then steps frames, reading the
// outcome from the target's Animation component, the viewer's entries and the reports gathered by
// the base fixture. Targets are created below one window host, so a test that needs a missing
// target simply does not call Target first.
class ModelViewerTest : public ScenesFixture {
protected:
    void SetUp() override {
        ScenesFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a hub that may be null.
        if (HasFatalFailure()) return;
        host = engine::GameObject::Create("UI Root");
        host->AddComponent<CWindowHost>();
        viewer = hub->GetModelViewer();
        ASSERT_NE(viewer, nullptr);
        Frame(0);
    }
    // The position is set after the parenting, so it is local to the host; the stop test expects
    // exactly these numbers back.
    engine::GameObject* Target(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(host->transform(), false);
        go->transform()->set_localPosition({10.0f, 20.0f, -5.0f});
        return go;
    }
    // Text1 names the target, ParamA holds the repeats after the first play, Text2 the clip and
    // Next1 the token to report. A repeat count of 0 therefore still plays the clip once.
    static TEventContent Event(const char* target, std::int16_t repeats, std::int32_t token,
                               const char* clip = "Wave") {
        TEventContent e;
        e.Text1 = target;
        e.ParamA = repeats;
        e.Text2 = clip;
        e.Next1 = token;
        return e;
    }

    engine::GameObject* host = nullptr;
    CModelViewer* viewer = nullptr;
};

TEST_F(ModelViewerTest, ARepeatCountOfTwoPlaysThreeTimesThenReportsOnce) {
    engine::GameObject* statue = Target("Statue");
    const float start = AppGlobals::GetGameClock();
    EXPECT_EQ(viewer->ShowModel(Event("Statue", 2, 61)), 1);
    auto* anim = statue->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr) << "the viewer added one";
    EXPECT_FALSE(hub->ComputeUIShown()) << "a busy model keeps the interface hidden";
    engine::AnimationState* state = anim->GetState("Wave");
    ASSERT_NE(state, nullptr);
    // A play starts over from the clip's beginning: its time goes back.
    int starts = anim->isPlaying() ? 1 : 0;
    float last = state->time();
    // The clock limit ends the loop when no report comes, so a failure shows in the checks below
    // and not as a hang.
    while (!Reported(61) && AppGlobals::GetGameClock() - start < 3.0f) {
        Step();
        // A drop in time counts as a start only while the animation plays, so a time put back to
        // zero at the end of the last play is not taken for a fourth one.
        if (anim->isPlaying() && state->time() < last) ++starts;
        last = state->time();
    }
    EXPECT_EQ(starts, 3);
    ASSERT_TRUE(Reported(61));
    // Three plays in 1.5 s make half a second for each play of Wave; the tolerance is four frames
    // of a sixtieth of a second.
    EXPECT_NEAR(ReportTime(61) - start, 1.5f, 4.0f / 60.0f);
    // The extra steps give a second report of the same token time to appear before the list is
    // compared.
    Steps(60);
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{61});
    EXPECT_TRUE(hub->ComputeUIShown());
    Step();
    EXPECT_FALSE(viewer->HasEntry("Statue")) << "cleaned up once it was seen finished";
}

TEST_F(ModelViewerTest, AnEndlessLoopNeverReports) {
    engine::GameObject* statue = Target("Statue");
    viewer->ShowModel(Event("Statue", CModelViewer::LoopMarker, 62));
    // Three seconds are six lengths of the half-second clip, well past the point where a counted
    // play of few repeats would have reported.
    Seconds(3.0);
    EXPECT_TRUE(statue->GetComponent<engine::Animation>()->isPlaying());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(viewer->IsAnyBusy());
}

TEST_F(ModelViewerTest, ATargetThatAppearsLaterStartsPlayingInThatFrame) {
    viewer->ShowModel(Event("Late", 0, 63));
    EXPECT_EQ(viewer->GetPendingNames(), std::vector<std::string>{"Late"});
    Steps(3);
    engine::GameObject* late = Target("Late");
    // Creating the target does not start anything by itself; the waiting event is matched to it in
    // the step that follows.
    EXPECT_EQ(late->GetComponent<engine::Animation>(), nullptr);
    Step();
    auto* anim = late->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(viewer->GetPendingNames().empty());
    ASSERT_TRUE(StepUntilReported(63, 2.0));
}

TEST_F(ModelViewerTest, TheUpdateSleepsWithNoPlayOrReportLeftAndWakesForTheNextOrAFreedEntry) {
    Step();
    EXPECT_TRUE(viewer->updateAsleep());
    Target("Statue");
    viewer->ShowModel(Event("Statue", 0, 64));
    // The wake-up comes from ShowModel itself, as no frame runs between the call and this check.
    EXPECT_FALSE(viewer->updateAsleep());
    ASSERT_TRUE(StepUntilReported(64, 2.0));
    Step();
    EXPECT_TRUE(viewer->updateAsleep()) << "reported: nothing is left until the entry is freed";
    EXPECT_FALSE(viewer->IsAnyBusy());
    Step();
    EXPECT_FALSE(viewer->HasEntry("Statue")) << "the freed entry goes in the next frame";

    // The earlier entry is gone by now, so this event builds a new one for the same target, and
    // the sleep seen next belongs to the loop alone.
    viewer->ShowModel(Event("Statue", CModelViewer::LoopMarker, 65));
    Step();
    EXPECT_TRUE(viewer->updateAsleep()) << "an endless loop needs no watching";
}

TEST_F(ModelViewerTest, StoppingTakesAwayTheAddedComponentAndRestoresThePose) {
    engine::GameObject* statue = Target("Statue");
    // The text before the comma names the target and the text after it a child to carry the
    // animation.
    viewer->ShowModel(Event("Statue,Arm", CModelViewer::LoopMarker, 64));
    ASSERT_NE(statue->GetComponent<engine::Animation>(), nullptr) << "no child Arm: the target carries it";
    // Moving the target during the play makes the restore visible: the stop has to bring back 10,
    // 20, -5 from before the play, not the place the target was in last.
    statue->transform()->set_localPosition({99.0f, 0.0f, 0.0f});
    // The part after the comma need not match the one the play was started with; the entry is
    // found by Statue alone.
    viewer->StopModel("Statue,whatever");
    Frame();
    EXPECT_EQ(statue->GetComponent<engine::Animation>(), nullptr);
    EXPECT_EQ(statue->transform()->localPosition(), engine::Vector3(10.0f, 20.0f, -5.0f));
    EXPECT_FALSE(viewer->HasEntry("Statue"));
    viewer->StopModel("Nobody");  // nothing, no failure
    EXPECT_TRUE(reports.empty());
}

TEST_F(ModelViewerTest, AClipNameIsLoadedOnlyWhenItIsAPlainAssetName) {
    Target("Statue");
    viewer->ShowModel(Event("Statue", 0, 65, "../Animations/Wave"));
    ASSERT_NE(viewer->GetEntry("Statue"), nullptr);
    // A refused name still leaves an entry for the target, but one without a clip, so callers of
    // GetEntry must expect a null Clip.
    EXPECT_EQ(viewer->GetEntry("Statue")->Clip, nullptr);
    EXPECT_TRUE(HasLine("animation clip name refused"));
    // The refusal does not stick to the target: a second event with a plain name gives the entry
    // its clip.
    viewer->ShowModel(Event("Statue", 0, 65, "Wave"));
    ASSERT_NE(viewer->GetEntry("Statue")->Clip, nullptr);
}

TEST_F(ModelViewerTest, ANamedObjectMarkerHandsTheEventToTheRegistry) {
    // The result is -1 here and 1 for an event the viewer plays at once. The registry keeps the
    // full text, marker included, as its key.
    EXPECT_EQ(viewer->ShowModel(Event("Gate@named", 0, 66, "gate_1")), -1);
    CNamedObjectRegistry* registry = hub->GetNamedObjectRegistry();
    ASSERT_TRUE(registry->Contains("Gate@named"));
    EXPECT_EQ(registry->Find("Gate@named")->mode, 6);
}

// On the named-object path the event's clip name is also the object's frame
// text; one that is not a frame text is logged and the clip plays anyway.
TEST_F(ModelViewerTest, AClipNameThatIsNoFrameTextStillPlaysOnTheNamedObjectPath) {
    engine::GameObject* gate = Target("Gate@named");
    std::int32_t result = 0;
    // The assignment sits inside the macro so that the returned value can be checked after it is
    // known that nothing was thrown.
    EXPECT_NO_THROW(result = viewer->ShowModel(Event("Gate@named", 0, 67, "Wave")));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(HasLine("frame number is not a byte"));
    auto* anim = gate->GetComponent<engine::Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_TRUE(StepUntilReported(67, 2.0));
}

}  // namespace
