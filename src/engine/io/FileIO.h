#pragma once
// Whole-file reads and atomic replacement, for the version cache, the
// built-in resources and the bundle packer.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::FileIO {

// The file's bytes. Throws IOError naming the file when it cannot be read or
// is larger than `limit`.
std::string ReadAll(const std::filesystem::path& path, std::uint64_t limit = UINT64_MAX);

// Writes a temporary file beside `path`, flushes it and renames it over
// `path`, so that readers see the old file or the new one, never a torn one.
// Throws IOError; the temporary file is removed on failure.
void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine::FileIO
