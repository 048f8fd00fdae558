#pragma once
// Packs named assets into a bundle file: a zip archive of the assets' bytes
// with the manifest that AssetBundle reads. Used by the packing tool and by
// tests that need real bundles.

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class BundleWriter {
public:
    // `entry` is the asset's path inside the archive; empty picks one. Throws
    // ArgumentError for an empty name or type, or an entry or name and type
    // that were already added.
    void Add(std::string name, std::string typeName, std::string bytes, std::string entry = {});
    // Adds every regular file under `folder`, walking subfolders in name
    // order: the asset's name is the file's name without its extension, its
    // type the one registered for the extension. Files whose extension has no
    // type are left out and returned.
    std::vector<std::filesystem::path> AddFolder(const std::filesystem::path& folder);
    // The asset that AssetBundle::mainAsset gives; it must have been added by
    // the time Build runs.
    void SetMain(std::string name);
    // Stores the entries as they are instead of deflating them: a bundle
    // made to be read at once in the same process (a fuzz target's input)
    // spends most of its making in the compressor otherwise.
    void SetStored(bool stored) { stored_ = stored; }

    std::size_t size() const { return assets_.size(); }

    // The bundle's bytes. Throws ArgumentError when the main asset is missing.
    std::string Build() const;
    // Build, then write the file atomically (IOError on failure).
    void WriteTo(const std::filesystem::path& path) const;

private:
    struct Asset {
        std::string name;
        std::string typeName;
        std::string entry;
        std::string bytes;
    };
    std::vector<Asset> assets_;
    std::string main_;
    bool stored_ = false;
};

}  // namespace engine
