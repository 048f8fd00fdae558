// A battle figure playing clips against another on the manual clock: the
// shares of the hit amounts the battle is told at each frame, the settling
// at the clip's end, the way home and the clips too short to have a path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../BattleSlotPanels.h"
#include "services/CCommonUtil.h"
#include "battle/CBattleController.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "core/CoreFixture.h"
#include "scenes/CEffectGroup.h"
#include "scenes/CSceneBuilder.h"
#include "engine/media/Camera.h"
#include "engine/platform/Application.h"
#include "engine/objects/Transform.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace {

using Calls = std::vector<std::string>;

// The text is a count, here 9 for nine clips, followed by the JSON array, so a clip added or
// removed changes the count too. The tests rely on these numbers: the shares of "strike" add up to
// 100, those of "over" pass it (30 + 150), and "attack" is the clip an unknown name falls back to.
const char* const kClips = R"(9
[
 {"name":"approach","frameCount":2,"frames":[{"x":0},{"x":0}]},
 {"name":"strike","effectNames":"fx_cut","frameCount":2,
  "frames":[{"x":20,"speed":10,"hold":0.1,"share":30,"anchor":1,"effectName":"fx_spark","spriteName":"s1"},
            {"x":20,"y":10,"speed":10,"hold":0.1,"share":70,"anchor":1}]},
 {"name":"over","effectNames":"fx_cut;fx_mend","frameCount":2,
  "frames":[{"x":20,"speed":10,"hold":0.1,"share":30,"anchor":1},
            {"x":20,"speed":10,"hold":0.1,"share":150,"anchor":1}]},
 {"name":"attack","effectNames":"fx_cut","frameCount":2,
  "frames":[{"x":20,"speed":10,"share":50,"anchor":1},{"x":20,"speed":10,"share":50,"anchor":1}]},
 {"name":"return","frameCount":5,"frames":[{"speed":5,"anchor":1},{"speed":5,"anchor":1},{"speed":5,"anchor":1},
                                           {"speed":5,"anchor":1},{"speed":5,"anchor":1}]},
 {"name":"idle","frameCount":2,"frames":[{"anchor":2,"speed":5,"hold":0.5},{"anchor":2,"speed":5,"hold":0.5}]},
 {"name":"in_place","effectNames":"fx_glow","frameCount":1,"frames":[{"share":100,"hold":0.2}]},
 {"name":"hollow","effectNames":"fx_cut","frameCount":0,"frames":[]},
 {"name":"flash","effectNames":"fx_cut","flash":true,"frameCount":1,"frames":[{"x":20,"speed":10,"anchor":1}]}
])";

// Builds the same small world for each test: a battle that records what figures tell it, a camera
// with an anchor, a scaled field under the anchor and a clip table loaded from kClips. Figures are
// then made under the field, and the tests read the battle's record to see what a clip did.
class SceneObjectControllerTest : public CoreFixture {
protected:
    SceneObjectControllerTest() {
        hub = MakeHub();
        battle = battle_test::FreshController(hub);
        // The helpers and most expectations below read the lines of GetFigureCalls, so tracing is
        // on before a figure exists.
        battle->TraceFigureCalls(true);
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        auto* anchor = engine::GameObject::Create("Anchor");
        anchor->transform()->SetParent(camera->transform(), false);
        // One test destroys this component to have a world without a toolkit root, and reaches it
        // as the parent of the field. Another object put between the two would break that lookup.
        anchor->AddComponent<UIAnchor>();
        // Frame offsets are in half the field's units.
        field = engine::GameObject::Create("Field");
        field->transform()->SetParent(anchor->transform(), false);
        field->transform()->set_localScale(engine::Vector3(0.5f, 0.5f, 1.0f));
        table = engine::GameObject::Create("Clips")->AddComponent<CClipTable>();
        // ASSERT_TRUE returns from the function and so cannot be used in a constructor. A table
        // that fails to load is recorded as a failure here and the test body still runs.
        EXPECT_TRUE(table->LoadFromText(kClips));
    }

