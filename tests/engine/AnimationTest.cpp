/*
 * Plays named clips on an Animation component and checks their state after a known number of
 * simulated frames. The fixture builds a figure with a short clip and a looping one; a test starts
 * a clip, lets frames of fixed length pass, then reads time, weight and whether it still plays.
 * Time moves only through those frames, so the expected values follow from frame count times frame
 * length. The last test leaves the component aside and reads clips from their JSON description.
 */
#include <gtest/gtest.h>

#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/objects/MonoBehaviour.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class AnimationTest : public testing_support::WorldFixture {
protected:
    // Automatic play is off unless asked for, so nothing moves before a test calls Play. The jump
    // clip lasts half a second with the default wrap mode; walk lasts one second and loops.
    Animation* MakeAnimation(bool playAutomatically = false) {
        auto* anim = GameObject::Create("figure")->AddComponent<Animation>();
        anim->set_playAutomatically(playAutomatically);
        anim->AddClip(std::make_shared<AnimationClip>("jump", 0.5f), "jump");
        anim->AddClip(std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop), "walk");
        return anim;
    }
};

TEST_F(AnimationTest, ClipPlayedOnceStopsAtItsEnd) {
    Animation* anim = MakeAnimation();
    ASSERT_TRUE(anim->Play("jump"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
    // Six frames of 0.05 s give 0.3 s, which is 0.6 of the clip. Five more reach 0.55 s, past the
    // end at 0.5, so the clip stops and its time goes back to 0.
    Frames(6, 0.05);
    EXPECT_NEAR(anim->GetState("jump")->time(), 0.3f, 1e-4f);
    EXPECT_NEAR(anim->GetState("jump")->normalizedTime(), 0.6f, 1e-4f);
    Frames(5, 0.05);
    EXPECT_FALSE(anim->IsPlaying("jump"));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->GetState("jump")->time(), 0.0f);
}

TEST_F(AnimationTest, LoopedClipPlaysOnAndSpeedScalesTime) {
    Animation* anim = MakeAnimation();
    anim->Play("walk");
    anim->GetState("walk")->set_speed(2.0f);
    // 15 frames of 0.1 s at double speed make 3.0 s. The time of a looping clip keeps counting
    // past its length of 1.0 and is not folded back.
    Frames(15, 0.1);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_NEAR(anim->GetState("walk")->time(), 3.0f, 1e-3f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, WrapModeOfTheComponentAppliesToItsClips) {
    Animation* anim = MakeAnimation();
    anim->set_wrapMode(WrapMode::Loop);
    anim->Play("jump");
    // One second is twice the clip's length, so only the component's loop mode keeps it going.
    // After the switch to Once, the next frame finds the time past the end and stops it.
    Frames(20, 0.05);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    anim->set_wrapMode(WrapMode::Once);
    Frames(1, 0.05);
    EXPECT_FALSE(anim->IsPlaying("jump"));
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndCrossFadeBlends) {
    Animation* anim = MakeAnimation();
    anim->Play("walk");
    anim->Play("jump");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    anim->CrossFade("walk", 0.2f);
    // 0.1 s of a 0.2 s fade is half way, so both weights are 0.5. Two more frames complete it.
    // Jump has then run only 0.2 s of its 0.5, so it is the fade that stops it, not its own end.
    Frames(2, 0.05);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    EXPECT_NEAR(anim->GetState("walk")->weight(), 0.5f, 1e-4f);
    EXPECT_NEAR(anim->GetState("jump")->weight(), 0.5f, 1e-4f);
    Frames(2, 0.05);
    EXPECT_FALSE(anim->IsPlaying("jump"));
    EXPECT_EQ(anim->GetState("walk")->weight(), 1.0f);
}

// Automatic play starts with a frame, not inside AddComponent, which is why the clip and the
// switch can still be set afterwards. Play without a name uses the clip given to set_clip.
TEST_F(AnimationTest, DefaultClipPlaysAutomaticallyUnlessSwitchedOff) {
    auto clip = std::make_shared<AnimationClip>("idle", 2.0f, WrapMode::Loop);
    auto* autoAnim = GameObject::Create("a")->AddComponent<Animation>();
    autoAnim->set_clip(clip);
    auto* manual = GameObject::Create("b")->AddComponent<Animation>();
    manual->set_clip(clip);
    manual->set_playAutomatically(false);
    Frame();
    EXPECT_TRUE(autoAnim->IsPlaying("idle"));
    EXPECT_FALSE(manual->isPlaying());
    EXPECT_TRUE(manual->Play());
    EXPECT_TRUE(manual->IsPlaying("idle"));
    // Switched off and on again, it starts over.
    autoAnim->gameObject()->SetActive(false);
    Frame();
    // Stopped while switched off, so that playing after the next frame can only come from a fresh
    // automatic start.
    autoAnim->Stop();
    autoAnim->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(autoAnim->isPlaying());
}

// Once removed, a clip is a null state by index, and playing it returns false with a logged line
// rather than throwing.
TEST_F(AnimationTest, ClipsAreAddedAndRemovedByName) {
    Animation* anim = MakeAnimation();
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_EQ(anim->GetClip("walk")->length(), 1.0f);
    anim->RemoveClip("walk");
    EXPECT_EQ(anim->GetClipCount(), 1);
    EXPECT_EQ((*anim)["walk"], nullptr);
    EXPECT_FALSE(anim->Play("walk"));
    EXPECT_TRUE(Logged("could not be played"));
}

TEST_F(AnimationTest, ClipFilesGiveLengthAndWrapMode) {
    // The second field names the asset type and the third holds its JSON. A length given as text
    // is a FormatError, not a default.
    AssetSource source{"spin", "AnimationClip", R"({"length": 1.25, "wrapMode": "Loop"})", nullptr};
    auto clip = std::dynamic_pointer_cast<AnimationClip>(AssetReaders::Read(source));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length(), 1.25f);
    EXPECT_EQ(clip->wrapMode(), WrapMode::Loop);
    AssetSource bad{"bad", "AnimationClip", R"({"length": "long"})", nullptr};
    EXPECT_THROW(AssetReaders::Read(bad), FormatError);
}

}  // namespace
