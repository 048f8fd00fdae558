// The saved login: per-server pair, history newest first, and where each
// part is kept.

#include <sys/stat.h>

#include <fstream>

#include "LoginFixture.h"
#include "core/CClientConfig.h"
#include "engine/io/FileIO.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CFileCredentialStore.h"

class SavedLoginTest : public LoginFixture {
protected:
    CSavedLogin& Saved() { return *flow->GetSavedLogin(); }
};

TEST_F(SavedLoginTest, FourLoginsKeepTheThreeNewestNewestFirst) {
    for (const char* account : {"one", "two", "three", "four"}) Saved().Remember(account, std::string(account) + "-pw");
    EXPECT_EQ(Saved().GetHistoryCount(), 3);
    EXPECT_EQ(CSavedLogin::GetHistoryAccount(1), "four");
    EXPECT_EQ(CSavedLogin::GetHistoryAccount(2), "three");
    EXPECT_EQ(CSavedLogin::GetHistoryAccount(3), "two");
    EXPECT_EQ(CSavedLogin::GetHistoryCredential(3), "two-pw");
    EXPECT_FALSE(CSavedLogin::GetHistoryAccount(4));
    EXPECT_EQ(Saved().GetAccount(), "four");
}

TEST_F(SavedLoginTest, ARememberedEmptyPartChangesNothing) {
    Saved().Remember("", "pw");
    Saved().Remember("name", "");
    EXPECT_EQ(Saved().GetHistoryCount(), 0);
    EXPECT_TRUE(Saved().GetAccount().empty());
}

TEST_F(SavedLoginTest, LoadWithoutReloadKeepsThePairWhenTheCredentialIsMissing) {
    Saved().Remember("kept", "kept-pw");
    engine::PlayerPrefs::SetString(CSavedLogin::AccountKey(), "only-account");
    Saved().Load(false);
    EXPECT_EQ(Saved().GetAccount(), "kept");
    Saved().Load(true);
    EXPECT_EQ(Saved().GetAccount(), "only-account") << "a reload takes what is stored, even half";
    EXPECT_TRUE(Saved().GetCredential().empty());
    EXPECT_TRUE(Saved().IsReloadPending());
}

TEST_F(SavedLoginTest, SwitchingToAServerWithoutAPairSavesEmptyValuesForIt) {
    Saved().Remember("first", "first-pw");
    Saved().Save();
    CSceneFlow::SetSelectedServerId(2);
    EXPECT_TRUE(Saved().GetAccount().empty());
    Saved().Save();
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(CSavedLogin::AccountKey()));
    EXPECT_EQ(engine::PlayerPrefs::GetString(CSavedLogin::AccountKey()), "");
    EXPECT_FALSE(Saved().IsReloadPending());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CSceneFlow::kSelectedServerKey), 2);
}

TEST_F(SavedLoginTest, SavingAnUnchangedPairWritesNothing) {
    // Counts what reaches the store.
    class CountingStore : public CMemoryCredentialStore {
    public:
        void Set(std::string_view key, std::string_view credential) override {
            ++sets;
            CMemoryCredentialStore::Set(key, credential);
        }
        int sets = 0;
    };
    auto counting = std::make_shared<CountingStore>();
    CSavedLogin::SetStore(counting);
    Saved().Remember("same", "same-pw");
    Saved().Save();
    const int afterFirst = counting->sets;
    engine::PlayerPrefs::SetString(CSavedLogin::AccountKey(), "changed-elsewhere");
    engine::PlayerPrefs::SetString(CSavedLogin::AccountKey(), "same");
    Saved().Save();
    EXPECT_EQ(counting->sets, afterFirst);
    Saved().Remember("new", "new-pw");
    Saved().Save();
    EXPECT_GT(counting->sets, afterFirst);
    EXPECT_EQ(counting->Get(CSavedLogin::CredentialKey()), "new-pw");
}

TEST_F(SavedLoginTest, TheStartLineSaysWhereTheCredentialsAreKept) {
    testing_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "login";
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {{}, "info: credentials are kept in memory"},
        {file, "info: credentials are kept in the file " + file.string() + ", readable by its owner only"}};
    for (const auto& [where, line] : cases) {
        CClientConfig config = AppGlobals::GetConfig();
        config.credentialFile = where;
        AppGlobals::SetConfig(config);
        CSavedLogin::SetStore(nullptr);
        CSavedLogin::Store();
        EXPECT_TRUE(HasLine(line)) << testing::PrintToString(Lines());
    }
}

// The development file alone, on a fresh world whose console lines are kept.
class CredentialFileTest : public CoreFixture {
protected:
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const std::string& line : console)
            if (line.starts_with("warning: ")) out.push_back(line);
        return out;
    }
    testing_support::TempDir dir;
};

