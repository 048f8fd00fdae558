#pragma once
// A downloaded archive of named assets. The file is a zip archive holding the
// assets' files and a manifest entry naming each asset's name, type and entry
// path, and the main asset. Assets are decoded on first load and kept until
// the bundle is unloaded.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"

typedef struct zip zip_t;

namespace engine {

class AssetBundle : public Object {
public:
    static constexpr const char* kManifestEntry = "manifest.json";
    static constexpr int kFormatVersion = 1;
    // Ceilings on what one entry may expand to; a larger claim is a corrupt
    // or hostile archive.
    static constexpr std::uint64_t kMaxEntryBytes = 512ull << 20;
    static constexpr std::uint64_t kMaxManifestBytes = 16ull << 20;

    struct AssetInfo {
        std::string name;
        std::string typeName;
        std::string entry;
        std::uint64_t zipIndex = 0;
    };

    // Opens the archive in memory. Throws FormatError naming the fault for
    // bytes that are not a bundle: a corrupt archive, a missing or malformed
    // manifest, an entry the manifest names that the archive lacks.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::shared_ptr<const std::string> bytes);

    // Reads every entry of the archive through its checksum; throws
    // FormatError naming the first damaged one. Opening reads only the
    // directory and the manifest, so this is what proves a whole file good.
    void VerifyEntries();

    ~AssetBundle() override;
    AssetBundle(const AssetBundle&) = delete;

    // The main asset named by the manifest, or null when it names none.
    std::shared_ptr<Object> mainAsset();
    const std::string& mainAssetName() const;

    bool Contains(std::string_view name) const;
    // The first asset of that name (and type); null when there is none or its
    // type has no reader (reported). The same object on every call until
    // the bundle is unloaded. A damaged entry throws FormatError.
    std::shared_ptr<Object> Load(std::string_view name);
    std::shared_ptr<Object> Load(std::string_view name, std::string_view typeName);
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(Load(name, T::kTypeName));
    }
    // Every asset (of that type) in manifest order; assets without a reader
    // are reported and left out.
    std::vector<std::shared_ptr<Object>> LoadAll();
    std::vector<std::shared_ptr<Object>> LoadAll(std::string_view typeName);

    const std::vector<AssetInfo>& assets() const;

    // Frees the archive; the bundle reads as destroyed from now on. With
    // `unloadAllLoadedObjects` every object loaded from it is destroyed too
    // (its handles read null); without, those objects stay valid for whoever
    // holds them.
    void Unload(bool unloadAllLoadedObjects);

    const char* TypeName() const noexcept override { return "AssetBundle"; }

    // The storage of a large entry's bytes whose asset has gone: the
    // largest is kept for the next large entry read, so that a large table
    // read again goes into memory already in use instead of fresh pages
    // the system clears one by one.
    static void KeepEntryStorage(std::string&& storage) noexcept;
    static constexpr std::size_t kKeptEntryStorageMin = 1u << 20;

private:
    AssetBundle() = default;
    void CheckLoaded() const;
    std::shared_ptr<Object> LoadAt(std::size_t index);
    std::string ReadEntry(std::uint64_t zipIndex, std::string_view entry, std::uint64_t limit);
    void ReadManifest();

    std::shared_ptr<const std::string> bytes_;
    zip_t* zip_ = nullptr;
    std::vector<AssetInfo> assets_;
    std::vector<std::shared_ptr<Object>> loaded_;  // by asset index; null until loaded
    std::string mainName_;
    bool unloaded_ = false;
};

}  // namespace engine