    // A figure standing at `at` with its sprite, shadow and life bar.
    CSceneObjectController* Figure(const std::string& name, engine::Vector3 at, std::int32_t kind = 0) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(field->transform(), false);
        go->transform()->set_localPosition(at);
        for (std::string_view part : {CSceneObjectController::kMainSpriteName, CSceneObjectController::kShadowName}) {
            auto* child = engine::GameObject::Create(std::string(part));
            child->transform()->SetParent(go->transform(), false);
            child->AddComponent<UISprite>();
        }
        auto* bar = engine::GameObject::Create(std::string(CSceneObjectController::kStatusSliderName));
        bar->transform()->SetParent(go->transform(), false);
        bar->AddComponent<UISlider>()->set_sliderValue(1.0f);
        // The controller is added last, when the children named after its own constants are
        // already in place to be found.
        auto* figure = go->AddComponent<CSceneObjectController>();
        figure->SetClipTable(table);
        figure->SetKind(kind);
        // Home is the starting place, so a finished return is checked against the same position
        // that was passed in.
        figure->SetHomePosition(at);
        return figure;
    }

    static engine::GameObject* Go(CSceneObjectController* figure) { return figure->gameObject(); }

    // Frames until the battle was told that playback may go on, at most 10 s.
    bool UntilDone() {
        // The record is looked at before a frame is run, so a clip that ended inside PerformClip
        // costs no frame. Lines from an earlier clip count as well: a test that plays several
        // clips has to call ClearFigureCalls between them, or this returns true at once.
        for (int i = 0; i < 600; ++i) {
            for (const std::string& call : battle->GetFigureCalls())
                if (call == "SetPlaybackEnabled true") return true;
            Frame();
        }
        return false;
    }

    // The calls about slots (life changes, settling, status hits), in order.
    Calls SlotCalls() const {
        Calls out;
        // rfind with position 0 can match at the start of the line alone, which makes it a prefix
        // test. The playback and colour calls are left out because the tests check them
        // separately.
        for (const std::string& call : battle->GetFigureCalls())
            if (call.rfind("SetPlaybackEnabled", 0) != 0 && call.rfind("FadeSceneColor", 0) != 0) out.push_back(call);
        return out;
    }

    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
    // Parent of the figures made by Figure. Their local positions are in its units, and its scale
    // of 0.5 lies between those and the anchor's.
    engine::GameObject* field = nullptr;
    CClipTable* table = nullptr;
};

