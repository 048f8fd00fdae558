#include <gtest/gtest.h>

#include <string>

#include "../net/NetFixture.h"
#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "services/CCommonUtil.h"

namespace {

class DeveloperServerTest : public NetFixture {
protected:
    void Configure(std::string endpoint) {
        CClientConfig config;
        config.developerServers = {"10.0.0.5:7001", std::move(endpoint), "dev.local:7003"};
        AppGlobals::SetConfig(config);
    }
};

TEST_F(DeveloperServerTest, OnlyAConnectedDeveloperEndpointCounts) {
    EXPECT_FALSE(CCommonUtil::IsDeveloperServer());  // no main controller
    MakeConnection();
    // The main controller's own connection, the one the check reads.
    CNetConnection* main = CNetConnection::Find();
    ASSERT_NE(main, nullptr);
    Configure("127.0.0.1:" + std::to_string(server.Port()));
    EXPECT_FALSE(CCommonUtil::IsDeveloperServer());  // not connected yet
    ASSERT_TRUE(main->Connect("127.0.0.1", server.Port(), 3));
    ASSERT_TRUE(FramesUntil([&] { return main->IsConnected(); }));
    EXPECT_TRUE(CCommonUtil::IsDeveloperServer());

    Configure("127.0.0.1:1");  // the same host on another port is not the server
    EXPECT_FALSE(CCommonUtil::IsDeveloperServer());
}

}  // namespace
