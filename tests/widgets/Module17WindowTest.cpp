// The module 17 window shows its queue one entry after another: each entry's
// table 33 prefab for its variant, fetched as a bundle under completion code
// 29, with its title; the step button (or, in auto mode, the clock after a
// second) moves on, and the last step closes it and hands over to the
// opener's callback or to the item gain queue.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "assets/CAccountSettings.h"
#include "assets/CBundleCache.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable33.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Controller.h"
#include "features/module3/CItemGainQueue.h"
#include "screens/module17/CModule17Window.h"
#include "toolkit/UILabel.h"
#include "ui/CWindowHost.h"

namespace {

// Feeds entries of key and variant to the window and follows them through opening, stepping and
// closing. The key picks a row of table 33, and the row's bundle name joined with the variant
// names the prefab, which arrives some frames later. Tests therefore wait with Shows before they
// look at the shown object, while the name, the title and the number of queued entries can be read
// at once. The window host, the hub and the table are set up first, and the same hub and window
// serve a whole test.
class Module17WindowTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        window = hub->GetModule17Window();
        ASSERT_NE(window, nullptr);
        LoadTableText("design33", R"(2
[{"key":7,"text2":"Garden","bundleName":"garden","maximum":3},
 {"key":8,"text2":"Yard","bundleName":"yard","maximum":2}])");
        ASSERT_TRUE(CTableRegistry::GetTable33()->Load());
        // These names are a row's bundle name, an underscore and a variant, so only variants 1 and
        // 3 of the garden and 2 of the yard can be fetched.
        for (const char* name : {"garden_1", "garden_3", "yard_2"})
            WritePrefabBundle(name, std::string(R"({"name": ")") + name + R"(", "components": [{"type": "UISprite"}]})");
    }
    // The window open on the first entry with its prefab shown.
    bool Shows(const std::string& name) {
        // Nothing is shown until the bundle arrives, hence the null check. The name is compared by
        // its start, since the shown object's name may continue after the prefab's.
        return FramesUntil([&] {
            engine::GameObject* shown = window->GetShown();
            return shown && shown->name().rfind(name, 0) == 0;
        });
    }
    bool BundleLoaded(const std::string& name) const { return mc->GetBundleCache()->Contains(name); }
    CAccountSettings* Settings() const { return AppGlobals::GetAccountSettings(); }
    CModule17Context* context() const { return mc->GetModule17Context(); }

    CManagerHub* hub = nullptr;
    CModule17Window* window = nullptr;
};

TEST_F(Module17WindowTest, AnEntryShowsItsRowsPrefabForItsVariantWithTheTitle) {
    window->AddEntry(7, 3, 9);
    int closed = 0;
    window->OpenFor([&] { ++closed; }, false);
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_TRUE(window->IsPresenting());
    EXPECT_TRUE(context()->IsBlocked()) << "a presentation keeps the player busy";
    // Key 7 has the bundle name "garden" and the entry asks for variant 3, which gives "garden_3".
    // The title is built the same way from the row's text, as "Garden 3".
    EXPECT_EQ(window->CurrentName(), "garden_3");
    ASSERT_NE(window->GetTitleLabel(), nullptr);
    EXPECT_EQ(window->GetTitleLabel()->text(), "Garden 3");
    ASSERT_TRUE(Shows("garden_3"));
    engine::GameObject* shown = window->GetShown();
    EXPECT_EQ(shown->transform()->parent(), window->GetRoot()->transform());
    EXPECT_EQ(shown->transform()->localPosition(), engine::Vector3(0.0f, 35.0f, -2.0f));
    EXPECT_EQ(closed, 0);
}