// Plays one clip per case with the same amounts and compares the whole ordered list of slot calls.
// Slot 2 loses 100 and slot 3 has the amount 0 with its flag set, so slot 3 gets no life change
// but is revealed, refreshed and given a status hit at the end.
TEST_F(SceneObjectControllerTest, AmountSharesAtEachFrameThenTheSettlingAtTheEnd) {
    struct TCase {
        const char* clip;
        bool defer;
        Calls calls;
    };
    // The list for slot 2 depends on how its amount was told. Given in shares, it is followed by a
    // reveal and a refresh at the clip's end. Given whole at the end, the ApplyLifeChange call
    // stands alone. The three calls for slot 3 are the same in each case.
    const TCase cases[] = {
        // 30 % of -100 is -30 exactly (in float it truncates to -29).
        {"strike", false,
         {"ApplyLifeChange 2 -30 fx_cut", "ApplyLifeChange 2 -70 fx_cut", "RevealPendingState 2",
          "RefreshUnitLook 2 false", "RevealPendingState 3", "RefreshUnitLook 3 false", "ApplyStatusHit 3 0 fx_cut"}},
        // A share larger than what is left applies exactly the remainder.
        {"over", false,
         {"ApplyLifeChange 2 -30 fx_cut", "ApplyLifeChange 2 -70 fx_cut", "RevealPendingState 2",
          "RefreshUnitLook 2 false", "RevealPendingState 3", "RefreshUnitLook 3 false", "ApplyStatusHit 3 0 fx_cut"}},
        // Deferred: nothing during the clip, the whole amount at its end.
        {"strike", true,
         {"ApplyLifeChange 2 -100 fx_cut", "RevealPendingState 3", "RefreshUnitLook 3 false",
          "ApplyStatusHit 3 0 fx_cut"}},
        // A clip without frames ends at once with the whole amount.
        {"hollow", false,
         {"ApplyLifeChange 2 -100 fx_cut", "RevealPendingState 3", "RefreshUnitLook 3 false",
          "ApplyStatusHit 3 0 fx_cut"}},
        // An unknown clip falls back to the fixed one.
        {"no_such_clip", false,
         {"ApplyLifeChange 2 -50 fx_cut", "ApplyLifeChange 2 -50 fx_cut", "RevealPendingState 2",
          "RefreshUnitLook 2 false", "RevealPendingState 3", "RefreshUnitLook 3 false", "ApplyStatusHit 3 0 fx_cut"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + (c.defer ? " deferred" : ""));
        // The battle outlives the cases, so its record and its skip list are emptied here.
        // Otherwise UntilDone would find the end of the previous clip, and the skip list could
        // still hold the 3 from before.
        battle->ClearFigureCalls();
        battle->GetSkipTargets().clear();
        CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
        CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
        // Deferring is set before the clip starts and lasts for one clip: the figure is expected
        // to have switched it off again by the end.
        actor->SetDeferAmounts(c.defer);
        // Maps a slot to its amount and a flag. The flagged slot 3 is the one expected in the
        // battle's skip list afterwards, while slot 2 stays out of it.
        const CSceneObjectController::AmountMap pending{{2, {-100, false}}, {3, {0, true}}};
        actor->PerformClip(Go(actor), Go(target), c.clip, "", &pending, 1);
        ASSERT_TRUE(UntilDone());
        EXPECT_EQ(SlotCalls(), c.calls);
        EXPECT_EQ(battle->GetSkipTargets(), std::vector<int>{3});
        // Home again, told once, then idle; the target shows the clip's effects.
        EXPECT_EQ(Go(actor)->transform()->localPosition(), engine::Vector3(-100.0f, 0.0f, 0.0f));
        EXPECT_EQ(target->GetLossEffectName(), "fx_cut");
        EXPECT_FALSE(actor->GetDeferAmounts());
        // Half a second more lets the figure settle into idle and gives a second end report the
        // time to show up in the count below.
        Frames(30);
        EXPECT_EQ(actor->GetState(), CSceneObjectController::kStateIdle);
        // Collected by prefix without the value, so an unexpected "SetPlaybackEnabled false" would
        // fail the comparison as well as a repeated "true".
        Calls done;
        for (const std::string& call : battle->GetFigureCalls())
            if (call.rfind("SetPlaybackEnabled", 0) == 0) done.push_back(call);
        EXPECT_EQ(done, Calls{"SetPlaybackEnabled true"});
        // Both figures go before the next case creates a pair with the same names.
        engine::Object::DestroyImmediate(Go(actor));
        engine::Object::DestroyImmediate(Go(target));
    }
}

// In a world without the toolkit root no path can be placed: each clip, in
// place or not, settles its whole amount at once and reports its end, and
// the missing root is told once.
TEST_F(SceneObjectControllerTest, WithoutAToolkitRootAClipSettlesAtOnceAndTellsItOnce) {
    engine::Transform* anchor = field->transform()->parent();
    engine::Object::DestroyImmediate(anchor->gameObject()->GetComponent<UIAnchor>());
    // One clip that would travel and one that would stay in place, since both have to end without
    // a path.
    for (const char* clip : {"strike", "in_place"}) {
        SCOPED_TRACE(clip);
        battle->ClearFigureCalls();
        CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
        CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
        const CSceneObjectController::AmountMap pending{{2, {-100, false}}};
        actor->PerformClip(Go(actor), Go(target), clip, "", &pending, 1);
        ASSERT_TRUE(UntilDone());
        const Calls calls = SlotCalls();
        ASSERT_FALSE(calls.empty());
        // The effect name is cut off because the two clips name different ones, fx_cut and
        // fx_glow. The space after -100 keeps a longer number such as -1000 from matching.
        EXPECT_EQ(calls.front().rfind("ApplyLifeChange 2 -100 ", 0), 0u) << calls.front();
        // Two seconds of further frames would expose an end report or a console message that
        // repeats each frame.
        Frames(120);
        EXPECT_EQ(std::count(battle->GetFigureCalls().begin(), battle->GetFigureCalls().end(), "SetPlaybackEnabled true"), 1);
        const auto told = std::count_if(console.begin(), console.end(), [](const std::string& line) {
            return line.find("toolkit root") != std::string::npos;
        });
        EXPECT_EQ(told, 2) << "once for the actor and once for the target's reaction, not every frame";
        // The messages are counted over the whole console, so the second clip has to start from an
        // empty one to reach 2 again.
        console.clear();
        engine::Object::DestroyImmediate(Go(actor));
        engine::Object::DestroyImmediate(Go(target));
    }
}

// Checks the joined path before a frame has run, then steps to the first hit. The target stands at
// depth 4 so that the depth taken over by the path and the step in front of the target can be told
// apart.
TEST_F(SceneObjectControllerTest, FramesFireInOrderWhileTheFigureApproachesTheTarget) {
    CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
    CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 4.0f});
    const CSceneObjectController::AmountMap pending{{2, {-100, false}}};
    actor->PerformClip(Go(actor), Go(target), "strike", "", &pending, 1);
    // The approach and the clip joined: four points, the clip's two beside
    // the target (kind 0 on side 0 mirrors the offset).
    const std::vector<engine::Vector3>& points = actor->GetPoints();
    ASSERT_EQ(points.size(), 4u);
    // The mirrored offset is -20, halved to -10, so x is 100 - 10 = 90. The depth is the target's
    // own 4.
    EXPECT_EQ(points[2], engine::Vector3(90.0f, 0.0f, 4.0f));
    // The second frame adds a y offset of 10, halved to 5. Mirroring leaves y alone.
    EXPECT_EQ(points[3], engine::Vector3(90.0f, 5.0f, 4.0f));
    // Four points have three gaps between them, and each gap is one third of the path.
    EXPECT_FLOAT_EQ(actor->GetStepShare(), 1.0f / 3.0f);
    EXPECT_EQ(actor->GetCurrentClip()->name, "approach+strike");
    EXPECT_EQ(actor->GetCurrentClip()->frameCount, 4);
    // A ground copy of the shadow stands in while the figure moves.
    ASSERT_NE(actor->GetFollower(), nullptr);
    EXPECT_FALSE(actor->GetShadowObject()->activeSelf());
    // Stays -1 if the battle is told nothing within 600 frames, which the assertion after the loop
    // turns into a failure.
    int firstHit = -1;
    for (int i = 0; i < 600 && firstHit < 0; ++i) {
        Frame();
        if (!battle->GetFigureCalls().empty()) firstHit = i;
    }
    ASSERT_GE(firstHit, 0);
    // The figure stands in front of the target (2 nearer) as it hits.
    EXPECT_FLOAT_EQ(Go(actor)->transform()->localPosition().z, 2.0f);
    EXPECT_EQ(battle->GetFigureCalls().front(), "ApplyLifeChange 2 -30 fx_cut");
    // The point's x of 90 appears as 180 in the figure's local position, because the field is
    // scaled by 0.5: 90 / 0.5 = 180.
    EXPECT_NEAR(Go(actor)->transform()->localPosition().x, 180.0f, 2.0f);
}

