/*
 * Plays the social service from outcome_ and keeps the login state in userId_. Init stores both
 * callbacks, and CompleteInit fires the completion once, either from Init itself or later by hand.
 * Login and QuerySession share Answer, but only a login can change the user id.
 */
#include "sdk/LocalSocialLoginClient.h"

#include <algorithm>
#include <utility>

namespace sdk {

void LocalSocialLoginClient::Init(InitCallback onInitComplete, VisibilityCallback onHideGame) {
    calls_.push_back(TSocialCall{TSocialCall::Kind::Init, {}});
    initRequested_ = true;
    onHideGame_ = std::move(onHideGame);
    // Stored before the outcome is checked, so a held-back completion stays available to
    // CompleteInit. Another Init replaces it.
    pendingInit_ = std::move(onInitComplete);
    if (outcome_.initCompletes) CompleteInit();
}

bool LocalSocialLoginClient::CompleteInit() {
    if (!pendingInit_) return false;
    // Taken out first: the completion may initialise again.
    InitCallback done = std::move(pendingInit_);
    pendingInit_ = nullptr;
    done();
    return true;
}

bool LocalSocialLoginClient::ReportGameShown(bool shown) {
    if (!onHideGame_) return false;
    // Called through a copy, because the callback may call Init again and replace onHideGame_
    // while it runs.
    VisibilityCallback callback = onHideGame_;
    callback(shown);
    return true;
}

void LocalSocialLoginClient::Answer(const ResultCallback& onResult, bool logsIn) {
    TSocialResult result{outcome_.error, outcome_.response};
    // Set before the callback, so UserId already gives the new account there. A failed login keeps
    // the previous id.
    if (!result.error && logsIn) userId_ = outcome_.userId;
    if (onResult) onResult(result);
}

void LocalSocialLoginClient::Login(std::string_view scope, ResultCallback onResult) {
    calls_.push_back(TSocialCall{TSocialCall::Kind::Login, std::string(scope)});
    Answer(onResult, true);
}

void LocalSocialLoginClient::QuerySession(ResultCallback onResult) {
    calls_.push_back(TSocialCall{TSocialCall::Kind::QuerySession, {}});
    Answer(onResult, false);
}

void LocalSocialLoginClient::Logout() {
    calls_.push_back(TSocialCall{TSocialCall::Kind::Logout, {}});
    userId_.clear();
}

void LocalSocialLoginClient::ActivateApp(std::string_view appId) {
    calls_.push_back(TSocialCall{TSocialCall::Kind::ActivateApp, std::string(appId)});
}

std::size_t LocalSocialLoginClient::Count(TSocialCall::Kind kind) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [kind](const TSocialCall& c) { return c.kind == kind; }));
}

}  // namespace sdk
