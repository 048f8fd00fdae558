// Item icons come in bundles from the bundle server: callers of one bundle
// are answered once it arrives (a second one at once with 0), a cached bundle
// answers at once, and a sweep unloads only bundles nothing still needs.

#include <gtest/gtest.h>

#include "../assets/AssetsFixture.h"
#include "assets/CBundleCache.h"
#include "assets/CBundleTextStore.h"
#include "assets/CStartupDataSequence.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/WWW.h"
#include "engine/objects/GameObject.h"
#include "player/CItemIconList.h"
#include "support/PumpRequests.h"
#include "support/TableBundles.h"
#include "widgets/CItemSlot.h"

namespace {

using TCalls = std::vector<std::pair<std::string, std::int32_t>>;

// Runs the icon list against a local bundle server, with two item rows whose valueA and valueB are
// the first and second icon numbers.
class ItemIconListTest : public AssetsFixture {
protected:
    // The download address must point at the test server before any icon is requested. A failed
    // ASSERT here, also one inside LoadItems, makes the test framework skip the test body, so the
    // tests may use icons without a check.
    void SetUp() override {
        mc = MakeMainController();
        mc->GetStartupDataSequence()->SetStep(CStartupDataSequence::kDone);
        mc->GetDownloadManager()->SetBaseAddress(false, Base());
        icons = CItemIconList::Find();
        ASSERT_NE(icons, nullptr);
        LoadItems(R"(2
[{"id":101,"name":"Potion","valueA":7,"valueB":12},
 {"id":102,"name":"Blade","valueA":8,"valueB":9}])");
    }

    // Sends the rows the way a downloaded table arrives. The text must be in the store before Load
    // reads it, and is removed only afterwards.
    void LoadItems(const std::string& text) {
        CTableRegistry* registry = mc->GetTableRegistry();
        testing_support::DeliverTableBundle(registry, dataDir.path(), "items_bundle",
                                            {{"items", text}});
        ASSERT_TRUE(registry->ItemTable()->Load());
        registry->BundleTextStore()->Remove("items_bundle");
    }

    // The bundle, its single prefab and its main asset share one name, which is also the name
    // callers ask for.
    void WriteIconBundle(const std::string& name) {
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, R"({"children": [{"name": "Icon"}]})");
        writer.SetMain(name);
        // The leading slash has to go: joined to a path, a right side that starts with a slash
        // would replace the site folder instead of extending it.
        writer.WriteTo(site.path() / BundlePath(name).substr(1));
    }

    // The handler keeps a reference, so the vector has to outlive the request it is passed to.
    CItemIconList::ObjectIntHandler Record(TCalls& calls) {
        return [&calls](const std::string& name, std::int32_t flag) { calls.emplace_back(name, flag); };
    }

    // The slot is neither registered nor waiting yet; tests add it to the icon list themselves. A
    // usable slot shows the second icon of its item, any other slot the first.
    CItemSlot* Slot(std::uint16_t itemId, bool usable = false) {
        auto* slot = engine::GameObject::Create("Slot")->AddComponent<CItemSlot>();
        slot->SetItemId(itemId);
        slot->SetUsable(usable);
        return slot;
    }

    CMainController* mc = nullptr;
    CItemIconList* icons = nullptr;
};

TEST_F(ItemIconListTest, TheFirstCallerWaitsForTheBundleAndASecondIsAnsweredAtOnce) {
    const std::string name = CItemIconList::FormatItemValue(101, false);
    ASSERT_EQ(name, "itemicn_7");
    EXPECT_EQ(CItemIconList::FormatItemValue(101, true), "itemicn_12");
    // Item 999 has no row, so there is no icon number to build a name from.
    EXPECT_EQ(CItemIconList::FormatItemValue(999, false), "");
    WriteIconBundle(name);
    TCalls first, second, third;
    icons->RequestItemIcon(101, false, Record(first));
    // Asking by name meets the request already made by item id, as both lead to itemicn_7. The 0
    // means not ready, and the caller is answered before any frame has run.
    icons->RequestIcon(name, Record(second));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (TCalls{{name, 0}}));
    EXPECT_TRUE(icons->HasPending());

    ASSERT_TRUE(FramesUntil([&] { return !first.empty(); }));
    EXPECT_EQ(first, (TCalls{{name, 1}}));
    EXPECT_FALSE(icons->HasPending());
    EXPECT_TRUE(icons->IsHeld(name));
    // The arrival also enters the number taken from the name, 7, among the numbers in use.
    EXPECT_TRUE(icons->Contains(7));

    // Now in the cache: answered at once, without a second download.
    icons->RequestIcon(name, Record(third));
    EXPECT_EQ(third, (TCalls{{name, 1}}));
    EXPECT_EQ(server.RequestCount(BundlePath(name)), 1);
}