TEST_F(Module17WindowTest, TheStepMovesThroughTheQueueUnloadingEachBundleAndTheLastClosesForTheOpenerOnce) {
    window->AddEntry(7, 1, 0);
    window->AddEntry(8, 2, 0);
    int closed = 0;
    window->OpenFor([&] { ++closed; }, false);
    ASSERT_TRUE(Shows("garden_1"));
    window->Next();
    // No frame runs between the step and this check, so the unload has to happen within Next
    // itself.
    EXPECT_FALSE(BundleLoaded("garden_1")) << "a shown entry's bundle goes with it";
    ASSERT_TRUE(Shows("yard_2"));
    EXPECT_EQ(closed, 0);
    window->Next();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->GetRoot(), nullptr);
    EXPECT_FALSE(window->IsPresenting());
    // Despite its name, the method gives the number of entries still queued: 0 here, 2 or 3 in the
    // tests below.
    EXPECT_EQ(window->IsAvailable(), 0);
    // A later close of the same opening hands nothing over again.
    window->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(Module17WindowTest, AnEmptyQueueClosesAtOnceForTheCallbackOrTheGainQueue) {
    int closed = 0;
    window->OpenFor([&] { ++closed; }, false);
    // With nothing queued the callback runs inside OpenFor, before any frame, and no window is
    // left open.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(window->GetRoot(), nullptr);

    CItemGainQueue* queue = mc->GetItemGainQueue();
    ASSERT_NE(queue, nullptr);
    queue->Add(3, 1, 42);
    // With the flag true and a gain waiting, the callback passes to the gain queue. It stays
    // uncalled until that queue has nothing left and is stepped once more.
    window->OpenFor([&] { ++closed; }, true);
    EXPECT_TRUE(queue->IsShowing()) << "the gain queue starts";
    EXPECT_EQ(queue->GetMode(), 1);
    EXPECT_EQ(closed, 1) << "the callback waits for the gain queue";
    queue->ClearGains();
    queue->Next();
    EXPECT_EQ(closed, 2);
}

TEST_F(Module17WindowTest, InAutoModeEachEntryStepsOnASecondAfterItShows) {
    ASSERT_NE(Settings(), nullptr);
    Settings()->SetAutoMode(true, false);
    window->AddEntry(7, 1, 0);
    window->AddEntry(7, 3, 0);
    window->OpenFor();
    ASSERT_TRUE(Shows("garden_1"));
    EXPECT_TRUE(window->IsAutoMode());
    // The wait is split around the one-second mark: after 0.9 seconds both entries are still
    // queued, and 0.2 more brings it to 1.1 and past the step.
    Seconds(0.9);
    EXPECT_EQ(window->IsAvailable(), 2);
    Seconds(0.2);
    EXPECT_EQ(window->IsAvailable(), 1);
    ASSERT_TRUE(Shows("garden_3"));
    Seconds(1.1);
    EXPECT_EQ(window->IsAvailable(), 0);
    EXPECT_EQ(window->GetRoot(), nullptr);
}

TEST_F(Module17WindowTest, AClosedWindowKeepsItsQueueAndNoPendingStepEatsIt) {
    Settings()->SetAutoMode(true, false);
    window->AddEntry(7, 1, 0);
    window->AddEntry(8, 2, 0);
    window->OpenFor();
    ASSERT_TRUE(Shows("garden_1"));
    // The close comes before the second is over, so an automatic step is still due at that moment.
    // The two seconds that follow would let it remove an entry if closing did not cancel its
    // effect.
    window->RequestClose();
    Seconds(2.0);
    EXPECT_EQ(window->IsAvailable(), 2) << "left for the next opening";
    window->OpenFor();
    EXPECT_TRUE(Shows("garden_1"));
}

TEST_F(Module17WindowTest, ABundleArrivingAfterItsEntryWasSteppedPastIsUnloadedAndAnUnknownKeyShowsNothing) {
    // The table holds only keys 7 and 8. An entry with an unknown key still takes its turn, with
    // an empty name and nothing shown, and it is not skipped on its own.
    window->AddEntry(9, 1, 0);
    window->AddEntry(7, 1, 0);
    window->AddEntry(8, 2, 0);
    window->OpenFor();
    ASSERT_NE(window->GetRoot(), nullptr);
    EXPECT_EQ(window->CurrentName(), "") << "key 9 has no row";
    Frames(10);
    EXPECT_EQ(window->GetShown(), nullptr);
    EXPECT_EQ(window->IsAvailable(), 3) << "it waits for the step";
    window->Next();
    EXPECT_EQ(window->CurrentName(), "garden_1");
    // Stepped on before garden_1 arrived.
    window->Next();
    ASSERT_TRUE(Shows("yard_2"));
    // Waits for the late bundle to come in as well. Without this, the absence of garden_1 below
    // could just mean that it had not arrived yet.
    ASSERT_TRUE(FramesUntil([&] { return mc->GetWaitingBundles().empty(); }));
    EXPECT_FALSE(BundleLoaded("garden_1"));
    EXPECT_TRUE(BundleLoaded("yard_2"));
}

}  // namespace
