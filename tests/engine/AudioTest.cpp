/*
 * Checks WAVE parsing and the playback clock of AudioSource, driving time by hand through the
 * fixture's Frame and Frames. Playback is judged from isPlaying, time and the one-shot list after
 * known stretches of simulated time, with clips made at 1000 samples a second so that sample
 * counts read as milliseconds. The later tests cover sources that sit idle or are left alone while
 * they play, and compare them with a frame-by-frame model or with the time expected after a
 * change. Listener volume and pause are shared by all sources, so the tests that alter them set
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/bundles/AssetReaders.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioListener.h"
#include "engine/media/AudioSource.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/WorldSystems.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

// Low byte first whatever the host's byte order, as WAVE fields need: 0x12345678 goes out as 78 56
// 34 12.
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A 16-bit WAVE file of `frames` silent sample frames, with a chunk before the format.
std::string Wav(int channels, int rate, int frames) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * 2);
    std::string s = "RIFF";
    // Everything after this field: 4 for the form type, 12 for the LIST chunk with its pad, 8 + 16
    // for the format chunk, 8 for the data header, then the samples. With 200 sample bytes that
    // makes 248 in a file of 256.
    Put32(s, 4 + 12 + 8 + 16 + 8 + dataSize);
    s += "WAVE";
    s += "LIST";
    // The size counts the 3 bytes but not the pad, so a parser that skips just 3 lands on the pad
    // instead of on the format chunk.
    Put32(s, 3);
    s += "abc";
    s.push_back('\0');  // pad to even
    s += "fmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, static_cast<std::uint16_t>(channels));
    Put32(s, static_cast<std::uint32_t>(rate));
    Put32(s, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataSize);
    s.append(dataSize, '\0');
    return s;
}

class AudioTest : public testing_support::WorldFixture {
protected:
    // Play on awake is off so that the test picks the moment playback starts. A clip of 0.51
    // seconds gets 510 samples. The returned pointer is not the caller's to delete; a test that is
    // done with the source destroys its game object.
    AudioSource* Source(float clipSeconds) {
        auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        source->set_playOnAwake(false);
        source->set_clip(AudioClip::Create("beep", static_cast<int>(clipSeconds * 1000), 1, 1000));
        return source;
    }
};

TEST_F(AudioTest, WavHeaderGivesTheLength) {
    auto clip = AudioClip::FromWav("step", Wav(2, 22050, 11025));
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->samples(), 11025);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    AssetSource source{"step", "AudioClip", Wav(1, 8000, 4000), nullptr};
    auto asset = std::dynamic_pointer_cast<AudioClip>(AssetReaders::Read(source));
    ASSERT_TRUE(asset);
    EXPECT_FLOAT_EQ(asset->length(), 0.5f);
    EXPECT_EQ(AssetReaders::TypeForExtension(".wav"), "AudioClip");
}

TEST_F(AudioTest, DamagedWavFilesAreFormatErrors) {
    const std::string good = Wav(1, 8000, 100);
    // In turn: no bytes, a wrong form type, a cut inside the format chunk's size field (bytes 28
    // to 31), a data chunk that promises 200 bytes but has 190, and another signature. The sizes
    // differ, so the size printed on failure tells them apart.
    for (const std::string& bad : {std::string(), std::string("RIFF1234WAVX"), good.substr(0, 30),
                                   good.substr(0, good.size() - 10), std::string("OggS0000")})
        EXPECT_THROW(AudioClip::FromWav("bad", bad), FormatError) << bad.size();
}

TEST_F(AudioTest, PlaybackAdvancesWithTheClockAndStopsAtTheEnd) {
    AudioSource* source = Source(1.0f);
    Frame();
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(5, 0.1);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    source->Pause();
    Frames(5, 0.1);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    // 0.5 seconds played plus 0.6 passes the 1.0 second end clearly, without resting on how ten
    // steps of 0.1 round; a finished source rewinds to 0.
    Frames(6, 0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioTest, PitchScalesTimeAndLoopingGoesOn) {
    AudioSource* source = Source(1.0f);
    source->set_pitch(2.0f);
    source->set_loop(true);
    source->Play();
    Frames(7, 0.1);
    EXPECT_TRUE(source->isPlaying());
    // Seven steps of 0.1 at pitch 2 make 1.4 seconds, which wraps to 0.4.
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayBesideTheClip) {
    AudioSource* source = Source(1.0f);
    source->PlayOneShot(AudioClip::Create("click", 300, 1, 1000), 0.5f);
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_EQ(source->oneShots()[0].volumeScale, 0.5f);
    // No clip was started, so the one-shot alone makes the source count as playing, until its 0.3
    // seconds run out within the 4 frames below.
    EXPECT_TRUE(source->isPlaying());
    Frames(4, 0.1);
    EXPECT_FALSE(source->isPlaying());
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged("null AudioClip"));
}

TEST_F(AudioTest, PlayOnAwakeAndDisabledSources) {
    auto* go = GameObject::Create("music");
    // Built without Source(), which would switch off the play-on-awake behaviour under test.
    auto* source = go->AddComponent<AudioSource>();
    source->set_clip(AudioClip::Create("theme", 10000, 2, 1000));
    Frame();
    EXPECT_TRUE(source->isPlaying());
    source->set_enabled(false);
    Frame();
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged("disabled audio source"));
    source->set_volume(3.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    AudioListener::set_volume(0.25f);
    EXPECT_EQ(AudioListener::volume(), 0.25f);
    AudioListener::set_volume(1.0f);
}

// A source that played out and sits idle still answers every switch of its
// own, of its object and of the objects above it, in the frame it comes.
TEST_F(AudioTest, AnIdleSourceStillStartsOnWakeAndPlaysWhenTold) {
    auto* parent = GameObject::Create("room");
    auto* elsewhere = GameObject::Create("closet");
    elsewhere->SetActive(false);
    auto* go = GameObject::Create("bell");
    go->transform()->SetParent(parent->transform());
    auto* source = go->AddComponent<AudioSource>();
    source->set_clip(AudioClip::Create("ding", 50, 1, 1000));
    // Beside it, music that loops all along, and a short one taken away while it plays.
    auto* music = GameObject::Create("music")->AddComponent<AudioSource>();
    music->set_loop(true);
    music->set_clip(AudioClip::Create("theme", 1000, 1, 1000));
    auto* jingle = GameObject::Create("jingle")->AddComponent<AudioSource>();
    jingle->set_clip(AudioClip::Create("jingle", 1000, 1, 1000));
    // Each pair switches the bell off and on by another route; on must undo off completely,
    // because the cases share one bell.
    struct Case {
        const char* what;
        std::function<void()> off, on;
    } cases[] = {
        {"its object", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }},
        {"the parent", [&] { parent->SetActive(false); }, [&] { parent->SetActive(true); }},
        {"moved under a switched-off object",
         [&] { go->transform()->SetParent(elsewhere->transform()); },
         [&] { go->transform()->SetParent(parent->transform()); }},
        {"the source", [&] { source->set_enabled(false); }, [&] { source->set_enabled(true); }},
    };
    Frame();
    Object::DestroyImmediate(jingle->gameObject());
    for (const Case& c : cases) {
        // Long enough for the 0.05 second clip to end, as the next line insists; otherwise a
        // source still playing could pass for one that restarted.
        Frames(6);
        ASSERT_FALSE(source->isPlaying()) << c.what << ": played out";
        const float played = music->time();
        Frames(3);
        EXPECT_FALSE(source->isPlaying()) << c.what;
        EXPECT_NEAR(music->time(), std::fmod(played + 3 * static_cast<float>(kFrame), 1.0f), 1e-4f) << c.what;
        c.off();
        Frame();
        c.on();
        Frame();
        EXPECT_TRUE(source->isPlaying()) << c.what << ": started on its wake";
    }
    Frames(6);
    source->Play();
    Frame();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.0f);
    Frames(6);
    source->PlayOneShot(AudioClip::Create("click", 30, 1, 1000));
    Frame();
    ASSERT_EQ(source->oneShots().size(), 1u);
    // Less than the full 0.03 seconds left shows that the idle source was stepped again in the
    // one-shot's first frame.
    EXPECT_LT(source->oneShots()[0].remaining, 0.03f);
    Frames(3);
    EXPECT_TRUE(source->oneShots().empty());
}

// A playing source is left alone between frames and its time worked out when
// read: frame by frame it must read as the per-frame steps read, and end or
// wrap in the same frame.
TEST_F(AudioTest, APlayingSourceReadsAsIfSteppedEveryFrame) {
    struct Case {
        float length, pitch;
        bool loop;
    } cases[] = {{0.51f, 1.0f, false}, {1.234f, 1.5f, false}, {0.3f, 1.0f, true}, {0.7f, -0.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.loop ? " loop" : "") << " pitch " << c.pitch);
        AudioSource* source = Source(c.length);
        source->set_pitch(c.pitch);
        source->set_loop(c.loop);
        source->Play();
        // The steps as the engine makes them: real seconds times pitch, a wrap or a stop at the end.
        float expected = 0.0f;
        bool playing = true;
        bool coasted = false;
        for (int frame = 1; frame <= 120; ++frame) {
            Frame();
            if (playing) {
                // A negative pitch moves time forward too, by its size: -0.8 advances 0.8 of a
                // frame.
                expected += static_cast<float>(kFrame) * std::fabs(c.pitch);
                if (expected >= c.length) {
                    if (c.loop) expected = std::fmod(expected, c.length);
                    else {
                        playing = false;
                        expected = 0.0f;
                    }
                }
            }
            ASSERT_EQ(source->isPlaying(), playing) << "frame " << frame;
            const float apart = std::fabs(source->time() - expected);
            // Distance around the loop, so that rounding at the wrap is not taken for an error:
            // with length 0.3, readings of 0.29999 and 0.00001 are 0.29998 apart directly but
            // 0.00002 across the wrap.
            ASSERT_LT(std::min(apart, c.length - apart), 1e-4f) << "frame " << frame;
            // Remembers whether the source was ever left to coast; without that, the comparison
            // would test nothing but ordinary stepping.
            coasted = coasted || !WorldSystems::Existing()->audioCoasting.empty();
        }
        EXPECT_TRUE(coasted);
        Object::DestroyImmediate(source->gameObject());
    }
}

// Whatever a playing source depends on, changed while it is left alone,
// shows in the frame it shows when the source is stepped every frame.
TEST_F(AudioTest, ChangesToAPlayingSourceTakeEffectInTheirFrame) {
    auto* closet = GameObject::Create("closet");
    closet->SetActive(false);
    const float dt = static_cast<float>(kFrame);
    const auto same = [](float t) { return t; };
    const auto zero = [](float) { return 0.0f; };
    // now is checked before a frame runs and later after one, both fed the time from before the
    // change. Switching the source off at 0.6, for instance, still reads 0.6 at once and 0 a frame
    // later, whereas Stop reads 0 both times.
    struct Case {
        const char* what;
        std::function<void(AudioSource*)> change;
        std::function<float(float)> now;    // its time right after the change, from the time before
        bool playing;                       // a frame later
        std::function<float(float)> later;  // its time a frame later
    } cases[] = {
        {"pitch", [](AudioSource* s) { s->set_pitch(2.0f); }, same, true, [&](float t) { return t + 2 * dt; }},
        {"time", [](AudioSource* s) { s->set_time(0.75f); }, [](float) { return 0.75f; }, true,
         [&](float) { return 0.75f + dt; }},
        {"pause", [](AudioSource* s) { s->Pause(); }, same, false, same},
        {"stop", [](AudioSource* s) { s->Stop(); }, zero, false, zero},
        {"switched off", [](AudioSource* s) { s->set_enabled(false); }, same, false, zero},
        {"object off", [](AudioSource* s) { s->gameObject()->SetActive(false); }, same, false, zero},
        {"moved under an object that is off",
         [closet](AudioSource* s) { s->transform()->SetParent(closet->transform()); }, same, false, zero},
        {"listener paused", [](AudioSource*) { AudioListener::set_pause(true); }, same, true, same},
        {"clip destroyed", [](AudioSource* s) { Object::DestroyImmediate(s->clip()); }, same, false, zero},
        {"new clip", [](AudioSource* s) { s->set_clip(AudioClip::Create("other", 4000, 1, 1000)); }, zero, true,
         [&](float) { return dt; }},
        {"one-shot", [](AudioSource* s) { s->PlayOneShot(AudioClip::Create("tick", 500, 1, 1000)); }, same, true,
         [&](float t) { return t + dt; }},
        {"no loop", [](AudioSource* s) { s->set_loop(false); }, same, true, [&](float t) { return t + dt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = Source(1.0f);
        source->set_loop(true);
        source->Play();
        Frames(100);  // past a wrap
        // A precondition: the change has to hit a source that is coasting, or the case would not
        // reach the behaviour it is for.
        ASSERT_FALSE(WorldSystems::Existing()->audioCoasting.empty());
        const float before = source->time();
        EXPECT_NEAR(before, std::fmod(100 * dt, 1.0f), 1e-4f);
        c.change(source);
        EXPECT_NEAR(source->time(), c.now(before), 1e-4f);
        Frame();
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_NEAR(source->time(), c.later(before), 1e-4f);
        // Holds in the listener case alone. The pause has to end before the next case, and the
        // frame after it must add one step to the old time, with nothing caught up for the paused
        // frame.
        if (AudioListener::pause()) {
            AudioListener::set_pause(false);
            Frame();
            EXPECT_NEAR(source->time(), before + dt, 1e-4f);
        }
        Object::DestroyImmediate(source->gameObject());
    }
}

}  // namespace
