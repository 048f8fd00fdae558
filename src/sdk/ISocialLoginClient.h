#pragma once
// The social-account client as the game's social login bridge reaches it:
// initialisation with a completion and a game-visibility callback, a login
// with a permission scope, a session query and a logout that answer through
// one result callback, the activation report, and the account's ids.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// What a login or a query answers: an error text on failure (none on
// success) and the response text.
struct TSocialResult {
    std::optional<std::string> error;
    std::string text;
};

class ISocialLoginClient {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool gameShown)>;
    using ResultCallback = std::function<void(const TSocialResult&)>;

    virtual ~ISocialLoginClient() = default;

    virtual void Init(InitCallback onInitComplete, VisibilityCallback onHideGame) = 0;
    // True once an initialisation was asked for (complete or not).
    virtual bool IsInitRequested() const = 0;
    virtual void Login(std::string_view scope, ResultCallback onResult) = 0;
    // The query that takes nothing but its result callback.
    virtual void QuerySession(ResultCallback onResult) = 0;
    virtual void Logout() = 0;
    virtual void ActivateApp(std::string_view appId) = 0;
    virtual std::string AppId() const = 0;
    // The logged-in account's id; empty while nobody is logged in.
    virtual std::string UserId() const = 0;
};

}  // namespace sdk
