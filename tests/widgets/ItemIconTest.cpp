// The item icon widget asks the hub's asset request list for its icon: one
// request per icon id however many widgets wait, every waiting widget shows
// the art once the bundle (code 20) arrives, and an icon object given back
// is the pooled one the next widget of that icon takes from the asset store.

#include <gtest/gtest.h>

#include <vector>

#include "WidgetsFixture.h"
#include "assets/CAssetStore.h"
#include "assets/CBundleCache.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CPlayerInfo.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowBase.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"

namespace {

class ItemIconTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        LoadItems(R"(3
[{"id":301,"name":"Gem","itemClass":1,"valueA":40,"valueAOverride":44,"extra32":12},
 {"id":302,"name":"Axe","itemClass":11,"valueA":41,"valueAOverride":45},
 {"id":303,"name":"Cap","itemClass":2,"valueA":46}])");
        hub = MakeHub();
        requests = CAssetRequestList::Find();
        store = CAssetStore::Find();
        ASSERT_NE(requests, nullptr);
        ASSERT_NE(store, nullptr);
    }

    // A widget prefab: a placeholder, a frame, a requirement label and a lock.
    CItemIcon* MakeIcon(const std::string& name) {
        engine::GameObject* root = engine::GameObject::Create(name);
        const auto child = [root](std::string_view n) {
            engine::GameObject* go = engine::GameObject::Create(std::string(n));
            go->transform()->SetParent(root->transform(), false);
            return go;
        };
        child(CItemIcon::kPlaceholderName)->AddComponent<UISprite>();
        child(CItemIcon::kFrameName)->AddComponent<UISprite>();
        child(CItemIcon::kRequirementLabelName)->AddComponent<UILabel>();
        child(CItemIcon::kLockName);
        return root->AddComponent<CItemIcon>();
    }
    static TItemSlot Record(std::uint16_t itemId, std::uint8_t level) {
        TItemSlot r;
        r.ItemId = itemId;
        r.Level = level;
        return r;
    }
    static UISprite* ArtOf(CItemIcon* icon) {
        engine::GameObject* art = icon->GetIconObject();
        return art ? art->GetComponent<UISprite>() : nullptr;
    }

    CManagerHub* hub = nullptr;
    CAssetRequestList* requests = nullptr;
    CAssetStore* store = nullptr;
};

TEST_F(ItemIconTest, TwoWidgetsOfOneAbsentIconMakeOneRequestAndBothShowItsArt) {
    WriteIconBundle("icon_40", CItemIcon::kIconChildName, "gem");
    CItemIcon* a = MakeIcon("A");
    CItemIcon* b = MakeIcon("B");
    a->SetSlot(Record(301, 1));
    b->SetSlot(Record(301, 1));
    EXPECT_EQ(a->GetIconName(), "icon_40");
    EXPECT_TRUE(a->GetPlaceholder()->activeSelf());
    EXPECT_EQ(requests->GetWaitingCount(), 2u);
    EXPECT_EQ(requests->GetRequestedIds(), (std::vector<std::int32_t>{40}));

    ASSERT_TRUE(FramesUntil([&] { return ArtOf(a) && ArtOf(b); }));
    EXPECT_EQ(server.RequestCount(BundlePath("icon_40")), 1);
    for (CItemIcon* icon : {a, b}) {
        EXPECT_EQ(ArtOf(icon)->spriteName(), "cap");  // the atlas's first sprite
        EXPECT_EQ(icon->GetIconObject()->name(), CItemIcon::kIconChildName);
        EXPECT_FALSE(icon->GetPlaceholder()->activeSelf());
        EXPECT_EQ(icon->GetCurrentIconName(), "icon_40");
    }
    EXPECT_EQ(requests->GetWaitingCount(), 0u);

    // The same record again reloads nothing.
    engine::GameObject* art = a->GetIconObject();
    a->SetSlot(Record(301, 1));
    EXPECT_EQ(a->GetIconObject(), art);
}

TEST_F(ItemIconTest, AnIconGivenBackIsThePooledObjectTheNextWidgetOfThatIconTakes) {
    WriteIconBundle("icon_40", CItemIcon::kIconChildName, "gem");
    CItemIcon* a = MakeIcon("A");
    a->SetSlot(Record(301, 1));
    ASSERT_TRUE(FramesUntil([&] { return ArtOf(a) != nullptr; }));
    engine::GameObject* art = a->GetIconObject();

    a->ShowItemId(999);  // no row: the art goes back to the store
    EXPECT_EQ(a->GetIconObject(), nullptr);
    EXPECT_TRUE(a->GetPlaceholder()->activeSelf());
    ASSERT_NE(store->FindPool("icon_40"), nullptr);
    EXPECT_EQ(store->FindPool("icon_40")->Free.size(), 1u);
    EXPECT_FALSE(art->activeSelf());
    EXPECT_EQ(art->transform()->parent(), store->GetStorage()->transform());

    CItemIcon* c = MakeIcon("C");
    c->SetSlot(Record(301, 1));  // the bundle is loaded: no wait, no request
    EXPECT_EQ(c->GetIconObject(), art);
    EXPECT_TRUE(art->activeSelf());
    EXPECT_EQ(art->transform()->parent(), c->transform());
    EXPECT_EQ(store->FindPool("icon_40")->Free.size(), 0u);
    EXPECT_EQ(server.RequestCount(BundlePath("icon_40")), 1);
}