TEST_F(ItemIconListTest, AFailedBundleAnswersItsCallerWithZeroAndClearsTheSlotsThatWaited) {
    // With a single attempt the 404 counts as final at once instead of being tried again.
    mc->GetDownloadManager()->SetMaxAttempts(1);
    server.SetStatus(BundlePath("itemicn_40"), 404);
    TCalls calls;
    icons->RequestIcon("itemicn_40", Record(calls));
    ASSERT_TRUE(FramesUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (TCalls{{"itemicn_40", 0}}));

    CItemSlot* shown = Slot(101);     // first icon 7
    CItemSlot* failing = Slot(102);   // first icon 8
    icons->RegisterSlot(shown, 7);
    icons->RegisterSlot(failing, 8);
    // Calls the handler directly, without a download. Slots registered under the failed number
    // lose their item; the slot under 7 must not be touched.
    icons->OnBundleFailed("itemicn_8", CItemIconList::kRequestParam);
    EXPECT_EQ(failing->GetItemId(), 0);
    EXPECT_EQ(shown->GetItemId(), 101);
    icons->OnBundleFailed("itemicn_7", 3);  // not an icon request
    EXPECT_EQ(shown->GetItemId(), 101);
}

TEST_F(ItemIconListTest, ASweepKeepsWhatIsShownHeldQueuedOrRecentlyRequested) {
    WriteIconBundle("itemicn_30");
    TCalls calls;
    icons->RequestIcon("itemicn_30", Record(calls));
    ASSERT_TRUE(FramesUntil([&] { return !calls.empty(); }));  // held, number 30 in use
    CBundleCache* cache = CBundleCache::Get();
    ASSERT_TRUE(cache->Contains("itemicn_30"));

    icons->RegisterSlot(Slot(101), 7);        // shows 7
    icons->RegisterSlot(Slot(102, true), 9);  // usable: shows 9, and keeps its first icon 8 too
    // Together with 30, 7 and 9 these make seven numbers. Each of them except 13 has one reason to
    // stay, so a sweep that forgets a reason loses a number the check below can name.
    for (std::int32_t n : {8, 11, 12, 13}) icons->AddBundleNumber(n);
    icons->QueueBundle("itemicn_11");
    icons->MarkRequested("itemicn_12");

    // While the preload view lives nothing goes.
    auto* preload = engine::GameObject::Create("Preload")->AddComponent<CItemSlot>();
    icons->SetPreloadView(preload);
    icons->SweepIconBundles();
    EXPECT_EQ(icons->GetNumbersInUse().size(), 7u);
    // The view is destroyed but never unset in the icon list, so the list has to notice by itself
    // that the view is gone.
    engine::Object::DestroyImmediate(preload->gameObject());

    icons->SweepIconBundles();
    EXPECT_EQ(icons->GetNumbersInUse(), (std::vector<std::int32_t>{30, 7, 9, 8, 11, 12}));  // 13: nobody needs it

    // With the hold given up, nothing else protects 30: the next sweep drops its number and
    // unloads the bundle from the cache.
    icons->ReleaseAssetForced("itemicn_30");
    EXPECT_FALSE(icons->IsHeld("itemicn_30"));
    icons->SweepIconBundles();
    EXPECT_EQ(icons->GetNumbersInUse(), (std::vector<std::int32_t>{7, 9, 8, 11, 12}));
    EXPECT_FALSE(cache->Contains("itemicn_30"));
}

TEST_F(ItemIconListTest, OnlyTheLastTwentyRequestedNamesAreProtected) {
    // The names run from 101 to 121. The twenty-first pushes out the oldest, so 101 loses its
    // protection and 102 to 121 stay.
    for (std::int32_t n = 1; n <= 21; ++n) {
        icons->AddBundleNumber(100 + n);
        icons->MarkRequested("itemicn_" + std::to_string(100 + n));
    }
    EXPECT_EQ(icons->GetRequestedNames().size(), 20u);
    icons->SweepIconBundles();
    EXPECT_FALSE(icons->Contains(101));
    EXPECT_TRUE(icons->Contains(102));
    EXPECT_EQ(icons->GetNumbersInUse().size(), 20u);
}

