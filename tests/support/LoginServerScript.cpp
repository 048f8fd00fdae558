#include "support/LoginServerScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/FixtureLines.h"

namespace testing_support {

namespace {

constexpr std::uint8_t kModule = 2;

std::string Message(std::uint8_t command) { return std::string{static_cast<char>(kModule), static_cast<char>(command)}; }

}  // namespace

std::vector<TServerAccount> LoginServerScript::ParseAccounts(std::string_view text) {
    std::vector<TServerAccount> accounts;
    ForEachFixtureLine(text, [&](std::string_view line, int number) {
        std::vector<std::string_view> parts;
        for (std::size_t at = 0;;) {
            const std::size_t comma = line.find(',', at);
            parts.push_back(
                TrimBlanks(line.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
            if (comma == std::string_view::npos) break;
            at = comma + 1;
        }
        const auto bad = [&] { return std::runtime_error("accounts line " + std::to_string(number) + " is not an account"); };
        if (parts.size() != 3 || parts[0].empty() || parts[1].empty()) throw bad();
        TServerAccount account{std::string(parts[0]), std::string(parts[1]), 0};
        if (parts[2] != "ok") {
            constexpr std::string_view kRefused = "refused ";
            if (!parts[2].starts_with(kRefused)) throw bad();
            const std::string reason(TrimBlanks(parts[2].substr(kRefused.size())));
            if (reason.empty() || reason.size() > 3 || reason.find_first_not_of("0123456789") != std::string::npos)
                throw bad();
            const int value = std::stoi(reason);
            if (value < 1 || value > 255) throw bad();
            account.refusal = static_cast<std::uint8_t>(value);
        }
        accounts.push_back(std::move(account));
    });
    return accounts;
}

std::vector<TServerAccount> LoginServerScript::LoadAccounts(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("accounts file " + file.string() + " cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseAccounts(text.str());
}

std::string LoginServerScript::GreetingMessage() { return Message(15); }

std::string LoginServerScript::LoginReplyMessage(bool success, bool lastFlag) {
    std::string m = Message(2);
    m.push_back(success ? 1 : 0);
    m.append(8, '\0');  // two int32 the client drops
    m.push_back(0);
    m.push_back(0);
    m.push_back(lastFlag ? 1 : 0);
    return m;
}

std::string LoginServerScript::RefusalMessage(std::uint8_t reason) {
    std::string m = Message(40);
    m.push_back(static_cast<char>(reason));
    return m;
}

std::string LoginServerScript::EnterLevelMessage() { return Message(22); }
std::string LoginServerScript::LevelEnteredMessage() { return Message(34); }

std::optional<TLoginRequest> LoginServerScript::ParseLoginRequest(std::string_view payload) {
    if (payload.size() < 2 || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != 1)
        return std::nullopt;
    std::size_t at = 2;
    const auto shortText = [&](std::string& out) {
        if (at >= payload.size()) return false;
        const std::size_t n = static_cast<std::uint8_t>(payload[at++]);
        if (payload.size() - at < n) return false;
        out.assign(payload.substr(at, n));
        at += n;
        return true;
    };
    TLoginRequest request;
    std::string tag;
    if (!shortText(tag) || at >= payload.size()) return std::nullopt;
    request.clientTag = tag + payload[at++];
    if (!shortText(request.account) || !shortText(request.credential)) return std::nullopt;
    if (payload.size() - at < 2) return std::nullopt;
    const std::size_t n = static_cast<std::uint8_t>(payload[at]) | (static_cast<std::uint8_t>(payload[at + 1]) << 8);
    at += 2;
    if (payload.size() - at != n) return std::nullopt;
    request.deviceText.assign(payload.substr(at));
    return request;
}

LoginServerScript::LoginServerScript(std::vector<TServerAccount> accounts) : accounts_(std::move(accounts)) {}

std::optional<std::string> LoginServerScript::ParseSocialLogin(std::string_view payload) {
    if (payload.size() < 4 || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != 48)
        return std::nullopt;
    const std::size_t n = static_cast<std::uint8_t>(payload[2]) | (static_cast<std::uint8_t>(payload[3]) << 8);
    if (payload.size() - 4 < n) return std::nullopt;
    return std::string(payload.substr(4, n));
}

std::vector<std::string> LoginServerScript::Accepted() const {
    std::vector<std::string> replies{LoginReplyMessage(true)};
    replies.insert(replies.end(), afterLogin_.begin(), afterLogin_.end());
    replies.push_back(EnterLevelMessage());
    return replies;
}

void LoginServerScript::Log(const std::string& line) const {
    if (log_) log_(line);
}

std::vector<std::string> LoginServerScript::Answer(std::string_view payload) const {
    if (payload.size() < 2 || static_cast<std::uint8_t>(payload[0]) != kModule) return {};
    switch (static_cast<std::uint8_t>(payload[1])) {
        case 1: {
            const std::optional<TLoginRequest> request = ParseLoginRequest(payload);
            if (!request) {
                Log("login request malformed; refused");
                return {LoginReplyMessage(false)};
            }
            const TServerAccount* found = nullptr;
            for (const TServerAccount& a : accounts_)
                if (a.account == request->account) found = &a;
            // The credential is never logged.
            if (!found || found->credential != request->credential) {
                Log("login of '" + request->account + "' refused: unknown account or wrong credential");
                return {LoginReplyMessage(false)};
            }
            if (found->refusal != 0) {
                Log("login of '" + request->account + "' refused with reason " + std::to_string(found->refusal));
                return {RefusalMessage(found->refusal)};
            }
            Log("login of '" + request->account + "' accepted");
            loggedIn_ = request->account;
            return Accepted();
        }
        case 48: {
            // A social login: a 16-bit length, the social id, the client tag.
            const std::optional<std::string> id = ParseSocialLogin(payload);
            const TServerAccount* found = nullptr;
            if (id)
                for (const TServerAccount& a : accounts_)
                    if (a.account == std::string(kSocialPrefix) + *id && a.refusal == 0) found = &a;
            if (!found) {
                Log("social login refused: unknown social id");
                return {LoginReplyMessage(false)};
            }
            Log("social login of '" + *id + "' accepted");
            loggedIn_ = found->account;
            return Accepted();
        }
        case 34: {
            Log("level ready; the game is entered");
            std::vector<std::string> replies{LevelEnteredMessage()};
            replies.insert(replies.end(), afterLevelReady_.begin(), afterLevelReady_.end());
            if (const auto own = afterLevelReadyFor_.find(loggedIn_); own != afterLevelReadyFor_.end())
                replies.insert(replies.end(), own->second.begin(), own->second.end());
            return replies;
        }
        default:
            return {};
    }
}

}  // namespace testing_support
