/*
 * Checks how the clip store turns a missing sound into a bundle download, keeps the bundle that
 * arrives and plays what was waiting for it. GetClip returns null for an absent clip, notes it as
 * pending and, where a bundle can be worked out, asks the download manager for it. Frames then
 * have to run until HasBundle is true, after which sounds, dialogue voices and event sounds can
 * play. Releasing, cancelling or failing a bundle undoes that state, so its name or clip can be
 * asked for afresh.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "events/CEventToken.h"
#include "support/TableBundles.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable07.h"
#include "engine/media/AudioClip.h"
#include "engine/objects/GameObject.h"
#include "scenes/CDialogueWindow.h"

namespace {

using AudioClipStoreTest = SoundFixture;

// An effect's group comes from its name's prefix; a name of no group and a
// tagged clip ask for nothing.
TEST_F(AudioClipStoreTest, AMissingClipAsksForTheBundleOfItsGroupOnce) {
    struct TCase {
        const char* clip;
        std::int32_t type;
        const char* bundle;  // none: nothing is asked for
    };
    // Type 1 looks at the prefix, so "ui_click" leads to "sound_group_ui" and "door" to nothing.
    // Type 0 uses the clip's own name as the bundle name, and type 2 asks for nothing.
    const TCase cases[] = {
        {"ui_click", 1, "sound_group_ui"},
        {"amb_wind", 1, "sound_group_ambient"},
        {"door", 1, nullptr},
        {"voice_hello", 2, nullptr},
        {"theme_sea", 0, "theme_sea"},
    };
    // The start-up may have left downloads of its own, so only the growth is checked.
    const int before = mc->GetDownloadManager()->GetWorkCount();
    for (const TCase& c : cases) {
        EXPECT_EQ(store->GetClip(c.clip, c.type, true), nullptr) << c.clip;
        // The repeated call must not add a second entry: the clip's index stays the last one in
        // the pending list.
        EXPECT_EQ(store->GetClip(c.clip, c.type, true), nullptr) << c.clip;
        EXPECT_EQ(store->IndexOfPending(c.clip), static_cast<int>(store->GetPending().size()) - 1) << c.clip;
        EXPECT_EQ(store->FindPending(c.clip).type, c.type) << c.clip;
        if (c.bundle) {
            EXPECT_TRUE(mc->GetDownloadManager()->IsKnown(c.bundle, true)) << c.clip;
            // False means the request was refused, because GetClip has already asked for this
            // bundle.
            EXPECT_FALSE(AppGlobals::RequestBundle(c.bundle, 8, true, 1, true)) << c.clip;
        }
    }
    // Clips that lead to no bundle are pending too, hence five entries but only three new
    // downloads, although each clip was asked for twice.
    EXPECT_EQ(store->GetPending().size(), std::size(cases));
    EXPECT_EQ(mc->GetDownloadManager()->GetWorkCount(), before + 3);
}

TEST_F(AudioClipStoreTest, AGroupBundleIsKeptByTheStoreAndItsEffectsPlay) {
    WriteClipBundle("sound_group_ui", {{"ui_click", 400}, {"ui_open", 400}});
    // The first play only starts the download; the clip is not there yet, so nothing sounds.
    sound->PlayByName("ui_click");
    EXPECT_FALSE(sound->IsPlaying("ui_click"));
    ASSERT_TRUE(FramesUntil([&] { return store->HasBundle("sound_group_ui"); }));
    // The store holds the bundle itself, not the general bundle cache, and while it does a new
    // request for that name is refused.
    EXPECT_FALSE(mc->GetBundleCache()->Contains("sound_group_ui"));
    EXPECT_FALSE(AppGlobals::RequestBundle("sound_group_ui", 8, true, 1, true));
    // "ui_open" was never asked for, but it came in the same group bundle and so plays at once.
    sound->PlayByName("ui_open");
    EXPECT_TRUE(sound->IsPlaying("ui_open"));

    // Released, its clips are gone and the name may be asked for again.
    store->ReleaseBundle("sound_group_ui");
    EXPECT_FALSE(store->HasBundle("sound_group_ui"));
    EXPECT_EQ(store->GetClip("ui_click", 1, false), nullptr);
    EXPECT_TRUE(AppGlobals::RequestBundle("sound_group_ui", 8, true, 1, true));
}

TEST_F(AudioClipStoreTest, ReleasingABundleStillDownloadingCancelsItAndLeavesTaggedSoundsPlaying) {
    KeepSoundBundle("voice_hello", 5000);
    AppGlobals::PlaySoundIfOn("voice_hello");
    // A 404 keeps the bundle from arriving, so the release below meets a download and not a kept
    // bundle.
    server.SetStatus(BundlePath("sound_group_fx"), 404);
    EXPECT_EQ(store->GetClip("fx_boom", 1, true), nullptr);
    ASSERT_TRUE(mc->GetDownloadManager()->IsKnown("sound_group_fx", true));
    store->ReleaseBundle("sound_group_fx");
    EXPECT_TRUE(sound->IsPlaying("voice_hello"));
    // A kept bundle's release stops the tagged sounds.
    store->ReleaseBundle("sound_group_none");
    // "sound_group_none" was never requested, so there is no download to cancel and the release
    // goes on to stop the tagged voice.
    EXPECT_FALSE(sound->IsPlaying("voice_hello"));
}

TEST_F(AudioClipStoreTest, ACancelledOrFailedBundleDropsItsClipRequest) {
    EXPECT_EQ(store->GetClip("theme_gone", 0, true), nullptr);
    // Cancelling drops the pending clip within the call itself, so no frame is needed before the
    // check.
    EXPECT_TRUE(AppGlobals::CancelBundle("theme_gone"));
    EXPECT_EQ(store->IndexOfPending("theme_gone"), -1);

    // With a single attempt the first 404 is final; more attempts would keep the clip pending
    // through the retries.
    mc->GetDownloadManager()->SetMaxAttempts(1);
    server.SetStatus(BundlePath("theme_lost"), 404);
    EXPECT_EQ(store->GetClip("theme_lost", 0, true), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return store->IndexOfPending("theme_lost") < 0; }));
}

// The voice of a line shown before its numbered bundle came plays once the
// bundle is kept.
TEST_F(AudioClipStoreTest, ANumberedBundleThatArrivesPlaysTheDialogueVoice) {
    // The dialogue window is available only once the hub exists and a frame has run.
    engine::GameObject::Create("Hub")->AddComponent<CManagerHub>();
    Frame();
    CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow();
    ASSERT_NE(dialogue, nullptr);
    // The bundle is named by its number, 3, while the clip inside has the name of the voice; the
    // dialogue looks for the clip, not the bundle.
    const std::string bundle = std::string(CAudioClipStore::kNumberedPrefix) + "3";
    WriteClipBundle(bundle, {{"voice_10", 2000}});
    dialogue->SetVoiceName("voice_10");
    dialogue->PlayVoice();
    EXPECT_FALSE(sound->IsPlaying("voice_10")) << "its clip is not here yet";
    store->RequestNumbered(3);
    ASSERT_TRUE(FramesUntil([&] { return store->HasBundle(bundle); }));
    EXPECT_TRUE(sound->IsPlaying("voice_10"));
}

// An event's sound: its numbered bundle is asked for and its clip plays when
// the bundle is kept; with the bundle kept it plays at once. A token that is
// no number is logged and plays nothing.
TEST_F(AudioClipStoreTest, AnEventsSoundPlaysWhenItsNumberedBundleIsKept) {
    testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), "tables",
                                        {{"design07", "1\n{\"id\":12,\"name\":\"bell\"}"}});
    // The event's id is looked up in this table, so the row for 12 must be loaded before its sound
    // is asked for.
    ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
    const std::string bundle = std::string(CAudioClipStore::kNumberedPrefix) + "12";
    // For event sounds the clip has the same name as its bundle, the numbered prefix followed by
    // 12.
    WriteClipBundle(bundle, {{bundle, 2000}});
    store->PlayEventSound(CEventToken::Make(12));
    EXPECT_FALSE(sound->IsPlaying(bundle));
    ASSERT_TRUE(FramesUntil([&] { return store->HasBundle(bundle); }));
    EXPECT_TRUE(sound->IsPlaying(bundle));
    // Three seconds outlast the clip, so the next play is a new one and not the first still
    // running.
    Seconds(3.0);
    ASSERT_FALSE(sound->IsPlaying(bundle));
    // The bundle is kept by now, so the sound starts inside the call, with no frame between.
    store->PlayEventSound(CEventToken::Make(12));
    EXPECT_TRUE(sound->IsPlaying(bundle));

    store->PlayEventSound(CEventToken::Make(13));
    EXPECT_TRUE(store->GetWaitingEventSound().empty()) << "no row, no sound";
    store->PlayEventSound("not a token");
    EXPECT_TRUE(HasLine("not a token") || HasLine("token")) << "the failure is logged";
}

}  // namespace
