/*
 * Turns asset names without an extension into objects by trying the known extensions below one
 * root folder, and keeps what it read in a cache. SetRoot has to come first: until then a
 * well-formed name gives null. A load checks the text of the name, then the cache, then where the
 * file really lies on disk, and only then reads it. All methods share one process-wide State,
 * whose shared pointers keep the cached objects alive until an unload or a new root drops them.
 */
#include "engine/io/Resources.h"

#include <map>
#include <system_error>

#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

struct TCached {
    std::shared_ptr<Object> object;
    // Prefabs are the templates the game instantiates again and again: they
    // stay cached through a sweep of unused assets.
    bool kept = false;
};

struct State {
    fs::path root;
    // Has its links resolved, so that it can be compared with the resolved path of a file.
    fs::path canonicalRoot;
    std::map<std::string, TCached, std::less<>> cache;  // by file, relative to the root
    std::uint64_t sweeps = 0;
    // The look-up key of the last load, kept so that a cached hit allocates nothing.
    std::string key;
};

State& TheState() {
    static State state;
    return state;
}

// Rejects anything but plain relative names before the file system is asked.
void CheckRelative(std::string_view path) {
    if (path.empty())
        throw ArgumentError("Resources.Load: empty path");
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        throw ArgumentError(fmt::format("Resources.Load: '{}' is not a relative resource path", path));
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        std::string_view part = path.substr(start, end - start);
        // Compares whole parts: "a/../b" is refused, while "a/..b" passes.
        if (part == "..")
            throw ArgumentError(fmt::format("Resources.Load: '{}' leaves the resource folder", path));
        start = end + 1;
    }
}

// Compares part by part rather than as text: with the root "/data/res", the file "/data/res2/x"
// fails at "res2" although its text begins with the root's.
bool Inside(const fs::path& file, const fs::path& root) {
    auto f = file.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++f)
        if (f == file.end() || *f != *r)
            return false;
    return true;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    State& state = TheState();
    state.root = std::move(root);
    // The keys are relative to the old root and would stand for other files under the new one.
    state.cache.clear();
    state.canonicalRoot.clear();
    if (state.root.empty())
        return;
    std::error_code ec;
    state.canonicalRoot = fs::canonical(state.root, ec);
    if (ec)
        state.canonicalRoot = fs::absolute(state.root, ec).lexically_normal();
}

const fs::path& Resources::root() { return TheState().root; }

std::shared_ptr<Object> Resources::Load(std::string_view path) { return Load(path, {}); }

std::shared_ptr<Object> Resources::Load(std::string_view path, std::string_view typeName) {
    CheckRelative(path);
    State& state = TheState();
    if (state.root.empty())
        return nullptr;

    for (const auto& [extension, type] : AssetReaders::ExtensionTypes()) {
        if (!typeName.empty() && type != typeName)
            continue;
        state.key.assign(path);
        state.key += extension;
        // A hit is served without looking at the disk, even if the file has changed since.
        if (auto hit = state.cache.find(state.key); hit != state.cache.end())
            return hit->second.object;
        std::string relative = state.key;

        std::error_code ec;
        fs::path file = state.root / relative;
        if (!fs::is_regular_file(file, ec))
            continue;
        fs::path resolved = fs::canonical(file, ec);
        if (ec)
            continue;
        if (!Inside(resolved, state.canonicalRoot))
            throw ArgumentError(fmt::format("Resources.Load: '{}' points outside the resource folder", path));

        std::string name = fs::path(relative).stem().string();
        AssetSource source{name, type, FileIO::ReadAll(resolved), nullptr};
        std::shared_ptr<Object> object = AssetReaders::Read(source);
        // A null from the reader is not cached, so the next Load tries again; it also ends this
        // search, without a look at the remaining extensions.
        if (object)
            state.cache.emplace(std::move(relative), TCached{object, type == Prefab::kTypeName});
        return object;
    }
    return nullptr;
}

void Resources::UnloadAsset(const Object* asset) {
    if (!asset)
        return;
    auto& cache = TheState().cache;
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->second.object.get() == asset) {
            cache.erase(it);
            return;
        }
    }
}

void Resources::UnloadUnusedAssets() {
    State& state = TheState();
    ++state.sweeps;
    for (auto it = state.cache.begin(); it != state.cache.end();) {
        // A count of 1 is the cache's own reference. An object that another cached asset still
        // holds has a higher count and stays for now.
        if (!it->second.kept && it->second.object.use_count() == 1)
            it = state.cache.erase(it);
        else
            ++it;
    }
}

std::uint64_t Resources::unloadUnusedAssetsCount() { return TheState().sweeps; }

std::size_t Resources::cachedCount() { return TheState().cache.size(); }

}  // namespace engine
