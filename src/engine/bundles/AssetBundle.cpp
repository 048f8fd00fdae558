/*
 * Opens a zip archive held in memory, turns its JSON manifest into a list of assets and decodes an
 * asset when it is first asked for. LoadFromMemory hands a bundle out only after ReadManifest has
 * accepted the whole list. The Load calls then find an index and go through LoadAt, which gets the
 * bytes from ReadEntry and the object from AssetReaders. assets_ and loaded_ run in parallel by
 * index. After Unload, loads and name look-ups throw. One large text buffer, guarded by a mutex,
 * is shared by all bundles.
 */
#include "engine/bundles/AssetBundle.h"

#include <zip.h>

#include <algorithm>
#include <mutex>

#include <boost/json.hpp>
#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"

namespace engine {

namespace {

// Assets are not scene objects: destroying one only severs its handles, the
// memory staying with whoever still holds it.
struct AssetDestroyer : Object {
    // Naming the member through the derived struct passes the access check for a protected member,
    // while the resulting pointer still applies to any Object.
    static void Sever(Object& object) noexcept { (object.*&AssetDestroyer::MarkDestroyed)(); }
};

std::string ZipErrorText(zip_error_t* error) {
    // Copied before zip_error_fini, which frees the text the error owns.
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// The index serves only the error message. An empty text passes here; ReadManifest refuses it for
// the name and the type.
std::string StringMember(const boost::json::object& object, std::string_view key,
                         std::size_t index) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        throw FormatError(
            fmt::format("Bundle manifest: asset {} has no text member '{}'", index, key));
    return std::string(value->as_string().data(), value->as_string().size());
}

struct TKeptStorage {
    std::mutex lock;
    std::string storage;
};

TKeptStorage& KeptStorage() {
    // Allocated once and never deleted, so a buffer handed back during program exit, by a static
    // object's destructor for example, still finds a live mutex.
    static TKeptStorage* kept = new TKeptStorage;
    return *kept;
}

// The kept storage when it holds `bytes`, else an empty text.
std::string TakeEntryStorage(std::size_t bytes) {
    std::string out;
    // A small read, such as a short manifest, leaves the kept buffer in place for an entry of 1
    // MiB or more.
    if (bytes < AssetBundle::kKeptEntryStorageMin) return out;
    TKeptStorage& kept = KeptStorage();
    std::lock_guard<std::mutex> guard(kept.lock);
    if (kept.storage.capacity() >= bytes) {
        // The move takes the buffer over and clear() drops the old text but not the capacity. The
        // kept text is then replaced by a new one, because a moved-from string has no specified
        // value.
        out = std::move(kept.storage);
        out.clear();
        kept.storage = std::string();
    }
    return out;
}

}  // namespace

void AssetBundle::KeepEntryStorage(std::string&& storage) noexcept {
    if (storage.capacity() < kKeptEntryStorageMin) return;
    TKeptStorage& kept = KeptStorage();
    std::lock_guard<std::mutex> guard(kept.lock);
    // The larger buffer wins. With 4 MiB kept and 8 MiB offered, the 8 MiB stay and the caller's
    // string is left with the 4 MiB, which go when that string does.
    if (storage.capacity() > kept.storage.capacity()) std::swap(kept.storage, storage);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes) {
    return LoadFromMemory(std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::shared_ptr<const std::string> bytes) {
    if (!bytes)
        throw ArgumentError("AssetBundle.LoadFromMemory: no bytes");
    // The constructor is private, which rules out make_shared. From here on a throw destroys the
    // bundle, and its destructor discards an archive already opened.
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->bytes_ = std::move(bytes);

    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip neither to copy nor to free the bytes, so bytes_ must outlive zip_.
    zip_source_t* source = zip_source_buffer_create(bundle->bytes_->data(), bundle->bytes_->size(),
                                                    0, &error);
    if (!source)
        throw FormatError("Not an asset bundle: " + ZipErrorText(&error));
    bundle->zip_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!bundle->zip_) {
        // After a failed open the source is still ours to free; after a successful one the archive
        // owns it, and freeing it here would free it twice.
        zip_source_free(source);
        throw FormatError("Not an asset bundle: " + ZipErrorText(&error));
    }
    zip_error_fini(&error);
    bundle->ReadManifest();
    return bundle;
}

AssetBundle::~AssetBundle() {
    // Null after Unload or a failed open. bytes_ is still alive here, since members go only after
    // this body has run.
    if (zip_)
        zip_discard(zip_);
}

// Fills assets_, loaded_ and mainName_, or throws. It needs zip_ open and runs once per bundle, as
// the last step of opening.
void AssetBundle::ReadManifest() {
    zip_int64_t index = zip_name_locate(zip_, kManifestEntry, 0);
    if (index < 0)
        throw FormatError(fmt::format("Not an asset bundle: no {} entry", kManifestEntry));
    std::string text = ReadEntry(static_cast<std::uint64_t>(index), kManifestEntry, kMaxManifestBytes);

    boost::system::error_code ec;
    // With ec passed in, malformed text is reported through it, so the caller sees a FormatError
    // like the other faults.
    boost::json::value root = boost::json::parse(text, ec);
    if (ec)
        throw FormatError(fmt::format("Bundle manifest is not valid JSON: {}", ec.message()));
    const boost::json::object* object = root.if_object();
    if (!object)
        throw FormatError("Bundle manifest: the document is not an object");
    const boost::json::value* format = object->if_contains("format");
    // Only an integer passes: a format written as 1.0 is parsed as a double and refused.
    if (!format || !format->is_int64() || format->as_int64() != kFormatVersion)
        throw FormatError(fmt::format("Bundle manifest: format is not {}", kFormatVersion));
    const boost::json::value* list = object->if_contains("assets");
    if (!list || !list->is_array())
        throw FormatError("Bundle manifest: no 'assets' list");

    const boost::json::array& array = list->as_array();
    assets_.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) {
        const boost::json::object* entry = array[i].if_object();
        if (!entry)
            throw FormatError(fmt::format("Bundle manifest: asset {} is not an object", i));
        AssetInfo info;
        info.name = StringMember(*entry, "name", i);
        info.typeName = StringMember(*entry, "type", i);
        info.entry = StringMember(*entry, "entry", i);
        if (info.name.empty() || info.typeName.empty())
            throw FormatError(fmt::format("Bundle manifest: asset {} has an empty name or type", i));
        // Locating each entry now makes a manifest that names a missing one fail at opening, and
        // lets later reads go by index instead of by path.
        zip_int64_t at = zip_name_locate(zip_, info.entry.c_str(), 0);
        if (at < 0)
            throw FormatError(fmt::format("Bundle manifest: asset '{}' names the missing entry '{}'",
                                          info.name, info.entry));
        info.zipIndex = static_cast<std::uint64_t>(at);
        assets_.push_back(std::move(info));
    }
    // One null slot per asset, made once the list is final, so that an index into assets_ also
    // fits loaded_.
    loaded_.resize(assets_.size());

