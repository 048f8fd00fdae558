// The social login bridge: one initialisation, the session query and the
// login, the results it hands to the login flow as 2/48 (a 16-bit length,
// the id, the client tag), and what it keeps of a failure.

#include <memory>

#include "../login/LoginFixture.h"
#include "net/CPacketCodec.h"
#include "platform/CFacebookBridge.h"
#include "sdk/LocalSocialLoginClient.h"

class FacebookBridgeTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        ServeLogin();
        bridge = mc->GetFacebookBridge();
        ASSERT_NE(bridge, nullptr);
    }
    std::shared_ptr<sdk::LocalSocialLoginClient> UseClient(sdk::TSocialOutcome outcome) {
        auto client = std::make_shared<sdk::LocalSocialLoginClient>(std::move(outcome));
        CFacebookBridge::SetClient(client);
        return client;
    }
    // The 2/48 payload of that id.
    static std::string LoginBySocialId(std::string_view id) {
        std::string payload{2, 48};
        payload += CPacketCodec::EncodeUInt16(static_cast<std::uint32_t>(id.size()));
        payload += id;
        payload += AppGlobals::BuildClientTag();
        return payload;
    }
    // The 2/48 payloads received since the last Forget48.
    std::vector<std::string> Payloads48() const {
        std::vector<std::string> out;
        const auto received = server.Received();
        for (std::size_t i = seen_; i < received.size(); ++i)
            if (received[i].payload.size() >= 2 && received[i].payload[0] == 2 && received[i].payload[1] == 48)
                out.push_back(received[i].payload);
        return out;
    }
    void Forget48() { seen_ = server.Received().size(); }
    std::size_t seen_ = 0;
    // Frames until `count` 2/48 arrived, then a few more to catch extra ones.
    std::vector<std::string> Await48(std::size_t count) {
        if (count > 0) FramesUntil([&] { return Payloads48().size() >= count; });
        Frames(10);
        return Payloads48();
    }
    CFacebookBridge* bridge = nullptr;
};

TEST_F(FacebookBridgeTest, BeforeInitialisationOneInitThenTheLoginFromItsCompletion) {
    sdk::TSocialOutcome outcome;
    outcome.initCompletes = false;
    auto client = UseClient(outcome);
    bridge->InitOrLogin();
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Init), 1u);
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Login), 0u);
    ASSERT_TRUE(client->CompleteInit());
    EXPECT_TRUE(bridge->IsInitialised());
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::QuerySession), 1u);
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Login), 1u);
    EXPECT_EQ(client->calls().back().text, CFacebookBridge::kPermissionScope);
    // Initialised now: the query and the login at once, no second Init.
    bridge->LoginFromButton();
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Init), 1u);
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::Login), 2u);
    EXPECT_TRUE(HasLine(std::string(CFacebookBridge::kButtonLine)));
}

struct TSocialCase {
    const char* what;
    std::optional<std::string> error;
    const char* userId;
    bool loggedInBefore;  // the client already holds an account: the query answers with it too
    std::size_t sent;
};

void PrintTo(const TSocialCase& c, std::ostream* os) { *os << c.what; }

// Logged in already, the query and the login both hand the id over; the
// second finds the first awaiting its reply and is kept, not sent.
const TSocialCase kSocialCases[] = {
    {"an error only sets the status", std::string("denied"), "social-7", false, 0},
    {"success hands the id over", std::nullopt, "social-7", false, 1},
    {"an empty id with none kept sends nothing", std::nullopt, "", false, 0},
    {"logged in already: two hand-overs", std::nullopt, "social-8", true, 1},
};

class FacebookBridgeResultTest : public FacebookBridgeTest, public testing::WithParamInterface<TSocialCase> {};

TEST_P(FacebookBridgeResultTest, ResultsReachTheLoginFlowAs2Slash48) {
    const TSocialCase& c = GetParam();
    sdk::TSocialOutcome outcome;
    outcome.error = c.error;
    outcome.userId = c.userId;
    outcome.appId = "app-1";
    outcome.response = "access-token-xyz";
    auto client = UseClient(outcome);
    if (c.loggedInBefore) {
        client->Login("public_profile", nullptr);
        client->Init(nullptr, nullptr);
    }
    bridge->InitOrLogin();
    const auto sent = Await48(c.sent);
    ASSERT_EQ(sent.size(), c.sent);
    for (const auto& payload : sent) EXPECT_EQ(payload, LoginBySocialId(c.userId));
    // The query's answer and the login's: two activations with the app id on success.
    EXPECT_EQ(client->Count(sdk::TSocialCall::Kind::ActivateApp), c.error ? 0u : 2u);
    if (c.error) {
        EXPECT_EQ(bridge->GetStatus(), std::string(CFacebookBridge::kFailurePrefix) + "denied");
    } else {
        EXPECT_EQ(client->calls().back().text, "app-1");
    }
    EXPECT_EQ(bridge->GetStatus().find("access-token-xyz"), std::string::npos);
    for (const auto& line : Lines()) EXPECT_EQ(line.find("access-token-xyz"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Results, FacebookBridgeResultTest, testing::ValuesIn(kSocialCases),
                         [](const testing::TestParamInfo<TSocialCase>& info) {
                             return std::to_string(info.index);
                         });

TEST_F(FacebookBridgeTest, AnEmptyIdSendsTheIdTheLoginFlowStillKeeps) {
    sdk::TSocialOutcome outcome;
    outcome.error.reset();
    outcome.userId = "social-7";
    auto client = UseClient(outcome);
    client->Login("public_profile", nullptr);
    flow->Connect();
    ASSERT_TRUE(FramesUntil([&] { return flow->GetState() == CSceneFlow::Ready; }));
    // The query's hand-over goes out; the login's, made while the first
    // awaits its reply, is kept.
    bridge->InitOrLogin();
    ASSERT_EQ(Await48(1).size(), 1u);
    EXPECT_EQ(flow->GetPendingText(), "social-7");
    // The server answered meanwhile; a result without an account sends the kept id.
    Forget48();
    flow->EndWaiting();
    UseClient(sdk::TSocialOutcome{true, std::nullopt, "", "", ""});
    bridge->OnResult(nullptr);
    const sdk::TSocialResult ok{std::nullopt, ""};
    bridge->OnResult(&ok);
    const auto sent = Await48(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], LoginBySocialId("social-7"));
}