TEST_F(ItemIconTest, TheIconIdFollowsTheClassThreshold) {
    struct TCase {
        std::uint16_t itemId;
        std::uint8_t level;
        const char* name;
    } cases[] = {
        {301, 14, "icon_40"},  // below class 1's threshold 15: icon A
        {301, 15, "icon_44"},  // at it: icon C
        {302, 1, "icon_45"},   // class 11: threshold 0, icon C at every level
        {303, 30, "icon_46"},  // no icon C: icon A
    };
    for (const TCase& c : cases) {
        CItemIcon* icon = MakeIcon("I");
        icon->SetSlot(Record(c.itemId, c.level));
        EXPECT_EQ(icon->GetIconName(), c.name) << c.itemId << " at " << int(c.level);
    }
    // A record without item but with a second id keeps the id last worked out.
    CItemIcon* icon = MakeIcon("S");
    icon->SetSlot(Record(301, 15));
    TItemSlot second;
    second.Reserved = 7;
    icon->SetSlot(second);
    EXPECT_EQ(icon->GetAltId(), 7);
    EXPECT_EQ(icon->GetIconId(), 44);
}

TEST_F(ItemIconTest, TheLockShowsTheFixedTextAndGivesTheEarlierTextBack) {
    CItemIcon* icon = MakeIcon("L");
    const engine::Transform* t = icon->transform()->Find(CItemIcon::kRequirementLabelName);
    UILabel* label = t->gameObject()->GetComponent<UILabel>();
    CPlayerInfo* player = AppGlobals::GetSession();
    ASSERT_NE(player, nullptr);
    player->SetStat4(20);
    icon->SetRequirementLabel(12);
    EXPECT_EQ(label->text(), "12");
    icon->SetLocked(true);
    EXPECT_EQ(label->text(), CItemIcon::kRequirementText);
    icon->SetRequirementLabel(12);  // high enough, but locked
    EXPECT_EQ(label->text(), CItemIcon::kRequirementText);
    icon->SetLocked(false);
    EXPECT_EQ(label->text(), "12");
    player->SetStat4(5);
    icon->SetRequirementLabel(12);
    EXPECT_EQ(label->text(), CItemIcon::kRequirementText);
}

TEST_F(ItemIconTest, ClosingAWindowDropsTheRecordsKeptUnderItsRootsName) {
    auto* window = engine::GameObject::Create("BagHost")->AddComponent<CWindowBase>();
    window->Attach(engine::GameObject::Create("BagRoot"), true);
    CItemIcon* a = MakeIcon("A");
    requests->AddEntry("BagRoot", a);
    requests->AddEntry("ShopRoot", a);
    window->Close();
    ASSERT_EQ(requests->GetRequests().size(), 1u);
    EXPECT_EQ(requests->GetRequests()[0].Name, "ShopRoot");
    EXPECT_EQ(window->GetRoot(), nullptr);
}

TEST_F(ItemIconTest, RecordsOfIconsGoneWithTheirScreenDoNotPileUp) {
    // Rows record their icons under their own names, which a window's close
    // does not drop; the icons go with the window.
    CItemIcon* kept = MakeIcon("Kept");
    requests->AddEntry("Shop", kept);
    for (int cycle = 0; cycle < 40; ++cycle) {
        std::vector<CItemIcon*> row;
        for (const char* name : {"Row1", "Row2", "Row3"}) {
            row.push_back(MakeIcon(name));
            requests->AddEntry(name, row.back());
        }
        for (CItemIcon* icon : row) engine::Object::DestroyImmediate(icon->gameObject());
    }
    const auto& records = requests->GetRequests();
    EXPECT_LE(records.size(), 8u) << "at most what lived at once, with room to grow";
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].Name, "Shop");
    EXPECT_EQ(records[0].Target.get(), kept) << "a live record stays, first";
}

