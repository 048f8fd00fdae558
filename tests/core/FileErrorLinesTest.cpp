// What the client says of a settings or saved file it cannot use: the line
// names the file, written so that no byte of the name can split the line,
// and says where the text stops being JSON.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "core/CClientConfig.h"
#include "data/CTableText.h"
#include "engine/objects/Errors.h"
#include "engine/platform/PlayerPrefs.h"
#include "login/CFileCredentialStore.h"
#include "net/CNetProtocol.h"

namespace fs = std::filesystem;

// Keeps the test files in a folder whose name holds both control bytes, so every error that quotes
// a path has to escape them.
class FileErrorLinesTest : public CoreFixture {
protected:
    // A folder whose name holds a line break and a terminal's escape byte.
    FileErrorLinesTest() : folder(dataDir.path() / "line\nbreak\x1B[31m") { fs::create_directories(folder); }
    // The hook refers to a vector local to the test body, so it must not remain set for later
    // tests. Doing it here also covers a test that an ASSERT ends early.
    ~FileErrorLinesTest() override { engine::PlayerPrefs::SetReportHook({}); }

    // The mode is set by chmod because a stream creates files with permissions cut by the umask.
    // The default of 0600 keeps credential files closed to others, so only the case that passes
    // 0644 meets that error.
    fs::path Write(const std::string& name, const std::string& bytes, mode_t mode = 0600) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        ::chmod((folder / name).c_str(), mode);
        return folder / name;
    }

    const fs::path folder;
    // The folder's name as the messages must print it: byte 0x0A becomes the four characters \x0A
    // and byte 0x1B becomes \x1B, while the printable rest stays.
    const std::string shown = "line\\x0Abreak\\x1B[31m";
};

TEST_F(FileErrorLinesTest, EachFileIsNamedOnOneLineAndTheProtocolFileWithWhereItGoesWrong) {
    // Files under /proc report a size of zero although they hold text, so this case needs a reader
    // that does not rely on the size.
    ASSERT_EQ(::symlink("/proc/self/status", (folder / "linked.json").c_str()), 0);
    std::vector<std::string> reports;
    engine::PlayerPrefs::SetReportHook([&](const std::string& report) { reports.push_back(report); });
    // The line is the error each case throws, or else the one it reports or logs.
    const struct {
        const char* name;
        std::function<void()> read;
        std::string says;
    } cases[] = {
        {"configuration", [&] { CClientConfig::Load(Write("client.json", "{\n  \"debug\": }")); },
         "client.json: configuration: not valid JSON at line 2, column 12"},
        {"protocol settings with a NUL byte",
         [&] { CNetProtocol::Load(Write("protocol.json", std::string("{\n  \0}", 6))); },
         "protocol.json: protocol settings: not valid JSON at line 2, column 3"},
        {"protocol settings through a link to a file under /proc",
         [&] { CNetProtocol::Load(folder / "linked.json"); },
         "linked.json: protocol settings: not valid JSON at line 1, column 1"},
        {"protocol settings with a bad value",
         [&] { CNetProtocol::Load(Write("value.json", R"({"maskConstant": 300})")); },
         "value.json: protocol settings: 'maskConstant' must be"},
        {"credentials not an object", [&] { CFileCredentialStore{Write("list.json", "[1]")}; },
         "list.json is not an object"},
        {"credentials open to others", [&] { CFileCredentialStore{Write("open.json", "{}", 0644)}; },
         "open.json is open to others"},
        {"preferences torn",
         [&] {
             // Unlike the cases that throw, torn preferences are passed to the report hook, and
             // Open returns.
             Write(engine::PlayerPrefs::kFileName, "PlayerPrefs 1 99 x\n");
             engine::PlayerPrefs::Open(folder);
             engine::PlayerPrefs::Close();
         },
         std::string(engine::PlayerPrefs::kFileName) + " is unreadable"},
        {"table row count",
         [&] { CTableText::ReadFileRowCount(CTableText::kSourceFile, Write("table.txt", "rows\n").string()); },
         "table.txt\" is not a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        try {
            // Lines left by the case before would otherwise be counted for this one.
            reports.clear();
            console.clear();
            c.read();
            // A case that does not throw must leave exactly one line, in the hook's list or on the
            // console; the next line takes it from whichever list has it.
            ASSERT_EQ(reports.size() + console.size(), 1u);
            line = reports.empty() ? console[0] : reports[0];
        } catch (const std::exception& e) {
            line = e.what();
        }
        EXPECT_NE(line.find(shown), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // The raw bytes must be absent, which the check for the escaped name alone would not
        // prove.
        EXPECT_EQ(line.find_first_of("\n\x1B"), std::string::npos) << line;
    }
}
