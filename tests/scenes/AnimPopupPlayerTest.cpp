// The animation popup player: popups made once and cached by name, the end
// of the watched animation hiding the popup and reporting the pending event,
// the expiry sweep, and the interface veto while a popup is held.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "core/CDownloadRouter.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationClip.h"
#include "engine/objects/Time.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "scenes/CAnimPopupPlayer.h"
#include "ui/CSpriteFrameAnim.h"

void AddDownloadRoutes(CDownloadRouter& router);

namespace {

class AnimPopupPlayerTest : public EffectFixture {
protected:
    void SetUp() override {
        MakeHub();
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
        std::vector<TEventContent> rows(2);
        rows[0].Id = 41;
        rows[1].Id = 42;
        manager->InstallEvents(2, &rows);
        // The sink: reports stay queued for the test to read.
        manager->set_enabled(false);
        player = hub->GetAnimPopupPlayer();
        ASSERT_NE(player, nullptr);
    }
    std::vector<std::int32_t> Reported() const {
        const auto& queue = manager->GetRunner()->GetReportedEvents();
        return {queue.begin(), queue.end()};
    }
    engine::GameObject* Popup(const std::string& name) const {
        const CAnimPopupEntry* entry = player->GetEntry(name);
        return entry ? entry->GetPopup() : nullptr;
    }
    engine::Animation* AnimationOf(const std::string& name, float length) const {
        auto* animation = Popup(name)->GetComponentInChildren<engine::Animation>(true);
        animation->set_playAutomatically(false);
        animation->set_clip(std::make_shared<engine::AnimationClip>("show", length));
        return animation;
    }

