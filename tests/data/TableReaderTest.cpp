// Design-table texts onto row records: members by name, lenient about
// unknown and missing members, strict about kinds and ranges, never throwing.

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/CTableText.h"
#include "services/CJsonCodec.h"
#include "data/CTableReader.h"
#include "support/TempDir.h"

namespace {

// One field for each kind of value the tests feed in: two unsigned widths, a signed number, a
// bool, a float, a text and a list. The zero initialisers are part of what is tested, since a
// member missing from the JSON has to read as 0.
struct TSampleRow {
    std::uint16_t id = 0;
    std::int32_t value = 0;
    std::uint8_t small = 0;
    bool enabled = false;
    float scale = 0;
    std::string name;
    std::vector<std::int32_t> list;
};
// Boost.Describe knows only the members listed here, so a new field must be added to this list too
// before code working from the description can see it.
BOOST_DESCRIBE_STRUCT(TSampleRow, (), (id, value, small, enabled, scale, name, list))

class TableReaderTest : public ::testing::Test {
protected:
    // The sink lambda holds this and appends to lines. Members are constructed before this body
    // runs, so lines is ready when the first line arrives.
    TableReaderTest() {
        AppGlobals::Clear();
        CScreenLogger::SetConsoleEnabled(true);
        CScreenLogger::SetConsoleSink([this](ELogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    // The sink has to go before lines is destroyed, or a later log line would be written into a
    // dead fixture.
    ~TableReaderTest() override {
        CScreenLogger::SetConsoleSink(nullptr);
        CScreenLogger::SetConsoleEnabled(false);
    }
    bool Logged(const std::string& fragment) const {
        for (const auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The two rows leave out different members, so each shows zeros where the other has values. The
// integer 1 is accepted for a float, 255 is the largest value small can hold, and a null name
// reads as an empty text.
TEST_F(TableReaderTest, MapsMembersByNameIgnoringUnknownAndKeepingMissingZero) {
    const auto rows = CTableReader::ParseRows<std::vector<TSampleRow>>(
        "2\n[{\"name\":\"b\",\"id\":7,\"unknown\":{\"deep\":[1,2]},\"list\":[4,5],\"enabled\":true,\"scale\":1},"
        "{\"value\":-3,\"small\":255,\"scale\":0.5,\"name\":null}]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].name, "b");
    EXPECT_EQ(rows[0].value, 0);
    EXPECT_TRUE(rows[0].enabled);
    EXPECT_FLOAT_EQ(rows[0].scale, 1.0f);
    EXPECT_EQ(rows[0].list, (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(rows[1].id, 0);
    EXPECT_EQ(rows[1].value, -3);
    EXPECT_EQ(rows[1].small, 255);
    EXPECT_FLOAT_EQ(rows[1].scale, 0.5f);
    EXPECT_EQ(rows[1].name, "");
    // Neither the unknown nested object nor the null counts as an error worth a line.
    EXPECT_TRUE(lines.empty());
}

TEST_F(TableReaderTest, BadBodiesGiveAnErrorLineAndTheEmptyValue) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const Case cases[] = {
        {"1\n[{\"id\":1}]", "expected an object"},           // a count of 1 needs the single-object form
        {"2\n[{\"id\":\"7\"}]", "\"id\" is a text"},          // wrong kind
        {"2\n[{\"id\":70000}]", "\"id\" is out of range"},    // too large for 16 bits
        {"2\n[{\"small\":-1}]", "\"small\" is out of range"}, // negative into unsigned
        {"2\n[{\"value\":99999999999999999999}]", "\"value\""},
        {"2\n[{\"enabled\":1}]", "expected a bool"},
        {"2\n[{\"id\":1},", "cannot be read"},               // cut short
        {"2\n{\"id\":1}", "expected an array"},
    };
    for (const Case& c : cases) {
        // Without this, a message from an earlier case could satisfy the checks of a later one.
        lines.clear();
        // The count line picks the entry point: a count of 1 goes through ParseSingleRow, which
        // answers a bad body with a default row (id 0), and the rest go through TryParseRows,
        // which reports false.
        if (std::string(c.text).starts_with("1\n")) {
            const TSampleRow row = CTableText::ParseSingleRow<TSampleRow>(c.text);
            EXPECT_EQ(row.id, 0) << c.text;
        } else {
            // Starts with one row, so the empty check below proves that a failed parse clears the
            // vector instead of leaving it untouched.
            std::vector<TSampleRow> rows{TSampleRow{}};
            EXPECT_FALSE(CTableReader::TryParseRows(c.text, rows)) << c.text;
            EXPECT_TRUE(rows.empty()) << c.text;
        }
        EXPECT_TRUE(Logged(std::string(CTableReader::kParseErrorText))) << c.text;
        EXPECT_TRUE(Logged(c.fragment)) << c.text << " logged: " << (lines.empty() ? "" : lines.back());
    }
}

TEST_F(TableReaderTest, BodyShapes) {
    // A carriage return before the line feed still ends the count line.
    EXPECT_EQ(CTableText::ParseSingleRow<TSampleRow>("1\r\n{\"id\":9}").id, 9);
    EXPECT_TRUE(CTableReader::ParseRows<std::vector<TSampleRow>>("0\n[]").empty());
    // Only the count line: the JSON library gets nothing, which is no rows and no error.
    EXPECT_TRUE(CTableReader::ParseRows<std::vector<TSampleRow>>("3").empty());
    // A body of nothing but white space counts as no body. The count of 3 is not held against the
    // rows actually found.
    EXPECT_TRUE(CTableReader::ParseRows<std::vector<TSampleRow>>("3\n  \n").empty());
    EXPECT_TRUE(lines.empty());
}

TEST_F(TableReaderTest, LoadTableFromFileAndResourceKeepsRowsOnFailure) {
    testing_support::TempDir dir;
    const auto good = dir.path() / "good.txt";
    const auto bad = dir.path() / "bad.txt";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadTable opens it.
    std::ofstream(good) << "2\n[{\"id\":1},{\"id\":2}]";
    std::ofstream(bad) << "2\n[{\"id\":true}]";
    std::vector<TSampleRow> rows;
    EXPECT_TRUE(CTableReader::LoadTable(0, good.string(), rows));
    ASSERT_EQ(rows.size(), 2u);
    // Three ways to fail: a bool where a number belongs, a file that does not exist, and a source
    // number of 7 with a readable path. The two rows loaded before survive them all, unlike with
    // TryParseRows, which empties its vector.
    EXPECT_FALSE(CTableReader::LoadTable(0, bad.string(), rows));
    EXPECT_FALSE(CTableReader::LoadTable(0, (dir.path() / "none.txt").string(), rows));
    EXPECT_FALSE(CTableReader::LoadTable(7, good.string(), rows));
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].id, 2);
}

TEST(JsonCodecTest, ParsesAndWritesValues) {
    boost::json::value v = CJsonCodec::Parse(R"({"a":[1,2.5,"x",null,true],"b":{"c":-7}})");
    ASSERT_TRUE(v.is_object());
    EXPECT_EQ(v.at("b").at("c").as_int64(), -7);
    // The comparison is on the exact text, so it also fixes the member order and the exponent form
    // in which 2.5 is written back.
    EXPECT_EQ(CJsonCodec::Serialize(v), R"({"a":[1,2.5E0,"x",null,true],"b":{"c":-7}})");
    EXPECT_TRUE(CJsonCodec::Parse("  ").is_null());
    EXPECT_THROW(CJsonCodec::Parse("{\"a\":"), engine::FormatError);
    EXPECT_EQ(CJsonCodec::ParseAs<std::vector<int>>("[3,4]"), (std::vector<int>{3, 4}));
    EXPECT_THROW(CJsonCodec::ParseAs<std::vector<std::uint8_t>>("[300]"), engine::FormatError);
}

}  // namespace
