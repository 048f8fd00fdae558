// The prefab spawner keeps named prefab instances: a prefab not on the device
// is asked for (code 2) and placed when it arrives, the child the item row
// names is the one shown, and released names start afresh.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "widgets/CPrefabSpawner.h"

namespace {

class PrefabSpawnerTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        LoadItems(R"(3
[{"id":401,"name":"Chest","prefabSpec":"Chest,Open"},
 {"id":402,"name":"Lamp","prefabSpec":"Lamp,Missing"},
 {"id":403,"name":"Bad","prefabSpec":"../Chest"}])");
        MakeHub();
        spawner = CPrefabSpawner::Find();
        ASSERT_NE(spawner, nullptr);
        for (const char* name : {"Chest", "Lamp"})
            WritePrefabBundle(name, std::string(R"({"name": ")") + name + R"(", "children": [
                {"name": "Open"}, {"name": "Closed"}, {"name": "Default", "components": [{"type": "UISprite"}]}]})");
    }
    static engine::GameObject* ChildOf(CPrefabSpawnEntry* entry, const char* name) {
        engine::Transform* t = entry->GetInstance()->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }

    CPrefabSpawner* spawner = nullptr;
};

TEST_F(PrefabSpawnerTest, ARequestedPrefabShowsTheRowsChildWhenItsBundleArrives) {
    spawner->SpawnByRowId(401, true, true, 10.0f, 20.0f);
    CPrefabSpawnEntry* entry = spawner->GetOrCreate("Chest", false);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->State, CPrefabSpawnEntry::kRequested);
    EXPECT_EQ(entry->GetPath(), "Open");

    ASSERT_TRUE(FramesUntil([&] { return entry->GetInstance() != nullptr; }));
    EXPECT_EQ(entry->State, CPrefabSpawnEntry::kShown);
    EXPECT_TRUE(entry->GetInstance()->activeSelf());
    EXPECT_TRUE(ChildOf(entry, "Open")->activeSelf());
    EXPECT_FALSE(ChildOf(entry, "Closed")->activeSelf());
    EXPECT_FALSE(ChildOf(entry, "Default")->activeSelf());
    EXPECT_EQ(ChildOf(entry, "Open")->transform()->localPosition(), engine::Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(ChildOf(entry, "Open")->transform()->localRotation().y, 180.0f);

    // The same name again reuses the entry and re-applies the values.
    spawner->SpawnByRowId(401, false, false, 0.0f, 0.0f);
    EXPECT_EQ(spawner->GetOrCreate("Chest", false), entry);
    EXPECT_EQ(entry->State, CPrefabSpawnEntry::kHidden);
    EXPECT_EQ(ChildOf(entry, "Open")->transform()->localRotation().y, 0.0f);
    EXPECT_EQ(server.RequestCount(BundlePath("Chest")), 1);

    // Hidden entries go with ReleaseHidden; a released name starts afresh.
    spawner->ReleaseHidden();
    EXPECT_EQ(spawner->GetOrCreate("Chest", false), nullptr);
    spawner->SpawnByRowId(401, false, true, 0.0f, 0.0f);
    CPrefabSpawnEntry* fresh = spawner->GetOrCreate("Chest", false);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->GetInstance(), nullptr);  // the bundle is kept now: made at once
    spawner->ReleaseAll(false);
    EXPECT_EQ(spawner->GetOrCreate("Chest", false), fresh);  // visible: kept
}

TEST_F(PrefabSpawnerTest, AChildNameMatchingNothingShowsTheDefaultSpriteAndAPathNameIsRefused) {
    spawner->SpawnByRowId(402, false, true, 0.0f, 0.0f);
    CPrefabSpawnEntry* entry = spawner->GetOrCreate("Lamp", false);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return entry->GetInstance() != nullptr; }));
    EXPECT_FALSE(ChildOf(entry, "Open")->activeSelf());
    EXPECT_FALSE(ChildOf(entry, "Closed")->activeSelf());
    EXPECT_TRUE(ChildOf(entry, "Default")->activeSelf());
    EXPECT_EQ(entry->Selected.get(), ChildOf(entry, "Default"));

    spawner->SpawnByRowId(403, false, true, 0.0f, 0.0f);
    EXPECT_EQ(spawner->GetOrCreate("../Chest", false), nullptr);
    EXPECT_EQ(server.RequestCount(BundlePath("../Chest")), 0);
}

}  // namespace
