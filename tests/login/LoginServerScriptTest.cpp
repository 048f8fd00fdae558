// The stand-in server's login side: its accounts file and its answers.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/LoginServerScript.h"

using testing_support::LoginServerScript;
using testing_support::TServerAccount;

// Calls the scripted login side directly, with no socket and no game client: account lines are
// parsed into records, and a script built on them answers raw request bytes. A request opens with
// a module byte and a command byte, 2/1 for an account and 2/48 for a social id, and its text
// fields carry their length in front. Replies are compared with what the script's own message
// builders return, so the layout of those replies is not checked here. Two tests read the shipped
// accounts file and need CLIENT_CONTENT_DIR to be set.
TEST(LoginServerScriptTest, AccountsFileLinesAndTheirRefusals) {
    const auto accounts = LoginServerScript::ParseAccounts("# c\n a , b , ok \nx,y,refused 4\n\n");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].account, "a");
    EXPECT_EQ(accounts[0].credential, "b");
    EXPECT_EQ(accounts[1].refusal, 4);
    // Each string is parsed as a whole file, so one bad line is enough to throw. The last two
    // bracket the refusal code: 0 and 256 are both rejected.
    for (const char* bad : {"a,b", "a,,ok", "a,b,maybe", "a,b,refused", "a,b,refused 0", "a,b,refused 256"})
        EXPECT_THROW(LoginServerScript::ParseAccounts(bad), std::runtime_error) << bad;
    const auto shipped = LoginServerScript::LoadAccounts(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) /
                                                         "devserver" / "accounts.txt");
    EXPECT_FALSE(shipped.empty());
}

TEST(LoginServerScriptTest, AnswersByAccount) {
    LoginServerScript script({{"ok", "pw", 0}, {"no", "pw", 3}});
    script.SetAfterLogin({"\x02\x09"});
    const auto login = [](std::string account, std::string credential) {
        std::string m = "\x02\x01";
        m += "\x06native\x03";
        m += static_cast<char>(account.size()) + account;
        m += static_cast<char>(credential.size()) + credential;
        // Built by count, because a literal of zero bytes would end at the first one.
        m += std::string(2, '\0');
        return m;
    };
    const auto accepted = script.Answer(login("ok", "pw"));
    ASSERT_EQ(accepted.size(), 3u);
    EXPECT_EQ(accepted[0], LoginServerScript::LoginReplyMessage(true));
    EXPECT_EQ(accepted[1], "\x02\x09");
    EXPECT_EQ(accepted[2], LoginServerScript::EnterLevelMessage());
    // The credential is compared with case, and a wrong one gets the plain failed reply, not a
    // numbered refusal.
    EXPECT_EQ(script.Answer(login("ok", "PW")), std::vector<std::string>{LoginServerScript::LoginReplyMessage(false)});
    EXPECT_EQ(script.Answer(login("no", "pw")), std::vector<std::string>{LoginServerScript::RefusalMessage(3)});
    std::string cut = login("ok", "pw");
    // Only the last trailing zero goes; account and credential are still whole, yet the login
    // fails.
    cut.pop_back();
    EXPECT_EQ(script.Answer(cut), std::vector<std::string>{LoginServerScript::LoginReplyMessage(false)});
    EXPECT_EQ(script.Answer(std::string("\x02\x22", 2)).front(), LoginServerScript::LevelEnteredMessage());
}

TEST(LoginServerScriptTest, TheShippedSocialIdLogsInBy2Slash48) {
    LoginServerScript script(LoginServerScript::LoadAccounts(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) /
                                                             "devserver" / "accounts.txt"));
    const auto social = [](std::string id) {
        std::string m = "\x02\x30";
        m += static_cast<char>(id.size());
        m += '\0';
        m += id;
        m += "\x06native\x03";
        return m;
    };
    const auto accepted = script.Answer(social("fb-10001"));
    ASSERT_FALSE(accepted.empty());
    EXPECT_EQ(accepted.front(), LoginServerScript::LoginReplyMessage(true));
    EXPECT_EQ(accepted.back(), LoginServerScript::EnterLevelMessage());
    EXPECT_EQ(script.Answer(social("fb-other")), std::vector<std::string>{LoginServerScript::LoginReplyMessage(false)});
    // The length says 9 but two bytes follow. The literal is split so that "ab" is not read as
    // part of the hex escape.
    EXPECT_EQ(script.Answer(std::string("\x02\x30\x09\x00" "ab", 6)),
              std::vector<std::string>{LoginServerScript::LoginReplyMessage(false)});
    EXPECT_EQ(script.Answer(social("tester")), std::vector<std::string>{LoginServerScript::LoginReplyMessage(false)})
        << "a plain account does not log in by a social id";
}