// With no list open a queued name is handed on in the frame it was queued
// for; a waiting slot is watched each frame until it is switched off.
TEST_F(ItemIconListTest, IdleItSleepsUntilANameIsQueuedOrASlotWaits) {
    Frame();
    EXPECT_TRUE(icons->updateAsleep());
    // Queueing has to wake the update itself, or the name would lie in the queue while the list
    // sleeps.
    icons->QueueBundle("itemicn_7");
    EXPECT_FALSE(icons->updateAsleep());
    Frame();
    EXPECT_TRUE(icons->GetQueue().empty());
    EXPECT_TRUE(icons->updateAsleep());

    CItemSlot* slot = Slot(101);
    icons->AddWaitingSlot(slot);
    Frames(2);
    EXPECT_TRUE(icons->HasWaitingSlots());
    EXPECT_FALSE(icons->updateAsleep());
    // The next frame drops the disabled slot; sleep is checked one frame later, once a frame has
    // found nothing to do.
    slot->set_enabled(false);
    Frame();
    EXPECT_FALSE(icons->HasWaitingSlots());
    Frame();
    EXPECT_TRUE(icons->updateAsleep());
}

TEST_F(ItemIconListTest, TheFrameSweepsEveryTwentySecondsAndABadNameIsAnError) {
    icons->AddBundleNumber(55);
    icons->SweepIconBundles();
    // Added right after a sweep, so only the timed one can drop it. After 5 seconds it is still
    // there, after 5 + 16 = 21 it is gone, although the update was asleep in between.
    icons->AddBundleNumber(56);
    Frames(5, 1.0);
    EXPECT_TRUE(icons->Contains(56));
    EXPECT_TRUE(icons->updateAsleep());
    Frames(16, 1.0);
    EXPECT_FALSE(icons->Contains(56));

    // Spaces around the number are accepted, but a letter in it raises an error, both on release
    // and when the queue is worked through.
    EXPECT_EQ(CItemIconList::IconNumberOf("itemicn_ 42 "), 42);
    EXPECT_THROW(icons->ReleaseIconBundle("itemicn_x1"), engine::FormatError);
    icons->QueueBundle("itemicn_y");
    EXPECT_THROW(icons->ProcessQueue(true), engine::FormatError);
}

}  // namespace

namespace {

TEST_F(ItemIconListTest, ABundleAWaitingCallerAskedForServesOnlyTheCaller) {
    WriteIconBundle("itemicn_7");
    CItemSlot* slot = Slot(101);  // shows icon 7
    icons->RegisterSlot(slot, 7);
    icons->AddWaitingSlot(slot);
    TCalls calls;
    // Because a caller is recorded for this bundle, the arrival goes to that caller and the
    // waiting slot is passed over.
    icons->RequestIcon("itemicn_7", Record(calls));
    ASSERT_TRUE(FramesUntil([&] { return !calls.empty(); }));
    EXPECT_EQ(calls, (TCalls{{"itemicn_7", 1}}));
    // The slot was not told: it still waits and loads the icon when it next shows it.
    EXPECT_TRUE(icons->HasWaitingSlots());
    EXPECT_EQ(slot->GetPendingIconBundle(), "");
}

TEST_F(ItemIconListTest, TheTwentiethNumberInUseSweepsAtOnceWhenAnIconArrives) {
    WriteIconBundle("itemicn_8");
    CItemSlot* slot = Slot(102);  // shows icon 8
    icons->RegisterSlot(slot, 8);
    // Numbers 200 to 218 belong to no slot, so a sweep may drop all 19, while 8 is shown by the
    // registered slot.
    for (std::int32_t n = 200; n < 219; ++n) icons->AddBundleNumber(n);  // with 8: 20 numbers
    ASSERT_EQ(icons->GetNumbersInUse().size(), 20u);
    // Requested without a caller, but with the icon list's own kind and parameter, so that the
    // arrival is handled as an icon.
    ASSERT_TRUE(AppGlobals::RequestBundle("itemicn_8", CItemIconList::kRequestKind, true, CItemIconList::kRequestParam,
                                          true));
    // Game time stands still: only the arrival's own sweep can drop the 19 unused numbers.
    ASSERT_TRUE(FramesUntilAt([&] { return CBundleCache::Get()->Contains("itemicn_8"); }, 0.0));
    EXPECT_EQ(icons->GetNumbersInUse(), (std::vector<std::int32_t>{8}));
}

}  // namespace