TEST_F(ItemIconTest, TheRequestListKeepsItsRecordsByNameAndTarget) {
    CItemIcon* a = MakeIcon("A");
    CItemIcon* b = MakeIcon("B");
    requests->AddEntry("Bag", a);
    requests->AddEntry("Bag", b);
    requests->AddEntry("Shop", a);
    requests->FindEntry("Shop", b);  // the name matches, the target does not
    EXPECT_EQ(requests->GetRequests().size(), 3u);
    requests->RemoveByName("");
    requests->RemoveByName("Bag");
    ASSERT_EQ(requests->GetRequests().size(), 1u);
    EXPECT_EQ(requests->GetRequests()[0].Name, "Shop");
    EXPECT_EQ(requests->Fetch("Shop"), nullptr);  // the shared prefab has not arrived
    EXPECT_EQ(CAssetRequestList::IdOfBundle("icon_x"), 0);
    EXPECT_EQ(CAssetRequestList::IdOfBundle("icon_ 42 "), 42);
}

}  // namespace

namespace {

class AssetRequestTrimTest : public ItemIconTest {
protected:
    // A kept object bundle of that name, as a finished download leaves it.
    void KeepBundle(const std::string& name) {
        WriteIconBundle(name, CItemIcon::kIconChildName, "gem");
        auto request = std::make_shared<engine::WWW>("file://" + (site.path() / BundlePath(name).substr(1)).string());
        ASSERT_TRUE(testing_support::PumpUntilDone(*request));
        CBundleCache::Get()->Add(name, request, CItemIcon::kRequestKind);
    }
};

TEST_F(AssetRequestTrimTest, EachFetchHandsOutAnIconOfItsOwn) {
    // The widget prefab is a panel, which the UI registry keeps by name.
    const std::string name(CItemIcon::kWidgetPrefabName);
    WritePrefabBundle(name, R"({"name": ")" + name + R"(", "components": [{"type": "UIPanel"}]})");
    auto request = std::make_shared<engine::WWW>("file://" + (site.path() / BundlePath(name).substr(1)).string());
    ASSERT_TRUE(testing_support::PumpUntilDone(*request));
    CBundleCache::Get()->Add(name, request, CItemIcon::kRequestKind);
    requests->OnBundleLoaded(name);  // one instance made and kept hidden
    ASSERT_TRUE(requests->IsPrefabReady());
    engine::GameObject* a = requests->Fetch("Group");
    engine::GameObject* b = requests->Fetch("LineUp");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b) << "not the live instance of the same name";
    // One owner destroying its icon leaves the other's.
    engine::Object::DestroyImmediate(a);
    EXPECT_FALSE(b->IsDestroyed());
    EXPECT_NE(b->GetComponent<CItemIcon>(), nullptr);
}

TEST_F(AssetRequestTrimTest, TwentyTwoRequestedIdsLetTheTrimUnloadWhatNoRecordedIconShows) {
    for (const char* name : {"icon_40", "icon_21", "icon_22"}) KeepBundle(name);
    CItemIcon* shown = MakeIcon("Shown");
    shown->SetSlot(Record(301, 1));  // icon 40, from the kept bundle
    ASSERT_NE(shown->GetIconObject(), nullptr);
    requests->AddEntry("Bag", shown);
    for (std::int32_t id = 1; id <= 20; ++id) requests->AddRequestedId(id);  // with 40: 21 ids
    requests->Trim();
    EXPECT_EQ(requests->GetRequestedIds().size(), 21u);
    EXPECT_TRUE(CBundleCache::Get()->Contains("icon_21"));

    requests->AddRequestedId(21);
    requests->AddRequestedId(22);  // 23 ids
    requests->Trim();
    CBundleCache* cache = CBundleCache::Get();
    EXPECT_FALSE(cache->Contains("icon_21"));
    EXPECT_FALSE(cache->Contains("icon_22"));
    EXPECT_TRUE(cache->Contains("icon_40"));  // a recorded icon shows it
    const std::vector<std::int32_t>& left = requests->GetRequestedIds();
    EXPECT_EQ(std::count(left.begin(), left.end(), 21), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), 40), 1);
    EXPECT_EQ(left.size(), 21u);  // ids whose bundles were never kept stay requested
}

// The frame's trim comes every 30 s once ids are requested; its Update sleeps
// in between, and without ids until the first one comes.
TEST_F(AssetRequestTrimTest, TheFrameTrimsEveryThirtySecondsAndSleepsBetween) {
    Frame();
    EXPECT_TRUE(requests->updateAsleep());
    Seconds(31.0);
    KeepBundle("icon_21");
    for (std::int32_t id = 1; id <= 23; ++id) requests->AddRequestedId(id);
    EXPECT_FALSE(requests->updateAsleep());
    Frame();
    CBundleCache* cache = CBundleCache::Get();
    EXPECT_FALSE(cache->Contains("icon_21")) << "trimmed in the frame the ids came";
    EXPECT_TRUE(requests->updateAsleep());

    KeepBundle("icon_22");
    Seconds(29.0);
    EXPECT_TRUE(cache->Contains("icon_22"));
    Seconds(1.5);
    EXPECT_FALSE(cache->Contains("icon_22"));
}

}  // namespace
