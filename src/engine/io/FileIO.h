#pragma once
// Whole-file reads and atomic replacement, for the version cache, the
// built-in resources, the bundle packer and every settings or saved file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::FileIO {

// The path as one log or error line can carry it: every control byte in it
// is written as \xNN, so that a name can neither split the line nor pass a
// terminal a command. Every line that names a file names it so.
std::string PrintableName(const std::filesystem::path& path);

// The file's bytes. Throws IOError naming the file as `what` ("configuration
// file /x/client.json ...") when it cannot be read, is not a regular file or
// is larger than `limit`. A FIFO, a device or a folder is refused as it is
// opened, never waited on nor read without end.
std::string ReadAll(const std::filesystem::path& path, std::uint64_t limit = UINT64_MAX,
                    std::string_view what = "file");

// Writes a temporary file beside `path`, flushes it and renames it over
// `path`, so that readers see the old file or the new one, never a torn one.
// Throws IOError; the temporary file is removed on failure.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine::FileIO