    CEventManager* manager = nullptr;
    CAnimPopupPlayer* player = nullptr;
};

TEST_F(AnimPopupPlayerTest, AnAnimationPopupPlaysOnceAndReportsItsEventWhenItEnds) {
    // The first play makes the popup and already watches it.
    player->Play("PopupFanfare", 1);
    ASSERT_NE(Popup("PopupFanfare"), nullptr);
    engine::Animation* animation = AnimationOf("PopupFanfare", 0.5f);
    player->Play("PopupFanfare", 1);
    player->SetReportId(41);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_EQ(animation->wrapMode(), engine::WrapMode::Once);
    Seconds(0.25);
    // A second play while it runs does not restart it.
    player->Play("PopupFanfare", 1);
    Frame();
    EXPECT_TRUE(Reported().empty());
    Seconds(0.3);
    EXPECT_EQ(Reported(), std::vector<std::int32_t>{41});
    EXPECT_FALSE(animation->gameObject()->transform()->parent()->gameObject()->activeSelf());
    EXPECT_EQ(player->GetReportId(), 0);
    // Nothing is reported twice.
    Frames(3);
    EXPECT_EQ(Reported().size(), 1u);
}

TEST_F(AnimPopupPlayerTest, TheFirstPlayOfALoadedPrefabIsWatchedSoItsEventIsReported) {
    player->Play("PopupFanfare", 1);
    player->SetReportId(41);
    // Its animation has no clip, so it has ended by the next frame.
    Frame();
    EXPECT_EQ(Reported(), std::vector<std::int32_t>{41});
    EXPECT_FALSE(Popup("PopupFanfare")->GetComponentInChildren<engine::Animation>(true)->gameObject()->activeInHierarchy());
}

TEST_F(AnimPopupPlayerTest, PlayFlagZeroWatchesWithoutStartingAndReportsAtOnce) {
    player->Play("PopupFanfare", 0);
    engine::Animation* animation = AnimationOf("PopupFanfare", 2.0f);
    player->Play("PopupFanfare", 0);
    player->SetReportId(42);
    EXPECT_FALSE(animation->isPlaying());
    Frame();
    EXPECT_EQ(Reported(), std::vector<std::int32_t>{42});
}

TEST_F(AnimPopupPlayerTest, WithReportIdZeroAFinishedPopupIsHiddenAndNothingReported) {
    player->Play("PopupSparkle", 1);
    player->Play("PopupSparkle", 1);
    auto* sprite = Popup("PopupSparkle")->GetComponentInChildren<CSpriteFrameAnim>(true);
    ASSERT_NE(sprite, nullptr);
    sprite->SetFinished(true);
    Frame();
    EXPECT_TRUE(Reported().empty());
    EXPECT_FALSE(Popup("PopupSparkle")->activeSelf());
}

TEST_F(AnimPopupPlayerTest, APopupWithoutAnimationIsFoundButNeverReported) {
    player->Play("PopupPlain", 1);
    player->Play("PopupPlain", 1);
    player->SetReportId(41);
    Frames(5);
    EXPECT_TRUE(player->Contains("PopupPlain"));
    EXPECT_TRUE(Reported().empty());
    EXPECT_EQ(player->GetReportId(), 41);
}

TEST_F(AnimPopupPlayerTest, KindZeroStaysCachedWhileAUsedHiddenKindOneGoesAfterSixtySeconds) {
    player->Play("PopupPlain", 0);
    player->Play("PopupSparkle", 1);
    player->Play("PopupPlain", 0);
    player->Play("PopupSparkle", 1);
    engine::Ref<engine::GameObject> sparkle(Popup("PopupSparkle"));
    sparkle->SetActive(false);
    Popup("PopupPlain")->SetActive(false);
    EXPECT_TRUE(player->GetEntry("PopupSparkle")->IsExpirable());
    EXPECT_FALSE(player->GetEntry("PopupPlain")->IsExpirable());
    Seconds(55.0);
    EXPECT_TRUE(player->Contains("PopupSparkle"));
    Seconds(20.0);
    EXPECT_FALSE(player->Contains("PopupSparkle"));
    EXPECT_FALSE(sparkle);
    EXPECT_TRUE(player->Contains("PopupPlain"));
}

TEST_F(AnimPopupPlayerTest, BetweenPlaysTheUpdateSleepsToTheNextSweepWhichComesInTheSameFrameAsAwake) {
    Frame();
    EXPECT_TRUE(player->updateAsleep()) << "nothing cached";
    player->Play("PopupFanfare", 1);
    EXPECT_FALSE(player->updateAsleep());
    Frame();  // no clip: it ends and hides at once
    EXPECT_TRUE(player->updateAsleep()) << "nothing playing: asleep until the sweep";
    // Swept every ten seconds of game time: the first sweep past its sixty
    // unused seconds is the one at seventy.
    int frames = 0;
    while (player->Contains("PopupFanfare") && frames < 60 * 80) {
        Frame();
        ++frames;
    }
    EXPECT_FALSE(player->Contains("PopupFanfare"));
    EXPECT_GE(engine::Time::time(), 70.0f);
    EXPECT_LT(engine::Time::time() - kFrame, 70.0f);
    Frame();
    EXPECT_TRUE(player->updateAsleep());
}

TEST_F(AnimPopupPlayerTest, ACachedPopupOfNonZeroKindKeepsTheInterfaceHidden) {
    EXPECT_TRUE(hub->ComputeUIShown());
    player->Play("PopupPlain", 0);
    EXPECT_FALSE(player->HasActiveKindEntry());
    EXPECT_TRUE(hub->ComputeUIShown());
    player->Play("PopupSparkle", 1);
    EXPECT_TRUE(player->HasActiveKindEntry());
    EXPECT_FALSE(hub->ComputeUIShown());
    player->ReleaseAll(true);
    EXPECT_EQ(player->CachedCount(), 0u);
    EXPECT_TRUE(hub->ComputeUIShown());
}

TEST_F(AnimPopupPlayerTest, NamesThatAreNotPlainAssetNamesAreRefused) {
    for (const char* name : {"../UI/MainWindow", "UI/PopupPlain", ""}) {
        player->Play(name, 1);
        EXPECT_FALSE(player->Contains(name)) << name;
    }
    EXPECT_EQ(player->CachedCount(), 0u);
}

TEST_F(AnimPopupPlayerTest, AMissingPrefabIsCachedEmptyAndReloadPlaysItWhenItArrives) {
    player->Play("PopupNotLoaded", 1);
    ASSERT_TRUE(player->Contains("PopupNotLoaded"));
    EXPECT_EQ(Popup("PopupNotLoaded"), nullptr);
    player->Reload("PopupNotLoaded");
    EXPECT_EQ(Popup("PopupNotLoaded"), nullptr);
    player->Reload("NeverAsked");
    EXPECT_FALSE(player->Contains("NeverAsked"));
}

TEST_F(AnimPopupPlayerTest, AnObjectBundleOfCompletionCodeFiveReachesThePlayer) {
    player->Play("PopupFanfare", 1);
    engine::Ref<engine::GameObject> first(Popup("PopupFanfare"));
    CDownloadRouter router;
    AddDownloadRoutes(router);
    ASSERT_TRUE(router.Knows(5, 5));
    TDownloadResult result;
    result.kind = 5;
    result.param = 5;
    result.name = "PopupFanfare";
    // (The bundle cache step before it has no real request to keep here.)
    router.Route(result, true);
    // The popup is made again from the arrived prefab.
    EXPECT_NE(Popup("PopupFanfare"), first.get());
    EXPECT_NE(Popup("PopupFanfare"), nullptr);
}

}  // namespace

namespace {

// A popup that cannot come (a refused name, a bundle that failed) ends the
// event's wait as a finished popup would: its id is reported once, then cleared.
TEST_F(AnimPopupPlayerTest, APopupThatCannotComeReportsItsPendingEvent) {
    CDownloadRouter router;
    AddDownloadRoutes(router);
    struct TCase {
        const char* what;
        const char* name;
        bool failBundle;
    } const cases[] = {
        {"a refused name", "../UI/MainWindow", false},
        {"a bundle that failed", "PopupNotLoaded", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        manager->GetRunner()->Reset();
        player->Play(c.name, 1);
        player->SetReportId(41);
        if (c.failBundle) {
            Frame();
            EXPECT_TRUE(Reported().empty()) << "the bundle may still come";
            TDownloadResult result;
            result.kind = 5;
            result.param = 5;
            result.name = c.name;
            router.Route(result, false);
            EXPECT_FALSE(player->Contains(c.name)) << "a later play asks again";
        }
        Frame();
        EXPECT_EQ(Reported(), std::vector<std::int32_t>{41});
        EXPECT_EQ(player->GetReportId(), 0);
        Frames(3);
        EXPECT_EQ(Reported().size(), 1u) << "once";
    }
}

}  // namespace
