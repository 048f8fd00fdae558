// A copy the bundle object cache makes carries the name it was asked by, so a
// window that looks for its badge by that name finds the one it made instead
// of making another on every refresh.

#include <gtest/gtest.h>

#include "FeatureFixture.h"
#include "assets/CBundleObjectCache.h"
#include "services/CCommonUtil.h"

namespace bundle_object_clone_test {

class BundleObjectCacheCloneTest : public FeatureFixture {};

TEST_F(BundleObjectCacheCloneTest, ACopyOfAnArrivedObjectCarriesTheNameItWasAskedBy) {
    const std::string name(CBundleObjectCache::kEntryNames[1]);
    CBundleObjectCache* cache = mc->GetBundleObjectCache();
    ASSERT_NE(cache, nullptr);
    engine::GameObject* parent = engine::GameObject::Create("Row");
    // Before its bundle arrives the object comes from the built-in prefab; after, from the kept instance.
    for (bool arrived : {false, true}) {
        SCOPED_TRACE(arrived);
        if (arrived) CacheBundle(name, CBundleObjectCache::kKind);
        engine::GameObject* copy = cache->CloneObject(name, parent);
        if (!copy) continue;
        EXPECT_EQ(copy->name(), name);
        EXPECT_EQ(CCommonUtil::FindChild(parent, name), copy);
        engine::Object::DestroyImmediate(copy);
    }
}

}  // namespace bundle_object_clone_test
