/*
 * Collects assets in memory and packs them with a JSON manifest into a zip archive of the form
 * AssetBundle opens. Add and AddFolder fill assets_, Build turns the list into archive bytes
 * without changing the writer, and WriteTo stores those bytes in a file. The main asset's name is
 * checked only in Build, so SetMain may come before the asset is added.
 */
#include "engine/bundles/BundleWriter.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/io/FileIO.h"

namespace engine {

namespace {

struct ZipSourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

[[noreturn]] void ThrowZip(const char* what, const std::string& detail) {
    throw IOError(fmt::format("Cannot build the bundle ({}): {}", what, detail));
}

}  // namespace

void BundleWriter::Add(std::string name, std::string typeName, std::string bytes, std::string entry) {
    if (name.empty() || typeName.empty())
        throw ArgumentError("BundleWriter.Add: an asset needs a name and a type");
    // The running count keeps default paths apart when assets of different types share a name: a
    // third asset called "icon" goes to "assets/2_icon".
    if (entry.empty())
        entry = fmt::format("assets/{}_{}", assets_.size(), name);
    if (entry == AssetBundle::kManifestEntry)
        throw ArgumentError(fmt::format("BundleWriter.Add: '{}' is reserved", entry));
    for (const Asset& asset : assets_) {
        if (asset.entry == entry)
            throw ArgumentError(fmt::format("BundleWriter.Add: the entry '{}' was already added", entry));
        // The same name may appear again under another type, which is why AssetBundle can look up
        // by both.
        if (asset.name == name && asset.typeName == typeName)
            throw ArgumentError(
                fmt::format("BundleWriter.Add: the {} '{}' was already added", typeName, name));
    }
    assets_.push_back({std::move(name), std::move(typeName), std::move(entry), std::move(bytes)});
}

// The asset's name is the file's stem, and its entry is the path below the folder: "ui/icon.png"
// becomes "icon" at "assets/ui/icon.png". Two files with the same stem and type in different
// subfolders therefore make Add throw. Files whose extension has no type are returned, not added.
std::vector<std::filesystem::path> BundleWriter::AddFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder))
        throw IOError(fmt::format("BundleWriter: {} is not a folder", FileIO::PrintableName(folder)));
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file())
            files.push_back(item.path());
    // Directory iteration has no specified order; sorting makes the same files give the same
    // manifest order.
    std::sort(files.begin(), files.end());

    std::vector<fs::path> skipped;
    for (const fs::path& file : files) {
        std::string type = AssetReaders::TypeForExtension(file.extension().string());
        if (type.empty()) {
            skipped.push_back(file);
            continue;
        }
        std::string entry = "assets/" + fs::relative(file, folder).generic_string();
        Add(file.stem().string(), std::move(type), FileIO::ReadAll(file), std::move(entry));
    }
    return skipped;
}

void BundleWriter::SetMain(std::string name) { main_ = std::move(name); }

std::string BundleWriter::Build() const {
    boost::json::array list;
    // No main name counts as found, and the manifest then gets no "main" member.
    bool mainFound = main_.empty();
    for (const Asset& asset : assets_) {
        list.push_back(boost::json::object{
            {"name", asset.name}, {"type", asset.typeName}, {"entry", asset.entry}});
        mainFound = mainFound || asset.name == main_;
    }
    if (!mainFound)
        throw ArgumentError(fmt::format("BundleWriter: the main asset '{}' was not added", main_));
    boost::json::object manifest{{"format", AssetBundle::kFormatVersion}, {"assets", std::move(list)}};
    if (!main_.empty())
        manifest["main"] = main_;
    const std::string manifestText = boost::json::serialize(manifest);

    zip_error_t error;
    zip_error_init(&error);
    // Holds our own reference to the buffer until Build returns or throws.
    std::unique_ptr<zip_source_t, ZipSourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer)
        ThrowZip("buffer", zip_error_strerror(&error));
    // ZIP_TRUNCATE starts an empty archive, whatever the source holds.
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive)
        ThrowZip("open", zip_error_strerror(&error));
    zip_error_fini(&error);
    // The archive releases its source on close; keep ours to read the result.
    zip_source_keep(buffer.get());

    auto addEntry = [&](const std::string& entry, const std::string& bytes) {
        // The bytes outlive the archive (they are ours until Build returns).
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = data ? zip_file_add(archive, entry.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // With stored_ set the entry is kept uncompressed; otherwise libzip's default method
        // applies.
        if (index < 0 ||
            (stored_ && zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) != 0)) {
            // Copied first, because zip_discard frees the archive that owns the text.
            std::string why = zip_strerror(archive);
            // A successful zip_file_add hands the source to the archive, so it is ours to free
            // only when the add failed, not when setting the compression did.
            if (data && index < 0)
                zip_source_free(data);
            zip_discard(archive);
            ThrowZip(entry.c_str(), why);
        }
    };
    addEntry(AssetBundle::kManifestEntry, manifestText);
    for (const Asset& asset : assets_)
        addEntry(asset.entry, asset.bytes);
    // libzip reads the entries' bytes and writes the archive into the buffer only here. A failed
    // close leaves the archive open, so it has to be discarded.
    if (zip_close(archive) != 0) {
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        ThrowZip("close", why);
    }

    zip_source_t* src = buffer.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Asked after the close, when the buffer holds the finished archive and its size is final.
    if (zip_source_stat(src, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        ThrowZip("size", zip_error_strerror(zip_source_error(src)));
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    if (zip_source_open(src) != 0)
        ThrowZip("read", zip_error_strerror(zip_source_error(src)));
    zip_int64_t got = zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    // Also catches a read error, which gives -1.
    if (got != static_cast<zip_int64_t>(out.size()))
        ThrowZip("read", "short read of the archive buffer");
    return out;
}

void BundleWriter::WriteTo(const std::filesystem::path& path) const {
    // Build finishes before the file is touched, so a bundle that cannot be built leaves the path
    // as it was.
    FileIO::WriteAtomically(path, Build());
}

}  // namespace engine