TEST_F(SceneObjectControllerTest, AFlashClipTintsTheBattleRed) {
    CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
    CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
    actor->PerformClip(Go(actor), Go(target), "flash", "", nullptr, 1);
    // No frame has been run yet, so the tint has to be told from within PerformClip itself and has
    // to come before anything else.
    ASSERT_FALSE(battle->GetFigureCalls().empty());
    EXPECT_EQ(battle->GetFigureCalls().front(), "FadeSceneColor 1 0 0 1");
}

// Sends a figure home from a place away from it and checks the five points of the path, one for
// each frame of the "return" clip. The middle point tells the arc from the straight line.
TEST_F(SceneObjectControllerTest, TheWayHomeIsAnArcForMostKindsAndStraightForKind4) {
    struct TCase {
        std::int32_t kind;
        engine::Vector3 from;
        float middleY;        // offset of the middle point (t = 0.5), before halving
        std::int32_t middleFollow;
    };
    const TCase cases[] = {
        {0, {60.0f, -40.0f, 0.0f}, 40.0f + 145.0f, 1},   // rising: up to |d.y| + 145
        {0, {60.0f, 40.0f, 0.0f}, 40.0f + 145.0f, 1},    // falling: the same height at the middle
        {4, {60.0f, -40.0f, 0.0f}, 20.0f, 0},            // straight: half of d.y
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.kind);
        battle->ClearFigureCalls();
        CSceneObjectController* figure = Figure("Figure", {0.0f, 0.0f, 0.0f}, c.kind);
        // The figure is prepared at home and moved away afterwards, so the return starts from the
        // moved position while home stays at the origin.
        figure->PrepareToPlay(Go(figure), "", 1);
        Go(figure)->transform()->set_localPosition(c.from);
        figure->ApplyAction(Go(figure), CSceneObjectController::kActionReturn);
        EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateReturning);
        const std::vector<engine::Vector3>& points = figure->GetPoints();
        ASSERT_EQ(points.size(), 5u);
        // The whole way home. The points cover half of it, since offsets are halved: from (60,
        // -40) the last point is (30, -20), yet the figure stands exactly at home once the return
        // has ended.
        const engine::Vector3 d = engine::Vector3(0.0f, 0.0f, 0.0f) - c.from;
        EXPECT_EQ(points[0], c.from);
        EXPECT_EQ(points[4], c.from + engine::Vector3(d.x * 0.5f, d.y * 0.5f, 0.0f));
        EXPECT_FLOAT_EQ(points[2].x, c.from.x + d.x * 0.25f);
        // For the rising case this is -40 + 185 / 2 = 52.5, for the falling one 40 + 92.5 = 132.5.
        // Kind 4 gives -40 + 20 / 2 = -30, halfway between the first point's -40 and the last
        // one's -20.
        EXPECT_FLOAT_EQ(points[2].y, c.from.y + c.middleY * 0.5f);
        EXPECT_EQ(figure->GetReturnClip()->frames[2]->followMode, c.middleFollow);
        // The return clip's speeds were tripled once.
        EXPECT_FLOAT_EQ(figure->GetReturnClip()->frames[1]->speed, 15.0f);
        ASSERT_TRUE(UntilDone());
        EXPECT_EQ(Go(figure)->transform()->localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateIdle);
        engine::Object::DestroyImmediate(Go(figure));
    }
}