    // A missing, null or empty 'main' means there is no main asset. This has to follow the loop,
    // because Contains searches the finished assets_.
    if (const boost::json::value* main = object->if_contains("main"); main && !main->is_null()) {
        if (!main->is_string())
            throw FormatError("Bundle manifest: 'main' is not a text");
        mainName_.assign(main->as_string().data(), main->as_string().size());
        if (!mainName_.empty() && !Contains(mainName_))
            throw FormatError(
                fmt::format("Bundle manifest: the main asset '{}' is not in the bundle", mainName_));
    }
}

// Gives the decompressed bytes of one entry, whose count must match the stated size exactly. The
// read goes by zipIndex; the entry text is used only in messages.
std::string AssetBundle::ReadEntry(std::uint64_t zipIndex, std::string_view entry,
                                   std::uint64_t limit) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip_, zipIndex, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw FormatError(fmt::format("Bundle entry '{}': {}", entry, zip_strerror(zip_)));
    if (stat.size > limit)
        throw FormatError(fmt::format("Bundle entry '{}' claims {} bytes, more than the limit of {}",
                                      entry, stat.size, limit));
    zip_file_t* file = zip_fopen_index(zip_, zipIndex, 0);
    if (!file)
        throw FormatError(fmt::format("Bundle entry '{}': {}", entry, zip_strerror(zip_)));

    // Sized once from the claimed size, as far as the compressed bytes could
    // expand to (deflate gives at most about 1:1032), so that a false claim
    // cannot make us reserve more; past that it grows with what actually
    // decompresses. libzip checks the size and CRC at the end.
    constexpr std::size_t kChunk = 64 * 1024;
    constexpr std::uint64_t kMaxDeflateRatio = 1032;
    constexpr std::uint64_t kUnknownReserve = 16u << 20;
    const std::uint64_t plausible = (stat.valid & ZIP_STAT_COMP_SIZE)
                                        ? stat.comp_size * kMaxDeflateRatio + kChunk
                                        : kUnknownReserve;
    // A claim of 400 MiB backed by 1000 compressed bytes reserves 1000 * 1032 + 65536 = 1097536
    // bytes; an honest 100-byte entry reserves 101. The extra byte is for the read past the end
    // below.
    const auto reserve = static_cast<std::size_t>(std::min<std::uint64_t>(stat.size + 1, plausible));
    std::string out = TakeEntryStorage(reserve);
    out.reserve(reserve);
    for (;;) {
        // Asks for up to one byte more than the claim leaves, so an overlong entry shows itself
        // and a complete one reaches the empty read that ends the loop. For a size of 100 the
        // first read wants 101 and gets 100, the second wants 1 and gets 0. The subtraction cannot
        // wrap, as out never passes stat.size without a throw.
        std::size_t want = static_cast<std::size_t>(
            std::min<std::uint64_t>(kChunk, stat.size - out.size() + 1));
        std::size_t old = out.size();
        out.resize(old + want);
        zip_int64_t got = zip_fread(file, out.data() + old, want);
        if (got < 0) {
            // The text belongs to the file handle, so it is copied before the handle is closed.
            std::string why = zip_file_strerror(file);
            zip_fclose(file);
            throw FormatError(fmt::format("Bundle entry '{}' is damaged: {}", entry, why));
        }
        // Cuts off the part of the chunk that the read did not fill.
        out.resize(old + static_cast<std::size_t>(got));
        if (out.size() > stat.size) {
            zip_fclose(file);
            throw FormatError(fmt::format("Bundle entry '{}' is longer than it claims", entry));
        }
        if (got == 0)
            break;
    }
    zip_fclose(file);
    if (out.size() != stat.size)
        throw FormatError(fmt::format("Bundle entry '{}' is shorter than it claims", entry));
    return out;
}

