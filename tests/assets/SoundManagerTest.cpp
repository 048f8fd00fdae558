/*
 * Drives the sound manager through real bundle downloads and simulated frames, checking which
 * clips play and what becomes of their audio sources. Most tests put silent clips on the local
 * server or straight into the bundle cache, start a sound through the manager or AppGlobals, step
 * time past a known clip length and read the state back. A clip that is not cached goes through
 * the clip store's pending list and the download manager first. Sources are components on the main
 * controller's object, so counting them there shows whether one was created or reused.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "engine/media/AudioClip.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "scenes/CDialogueWindow.h"

namespace {

using SoundManagerTest = SoundFixture;

TEST(SoundSpecText, ParsesRepeatNameAndDelay) {
    struct TCase {
        const char* text;
        std::uint8_t repeat;
        const char* name;
        float delay;
    };
    // A bare number is not a delay: "bell, 3" gives 0 because the "delay:" label is absent. Spaces
    // around the commas and after the label are optional, as "repeat, rain, delay: 2.5" and
    // "bell,delay:0.25" show.
    const TCase cases[] = {
        {"", 0, "", 0.0f},
        {"door", 0, "door", 0.0f},
        {"  door  ", 0, "door", 0.0f},
        {"repeat, rain, delay: 2.5", 1, "rain", 2.5f},
        {"bell,delay:0.25", 0, "bell", 0.25f},
        {"bell, 3", 0, "bell", 0.0f},
        {"bell, delay:", 0, "bell", 0.0f},
        {"bell, delay:soon", 0, "bell", 0.0f},
    };
    for (const TCase& c : cases) {
        const TSoundSpec spec = CSoundManager::ParseSoundSpec(c.text);
        EXPECT_EQ(spec.repeat, c.repeat) << c.text;
        EXPECT_EQ(spec.name, c.name) << c.text;
        EXPECT_FLOAT_EQ(spec.delay, c.delay) << c.text;
        EXPECT_EQ(spec.attempts, 0) << c.text;
    }
}

// Needs the fixture, unlike the table test above, because HasLine looks through the log lines it
// captured. The log quotes just the text after "delay:".
TEST_F(SoundManagerTest, ABadDelayIsLoggedAndTheSpecStillNamesTheSound) {
    const TSoundSpec spec = CSoundManager::ParseSoundSpec("repeat,bell,delay:soon");
    EXPECT_EQ(spec.name, "bell");
    EXPECT_EQ(spec.repeat, 1);
    EXPECT_TRUE(HasLine("error: sound spec delay not a number: \"soon\""));
}

TEST_F(SoundManagerTest, MissingMusicIsDownloadedAndStartsWhenItsBundleArrives) {
    WriteClipBundle("theme_town", {{"theme_town", 2000}});
    sound->PlayMusic("theme_town");
    EXPECT_EQ(sound->GetCurrentMusicName(), "theme_town");
    ASSERT_NE(sound->GetMusicSource(), nullptr);
    EXPECT_FALSE(sound->GetMusicSource()->isPlaying());
    ASSERT_TRUE(FramesUntil([&] { return sound->GetMusicSource()->isPlaying(); }));
    EXPECT_EQ(sound->GetMusicSource()->clip()->name(), "theme_town");
    EXPECT_TRUE(sound->GetMusicSource()->loop());
    EXPECT_EQ(store->IndexOfPending("theme_town"), -1);
    // Index 0 is the first entry of the use list and -1 above means absent, so the clip has moved
    // from pending to in use.
    EXPECT_EQ(store->IndexOfUse("theme_town"), 0);
    EXPECT_EQ(server.RequestCount(BundlePath("theme_town")), 1);

    // The same music again neither restarts nor asks again; a stopped one resumes.
    Seconds(0.5);
    // No frame runs between the two reads of the time, so an equal value of about 0.5 s shows that
    // the clip was not started over. The upper-case name also checks that music names match
    // without regard to case.
    const float at = sound->GetMusicSource()->time();
    sound->PlayMusic("THEME_TOWN");
    EXPECT_FLOAT_EQ(sound->GetMusicSource()->time(), at);
    AppGlobals::StopSound("theme_town");
    EXPECT_FALSE(sound->GetMusicSource()->isPlaying());
    sound->PlayMusic("theme_town");
    EXPECT_TRUE(sound->GetMusicSource()->isPlaying());
}

TEST_F(SoundManagerTest, AMusicNoLongerAskedForDoesNotStartWhenItArrives) {
    WriteClipBundle("theme_old", {{"theme_old", 2000}});
    sound->PlayMusic("theme_old");
    // Changes the wanted name without starting anything, so the download of theme_old ends with
    // its name no longer current.
    sound->SetCurrentMusicName("theme_new");
    ASSERT_TRUE(FramesUntil([&] { return mc->GetBundleCache()->Contains("theme_old"); }));
    // One more frame after the bundle is cached gives the manager its chance to start the music
    // wrongly.
    Frame();
    EXPECT_FALSE(sound->GetMusicSource()->isPlaying());
}

TEST_F(SoundManagerTest, AtMostTwoInstancesOfAnEffectPlayAndFinishedOnesAreReused) {
    KeepSoundBundle("fx_hit", 500);
    // The third play finds two instances of the name still running and adds neither a player nor a
    // source.
    for (int i = 0; i < 3; ++i) sound->PlayByName("fx_hit");
    EXPECT_EQ(sound->GetPlayerCount(), 2u);
    EXPECT_TRUE(AppGlobals::IsSoundPlaying("fx_hit"));
    EXPECT_EQ(mc->gameObject()->GetComponents<engine::AudioSource>().size(), 2u);

    // 0.6 s is past the 0.5 s clip, so both players are released and their two sources become
    // free. The next play takes one of them, leaving one free and still two components.
    Seconds(0.6);
    EXPECT_EQ(sound->GetPlayerCount(), 0u);
    EXPECT_EQ(sound->GetFreeSourceCount(), 2u);
    EXPECT_FALSE(sound->IsPlaying("fx_hit"));
    sound->PlayByName("fx_hit");
    EXPECT_EQ(sound->GetFreeSourceCount(), 1u);
    EXPECT_EQ(mc->gameObject()->GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_FLOAT_EQ(mc->gameObject()->GetComponents<engine::AudioSource>().front()->volume(),
                    sound->GetEffectVolume());
}

TEST_F(SoundManagerTest, WithNoSoundWatchedTheUpdateSleepsAndAPlayBringsItBackUntilTheSoundEnds) {
    KeepSoundBundle("fx_hit", 500);
    Frame();
    EXPECT_TRUE(sound->updateAsleep());
    sound->PlayByName("fx_hit");
    EXPECT_FALSE(sound->updateAsleep());
    engine::AudioSource* source = mc->gameObject()->GetComponents<engine::AudioSource>().front();
    int frames = 0;
    // The bound of 120 frames ends the loop if the player is never released; the check below then
    // fails instead of the test hanging.
    while (sound->GetPlayerCount() > 0 && frames < 120) {
        EXPECT_FALSE(sound->updateAsleep());
        Frame();
        ++frames;
    }
    EXPECT_FALSE(source->isPlaying());
    // 30 frames for 0.5 s means a step of about 1/60 s; one frame either way is allowed for where
    // the end falls.
    EXPECT_NEAR(frames, 30, 1) << "released as the half-second clip ends";
    EXPECT_TRUE(sound->updateAsleep());
}

TEST_F(SoundManagerTest, WithEffectsOffAPlayMutesTheOtherSourcesAndPlaysNothing) {
    KeepSoundBundle("fx_hit", 5000);
    KeepSoundBundle("fx_step", 5000);
    sound->PlayByName("fx_hit");
    sound->SetEffectsOn(false);
    sound->PlayByName("fx_step");
    EXPECT_FALSE(sound->IsPlaying("fx_step"));
    auto sources = mc->gameObject()->GetComponents<engine::AudioSource>();
    // One source, that of fx_hit: the refused fx_step did not even create its own.
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_TRUE(sources.front()->mute());
    sound->SetEffectsOn(true);
    // Switching effects back on does not by itself unmute a source that was muted while they were
    // off.
    EXPECT_TRUE(sources.front()->mute());
}

// A repeating effect between two plays keeps its source through the
// ten-second sweep and plays again after its delay.
TEST_F(SoundManagerTest, ARepeatingEffectWaitingForItsReplaySurvivesTheSweep) {
    KeepSoundBundle("fx_bell", 300);
    KeepSoundBundle("fx_drum", 300);
    KeepSoundBundle("fx_rain", 1000);
    Seconds(10.5);  // the first sweep runs with nothing to sweep
    sound->PlayByName("fx_bell");
    sound->PlayByName("fx_drum");
    // The first play starts at once and the delay counts from its end: played at 10.5 s, it ends
    // at 11.5 s and is due again at 21.5 s. The checks fall at 11.6 s (waiting), 20.6 s (swept,
    // still waiting) and 21.8 s (playing again).
    sound->Play(Spec("fx_rain", true, 10.0f));
    Seconds(1.1);
    EXPECT_FALSE(sound->IsPlaying("fx_rain"));
    EXPECT_TRUE(sound->IsActive("fx_rain"));
    Seconds(9.0);  // past the next sweep, with three sources on the manager's object
    EXPECT_EQ(mc->gameObject()->GetComponents<engine::AudioSource>().size(), 3u);
    EXPECT_EQ(sound->GetPlayerCount(), 1u);
    Seconds(1.2);
    EXPECT_TRUE(sound->IsPlaying("fx_rain"));
}

TEST_F(SoundManagerTest, VolumesAndSwitchesSurviveARestart) {
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
    sound->SetMusicVolume(0.25f);
    sound->SetEffectVolume(0.75f);
    sound->SetTaggedVolume(0.1f);
    sound->SetMusicOn(false);
    sound->SetEffectsOn(false);
    engine::Object::Destroy(sound);
    // The destroy takes effect with the frame, so the old manager is gone before the preferences
    // close.
    Frame();
    engine::PlayerPrefs::Close();

    // Reopening the same folder makes the new manager read what was stored, not values left in
    // memory.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
    auto* again = engine::GameObject::Create("Sound")->AddComponent<CSoundManager>();
    Frame();
    EXPECT_FLOAT_EQ(again->GetMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(again->GetEffectVolume(), 0.75f);
    EXPECT_FLOAT_EQ(again->GetTaggedVolume(), 0.1f);
    EXPECT_FALSE(again->IsMusicOn());
    EXPECT_FALSE(again->IsEffectsOn());
    // This switch was never changed, so it shows the default, and that turning the other two off
    // does not touch it.
    EXPECT_TRUE(again->IsTaggedOn());
    engine::PlayerPrefs::Close();
}

TEST_F(SoundManagerTest, TaggedSoundsAreListedAndStoppedTogether) {
    KeepSoundBundle("voice_hello", 5000);
    KeepSoundBundle("voice_bye", 5000);
    AppGlobals::PlaySoundIfOn("voice_hello");
    AppGlobals::PlaySound("voice_bye", false);
    // Names come in the order they were played, and both AppGlobals calls produce tagged sounds.
    // The 5 s clips cannot end on their own here, so the empty list further down is the work of
    // StopAllTagged.
    EXPECT_EQ(sound->GetTaggedNames(), (std::vector<std::string>{"voice_hello", "voice_bye"}));
    EXPECT_FLOAT_EQ(mc->gameObject()->GetComponents<engine::AudioSource>().front()->volume(),
                    sound->GetTaggedVolume());
    sound->StopAllTagged();
    EXPECT_TRUE(sound->GetTaggedNames().empty());
    EXPECT_FALSE(sound->IsPlaying("voice_hello"));
    EXPECT_FALSE(sound->IsPlaying("voice_bye"));
    EXPECT_EQ(sound->GetPlayerCount(), 0u);
}

// A unit's fall plays the sound of its sound category for the listed ones.
TEST_F(SoundManagerTest, ListedSoundCategoriesPlayTheirOwnSound) {
    KeepSoundBundle("unit_down_8", 5000);
    KeepSoundBundle("unit_down_33", 5000);
    // Category 5 has a clip ready, so its silence proves that the category is unlisted and not
    // that a sound is missing. Categories 0 and 34 have none, so a wrong play would leave a
    // pending entry for the last check to find.
    KeepSoundBundle("unit_down_5", 5000);
    struct TCase {
        std::int32_t category;
        bool plays;
    };
    const TCase cases[] = {{8, true}, {33, true}, {5, false}, {0, false}, {34, false}};
    for (const TCase& c : cases) {
        const std::string name = "unit_down_" + std::to_string(c.category);
        AppGlobals::PlaySoundForCategory(c.category);
        EXPECT_EQ(sound->IsPlaying(name), c.plays) << c.category;
    }
    EXPECT_TRUE(store->GetPending().empty()) << "no unlisted category asks for a sound";
}

TEST_F(SoundManagerTest, AMissingEffectEndsSilentlyAndIsAskedForOnce) {
    const std::int32_t before = mc->GetDownloadManager()->GetActiveCount();
    sound->PlayByName("fx_missing");
    sound->PlayByName("fx_missing");
    EXPECT_EQ(sound->GetPlayerCount(), 0u);
    EXPECT_EQ(store->GetPending().size(), 1u);
    // Both plays make one download (what the manager does when it fails is
    // its own rule, and its timing follows the loopback).
    EXPECT_EQ(mc->GetDownloadManager()->GetActiveCount(), before + 1);
    // The request to wait for is for the bundle named by the second group name, not for one called
    // fx_missing.
    ASSERT_TRUE(FramesUntilAt([&] { return server.RequestCount(BundlePath(CAudioClipStore::kGroupNames[1])) > 0; }, 0.0));
    Frames(5);
    EXPECT_EQ(sound->GetPlayerCount(), 0u);
    EXPECT_TRUE(errors.empty());
}

// A released clip of the dialogue window's voice counts as not started; a
// release of any other clip leaves the voice as it was.
TEST_F(SoundManagerTest, ReleasingTheDialogueVoiceClipMarksTheVoiceNotStarted) {
    engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
    Frame();
    CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow();
    ASSERT_NE(dialogue, nullptr);
    KeepSoundBundle("voice_10", 1000);
    KeepSoundBundle("fx_bell", 100);
    dialogue->SetVoiceName("voice_10");
    dialogue->PlayVoice();
    sound->PlayByName("fx_bell");
    ASSERT_TRUE(dialogue->HasVoiceStarted());
    // At 0.3 s the 0.1 s bell has ended while the 1 s voice still plays; after another second the
    // voice has ended too. The different lengths let each release be checked alone.
    Seconds(0.3);
    ASSERT_FALSE(sound->IsPlaying("fx_bell"));
    EXPECT_TRUE(dialogue->HasVoiceStarted()) << "another clip went";
    Seconds(1.0);
    ASSERT_FALSE(sound->IsPlaying("voice_10"));
    EXPECT_FALSE(dialogue->HasVoiceStarted()) << "the voice's clip went";
    EXPECT_EQ(dialogue->GetVoiceName(), "voice_10") << "the name stays";
}

}  // namespace