TEST_F(SceneObjectControllerTest, AFigureNearHomeEndsItsReturnAtOnce) {
    CSceneObjectController* figure = Figure("Figure", {10.0f, 10.0f, 0.0f});
    figure->PrepareToPlay(Go(figure), "", 1);
    // Off by 2 in x and y and by 3 in depth, which still counts as being at home.
    Go(figure)->transform()->set_localPosition(engine::Vector3(12.0f, 8.0f, 3.0f));
    figure->ApplyAction(Go(figure), CSceneObjectController::kActionReturn);
    // Compared as a whole list with no frame run: the end is reported inside ApplyAction and
    // nothing else is told. The figure is put exactly on its home position and is left with no
    // state, not in idle.
    EXPECT_EQ(battle->GetFigureCalls(), Calls{"SetPlaybackEnabled true"});
    EXPECT_EQ(Go(figure)->transform()->localPosition(), engine::Vector3(10.0f, 10.0f, 0.0f));
    EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateNone);
}

TEST_F(SceneObjectControllerTest, AOneFrameClipFiresItsFrameOnceAndEnds) {
    CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
    CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
    const CSceneObjectController::AmountMap pending{{4, {60, false}}};
    actor->PerformClip(Go(actor), Go(target), "in_place", "", &pending, 1);
    EXPECT_EQ(actor->GetState(), CSceneObjectController::kStateInPlace);
    // One point leaves no gap to divide the path by, so the share is the whole 1.
    EXPECT_FLOAT_EQ(actor->GetStepShare(), 1.0f);
    // The clip holds for 0.2 s, about 12 frames, so 120 frames leave ample time for a second
    // firing or a second report to appear.
    Frames(120);
    // The frame's whole share once; an in-place clip settles nothing more
    // and does not go home.
    EXPECT_EQ(SlotCalls(), Calls{"ApplyLifeChange 4 60 fx_glow"});
    // Its end is reported once, or the battle would wait on it.
    EXPECT_EQ(std::count(battle->GetFigureCalls().begin(), battle->GetFigureCalls().end(), "SetPlaybackEnabled true"), 1);
    EXPECT_FALSE(actor->IsPlaying());
    // The state stays "in place" after the clip has ended, so IsPlaying is what tells a finished
    // clip from a running one.
    EXPECT_EQ(actor->GetState(), CSceneObjectController::kStateInPlace);
    // Nothing travelled, so there is no ground copy and the figure's own shadow stays visible,
    // unlike during a clip with a path.
    EXPECT_EQ(actor->GetFollower(), nullptr);
    EXPECT_TRUE(actor->GetShadowObject()->activeSelf());
}

TEST_F(SceneObjectControllerTest, JoinedClipsCountTheirFramesAndShareThem) {
    CClip first;
    first.name = "a";
    first.secondName = "x";
    first.frames = {std::make_shared<CClipFrame>(), std::make_shared<CClipFrame>()};
    first.frameCount = 2;
    CClip second;
    second.name = "b";
    second.secondName = "y";
    second.frames = {std::make_shared<CClipFrame>()};
    // Set before joining, because ConcatClips looks at the anchor of the second clip's first frame
    // and may change the last frame of the first clip to match.
    second.frames[0]->anchor = CClipFrame::kAnchorCurrent;
    second.frameCount = 1;
    CClipPtr joined = CSceneObjectController::ConcatClips(first, second);
    EXPECT_EQ(joined->name, "a+b");
    EXPECT_EQ(joined->secondName, "x+y");
    EXPECT_EQ(joined->frameCount, 3);
    ASSERT_EQ(joined->frames.size(), 3u);
    // This compares pointers: the joined clip holds the same frame objects as its parts, so a
    // change to a frame through one of them is seen in the others.
    EXPECT_EQ(joined->frames[0], first.frames[0]);
    EXPECT_EQ(joined->frames[2], second.frames[0]);
    // A second part starting at the figure's own position pulls the first along.
    EXPECT_EQ(first.frames[1]->anchor, CClipFrame::kAnchorCurrent);
    // A copy of the joined clip holds every frame.
    CClip copy;
    copy.CopyFrom(*joined);
    EXPECT_EQ(copy.frames.size(), 3u);
}

