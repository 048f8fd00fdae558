/*
 * Tests the PlayerPrefs store against a real folder: what is set must come back after closing and
 * opening again, with its type and exact value. The fixture opens the store on a temporary folder
 * and collects its reports, and tests look at the file itself when the bytes or the file names
 * matter. Store state is shared by the whole process, so the fixture closes it after each test.
 * The later tests damage the file, push it to its size limit, take its folder away and let several
 * processes use it at once.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"
#include "engine/objects/Errors.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own data folder and collects what the store reports.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook is set before Open so that reports made while reading the file are caught too.
        PlayerPrefs::SetReportHook([this](const std::string& message) { reports.push_back(message); });
        ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    }

    void TearDown() override {
        // Close may still save and report, so it comes before the hook is taken away. The hook
        // holds this fixture's address and must not outlive it. Some tests have closed the store
        // already, so a second Close has to be accepted.
        PlayerPrefs::Close();
        PlayerPrefs::SetReportHook({});
    }

    // Values read after this come from the file and not from memory. Close saves by itself, so a
    // test that needs to prove Save works must not rely on this alone.
    void Reopen() {
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
    }

    fs::path File() const { return dir.path() / PlayerPrefs::kFileName; }

    // Binary mode keeps the bytes as they are, which the comparisons with damaged files need.
    std::string ReadFile() const {
        std::ifstream in(File(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void WriteFile(const std::string& bytes) const {
        std::ofstream out(File(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    // Used to show that no helper file stays behind next to the store.
    std::set<std::string> FilesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.insert(entry.path().filename().string());
        return names;
    }

    testing_support::TempDir dir;
    std::vector<std::string> reports;
};

TEST_F(PlayerPrefsTest, ValuesSurviveSaveAndReopen) {
    PlayerPrefs::SetInt("server", 7);
    PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.1f);
    // The smallest float above zero is lost if it is written with too few digits or read back as
    // zero. EXPECT_EQ compares exactly, without a tolerance.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetString("account", "\xE5\xBC\xA0\xE4\xB8\x89 name");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::Save();
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("server"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetString("account"), "\xE5\xBC\xA0\xE4\xB8\x89 name");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_TRUE(reports.empty());
}

TEST_F(PlayerPrefsTest, CloseSavesAsQuittingDoes) {
    PlayerPrefs::SetInt("seen", 3);
    Reopen();  // Close without Save
    EXPECT_EQ(PlayerPrefs::GetInt("seen"), 3);
}

TEST_F(PlayerPrefsTest, MissingKeyOrOtherTypeAnswersTheDefault) {
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "12");
    // Types are not converted into one another: the text "12" read as an int gives -1, the default
    // passed in, and the int 5 read as a float gives -1.0, not 5.0.
    const struct {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } cases[] = {
        {"i", 5, -1.0f, "dflt"},
        {"f", -1, 2.5f, "dflt"},
        {"s", -1, -1.0f, "12"},
        {"missing", -1, -1.0f, "dflt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "dflt"), c.asString);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    // Setting another type replaces the value and its type.
    PlayerPrefs::SetString("i", "now text");
    EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("i"), "now text");
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeleted) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::Save();
    // Deleted after the save, so the file still holds "a" at this point. The key stays away after
    // Reopen only if Close writes the deletion too.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

// Keys are data: whatever bytes they hold, they name no file.
TEST_F(PlayerPrefsTest, OddKeysAndValuesRoundTripAndMakeNoFiles) {
    // The key with a zero byte is built with its length of 8, as a plain C string would end after
    // "nul".
    const std::vector<std::string> keys = {
        "../x", "/etc/passwd", "a\nb", "=", "", " ", "%41", "a b c", "tab\there", "\r\n",
        std::string("nul\0byte", 8), "\xFF\xFE", "100%", "s x y",
    };
    // Each value is made from the next key, the last one from the first. Every odd string is thus
    // tested as key and as value, and two keys taken for one another would show.
    for (std::size_t i = 0; i < keys.size(); ++i)
        PlayerPrefs::SetString(keys[i], keys[(i + 1) % keys.size()] + "|value");
    PlayerPrefs::SetInt("../int", -42);
    PlayerPrefs::Save();
    Reopen();

    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PlayerPrefs::GetString(keys[i]), keys[(i + 1) % keys.size()] + "|value");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("../int"), -42);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{PlayerPrefs::kFileName});
    // Where "../x" would have landed had it been used as a path.
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "x"));
}

TEST_F(PlayerPrefsTest, SaveLeavesOnlyTheFinishedFile) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Save();
    const std::string first = ReadFile();
    PlayerPrefs::SetInt("k", 2);
    PlayerPrefs::Save();
    EXPECT_NE(ReadFile(), first);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{PlayerPrefs::kFileName});
}

// A file cut short, or changed behind the store's back, is reported once,
// kept beside the store under a new name, and the store starts empty.
TEST_F(PlayerPrefsTest, DamagedFileIsReportedMovedAsideAndStartsEmpty) {
    PlayerPrefs::SetString("account", "someone");
    PlayerPrefs::SetInt("server", 12);
    // Closing first writes the file and keeps later saves of these values from covering the
    // damaged bytes.
    PlayerPrefs::Close();
    const std::string good = ReadFile();

    std::string flipped = good;
    // One bit changes close to the end while the length stays the same, so a check of the size
    // alone would not notice it.
    flipped[flipped.size() - 3] ^= 0x01;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 5)},
        {"header only", good.substr(0, good.find('\n'))},
        {"empty", ""},
        {"one byte changed", flipped},
        {"extra bytes", good + "i x 1\n"},
        {"not ours", "account=someone\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Files set aside earlier stay in the folder, so the expected suffix counts up with the
        // cases: .corrupt-1, .corrupt-2 and so on. Leaving out a case shifts the numbers after it.
        ++n;
        WriteFile(c.bytes);
        reports.clear();

        EXPECT_FALSE(PlayerPrefs::Open(dir.path()));
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(PlayerPrefs::kFileName), std::string::npos) << reports[0];
        EXPECT_FALSE(PlayerPrefs::HasKey("account"));
        EXPECT_FALSE(PlayerPrefs::HasKey("server"));

        const fs::path aside = dir.path() / (std::string(PlayerPrefs::kFileName) + ".corrupt-" + std::to_string(n));
        EXPECT_TRUE(fs::exists(aside));
        std::ifstream in(aside, std::ios::binary);
        // The damaged bytes are kept exactly as they were found, so nothing is lost by starting
        // empty.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
        // The file was moved and not copied; a new one appears only with the next save.
        EXPECT_FALSE(fs::exists(File()));

        // Once set aside it is not reported again, and saving works.
        PlayerPrefs::SetInt("fresh", n);
        PlayerPrefs::Close();
        EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), n);
        EXPECT_EQ(reports.size(), 1u);
        // Closed before the file is removed, since Close saves and could otherwise put it back.
        PlayerPrefs::Close();
        fs::remove(File());
    }
}

// The largest file a start reads is saved and read back; a save one byte
// past it is refused with one report, and the file keeps what it held.
TEST_F(PlayerPrefsTest, ASaveTheNextStartWouldRefuseKeepsTheFileItHas) {
    // Saves a value of the given length and answers the size of the whole file, which also holds
    // the other key and whatever the format adds.
    const auto sizeWith = [&](std::size_t valueBytes) {
        PlayerPrefs::SetString("big", std::string(valueBytes, 'x'));
        PlayerPrefs::Save();
        return fs::file_size(File());
    };
    PlayerPrefs::SetInt("kept", 7);
    const std::size_t near = PlayerPrefs::kMaxFileBytes - 4096;
    // Finds the largest value that fits by measuring instead of knowing the format. If a value of
    // length near gives a file 4000 bytes under the limit, atLimit is near + 4000. This holds as
    // long as each added character adds one byte, which the next assertion checks.
    const std::size_t atLimit = near + (PlayerPrefs::kMaxFileBytes - sizeWith(near));
    ASSERT_EQ(sizeWith(atLimit), PlayerPrefs::kMaxFileBytes);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), atLimit);
    EXPECT_TRUE(reports.empty());

    const std::string before = FileIO::ReadAll(File());
    PlayerPrefs::SetString("big", std::string(atLimit + 1, 'x'));
    // Small enough by itself, but saved together with the oversized value. The 7 read back below
    // shows that a refused save is refused as a whole.
    PlayerPrefs::SetInt("kept", 8);
    PlayerPrefs::Save();
    // Two saves and a Close all meet the same oversized value, and together they may give only one
    // report.
    PlayerPrefs::Save();
    PlayerPrefs::Close();
    ASSERT_EQ(reports.size(), 1u) << "once, not at every save";
    EXPECT_NE(reports[0].find(File().string()), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(std::to_string(PlayerPrefs::kMaxFileBytes)), std::string::npos) << reports[0];
    EXPECT_TRUE(FileIO::ReadAll(File()) == before);
    EXPECT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("big").size(), atLimit);

    // Values that fit again are saved.
    PlayerPrefs::DeleteKey("big");
    // The reopened store read 7 from the old file, so this save writes 7; the 8 was never stored.
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PlayerPrefsTest, SaveBeforeOpenIsAnError) {
    // SetUp has opened the store, so it must be closed to get to the state being tested.
    PlayerPrefs::Close();
    EXPECT_THROW(PlayerPrefs::Save(), InvalidOperationError);
}

TEST_F(PlayerPrefsTest, SaveIntoAMissingFolderFailsAndKeepsTheValues) {
    PlayerPrefs::SetInt("k", 1);
    PlayerPrefs::Save();
    fs::remove_all(dir.path());
    PlayerPrefs::SetInt("k", 2);
    // The failure is thrown to the caller, and the new value stays in memory. Once the folder
    // exists again, a plain Save with no new Set has to store the 2.
    EXPECT_THROW(PlayerPrefs::Save(), IOError);
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
    fs::create_directories(dir.path());
    PlayerPrefs::Save();
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("k"), 2);
}

// Two processes save at once while a third keeps reading: every save works,
// every read finds a whole file written by one of them.
TEST_F(PlayerPrefsTest, ConcurrentSavesFromTwoProcessesFollowOneAnother) {
    constexpr int kSaves = 100;
    constexpr std::size_t kBlob = 20000;
    PlayerPrefs::SetString("blob", std::string(kBlob, 'p'));
    PlayerPrefs::Save();
    // Closed before forking, so the children do not start with the parent's open store.
    PlayerPrefs::Close();

    // Runs the work in a child process. The child leaves through _exit, so it never returns into
    // the test runner or runs the parent's exit handlers. An exception becomes a failure code,
    // since it could not reach the parent otherwise.
    auto spawn = [&](auto work) {
        pid_t pid = ::fork();
        if (pid == 0) {
            int failures = 0;
            try {
                failures = work();
            } catch (...) {
                failures = 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        return pid;
    };
    // Both writers store the same keys but fill the blob with their own letter, so a file mixed
    // from two saves can be recognised.
    auto writer = [&](char mark) {
        return [&, mark] {
            int failures = 0;
            PlayerPrefs::Open(dir.path());
            for (int i = 0; i < kSaves; ++i) {
                PlayerPrefs::SetString("blob", std::string(kBlob, mark));
                PlayerPrefs::SetInt("i", i);
                // Only a failed save is counted and the loop goes on; anything else thrown ends
                // the child through the catch in spawn.
                try {
                    PlayerPrefs::Save();
                } catch (const IOError&) {
                    ++failures;
                }
            }
            return failures;
        };
    };
    auto reader = [&] {
        int failures = 0;
        for (int i = 0; i < kSaves; ++i) {
            // Opened anew in each round to read the file as it is then. A partly written file
            // would make Open answer false.
            if (!PlayerPrefs::Open(dir.path())) ++failures;
            std::string blob = PlayerPrefs::GetString("blob");
            // A whole blob has the full length and one single letter, which may still be the 'p'
            // of the first save.
            if (blob.size() != kBlob || blob.find_first_not_of(blob[0]) != std::string::npos) ++failures;
        }
        return failures;
    };
    std::vector<pid_t> children = {spawn(writer('a')), spawn(writer('b')), spawn(reader)};
    for (pid_t child : children) {
        // A negative value means the fork itself failed, and waiting on it would then mean
        // something else.
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    std::string blob = PlayerPrefs::GetString("blob");
    EXPECT_TRUE(blob == std::string(kBlob, 'a') || blob == std::string(kBlob, 'b'));
    // Both writers end with i = 99, so this holds whichever of them saved last, while the blob may
    // be from either.
    EXPECT_EQ(PlayerPrefs::GetInt("i"), kSaves - 1);
    EXPECT_EQ(FilesInFolder(), std::set<std::string>{PlayerPrefs::kFileName});
    // Covers the parent alone, because the children add their reports to their own copies of the
    // vector. Their failures arrive through the exit status instead.
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace engine