TEST_F(CredentialFileTest, TheFileIsOwnerOnlyAndAFileOpenToOthersIsRefused) {
    const auto file = dir.path() / "credentials.json";
    {
        CFileCredentialStore store(file);
        store.Set("login_1_credential", "secret");
        store.Set("login_2_credential", "other");
        store.Set("login_2_credential", "");
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    CFileCredentialStore again(file);
    EXPECT_EQ(again.Get("login_1_credential"), "secret");
    EXPECT_FALSE(again.Get("login_2_credential"));
    ::chmod(file.c_str(), 0644);
    EXPECT_THROW(CFileCredentialStore{file}, engine::IOError);
    std::ofstream(dir.path() / "bad.json") << "[1]";
    ::chmod((dir.path() / "bad.json").c_str(), 0600);
    EXPECT_THROW(CFileCredentialStore{dir.path() / "bad.json"}, engine::FormatError);
    // Owner-only, but no file: refused at once, not waited on for a writer.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.json").c_str(), 0600), 0);
    EXPECT_THROW(CFileCredentialStore{dir.path() / "fifo.json"}, engine::IOError);
}

// The largest file a start reads is written and read back. A write the next
// start would refuse (too large, or a credential that is not UTF-8 text)
// leaves the file as it was, says so once, and the store goes on from memory.
TEST_F(CredentialFileTest, AWriteTheNextStartWouldRefuseKeepsTheFileItHas) {
    constexpr std::size_t kLimit = CFileCredentialStore::kMaxFileBytes;
    const auto file = dir.path() / "credentials.json";
    CFileCredentialStore store(file);
    store.Set("login_1_credential", "old-pw");
    const auto sizeWith = [&](std::size_t padBytes) {
        store.Set("pad", std::string(padBytes, 'p'));
        return std::filesystem::file_size(file);
    };
    const std::size_t atLimit = (kLimit - 100) + (kLimit - sizeWith(kLimit - 100));
    ASSERT_EQ(sizeWith(atLimit), kLimit);
    EXPECT_EQ(CFileCredentialStore(file).Get("pad"), std::string(atLimit, 'p'));
    EXPECT_TRUE(Warnings().empty());

    const std::string before = engine::FileIO::ReadAll(file);
    store.Set("login_2_credential", "new-pw");
    store.Set("login_1_credential", "newer-pw");
    EXPECT_TRUE(engine::FileIO::ReadAll(file) == before);
    EXPECT_EQ(store.Get("login_2_credential"), "new-pw");
    const CFileCredentialStore unchanged(file);
    EXPECT_EQ(unchanged.Get("login_1_credential"), "old-pw");
    EXPECT_FALSE(unchanged.Get("login_2_credential"));
    ASSERT_EQ(Warnings().size(), 1u) << "once, not at every write";
    EXPECT_NE(Warnings()[0].find(file.string()), std::string::npos) << Warnings()[0];
    EXPECT_NE(Warnings()[0].find(std::to_string(kLimit)), std::string::npos) << Warnings()[0];

    // Once it fits again the file takes all the store holds.
    store.Set("pad", "");
    EXPECT_EQ(CFileCredentialStore(file).Get("login_2_credential"), "new-pw");

    store.Set("login_3_credential", "\xFF\xFE");
    EXPECT_EQ(store.Get("login_3_credential"), "\xFF\xFE");
    const CFileCredentialStore reread(file);
    EXPECT_EQ(reread.Get("login_1_credential"), "newer-pw");
    EXPECT_FALSE(reread.Get("login_3_credential"));
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_NE(Warnings()[1].find("UTF-8"), std::string::npos) << Warnings()[1];
}

TEST_F(SavedLoginTest, TheDeveloperLoginNeedsTheDebugFlagAndTheExactCredential) {
    CClientConfig config = AppGlobals::GetConfig();
    config.SetSecret(std::string(CMainController::kDeveloperAccountSecret), "Dev");
    config.SetSecret(std::string(CMainController::kDeveloperCredentialSecret), "Secret");
    AppGlobals::SetConfig(config);
    struct TCase {
        std::uint8_t debug;
        const char *account, *credential;
        bool on;
    };
    const TCase cases[] = {{1, "dev", "Secret", true}, {1, "Dev", "secret", false}, {0, "Dev", "Secret", false},
                           {1, "Dev", "", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "/" + c.credential + " debug " + std::to_string(c.debug));
        AppGlobals::SetDebugFlag(c.debug);
        AppGlobals::SetDeveloperHostOn(false);
        EXPECT_EQ(mc->LoadOptions(c.account, c.credential), c.on);
        EXPECT_EQ(AppGlobals::IsDeveloperHostOn(), c.on);
    }
    AppGlobals::SetDebugFlag(0);
    AppGlobals::SetDeveloperHostOn(false);
    for (const auto& line : console) EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
}

TEST_F(SavedLoginTest, TheDeveloperHostFromTheSecretsIsUsedAndNeverLogged) {
    testing_support::ScriptedGameServer developerServer;
    CClientConfig config = AppGlobals::GetConfig();
    config.SetSecret(std::string(CNetConnection::kDeveloperHostSecret), "127.0.0.1");
    AppGlobals::SetConfig(config);
    AppGlobals::SetDeveloperHostOn(true);
    AppGlobals::SetOverlaySwitch(mc->sceneFlowLog, true);
    // A host that does not resolve: only the developer host can answer.
    connection->Connect("no-such-host.invalid", developerServer.Port(), 1);
    ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    EXPECT_TRUE(HasLine("connecting to the developer host:"));
    for (const auto& line : Lines()) EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    AppGlobals::SetDeveloperHostOn(false);
}