TEST_F(SceneObjectControllerTest, ReactionsAndEffectNames) {
    CSceneObjectController* figure = Figure("Figure", {0.0f, 0.0f, 0.0f});
    figure->ResetEffectNames();
    struct TCase {
        const char* name;
        std::string_view stored;
    };
    // A given name is stored as it is, while "none" is replaced by the default loss effect.
    const TCase cases[] = {{"fx_burn", "fx_burn"}, {"", CSceneObjectController::kDefaultLossEffect},
                           {"none", CSceneObjectController::kDefaultLossEffect}};
    for (const TCase& c : cases) {
        figure->SetLossEffectName(c.name);
        EXPECT_EQ(figure->GetLossEffectName(), c.stored) << c.name;
    }
    // A reaction restores the default names; a frozen figure does not move.
    figure->SetLossEffectName("fx_burn");
    figure->SetFrozen(true);
    // The name was changed just before, so that going back to the default can be seen. The replay
    // does this even though the figure is frozen. The idle and return actions that follow must
    // leave it without a state and not playing.
    figure->ApplyAction(Go(figure), CSceneObjectController::kActionReplay);
    EXPECT_EQ(figure->GetLossEffectName(), CSceneObjectController::kDefaultLossEffect);
    figure->ApplyAction(Go(figure), CSceneObjectController::kActionIdle);
    figure->ApplyAction(Go(figure), CSceneObjectController::kActionReturn);
    EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateNone);
    EXPECT_FALSE(figure->IsPlaying());
}

TEST_F(SceneObjectControllerTest, HighlightSetsTheShadowsAndTheFollowersAlpha) {
    CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
    CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
    // A clip with a path is needed here, since a clip in place makes no follower. No frame has to
    // run: the follower exists as soon as PerformClip returns.
    actor->PerformClip(Go(actor), Go(target), "strike", "", nullptr, 1);
    ASSERT_NE(actor->GetFollower(), nullptr);
    // On comes first, so that the alpha of 0 afterwards is a real change from 0.5.
    for (bool on : {true, false}) {
        actor->SetHighlight(on);
        EXPECT_FLOAT_EQ(actor->GetShadowObject()->GetComponent<UISprite>()->alpha(), on ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(actor->GetFollower()->GetComponent<UISprite>()->alpha(), on ? 0.5f : 0.0f);
    }
}

TEST_F(SceneObjectControllerTest, AnIdleFigureStaysInPlaceAndLoopsItsIdleClip) {
    CSceneObjectController* figure = Figure("Figure", {30.0f, -20.0f, 0.0f});
    figure->ApplyAction(Go(figure), CSceneObjectController::kActionIdle);
    EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateIdle);
    // About five seconds, while the two holds of the idle clip take one second together, so the
    // clip comes round several times. The position is compared exactly at each frame, which rules
    // out a slow drift.
    for (int i = 0; i < 300; ++i) {
        Frame();
        EXPECT_EQ(Go(figure)->transform()->localPosition(), engine::Vector3(30.0f, -20.0f, 0.0f));
    }
    EXPECT_TRUE(figure->IsPlaying() || figure->GetState() == CSceneObjectController::kStateIdle);
    // Idling tells the battle nothing, however often the clip loops.
    EXPECT_TRUE(battle->GetFigureCalls().empty());
    // A freeze asked for while idle takes hold at the next frame.
    figure->SetFreezeRequest(true);
    Frame();
    EXPECT_TRUE(figure->GetFrozen());
    EXPECT_FALSE(figure->GetFreezeRequest());
}

TEST_F(SceneObjectControllerTest, SpeedMode2CoversThePathTwiceAsFast) {
    // Indexed by the speed mode itself, so index 0 is not used.
    int framesFor[3] = {};
    for (std::int32_t mode : {1, 2}) {
        battle->ClearFigureCalls();
        CSceneObjectController* figure = Figure("Figure", {0.0f, 0.0f, 0.0f});
        figure->PrepareToPlay(Go(figure), "", mode);
        Go(figure)->transform()->set_localPosition(engine::Vector3(200.0f, 0.0f, 0.0f));
        figure->ApplyAction(Go(figure), CSceneObjectController::kActionReturn);
        int frames = 0;
        // The return clip has no shares, so the first thing the battle hears is the end of the way
        // home. The limit of 2000 frames keeps a return that never ends from hanging the test.
        while (battle->GetFigureCalls().empty() && frames < 2000) {
            Frame();
            ++frames;
        }
        framesFor[mode] = frames;
        engine::Object::DestroyImmediate(Go(figure));
    }
    // The return clip holds nowhere, but each point reached costs a frame.
    const double ratio = static_cast<double>(framesFor[1]) / framesFor[2];
    // The frames spent on reaching points do not shrink with the speed, which pulls the ratio
    // below 2. With 100 and 50 frames of travel and 5 such frames, for instance, it would be 105 /
    // 55, about 1.91.
    EXPECT_GT(ratio, 1.75);
    EXPECT_LT(ratio, 2.05);
}

