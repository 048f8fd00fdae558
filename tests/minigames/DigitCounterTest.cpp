// The digit row of the catching and whacking games and the sound sequence
// that counts them in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WorldFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "minigames/CDigitCounter.h"
#include "minigames/CSoundSequence.h"
#include "ui/CSpriteFrameAnim.h"

// Tests the two helpers apart from the games that use them. DigitAt is checked as plain
// arithmetic: a value is held between 0 and the highest number the row can show, then split with
// index 0 as the leftmost digit, so 1234 in three places gives 9, 9, 9 and 7 in two gives 0, 7.
// The row of cloned objects and the sound sequence need a world, since they depend on objects and
// on frame time.
TEST(DigitCounterDigits, ClampAndSplitAsTheRowShows) {
    struct Case {
        std::int32_t value;
        std::int32_t count;
        std::vector<std::int32_t> digits;
    };
    const Case cases[] = {
        {1234, 3, {9, 9, 9}}, {-5, 3, {0, 0, 0}}, {7, 2, {0, 7}}, {999, 3, {9, 9, 9}}, {1000, 4, {1, 0, 0, 0}},
        {305, 3, {3, 0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::vector<std::int32_t> shown;
        for (std::int32_t i = 0; i < c.count; ++i) shown.push_back(CDigitCounter::DigitAt(c.value, c.count, i));
        EXPECT_EQ(shown, c.digits);
    }
}

class DigitCounterTest : public testing_support::WorldFixture {};

TEST_F(DigitCounterTest, ClonesARowAndFreezesEachDigitAtItsFrame) {
    auto* parent = engine::GameObject::Create("Score");
    auto* prefab = engine::GameObject::Create("Digit");
    prefab->transform()->set_localScale({20, 30, 1});
    prefab->AddComponent<CSpriteFrameAnim>();
    auto* reference = engine::GameObject::Create("Reference");
    reference->transform()->set_localScale({2, 1, 1});
    Frame();

    // The row starts at x = 5 and steps by the prefab's own width of 20, giving 5, 25 and 45. The
    // reference scale of 2 widens each digit to 40 but does not stretch the spacing.
    CDigitCounter counter(prefab, 3, reference, parent, 5, 6, 7);
    ASSERT_EQ(counter.GetDigitCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::GameObject* digit = counter.GetDigit(i);
        EXPECT_EQ(digit->name(), "Digit" + std::to_string(i));
        EXPECT_EQ(digit->transform()->parent(), parent->transform());
        EXPECT_FLOAT_EQ(digit->transform()->localPosition().x, 5.0f + 20.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(digit->transform()->localScale().x, 40.0f);
    }
    EXPECT_EQ(counter.GetLastCreated(), counter.GetDigit(2));
    counter.SetValue(42, 7);  // an unknown mode changes nothing
    counter.SetValue(42, CDigitCounter::kShow);
    Frame();
    counter.Clear();
    EXPECT_EQ(counter.GetDigitCount(), 0u);
    // The counter forgets its digits at once, but their objects leave the parent only by the next
    // frame.
    Frame();
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

class SoundSequenceTest : public testing_support::WorldFixture {};

TEST_F(SoundSequenceTest, EachCuePlaysThePreviousCuesDelayLaterOnceUntilReset) {
    CSoundSequence sequence;
    sequence.Update();  // empty: nothing
    EXPECT_EQ(sequence.GetIndex(), 0u);
    sequence.Add("a", 0.5f);
    sequence.Add("b", 0.0f);
    // The timer holds the wait before the first cue. A cue's own delay is the wait for the one
    // after it, so a sounds at 1.0 and b at 1.5, while b's 0 delays nothing.
    sequence.SetTimer(1.0f);
    const auto step = [&](double seconds) {
        // The small margin keeps rounding in the summed frame times from adding one frame too
        // many.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            Frame();
            // The sequence is a plain object that the world does not update, so the test calls it
            // after each frame.
            sequence.Update();
        }
    };
    step(0.95);
    EXPECT_EQ(sequence.GetIndex(), 0u) << "a waits for the timer";
    step(0.1);
    EXPECT_EQ(sequence.GetIndex(), 1u);
    EXPECT_TRUE(sequence.GetCues()[0].IsPlayed());
    step(0.4);
    EXPECT_EQ(sequence.GetIndex(), 1u) << "b waits a's delay";
    step(0.15);
    // The steps add up to 0.95, 1.05, 1.45 and 1.6 seconds, just before and after each of the two
    // cues.
    EXPECT_EQ(sequence.GetIndex(), 2u);
    step(2.0);
    EXPECT_EQ(sequence.GetIndex(), 2u) << "once through";

    sequence.Reset();
    EXPECT_EQ(sequence.GetIndex(), 0u);
    EXPECT_FALSE(sequence.GetCues()[0].IsPlayed());
    step(kFrame);
    EXPECT_EQ(sequence.GetIndex(), 1u) << "the timer was not reset and has run out";
}
