#pragma once
// The stand-in server's side of the login phase: the greeting after the
// key board, the answers to the login request from a list of accounts
// (success, a wrong credential, or a refusal reason), the next level, and
// the reply to the level-ready message. The accounts come from a small
// readable file ("account,credential,outcome" lines; outcome "ok" or
// "refused N"). An account named "social:ID" logs in by the social login
// request 2/48 carrying ID.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct TServerAccount {
    std::string account;
    std::string credential;
    std::uint8_t refusal = 0;  // 0: logged in; else the refusal reason sent
};

struct TLoginRequest {
    std::string clientTag;
    std::string account;
    std::string credential;
    std::string deviceText;
};

class LoginServerScript {
public:
    // Throws std::runtime_error naming the line that is not an account.
    static std::vector<TServerAccount> ParseAccounts(std::string_view text);
    static std::vector<TServerAccount> LoadAccounts(const std::filesystem::path& file);

    // 2/15, 2/2, 2/40, 2/22 and 2/34 as the server sends them.
    static std::string GreetingMessage();
    static std::string LoginReplyMessage(bool success, bool lastFlag = false);
    static std::string RefusalMessage(std::uint8_t reason);
    static std::string EnterLevelMessage();
    static std::string LevelEnteredMessage();
    // The fields of a 2/1 payload; none when it is not one, or when any
    // length runs past the end or bytes are left over.
    static std::optional<TLoginRequest> ParseLoginRequest(std::string_view payload);
    static constexpr std::string_view kSocialPrefix = "social:";
    // The social id of a 2/48 payload; none when it is not one or its length runs past the end.
    static std::optional<std::string> ParseSocialLogin(std::string_view payload);

    explicit LoginServerScript(std::vector<TServerAccount> accounts);
    // Sent after a successful login, before 2/22 (the player's data).
    void SetAfterLogin(std::vector<std::string> payloads) { afterLogin_ = std::move(payloads); }
    // Sent after the 2/34 reply.
    void SetAfterLevelReady(std::vector<std::string> payloads) { afterLevelReady_ = std::move(payloads); }
    // Sent after those, to the logins of that account only.
    void SetAfterLevelReadyFor(const std::string& account, std::vector<std::string> payloads) {
        afterLevelReadyFor_[account] = std::move(payloads);
    }
    void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // The replies to one received payload, in order.
    std::vector<std::string> Answer(std::string_view payload) const;

private:
    void Log(const std::string& line) const;
    // The login reply, the player's data and the next level.
    std::vector<std::string> Accepted() const;

    std::vector<TServerAccount> accounts_;
    std::vector<std::string> afterLogin_;
    std::vector<std::string> afterLevelReady_;
    std::map<std::string, std::vector<std::string>> afterLevelReadyFor_;
    // The account of the last accepted login.
    mutable std::string loggedIn_;
    std::function<void(const std::string&)> log_;
};

}  // namespace testing_support