TEST_F(SceneObjectControllerTest, TheApproachStartsOnTheTargetsLeftBeforeMirroring) {
    // Both places are 200 away from the target in x, one on each side. The first frame's offset is
    // -200 for both, so the side the actor really stands on does not matter at this step.
    for (float actorX : {-100.0f, 300.0f}) {
        SCOPED_TRACE(actorX);
        CSceneObjectController* actor = Figure("Actor", {actorX, 20.0f, 0.0f});
        CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
        actor->SetSide(2);  // a side that is never mirrored
        actor->PerformClip(Go(actor), Go(target), "strike", "", nullptr, 1);
        const CClipFrame& first = *actor->GetCurrentClip()->frames[0];
        EXPECT_FLOAT_EQ(first.x, -200.0f);
        EXPECT_FLOAT_EQ(first.y, 20.0f);
        // Far from the clip's first point the approach slows down.
        const float k = std::fabs(20.0f - actorX) / 256.0f;
        EXPECT_FLOAT_EQ(first.speed, k > 1.0f ? 40.0f / k : 40.0f);
        // Half of the offset (-200, 20) in both cases.
        EXPECT_EQ(actor->GetPoints()[0], engine::Vector3(-100.0f, 10.0f, 0.0f));
        engine::Object::DestroyImmediate(Go(actor));
        engine::Object::DestroyImmediate(Go(target));
    }
}

TEST_F(SceneObjectControllerTest, FrameEffectsAndReactionsArePlacedThroughTheBuilder) {
    // The authoring copy of the effect table: three one-sprite groups.
    engine::Application::Configure(dataDir.path().string(), dataDir.path().string(), dataDir.path().string());
    std::filesystem::create_directories(dataDir.path() / "effects");
    // One element with two nodes, used for all three keys, so the groups differ by key alone and
    // the key is what the test compares.
    const std::string element =
        R"({"prefabName":"Effect_spark","spriteName":"spark_1","scale":1,"nodes":[)"
        R"({"position":{"x":0,"y":0,"z":0},"speed":10},{"position":{"x":10,"y":0,"z":0},"speed":10}]})";
    std::string rows;
    for (const char* key : {"fx_spark", "fx_cut", "fx_heal"})
        rows += std::string(rows.empty() ? "" : ",") + R"({"key":")" + key + R"(","elements":[)" + element + "]}";
    // The count in front has to match the three rows. The stream is a temporary that is closed at
    // the end of this statement, so the file is complete before Load reads it.
    std::ofstream(dataDir.path() / "effects" / (std::string(CSceneBuilder::kTableName) + ".txt")) << "3\n[" << rows << "]";
    auto* builder = engine::GameObject::Create("Effects")->AddComponent<CSceneBuilder>();
    ASSERT_TRUE(builder->Load());
    ASSERT_TRUE(builder->HasRow("fx_cut"));
    // Lists the keys of the placed groups in the builder's order. A slot of the builder may be
    // empty and is skipped.
    auto keys = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < builder->GroupCount(); ++i)
            if (CEffectGroup* group = builder->GetGroup(i)) out.push_back(group->GetKey());
        return out;
    };

    CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f});
    CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
    actor->SetSceneBuilder(builder);
    target->SetSceneBuilder(builder);
    actor->PerformClip(Go(actor), Go(target), "strike", "", nullptr, 1);
    // Stops at the first frame on which something is placed. That has to be the effect named by
    // the first "strike" frame, not the fx_cut of the clip as a whole.
    for (int i = 0; i < 600 && keys().empty(); ++i) Frame();
    EXPECT_EQ(keys(), std::vector<std::string>{"fx_spark"});

    // A frozen target still shows its reactions (the loss one the clip
    // named), then falls back to the default names.
    target->SetFrozen(true);
    target->ApplyAction(Go(target), CSceneObjectController::kActionReplay);
    target->ApplyAction(Go(target), CSceneObjectController::kActionGain);
    target->ApplyAction(Go(target), CSceneObjectController::kActionIdle);
    const std::vector<std::string> placed = keys();
    ASSERT_GE(placed.size(), 2u);
    // The last two entries are compared because groups placed by the running clip may still be in
    // the list. Replay places the loss effect and gain places fx_heal, in the order they were
    // asked for, and idle adds nothing after them.
    EXPECT_EQ(std::vector<std::string>(placed.end() - 2, placed.end()), (std::vector<std::string>{"fx_cut", "fx_heal"}));
    EXPECT_EQ(target->GetLossEffectName(), CSceneObjectController::kDefaultLossEffect);
}

