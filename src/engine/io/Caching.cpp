#include "engine/io/Caching.h"

#include <system_error>

#include <fmt/format.h>

#include "engine/lib/Crypto.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"

namespace engine {

namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root;
    return root;
}

}  // namespace

void Caching::SetCacheRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& Caching::cacheRoot() { return Root(); }

std::filesystem::path Caching::FolderFor(std::string_view url) {
    // The address never becomes a file name itself: it may hold anything.
    return Root() / Crypto::Sha1Hex(url);
}

std::filesystem::path Caching::FileFor(std::string_view url, int version) {
    return FolderFor(url) / fmt::format("{}{}", version, kFileSuffix);
}

bool Caching::IsVersionCached(std::string_view url, int version) {
    if (Root().empty())
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FileFor(url, version), ec);
}

bool Caching::CleanCache() {
    if (Root().empty())
        return true;
    std::error_code ec;
    if (!std::filesystem::exists(Root(), ec))
        return true;
    bool ok = true;
    for (const auto& item : std::filesystem::directory_iterator(Root(), ec)) {
        std::error_code removeError;
        std::filesystem::remove_all(item.path(), removeError);
        ok = ok && !removeError;
    }
    return ok && !ec;
}

void Caching::Store(std::string_view url, int version, std::string_view bytes) {
    if (Root().empty())
        return;
    const std::filesystem::path folder = FolderFor(url);
    const std::filesystem::path file = FileFor(url, version);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        throw IOError(fmt::format("Cannot create the cache folder {}: {}", folder.string(), ec.message()));
    FileIO::WriteAtomically(file, bytes);
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        if (item.path() != file) {
            std::error_code removeError;
            std::filesystem::remove(item.path(), removeError);
        }
    }
}

void Caching::Remove(std::string_view url, int version) {
    if (Root().empty())
        return;
    std::error_code ec;
    std::filesystem::remove(FileFor(url, version), ec);
}

}  // namespace engine
