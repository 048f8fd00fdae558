#pragma once
// The social-account client of a build without the social service: it
// records every call in order and answers each one with the configured
// outcome, by default "not available" (initialisation completes, every
// login and query fails with that error). Answers come at once, inside the
// call, unless the outcome holds the initialisation back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ISocialLoginClient.h"

namespace sdk {

struct TSocialOutcome {
    static constexpr std::string_view kNotAvailable = "not available";

    // False: Init waits for CompleteInit.
    bool initCompletes = true;
    // Set: every login and query fails with it. Unset: they succeed.
    std::optional<std::string> error = std::string(kNotAvailable);
    std::string response;
    // The account a successful login logs in.
    std::string userId;
    std::string appId;
};

struct TSocialCall {
    enum class Kind { Init, Login, QuerySession, Logout, ActivateApp };
    Kind kind;
    std::string text;  // the login's scope, the activation's application id
};

class LocalSocialLoginClient : public ISocialLoginClient {
public:
    LocalSocialLoginClient() = default;
    explicit LocalSocialLoginClient(TSocialOutcome outcome) : outcome_(std::move(outcome)) {}

    void Init(InitCallback onInitComplete, VisibilityCallback onHideGame) override;
    bool IsInitRequested() const override { return initRequested_; }
    void Login(std::string_view scope, ResultCallback onResult) override;
    void QuerySession(ResultCallback onResult) override;
    void Logout() override;
    void ActivateApp(std::string_view appId) override;
    std::string AppId() const override { return outcome_.appId; }
    std::string UserId() const override { return userId_; }

    TSocialOutcome& outcome() noexcept { return outcome_; }
    const std::vector<TSocialCall>& calls() const noexcept { return calls_; }
    std::size_t Count(TSocialCall::Kind kind) const;

    // Completes an initialisation that was held back; false when none waits.
    bool CompleteInit();
    // Tells the game it was hidden (false) or shown again (true); false
    // without a visibility callback.
    bool ReportGameShown(bool shown);

private:
    void Answer(const ResultCallback& onResult, bool logsIn);

    TSocialOutcome outcome_;
    std::vector<TSocialCall> calls_;
    InitCallback pendingInit_;
    VisibilityCallback onHideGame_;
    std::string userId_;
    bool initRequested_ = false;
};

}  // namespace sdk