TEST_F(SceneObjectControllerTest, TheFiguresPictureAtAHitFollowsItsKindAndLook) {
    struct TCase {
        std::int32_t kind;
        bool variant;
        bool special;
        const char* picture;
    };
    // The special picture wins over the variant. Without it, kind 0 shows the sprite named by the
    // clip's frame, kinds 3 and 4 show "model_body", and the variant puts "alt_" in front of
    // either.
    const TCase cases[] = {
        {0, false, false, "s1"},           {0, true, false, "alt_s1"},
        {0, false, true, "special"},       {2, true, true, "special"},  // no variant of the special picture
        {3, false, false, "model_body"},   {3, true, false, "alt_model_body"},
        {4, true, false, "alt_model_body"},
    };
    auto atlas = std::make_shared<UIAtlas>("figures");
    // Each picture the cases expect has an entry in the atlas. A new case with another picture
    // needs its name added here.
    for (const char* name : {"s1", "alt_s1", "special", "model_body", "alt_model_body"}) {
        UIAtlasSprite sprite;
        sprite.name = name;
        sprite.outer = engine::Rect(0, 0, 32, 48);
        sprite.inner = sprite.outer;
        atlas->spriteList().push_back(sprite);
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.picture);
        battle->ClearFigureCalls();
        CSceneObjectController* actor = Figure("Actor", {-100.0f, 0.0f, 0.0f}, c.kind);
        CSceneObjectController* target = Figure("Target", {100.0f, 0.0f, 0.0f});
        UISprite* body = Go(actor)->transform()->Find(CSceneObjectController::kMainSpriteName)->gameObject()
                             ->GetComponent<UISprite>();
        body->set_atlas(atlas);
        body->set_spriteName("s1");
        actor->SetVariantA(c.variant);
        actor->SetSpecialSprite(c.special);
        const CSceneObjectController::AmountMap pending{{2, {-10, false}}};
        actor->PerformClip(Go(actor), Go(target), "strike", "", &pending, 1);
        // Stops at the first hit, so the picture is the one set by the first "strike" frame, which
        // is the frame that names a sprite.
        for (int i = 0; i < 600 && battle->GetFigureCalls().empty(); ++i) Frame();
        ASSERT_FALSE(battle->GetFigureCalls().empty());
        EXPECT_EQ(body->spriteName(), c.picture);
        // The shadow and the ground copy show the same picture, squashed.
        for (engine::GameObject* shade : {actor->GetShadowObject(), actor->GetFollower()}) {
            ASSERT_NE(shade, nullptr);
            auto* sprite = shade->GetComponent<UISprite>();
            EXPECT_EQ(sprite->spriteName(), c.picture);
            EXPECT_EQ(sprite->atlas(), atlas.get());
            EXPECT_FLOAT_EQ(shade->transform()->localScale().y, body->transform()->localScale().y / 3.0f);
            EXPECT_EQ(sprite->pivot(), UIWidget::Pivot::Bottom);
        }
        engine::Object::DestroyImmediate(Go(actor));
        engine::Object::DestroyImmediate(Go(target));
    }
}

// Actor and target are the same object here, so the acting part and the reaction meet in one
// controller. The battle must still hear of one end only, and slot 1 must be settled once.
TEST_F(SceneObjectControllerTest, AFigureActingOnItselfReportsItsEndOnce) {
    CSceneObjectController* figure = Figure("Figure", {-100.0f, 0.0f, 0.0f});
    const CSceneObjectController::AmountMap pending{{1, {40, false}}};
    figure->PerformClip(Go(figure), Go(figure), "strike", "", &pending, 1);
    ASSERT_TRUE(UntilDone());
    // Runs on for two seconds after the first report, so that a second one would be counted.
    Frames(120);
    EXPECT_EQ(std::count(battle->GetFigureCalls().begin(), battle->GetFigureCalls().end(), "SetPlaybackEnabled true"), 1);
    // The gain of 40 is split like a loss: 30 % is 12 and the remaining 70 % is 28.
    EXPECT_EQ(SlotCalls(), (Calls{"ApplyLifeChange 1 12 fx_cut", "ApplyLifeChange 1 28 fx_cut", "RevealPendingState 1",
                                  "RefreshUnitLook 1 false"}));
    EXPECT_EQ(Go(figure)->transform()->localPosition(), engine::Vector3(-100.0f, 0.0f, 0.0f));
}

}  // namespace
