#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/io/FileIO.h"
#include "engine/objects/Errors.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FileIOTest, ReadsARegularFileWithinItsLimitAndRefusesEverythingElseByName) {
    testing_support::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
        return dir.path() / name;
    };
    const fs::path fifo = dir.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir.path() / "folder");
    struct Case {
        fs::path path;
        std::optional<std::string> bytes;  // none: refused
        std::string reason;
    } cases[] = {
        {write("short.txt", "0123456"), "0123456", ""},
        {write("at-limit.txt", "0123456789"), "0123456789", ""},
        {write("empty.txt", ""), "", ""},
        {write("past-limit.txt", "0123456789A"), std::nullopt, "past-limit.txt is 11 bytes; at most 10 are read"},
        // Read without end, or an open that waits for a writer for ever.
        {"/dev/zero", std::nullopt, "settings file /dev/zero is not a regular file"},
        {fifo, std::nullopt, "settings file " + fifo.string() + " is not a regular file"},
        {dir.path() / "folder", std::nullopt, "folder is not a regular file"},
        {dir.path() / "missing.txt", std::nullopt, "missing.txt cannot be read: No such file or directory"},
        {dir.path() / "bell\x07.txt", std::nullopt, "bell\\x07.txt cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            const std::string bytes = FileIO::ReadAll(c.path, 10, "settings file");
            EXPECT_EQ(c.bytes, bytes);
        } catch (const IOError& e) {
            EXPECT_FALSE(c.bytes) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\x07'), std::string::npos) << "a raw control byte";
        }
    }
}

}  // namespace
}  // namespace engine
