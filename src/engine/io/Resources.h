#pragma once
// The built-in assets shipped with the client (content/resources). Paths are
// relative to that folder, use '/' and leave out the extension, as the
// engine's are: "Tables/items" finds "Tables/items.txt", ".json" or
// ".bytes"; the extension decides the type. Loaded assets are cached by file.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/Object.h"

namespace engine {

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // Null when there is no such asset (or none of that type). Throws
    // ArgumentError for a path that would leave the folder (".." parts,
    // absolute paths, links that point outside).
    static std::shared_ptr<Object> Load(std::string_view path);
    static std::shared_ptr<Object> Load(std::string_view path, std::string_view typeName);
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(Load(path, T::kTypeName));
    }

    // Forgets the cached asset; the next Load reads the file again. Whoever
    // still holds the object keeps it.
    static void UnloadAsset(const Object* asset);
    // Releases every cached asset that nothing outside the cache holds, but
    // for prefabs, which stay for the next instantiation.
    static void UnloadUnusedAssets();
    static std::uint64_t unloadUnusedAssetsCount();
    static std::size_t cachedCount();
};

}  // namespace engine
