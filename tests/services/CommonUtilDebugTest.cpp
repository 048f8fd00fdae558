/*
 * Checks two diagnostic helpers of CCommonUtil: the name of the calling function, and whether an
 * endpoint is among the developer servers in the global client config.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"

namespace {

class CommonUtilDebugTest : public testing_support::WorldFixture {
protected:
    // The config set by a test is global, so it is cleared on both sides to keep tests
    // independent.
    void SetUp() override { AppGlobals::Clear(); }
    void TearDown() override { AppGlobals::Clear(); }
};

std::string NameOfMyCaller() { return CCommonUtil::GetCallerName(); }

TEST_F(CommonUtilDebugTest, GetCallerNameNamesTheCallingFunction) {
    // Only the end is compared, since the name may carry a qualifying prefix.
    EXPECT_THAT(NameOfMyCaller(), testing::EndsWith("NameOfMyCaller"));
    EXPECT_THAT(CCommonUtil::GetCallerName(),
                testing::EndsWith("CommonUtilDebugTest_GetCallerNameNamesTheCallingFunction_Test::TestBody"));
    // Deeper frames come from the stack when its symbols are there; never empty.
    EXPECT_FALSE(CCommonUtil::GetCallerName(3).empty());
}

TEST_F(CommonUtilDebugTest, DeveloperServerIsAConfiguredEndpoint) {
    CClientConfig config;
    config.developerServers = {"10.0.0.5:7001", "dev.local:7002", "127.0.0.1:7003"};
    AppGlobals::SetConfig(config);
    EXPECT_TRUE(CCommonUtil::IsDeveloperEndpoint("dev.local:7002"));
    // Host and port must match as one entry: this pairs the second entry's host with the first
    // entry's port.
    EXPECT_FALSE(CCommonUtil::IsDeveloperEndpoint("dev.local:7001"));
    EXPECT_FALSE(CCommonUtil::IsDeveloperEndpoint(""));
    // The cast gives the null a connection type; no connection counts as no developer server.
    EXPECT_FALSE(CCommonUtil::IsDeveloperServer(static_cast<CNetConnection*>(nullptr)));
}

}  // namespace
