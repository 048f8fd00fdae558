/*
 * Checks asset bundles as a round trip: BundleWriter packs named, typed entries into zip bytes,
 * AssetBundle::LoadFromMemory opens them, and Load, LoadAll and mainAsset hand the assets back.
 * Damaged input comes from hand-built archives and from altered copies of a written bundle, and
 * has to end in FormatError at opening. The unload tests separate two lifetimes: the C++ object,
 * kept by shared pointers, and the engine's destroyed state, which Ref handles report as null. The
 * writer tests cover folder packing, stored against deflated entries, and refused names.
 */
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/objects/Errors.h"
#include "engine/io/TextAsset.h"
#include "support/TempDir.h"

namespace engine {
namespace {

// Three payloads with different risks: text with tabs and line ends, bytes holding a NUL, and
// nothing at all.
std::string SampleBundle() {
    BundleWriter writer;
    writer.Add("items", TextAsset::kTypeName, "id\tname\n1\tsword\n");
    // The explicit length 6 keeps the bytes from the NUL on; built from the literal alone, the
    // string would stop at 4.
    writer.Add("icons", TextAsset::kTypeName, std::string("\x89PNG\0\x01", 6));
    writer.Add("readme", TextAsset::kTypeName, "");
    writer.SetMain("items");
    return writer.Build();
}

// A raw zip archive with the given entries, for manifests BundleWriter would never write.
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    // zip_close gives up the archive's reference to the source, so this extra one keeps the buffer
    // alive to be read back; zip_source_free below releases it.
    zip_source_keep(buffer);
    // The last argument 0 leaves ownership of the bytes with the caller, and libzip reads them as
    // late as zip_close, so entries must outlive that call.
    for (const auto& [name, bytes] : entries)
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
    zip_close(archive);
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_source_stat(buffer, &stat);
    std::string out(stat.size, '\0');
    zip_source_open(buffer);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    zip_source_free(buffer);
    return out;
}

TEST(AssetBundle, RoundTripThroughTheWriter) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    EXPECT_TRUE(bundle->Contains("items"));
    EXPECT_TRUE(bundle->Contains("readme"));
    EXPECT_FALSE(bundle->Contains("weapons"));

    auto items = bundle->Load<TextAsset>("items");
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->name(), "items");
    EXPECT_EQ(items->text(), "id\tname\n1\tsword\n");
    EXPECT_EQ(bundle->Load<TextAsset>("icons")->bytes(), std::string("\x89PNG\0\x01", 6));
    EXPECT_EQ(bundle->Load<TextAsset>("readme")->text(), "");
    EXPECT_EQ(bundle->Load("items"), items);  // loaded once, the same object after
    EXPECT_EQ(bundle->mainAsset(), items);
    EXPECT_EQ(bundle->Load("items", "Prefab"), nullptr);
    EXPECT_EQ(bundle->Load("weapons"), nullptr);

    EXPECT_EQ(bundle->LoadAll().size(), 3u);
    EXPECT_EQ(bundle->LoadAll(TextAsset::kTypeName).size(), 3u);
    EXPECT_TRUE(bundle->LoadAll("Texture2D").empty());
}

TEST(AssetBundle, UnloadKeepingObjectsLeavesThemValid) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    Ref<TextAsset> items = bundle->Load<TextAsset>("items").get();
    // The pointer returned on the line above was a temporary, so this one keeps the asset owned by
    // the test while the bundle lets go.
    auto held = bundle->Load("items");
    bundle->Unload(false);

    ASSERT_TRUE(items);
    EXPECT_EQ(items->text(), "id\tname\n1\tsword\n");
    EXPECT_TRUE(bundle->IsDestroyed());
    // Keeping the assets does not keep the bundle: the shared pointer still reaches the object,
    // whose calls now throw.
    EXPECT_THROW(bundle->Load("items"), NullReferenceError);
    EXPECT_THROW(bundle->Contains("items"), NullReferenceError);
}

TEST(AssetBundle, UnloadWithObjectsMakesTheirHandlesNull) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    auto held = bundle->Load<TextAsset>("items");
    Ref<TextAsset> items = held.get();
    Ref<Object> icons = bundle->Load("icons").get();
    bundle->Unload(true);

    EXPECT_FALSE(items);
    EXPECT_FALSE(icons);
    // held still owns the object, so asking it is legal after the unload, while items, a Ref to
    // the same object, already tests false.
    EXPECT_TRUE(held->IsDestroyed());
    EXPECT_THROW(items->text(), NullReferenceError);
}

TEST(AssetBundle, DamagedBytesGiveFormatError) {
    const std::string good = SampleBundle();
    // Used twice, without a.txt as a damaged case and with it as the control, so the lone
    // difference is the missing entry.
    const std::string manifestOk =
        R"({"format":1,"assets":[{"name":"a","type":"TextAsset","entry":"a.txt"}]})";
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "this is not an archive at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"flipped central directory", [&] {
             std::string b = good;
             // Without an archive comment the zip end record takes the last 22 bytes, so the 30th
             // byte from the end lies 8 bytes before it, in the central directory. XOR with a
             // nonzero value is sure to change it.
             b[b.size() - 30] ^= 0x5a;
             return b;
         }()},
        {"no manifest", RawZip({{"a.txt", "x"}})},
        {"manifest not JSON", RawZip({{"manifest.json", "{nope"}})},
        {"manifest not an object", RawZip({{"manifest.json", "[1,2]"}})},
        {"wrong format", RawZip({{"manifest.json", R"({"format":9,"assets":[]})"}})},
        {"asset without type",
         RawZip({{"manifest.json", R"({"format":1,"assets":[{"name":"a","entry":"a.txt"}]})"},
                 {"a.txt", "x"}})},
        {"missing entry", RawZip({{"manifest.json", manifestOk}})},
        {"main not in bundle",
         RawZip({{"manifest.json",
                  R"({"format":1,"main":"b","assets":[{"name":"a","type":"TextAsset","entry":"a.txt"}]})"},
                 {"a.txt", "x"}})},
    };
    for (const Case& c : cases)
        EXPECT_THROW(AssetBundle::LoadFromMemory(c.bytes), FormatError) << c.what;

    // The good manifest opens, as the control of the cases above.
    auto bundle = AssetBundle::LoadFromMemory(RawZip({{"manifest.json", manifestOk}, {"a.txt", "x"}}));
    EXPECT_EQ(bundle->Load<TextAsset>("a")->text(), "x");
}

