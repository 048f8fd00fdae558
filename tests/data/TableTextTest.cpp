// The table text every design table is written in, and the helpers that
// read its count line from texts, files and resources.

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <fstream>

#include "DataFixture.h"
#include "data/CRawTextTable.h"
#include "data/CTableLoader.h"
#include "data/CTableText.h"
#include "engine/objects/Errors.h"

namespace {

struct TPairRow {
    std::int32_t key = 0;
    std::string value;
};
BOOST_DESCRIBE_STRUCT(TPairRow, (), (key, value))

class TableTextTest : public DataFixture {};

TEST_F(TableTextTest, LoadRowsThroughTheRegistry) {
    CTableRegistry* registry = MakeRegistry();
    DeliverBundle(registry, "pairs", {{"one", "1\n{\"key\":4,\"value\":\"x\"}"},
                                      {"many", "2\n[{\"key\":1},{\"key\":2,\"value\":\"y\"}]"},
                                      {"broken", "2\n[{\"key\":\"no\"}]"}});
    std::vector<TPairRow> rows;
    CTableReader::LoadRows(registry, "one", rows);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, 4);
    CTableReader::LoadRows(registry, "many", rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].value, "y");
    CTableReader::LoadRows(registry, "missing", rows);  // no text: the rows stay
    EXPECT_EQ(rows.size(), 2u);
    CTableReader::LoadRows(registry, "broken", rows);   // unreadable: no rows, an error line
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(HasLine(std::string(CTableReader::kParseErrorText)));
}

TEST_F(TableTextTest, RowCountLine) {
    struct Case {
        const char* text;
        int count;
        bool error;
    };
    const Case cases[] = {
        {"12\n[]", 12, false},   {" 12 \r\n[]", 12, false}, {"\t+3\r[]", 3, false}, {"-2\n", -2, false},
        {"12a\n[]", 0, true},    {"\n[]", 0, true},         {"", 0, true},          {"x", 0, true},
        {"99999999999\n", 0, true}, {"7", 7, false},
    };
    for (const Case& c : cases) {
        console.clear();
        EXPECT_EQ(CTableText::ReadRowCount(c.text), c.count) << c.text;
        EXPECT_EQ(HasConsole(std::string(CTableText::kCountErrorText)), c.error) << c.text;
    }
}

TEST_F(TableTextTest, FileAndResourceRowCounts) {
    MakeRegistry();
    const auto file = dataDir.path() / "t.txt";
    std::ofstream(file) << "\xEF\xBB\xBF 5\n[]";
    EXPECT_EQ(CTableText::ReadFileRowCount(CTableText::kSourceFile, file.string()), 5);
    console.clear();
    EXPECT_EQ(CTableText::ReadFileRowCount(CTableText::kSourceFile, (dataDir.path() / "missing.txt").string()), 0);
    EXPECT_TRUE(console.empty());
    EXPECT_EQ(CTableText::ReadFileRowCount(2, file.string()), 0);
    // The built-in text lines are no table: their first line is a comment.
    EXPECT_EQ(CTableText::ReadFileRowCount(CTableText::kSourceResource, "texts/text_lines"), 0);
    EXPECT_TRUE(HasConsole("is not a number"));
    EXPECT_EQ(CTableText::ReadResourceRowCount("texts/none"), 0);
    EXPECT_EQ(CTableText::ReadResourceRowCount(""), 0);
}

TEST_F(TableTextTest, FetchTableTextPrefersTheBundleOverRawTexts) {
    CTableRegistry* registry = MakeRegistry();
    const std::string name(CTableRegistry::kRawTextNames[0]);
    DeliverBundle(registry, "raw_source", {{name, "from the raw bundle"}});
    registry->LoadAll();  // the raw text table keeps its text
    ASSERT_TRUE(registry->RawTextTable(0)->IsLoaded());
    EXPECT_EQ(registry->BundleTextStore()->Remove("raw_source"), true);
    EXPECT_EQ(registry->FetchTableText(name).value_or("none"), "from the raw bundle");
    DeliverBundle(registry, "later", {{name, "from a bundle"}});
    EXPECT_EQ(registry->FetchTableText(name).value_or("none"), "from a bundle");
    {
        // A view is the same text without a copy; it holds the asset past its bundle.
        const auto view = registry->FetchTableView(name);
        ASSERT_TRUE(view.has_value());
        EXPECT_EQ(registry->BundleTextStore()->Remove("later"), true);
        EXPECT_EQ(view->text, "from a bundle");
        EXPECT_EQ(registry->FetchTableView(name)->text, "from the raw bundle");
    }

    mainController->tableLog = true;
    console.clear();
    EXPECT_FALSE(registry->FetchTableText("").has_value());
    EXPECT_TRUE(console.empty());
    EXPECT_FALSE(registry->FetchTableText("nowhere").has_value());
    EXPECT_TRUE(HasConsole("nowhere"));
}

TEST_F(TableTextTest, RawTextTables) {
    CTableRegistry* registry = MakeRegistry();
    // A raw text table outside the load list, so that the registry's own
    // fallback to the listed raw texts does not answer for it.
    auto* raw = registry->gameObject()->AddComponent<CRawTextTable>();
    raw->SetTableName("extra_raw");
    DeliverBundle(registry, "raw", {{"extra_raw", "first"}});
    EXPECT_TRUE(raw->Load());
    registry->BundleTextStore()->Remove("raw");
    EXPECT_FALSE(raw->Load());
    EXPECT_FALSE(raw->IsLoaded());
    EXPECT_EQ(raw->GetText(), "first");

    CRawTextTable* unnamed = registry->gameObject()->AddComponent<CRawTextTable>();
    EXPECT_FALSE(unnamed->Load());
    EXPECT_TRUE(HasLine(std::string(CRawTextTable::kNoNameText)));
}

TEST_F(TableTextTest, Utf16TextDecoding) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {std::string("\xFF\xFE\x41\x00", 4), "A"},
        {std::string("\x00\x00\x41\x00", 4), "A"},                 // the first two are dropped whatever they are
        {std::string("\xFF\xFE\xE9\x00", 4), "\xC3\xA9"},          // a byte above 127 is kept, not '?'
        {std::string("\xFF\xFE\x2D\x4E\x87\x65", 6), "\xE4\xB8\xAD\xE6\x96\x87"},
        {std::string("\xFF\xFE\x41\x00\x42", 5), "A"},             // an odd last byte has no partner
        {std::string("\xFF\xFE", 2), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CTableText::DecodeUtf16Text(c.in), c.out);
    EXPECT_THROW(CTableText::DecodeUtf16Text("x"), engine::IndexOutOfRangeError);
}

TEST_F(TableTextTest, LoaderNames) {
    CTableRegistry* registry = MakeRegistry();
    CTableLoader* loader = registry->GetLoader<CTableLoader>(CTableRegistry::kItemTablePosition);
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->NameEquals("items"));
    EXPECT_FALSE(loader->NameEquals("Items"));
    EXPECT_FALSE(loader->NameEquals(""));
}

}  // namespace
