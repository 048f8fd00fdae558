// The developer's bundle loader is part of the main controller's start-up
// only while the debug flag is on.

#include <gtest/gtest.h>

#include "assets/CBundleLoader.h"
#include "core/CClientConfig.h"
#include "core/CoreFixture.h"

namespace {

class BundleLoaderStartupTest : public CoreFixture {};

TEST_F(BundleLoaderStartupTest, TheToolIsThereExactlyUnderTheDebugFlag) {
    for (const bool debug : {true, false}) {
        CClientConfig config;
        config.debug = debug;
        AppGlobals::SetConfig(config);
        CMainController* mc = MakeMainController();
        EXPECT_EQ(mc->GetComponent<CBundleLoader>() != nullptr, debug) << debug;
        engine::Object::DestroyImmediate(mc->gameObject());
        AppGlobals::Clear();
    }
}

}  // namespace
