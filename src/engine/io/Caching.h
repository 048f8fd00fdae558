#pragma once
// The version cache of downloaded bundles: one file per address, named after
// a hash of the address and the version, in a folder the application points
// under its persistent data path. Storing a new version of an address
// replaces the old one. The files are written and flushed to the disk on a
// thread of their own; every question to the cache waits for the writes of
// the address it asks about, so it answers as if each write were done.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Caching {
public:
    static constexpr const char* kFileSuffix = ".bundle";

    // An empty root turns the cache off: requests download every time.
    static void SetCacheRoot(std::filesystem::path root);
    static const std::filesystem::path& cacheRoot();

    static bool IsVersionCached(std::string_view url, int version);
    // Removes every cached file; false when something could not be removed.
    static bool CleanCache();

    // Where the address's versions live, and the file of one version.
    static std::filesystem::path FolderFor(std::string_view url);
    static std::filesystem::path FileFor(std::string_view url, int version);
    // Keeps the version: written atomically, flushed to the disk, and then
    // the address's other versions removed, off the calling thread. A write
    // that fails leaves the version uncached (nothing is left half-written).
    static void Store(std::string_view url, int version, std::string_view bytes);
    static void Store(std::string_view url, int version, std::shared_ptr<const std::string> bytes);
    // Returns once every version stored so far is on the disk (quitting,
    // and readers of the cache folder's files themselves).
    static void WaitForWrites();
    // Drops one cached version (a damaged file, say).
    static void Remove(std::string_view url, int version);
};

}  // namespace engine