// Unload empties loaded_ and nulls zip_ but leaves assets_ filled, so without this check an index
// found in assets_ would run past the end of loaded_.
void AssetBundle::CheckLoaded() const {
    if (unloaded_)
        throw NullReferenceError("The asset bundle has been unloaded");
}

const std::string& AssetBundle::mainAssetName() const { return mainName_; }

const std::vector<AssetBundle::AssetInfo>& AssetBundle::assets() const { return assets_; }

std::shared_ptr<Object> AssetBundle::mainAsset() {
    CheckLoaded();
    if (mainName_.empty())
        return nullptr;
    return Load(mainName_);
}

bool AssetBundle::Contains(std::string_view name) const {
    CheckLoaded();
    for (const auto& info : assets_)
        if (info.name == name)
            return true;
    return false;
}

// The index must be below assets_.size(), and the caller must have run CheckLoaded.
std::shared_ptr<Object> AssetBundle::LoadAt(std::size_t index) {
    if (loaded_[index])
        return loaded_[index];
    const AssetInfo& info = assets_[index];
    // The name and type are views into assets_, which does not change after opening.
    AssetSource source{info.name, info.typeName, {}, this};
    // Asked before ReadEntry, so that nothing is decompressed for a type that cannot be decoded.
    // The slot stays null, and a later load reports the type again.
    if (!AssetReaders::IsRegistered(info.typeName))
        return AssetReaders::Read(source);  // reports the unknown type, gives null
    source.bytes = ReadEntry(info.zipIndex, info.entry, kMaxEntryBytes);
    std::shared_ptr<Object> object = AssetReaders::Read(source);
    // The manifest's name wins over one the reader may have set.
    if (object && object->name() != info.name)
        object->set_name(info.name);
    // When the reader gives null the slot stays null, so the next call reads and decodes the entry
    // again.
    loaded_[index] = object;
    return object;
}

std::shared_ptr<Object> AssetBundle::Load(std::string_view name) {
    CheckLoaded();
    for (std::size_t i = 0; i < assets_.size(); ++i)
        if (assets_[i].name == name)
            return LoadAt(i);
    return nullptr;
}

std::shared_ptr<Object> AssetBundle::Load(std::string_view name, std::string_view typeName) {
    CheckLoaded();
    for (std::size_t i = 0; i < assets_.size(); ++i)
        if (assets_[i].name == name && assets_[i].typeName == typeName)
            return LoadAt(i);
    return nullptr;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAll() {
    CheckLoaded();
    std::vector<std::shared_ptr<Object>> out;
    // A damaged entry throws out of the whole call, but objects decoded before it stay in loaded_
    // for later loads.
    for (std::size_t i = 0; i < assets_.size(); ++i)
        if (auto object = LoadAt(i))
            out.push_back(std::move(object));
    return out;
}

std::vector<std::shared_ptr<Object>> AssetBundle::LoadAll(std::string_view typeName) {
    CheckLoaded();
    std::vector<std::shared_ptr<Object>> out;
    for (std::size_t i = 0; i < assets_.size(); ++i)
        if (assets_[i].typeName == typeName)
            if (auto object = LoadAt(i))
                out.push_back(std::move(object));
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    // A second call does nothing, even when it asks for the objects to be destroyed and the first
    // one did not.
    if (unloaded_)
        return;
    unloaded_ = true;
    if (unloadAllLoadedObjects)
        for (auto& object : loaded_)
            if (object)
                AssetDestroyer::Sever(*object);
    // Drops only the bundle's own references; an object held elsewhere stays in memory, severed or
    // not.
    loaded_.clear();
    if (zip_) {
        // The archive goes before bytes_, which it reads in place, and the null keeps the
        // destructor from discarding it again.
        zip_discard(zip_);
        zip_ = nullptr;
    }
    bytes_.reset();
    MarkDestroyed();
}

// libzip compares an entry's checksum when it is read to the end, so each one is read in full and
// its bytes dropped. Entries the manifest does not name are covered too.
void AssetBundle::VerifyEntries() {
    CheckLoaded();
    zip_int64_t count = zip_get_num_entries(zip_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
        (void)ReadEntry(static_cast<std::uint64_t>(i), name ? name : "?", kMaxEntryBytes);
    }
}

}  // namespace engine
