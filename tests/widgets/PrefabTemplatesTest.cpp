// The item widgets' inactive prefab copies: one a live prefab, and none left
// behind by a prefab that went (its bundle unloaded by a sweep and loaded
// again, as the bag's icons are over many openings).

#include <gtest/gtest.h>

#include <memory>

#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "support/WorldFixture.h"
#include "widgets/CPrefabTemplates.h"

namespace {

class PrefabTemplatesTest : public testing_support::WorldFixture {
protected:
    static std::shared_ptr<engine::Prefab> IconPrefab() {
        return engine::Prefab::Parse("itemicn_5", R"({"name": "itemicn_5", "children": [{"name": "Icon"}]})");
    }
};

TEST_F(PrefabTemplatesTest, APrefabLoadedAgainLeavesOneCopy) {
    std::shared_ptr<engine::Prefab> prefab = IconPrefab();
    engine::Ref<engine::GameObject> first(CPrefabTemplates::Of(prefab));
    ASSERT_TRUE(first.get());
    EXPECT_EQ(CPrefabTemplates::Of(prefab), first.get()) << "one copy a live prefab";
    EXPECT_FALSE(first->activeSelf());
    Frame();
    const std::size_t objects = world->objectCount();
    for (int load = 0; load < 10; ++load) {
        prefab = IconPrefab();  // the earlier one goes with its bundle
        ASSERT_NE(CPrefabTemplates::Of(prefab), nullptr);
        Frame();
        EXPECT_EQ(world->objectCount(), objects) << "load " << load;
    }
    EXPECT_FALSE(first.get()) << "the first prefab's copy went with it";
}

}  // namespace
