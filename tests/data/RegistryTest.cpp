// The table registry: its load list, load passes from the table bundle, the
// server's reload order and the texts that exist before any download.

#include <gtest/gtest.h>

#include <set>

#include "DataFixture.h"
#include "data/tables/CItemTable.h"
#include "data/CRawTextTable.h"
#include "data/CTableLoader.h"
#include "data/CTextAssetStore.h"
#include "data/CTextLineTable.h"
#include "data/CTextManager.h"
#include "data/CTextTable.h"
#include "data/CWordFilterTable.h"
#include "engine/objects/Errors.h"
#include "net/CPacketCodec.h"

namespace {

// Drives the table registry through its loading cycle: loaders are flagged, a bundle delivers
// texts, and a pass loads the flagged tables and clears their flags. It also covers what answers
// before a download, what survives a pass without texts, and how a server message flags loaders or
// refreshes the text lines. Most tests start from MakeRegistry, and the last one leaves it out to
// show what the static accessors do with no registry.
class RegistryTest : public DataFixture {
protected:
    // A table text is its row count on the first line and the JSON rows after it.
    static std::string Items(const std::string& rowsJson, int count) {
        return std::to_string(count) + "\n" + rowsJson;
    }
    std::vector<CTableLoader*> Loaders(CTableRegistry* registry) {
        std::vector<CTableLoader*> out;
        // Counting starts at 1 because entry 0 of the load list is empty. Entries that yield no
        // loader are skipped, so callers can use the pointers unchecked.
        for (int i = 1; i <= CTableRegistry::kLoaderCount; ++i)
            if (auto* l = registry->GetLoader<CTableLoader>(i)) out.push_back(l);
        return out;
    }
};

TEST_F(RegistryTest, LoadListLayout) {
    CTableRegistry* registry = MakeRegistry();
    EXPECT_EQ(registry->LoadListSize(), 44u);
    EXPECT_EQ(registry->GetLoaderAt(0), nullptr);
    std::set<std::string> names;
    // Sets drop repeats, so a size of 3 proves that the raw text tables differ both in name and in
    // object.
    std::set<const void*> objects;
    for (int i = 0; i < 3; ++i) {
        CRawTextTable* raw = registry->RawTextTable(i);
        ASSERT_NE(raw, nullptr);
        names.insert(raw->GetTableName());
        objects.insert(raw);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(objects.size(), 3u);
    EXPECT_NE(registry->ItemTable(), nullptr);
    EXPECT_NE(registry->WordFilterTable(), nullptr);
    EXPECT_NE(registry->TextTable(), nullptr);
    EXPECT_NE(registry->DisabledFeatures(), nullptr);
    // The static accessors must lead to the registry's own tables, or callers would read a table
    // that the load pass never fills.
    EXPECT_EQ(CTableRegistry::GetItemTable(), registry->ItemTable());
    EXPECT_EQ(CTextManager::GetTable(), registry->TextTable());
    EXPECT_FALSE(registry->GetTablesLoaded());
}

TEST_F(RegistryTest, TextsExistBeforeAnyBundle) {
    CTableRegistry* registry = MakeRegistry();
    EXPECT_EQ(CTextManager::GetText(1000014), "This feature is not open yet.");
    EXPECT_EQ(CTextManager::GetText(500006), "The game data could not be downloaded.\nPlease try again.");
    EXPECT_EQ(registry->GetTextAssetStore()->GetText(CTextAssetStore::EKind::BundleBase).value_or(""),
              "http://127.0.0.1:8080/bundles/");
    // State 1 goes with the built-in texts; the store moves to 2 once a downloaded text has been
    // read.
    EXPECT_EQ(registry->GetTextAssetStore()->GetState(), 1);
    // No download yet: the default line, the first built-in server, answers.
    EXPECT_EQ(registry->GetTextLineTable()->GetFirstText(), "127.0.0.1");
}

TEST_F(RegistryTest, LoadAllReadsTheItemTableFromTheTableBundle) {
    CTableRegistry* registry = MakeRegistry();
    // A first argument of 1 flags every loader and needs no name, while 0 picks a loader by name.
    registry->SetLoadFlag(1, "", true);
    for (CTableLoader* l : Loaders(registry)) EXPECT_TRUE(l->IsLoadRequested());
    // Delivering the table bundle is enough to get the flagged tables loaded here, with no call to
    // LoadAll. The flags must therefore be set before the delivery.
    DeliverBundle(registry, std::string(CBundleTextStore::kTableBundleName),
                  {{"items", Items(R"([{"id":11,"name":"Sword"},{"id":12,"name":"Shield","group":3}])", 2)},
                   {"texts", "5=Hello"},
                   {"refused_words", "bad"},
                   {"masked_words", "ugly"}});
    CItemTable* items = registry->ItemTable();
    EXPECT_TRUE(items->IsLoaded());
    ASSERT_NE(items->GetRow(12), nullptr);
    EXPECT_EQ(items->GetRow(12)->Data().name, "Shield");
    EXPECT_EQ(CTextManager::GetText(5), "Hello");
    EXPECT_FALSE(registry->WordFilterTable()->IsClean("so bad"));
    EXPECT_TRUE(registry->GetTablesLoaded());
    // The pass clears every flag and keeps the table bundle for the lists read after it.
    for (CTableLoader* l : Loaders(registry)) EXPECT_FALSE(l->IsLoadRequested());
    EXPECT_TRUE(registry->BundleTextStore()->HasBundle(CBundleTextStore::kTableBundleName));
}

TEST_F(RegistryTest, AMissingTextKeepsTheEarlierRows) {
    CTableRegistry* registry = MakeRegistry();
    registry->SetLoadFlag(1, "", true);
    // A single row may be given as a bare object without the array brackets.
    DeliverBundle(registry, std::string(CBundleTextStore::kTableBundleName),
                  {{"items", Items(R"({"id":40,"name":"Ring"})", 1)}, {"texts", "6=Bye"}});
    ASSERT_NE(registry->ItemTable()->GetRow(40), nullptr);
    // The first pass cleared the flags, so they are set again; otherwise the second pass would
    // leave the item table alone and prove nothing.
    registry->SetLoadFlag(1, "", true);
    registry->LoadAll();  // no bundle: no text for any table
    // IsLoaded tells how the last load went, not whether rows are there: it is false while row 40
    // still answers. GetTablesLoaded is true all the same, so it does not mean that each table got
    // its text.
    EXPECT_FALSE(registry->ItemTable()->IsLoaded());
    ASSERT_NE(registry->ItemTable()->GetRow(40), nullptr);
    EXPECT_EQ(registry->ItemTable()->GetRow(40)->Data().name, "Ring");
    EXPECT_EQ(CTextManager::GetText(6), "Bye");
    EXPECT_TRUE(registry->GetTablesLoaded());
}

TEST_F(RegistryTest, LoadAllWithoutFlagsLoadsOnlyTheRawTexts) {
    CTableRegistry* registry = MakeRegistry();
    DeliverBundle(registry, "other", {{"items", Items(R"({"id":1})", 1)},
                                      {std::string(CTableRegistry::kRawTextNames[2]), "raw"}});
    // Both texts are in the bundle, but the item table waits for its flag while the raw text
    // tables are read in any pass.
    registry->LoadAll();
    EXPECT_FALSE(registry->ItemTable()->IsLoaded());
    EXPECT_TRUE(registry->RawTextTable(2)->IsLoaded());
    EXPECT_TRUE(registry->GetTablesLoaded());
}

TEST_F(RegistryTest, SetLoadFlagByName) {
    CTableRegistry* registry = MakeRegistry();
    // An unknown name is ignored without an exception and flags nothing.
    registry->SetLoadFlag(0, "no such table", true);
    for (CTableLoader* l : Loaders(registry)) EXPECT_FALSE(l->IsLoadRequested());
    // Two loaders of one name: only the first in list order is flagged.
    registry->WordFilterTable()->SetTableName("items");
    registry->SetLoadFlag(0, "items", true);
    EXPECT_TRUE(registry->ItemTable()->IsLoadRequested());
    EXPECT_FALSE(registry->WordFilterTable()->IsLoadRequested());
}

TEST_F(RegistryTest, ReloadOrderFlagsEveryLoader) {
    CTableRegistry* registry = MakeRegistry();
    // The message is a module, a command and a kind byte, then the name with its length in one
    // byte before it.
    auto message = [](std::uint8_t kind, const std::string& name) {
        std::string m = CPacketCodec::EncodeByte(CTableRegistry::kReloadModule) +
                        CPacketCodec::EncodeByte(CTableRegistry::kReloadCommand) + CPacketCodec::EncodeByte(kind);
        return m + CPacketCodec::EncodeByte(static_cast<std::uint8_t>(name.size())) + name;
    };
    // This kind only asks the text line table to refresh; it flags no loader and leaves no reload
    // pending.
    registry->HandleReloadMessage(message(CTableRegistry::kReloadTextLines, "lines"));
    for (CTableLoader* l : Loaders(registry)) EXPECT_FALSE(l->IsLoadRequested());
    EXPECT_FALSE(registry->IsReloadPending());
    EXPECT_TRUE(registry->GetTextLineTable()->GetRefresh().requested);

    // The cut leaves four leading bytes and one letter of a name announced as five long. Reading
    // the name throws before anything is marked as pending.
    EXPECT_THROW(registry->HandleReloadMessage(message(4, "items").substr(0, 5)), engine::IndexOutOfRangeError);
    EXPECT_FALSE(registry->IsReloadPending());

    // The name is not used to choose loaders for this kind: it matches none, and all of them are
    // flagged.
    registry->HandleReloadMessage(message(4, "matches nothing"));
    const auto loaders = Loaders(registry);
    ASSERT_FALSE(loaders.empty());
    for (CTableLoader* l : loaders) EXPECT_TRUE(l->IsLoadRequested());
    EXPECT_TRUE(registry->IsReloadPending());
    Frame();  // the check waits for the version list
    EXPECT_TRUE(registry->IsReloadPending());
}

// Without a registry, Get and the table accessors return null and GetText returns an empty string
// and writes a console line. Require is the one that throws, for callers that cannot go on without
// it.
TEST_F(RegistryTest, AccessorsAnswerNoneWithoutTheMainController) {
    EXPECT_EQ(CTableRegistry::Get(), nullptr);
    EXPECT_EQ(CTableRegistry::GetItemTable(), nullptr);
    EXPECT_EQ(CTextManager::GetText(5), "");
    EXPECT_TRUE(HasConsole(std::string(CTextManager::kNoTableText)));
    EXPECT_THROW(CTableRegistry::Require(), engine::NullReferenceError);
}

}  // namespace