// Large texts read one after another, each dropped before the next (as a
// table reloaded is): each reads exactly its own bytes, the shorter after
// the longer, and one still held keeps its bytes while another is read.
TEST(AssetBundle, LargeTextsReadOneAfterAnotherKeepTheirOwnBytes) {
    auto text = [](char fill, std::size_t size) {
        std::string t(size, fill);
        t.back() = '!';
        return t;
    };
    // With 3 times the minimum, even the half-size text is 1.5 times it, so all four sizes lie
    // above the threshold while going down, up, and up by 7 bytes.
    const std::size_t large = 3 * AssetBundle::kKeptEntryStorageMin;
    const std::string texts[] = {text('a', large), text('b', large / 2), text('c', large), text('d', large + 7)};
    std::shared_ptr<TextAsset> held;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BundleWriter writer;
        writer.Add("table", TextAsset::kTypeName, texts[i]);
        auto bundle = AssetBundle::LoadFromMemory(writer.Build());
        auto asset = bundle->Load<TextAsset>("table");
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->text(), texts[i]);
        bundle->Unload(true);
        // Kept past its bundle's Unload(true) and past the reads of texts 2 and 3, which must not
        // reuse its storage.
        if (i == 1) held = asset;
    }
    EXPECT_EQ(held->text(), texts[1]);
}

TEST(AssetBundle, UnknownTypeIsReportedAndSkipped) {
    std::vector<std::string> reports;
    AssetReaders::SetReportHook([&](const std::string& text) { reports.push_back(text); });
    BundleWriter writer;
    writer.Add("hologram", "Hologram3D", "???");
    writer.Add("items", TextAsset::kTypeName, "1");
    auto bundle = AssetBundle::LoadFromMemory(writer.Build());

    // Contains answers for the name alone, while Load also needs a reader for the type, so the
    // same name is present yet loads as null.
    EXPECT_TRUE(bundle->Contains("hologram"));
    EXPECT_EQ(bundle->Load("hologram"), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Hologram3D"), std::string::npos);
    EXPECT_EQ(bundle->LoadAll().size(), 1u);
    AssetReaders::SetReportHook({});
}

TEST(BundleWriter, PacksAFolderTypedByExtension) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Tables");
    std::ofstream(dir.path() / "Tables/items.txt") << "items";
    std::ofstream(dir.path() / "config.json") << "{}";
    std::ofstream(dir.path() / "blob.bytes") << "b";
    std::ofstream(dir.path() / "notes.xyz") << "?";

    BundleWriter writer;
    auto skipped = writer.AddFolder(dir.path());
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].filename(), "notes.xyz");
    writer.SetMain("items");
    // Written into the packed folder only after AddFolder has run, so the bundle does not pack
    // itself.
    writer.WriteTo(dir.path() / "out.bundle");

    std::ifstream in(dir.path() / "out.bundle", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto bundle = AssetBundle::LoadFromMemory(bytes);
    EXPECT_EQ(bundle->LoadAll().size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(bundle->mainAsset())->text(), "items");
    EXPECT_EQ(bundle->Load<TextAsset>("config")->text(), "{}");
}

// Stored or deflated, a bundle reads back the same assets; only a stored
// one carries the text as it is.
TEST(BundleWriter, StoredEntriesReadBackAsDeflatedOnesDo) {
    std::string text;
    // Two hundred near-identical rows compress well, so the plain text does not turn up whole in
    // the deflated archive.
    for (int row = 1; row <= 200; ++row) text += std::to_string(row) + "\twooden sword\n";
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        BundleWriter writer;
        writer.SetStored(stored);
        writer.Add("items", TextAsset::kTypeName, text);
        writer.Add("empty", TextAsset::kTypeName, "");
        writer.SetMain("items");
        const std::string bytes = writer.Build();
        EXPECT_EQ(bytes.find(text) != std::string::npos, stored);
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(bundle->mainAsset())->text(), text);
        EXPECT_EQ(bundle->Load<TextAsset>("empty")->text(), "");
    }
}

TEST(BundleWriter, RefusesDuplicatesAndAMissingMain) {
    BundleWriter writer;
    writer.Add("a", TextAsset::kTypeName, "1");
    EXPECT_THROW(writer.Add("a", TextAsset::kTypeName, "2"), ArgumentError);
    EXPECT_THROW(writer.Add("", TextAsset::kTypeName, "2"), ArgumentError);
    // SetMain takes an unknown name without complaint; the check falls to Build.
    writer.SetMain("b");
    EXPECT_THROW(writer.Build(), ArgumentError);
}

}  // namespace
}  // namespace engine
