/*
 * Plays sprite animations over a small generated atlas and checks the shown sprite, the object's
 * scale and activity, the finish callback and the report hook. MakeAnim builds the object and runs
 * one frame so that the frame list exists; Run then records only changes, which turns many frames
 * into a short list to compare. Frame lengths are passed in explicitly, so the frame on which a
 * step falls can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "ui/CSpriteAnimRegistry.h"
#include "ui/CSpriteFrameAnim.h"
#include "ui/CUiRegistries.h"

using namespace engine;

namespace {

float Opaque(int, int) { return 1.0f; }

class SpriteFrameAnimTest : public UiFixture {
protected:
    // Frames A, B, C (listed out of order) and one other sprite, on an active object.
    CSpriteFrameAnim* MakeAnim(int fps, const char* name = "Flash") {
        // The widths 10, 20 and 30 make the frames distinguishable by scale. fxC is listed first,
        // yet the tests expect fxA first, so the frame list has to be ordered by name.
        atlas = MakeAtlas(64, 64, Opaque, R"([{"name":"fxC","x":0,"y":0,"w":30,"h":10},
            {"name":"fxA","x":0,"y":0,"w":10,"h":10},{"name":"fxB","x":0,"y":0,"w":20,"h":10},
            {"name":"zz","x":0,"y":0,"w":5,"h":5}])");
        go = GameObject::Create(name);
        sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        CSpriteFrameAnim* anim = go->AddComponent<CSpriteFrameAnim>();
        anim->SetFramesPerSecond(fps);
        anim->SetNamePrefix("fx");
        anim->SetOnFinished([this] { ++finishedCalls; });
        Frame();  // its start builds the frame list
        return anim;
    }

    // Frames of `dt` until `frames` have passed, recording every change of
    // the shown sprite and of the object's activity.
    std::vector<std::string> Run(int frames, double dt) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            const std::string now = go->activeSelf() ? sprite->spriteName() : "hidden";
            // Equal neighbours are merged, while a return to an earlier sprite counts as a new
            // entry. The first frame is recorded even without a change, so a list can begin with
            // the sprite that was already showing.
            if (seen.empty() || seen.back() != now) seen.push_back(now);
        }
        return seen;
    }

    std::shared_ptr<UIAtlas> atlas;
    GameObject* go = nullptr;
    UISprite* sprite = nullptr;
    int finishedCalls = 0;
    std::vector<int> reports;
};

TEST_F(SpriteFrameAnimTest, APlayRunsItsFramesAtItsRateAndCompletesOnceWithItsReport) {
    // The hook is static and captures this test; the base fixture clears it on the way out, so it
    // cannot be called for a test that is gone.
    CSpriteFrameAnim::reportHook = [this](std::int32_t value) { reports.push_back(value); };
    CSpriteFrameAnim* anim = MakeAnim(10);
    anim->SetReportValue(4021);
    ASSERT_EQ(anim->GetFrameCount(), 3);

    anim->Play(0);
    EXPECT_EQ(sprite->spriteName(), "fxA") << "the first frame at once";
    EXPECT_EQ(go->transform()->localScale().x, 10.0f) << "at the frame's pixel size";
    // 0.045 s frames: a step needs more than 0.1 s, so the first comes on the
    // third frame and the rest carries over.
    Frames(2, 0.045);
    // Two frames make 0.09 s, still short of 0.1 s. The third makes 0.135 s, which steps to fxB
    // and leaves 0.035 s for the next step.
    EXPECT_EQ(sprite->spriteName(), "fxA");
    Frame(0.045);
    EXPECT_EQ(sprite->spriteName(), "fxB");
    // Two more frames bring the 0.035 s to 0.125 s and show fxC. The 20 frames last 0.9 s, well
    // past the end, so a repeated completion would show in the counts below.
    EXPECT_EQ(Run(20, 0.045), (std::vector<std::string>{"fxB", "fxC", "hidden"}));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(reports, std::vector<int>{4021});
    EXPECT_TRUE(anim->IsFinished());
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(SpriteFrameAnimTest, AHoldingAnimationCompletesOnceAndKeepsItsLastFrame) {
    CSpriteFrameAnim::reportHook = [this](std::int32_t value) { reports.push_back(value); };
    CSpriteFrameAnim* anim = MakeAnim(25);
    anim->SetReportValue(1);
    anim->PlayAndHold();
    // 120 frames are 2 s, while a step takes 0.04 s, so nearly all of them pass with fxC held
    // after the end.
    EXPECT_EQ(Run(120, 1.0 / 60.0), (std::vector<std::string>{"fxA", "fxB", "fxC"}));
    EXPECT_EQ(reports.size(), 1u) << "one report per pass, not one per later frame";
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(anim->IsFinished());
    EXPECT_TRUE(go->activeSelf());

    // A play operation starts it again.
    anim->PlayAndHold();
    Run(120, 1.0 / 60.0);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(SpriteFrameAnimTest, ARangeRepeatsFromFrameZeroAndRunsTheCallbackOnce) {
    CSpriteFrameAnim* anim = MakeAnim(25);
    // Arguments outside the frame list change nothing.
    anim->PlayRange(-1, 2);
    anim->PlayRange(0, 4);
    EXPECT_FALSE(anim->IsPlaying());
    // With three frames an end of 3 is accepted and 4 is not: the end may equal the frame count.
    anim->PlayRange(1, 3);
    EXPECT_EQ(sprite->spriteName(), "fxA") << "frame 0 first, whatever the range";
    const auto seen = Run(40, 1.0 / 60.0);
    // 40 frames last about 0.67 s, enough for some 16 steps of 0.04 s. Five changes are compared,
    // which already include one return to frame 0.
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ((std::vector<std::string>(seen.begin(), seen.begin() + 5)),
              (std::vector<std::string>{"fxA", "fxB", "fxC", "fxA", "fxB"}));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(SpriteFrameAnimTest, WithoutARateTheCallbackRunsOnTheNextFrameAndNothingHides) {
    CSpriteFrameAnim* anim = MakeAnim(0);
    anim->Play(0);
    EXPECT_EQ(finishedCalls, 0);
    Frame();
    EXPECT_EQ(finishedCalls, 1);
    Frames(5);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(sprite->spriteName(), "fxA");

    // A callback given while it plays runs at its next turn, and one that
    // callback gives at the turn after that.
    anim->SetOnFinished([this, anim] {
        // This callback replaces itself while it runs, so clearing the old one must not wipe out
        // the new one. The count goes from 1 to 2 here, to 12 on the next frame, and then stays,
        // as a callback is used up by running.
        ++finishedCalls;
        anim->SetOnFinished([this] { finishedCalls += 10; });
    });
    Frame();
    EXPECT_EQ(finishedCalls, 2);
    Frame();
    EXPECT_EQ(finishedCalls, 12);
    Frames(3);
    EXPECT_EQ(finishedCalls, 12);
}

TEST_F(SpriteFrameAnimTest, AListThatGrowsToTwoFramesWhilePlayingStepsFromTheNextFrame) {
    CSpriteFrameAnim* anim = MakeAnim(10);
    // The list is rebuilt by the call itself: the count is read without a frame in between.
    anim->SetNamePrefix("fxA");
    ASSERT_EQ(anim->GetFrameCount(), 1);
    anim->PlayAndHold();
    // One frame: the rate's time passes and the callback runs, nothing steps.
    EXPECT_EQ(Run(10, 0.045), (std::vector<std::string>{"fxA"}));
    EXPECT_EQ(finishedCalls, 1);
    anim->SetNamePrefix("fx");
    ASSERT_EQ(anim->GetFrameCount(), 3);
    // The animation is not started again here; the pass that stood still on fxA simply goes on to
    // fxB once there is something to step to.
    EXPECT_EQ(Run(10, 0.045), (std::vector<std::string>{"fxA", "fxB", "fxC"}));
    // Back to one frame: the stepping stops where it stands.
    anim->SetNamePrefix("fxB");
    anim->PlayAndHold();
    EXPECT_EQ(Run(10, 0.045), (std::vector<std::string>{"fxB"}));
}

TEST_F(SpriteFrameAnimTest, TheFrameSizeComesFromTheSettingsOrTheScreen) {
    CSpriteFrameAnim* anim = MakeAnim(10);
    struct Case {
        int width;
        bool fullWidth;
        float scaleX;
        float expected;
    };
    // With no width set, the sprite's own 10 pixels count, times the x scale: 10 and 20. A set
    // width replaces them, 120 * 0.5 = 60, and full width takes the screen's 1024 even though 120
    // is set.
    const Case cases[] = {{0, false, 1.0f, 10.0f}, {120, false, 0.5f, 60.0f}, {120, true, 1.0f, 1024.0f},
                          {0, false, 2.0f, 20.0f}};
    for (const Case& c : cases) {
        anim->SetWidth(c.width);
        anim->SetFullScreenWidth(c.fullWidth);
        anim->SetScaleX(c.scaleX);
        anim->ShowFrame(0);
        EXPECT_EQ(go->transform()->localScale().x, c.expected) << c.width << " " << c.fullWidth;
        EXPECT_EQ(go->transform()->localScale().y, 10.0f);
    }
}

TEST_F(SpriteFrameAnimTest, AnimationsAreFoundByTheirObjectsNames) {
    CSpriteFrameAnim* first = MakeAnim(10, "Glow(Clone)");
    GameObject* other = GameObject::Create("Glow");
    other->AddComponent<UISprite>();
    other->AddComponent<CSpriteFrameAnim>();
    CSpriteFrameAnim* found = nullptr;
    // Glow(Clone) and Glow share one key, since the clone suffix is dropped.
    ASSERT_TRUE(CUiRegistries::GetSpriteAnimRegistry().TryGet("Glow", found));
    EXPECT_EQ(found, first) << "the first under a key keeps it";
    EXPECT_FALSE(CUiRegistries::GetSpriteAnimRegistry().TryGet("", found));
}

TEST_F(SpriteFrameAnimTest, TheHelpersStartAnAnimationOnASpriteAndStopIt) {
    // No prefix is given to the helper, so both sprites are frames; b is listed first, and a must
    // still be shown first.
    atlas = MakeAtlas(8, 8, Opaque, R"([{"name":"b","x":0,"y":0,"w":8,"h":8},{"name":"a","x":0,"y":0,"w":8,"h":8}])");
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(CCommonUtil::PlaySpriteAnimOn(plain, 10, nullptr), nullptr) << "no sprite";
    go = GameObject::Create("Spark");
    sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    CSpriteFrameAnim* anim = CCommonUtil::PlaySpriteAnimOn(go, 25, [this] { ++finishedCalls; });
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(sprite->spriteName(), "a") << "playing at once, before its start";
    Run(30, 1.0 / 60.0);
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(go->activeSelf()) << "range mode keeps it";
    CCommonUtil::StopSpriteAnimAt(go);
    // Stopping shows as a rate of 0.
    EXPECT_EQ(anim->GetFramesPerSecond(), 0);
}

}  // namespace
