// The load every design table goes through: sample texts through the
// registry's pass, count lines that disagree with the rows, damaged or
// missing texts that keep the earlier rows.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CDataTable06.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable08.h"
#include "data/tables/CDataTable09.h"
#include "data/tables/CDataTable10.h"
#include "data/tables/CDataTable11.h"
#include "data/tables/CDataTable12.h"
#include "data/tables/CDataTable13.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable16.h"
#include "data/tables/CDataTable17.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable19.h"
#include "data/tables/CDataTable20.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable30.h"
#include "data/tables/CDataTable31.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable35.h"
#include "data/tables/CDataTable36.h"
#include "data/tables/CDataTable37.h"
#include "data/tables/CDataTable38.h"
#include "data/tables/CDataTable39.h"
#include "data/tables/CDataTable40.h"
#include "data/tables/CDataTable42.h"
#include "data/tables/CDataTable43.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CLevelLimitTable.h"

namespace {

class DesignTableLoadTest : public DesignTablesFixture {
protected:
    // Load through the base, as the registry's pass calls it; a loader that
    // lets its failure out (table 18) counts as failed.
    bool LoadAt(int position, const std::string& text) {
        // A missing loader is recorded as a failure and answered with false, so the remaining
        // cases still run.
        CTableLoader* loader = Registry()->GetLoader<CTableLoader>(position);
        EXPECT_NE(loader, nullptr) << position;
        if (!loader) return false;
        // Each load gets a bundle name of its own, so no text is confused with that of an earlier
        // call.
        const std::string bundle = "shape_" + std::to_string(++bundleCount);
        DeliverBundle(registry, bundle, {{loader->GetTableName(), text}});
        bool ok = false;
        try {
            ok = loader->Load();
        } catch (const std::exception&) {
            ok = false;
        }
        // Runs after a caught exception as well, so the next load cannot find this text again.
        registry->BundleTextStore()->Remove(bundle);
        return ok;
    }

    // Loads one of the tables of kTypedPositions by position from a text,
    // through its own class.
    bool LoadTypedAt(int position, const std::string& text) {
        // Stays false when the position is unknown, so a caller expecting success fails as well.
        // The cases here and kTypedPositions list the same positions and have to be changed
        // together.
        bool result = false;
        switch (position) {
            case 2: Load<CDataTable02>(2, text, &result); break;
            case 3: Load<CDataTable03>(3, text, &result); break;
            case 5: Load<CDataTable05>(5, text, &result); break;
            case 8: Load<CDataTable08>(8, text, &result); break;
            case 10: Load<CDataTable10>(10, text, &result); break;
            case 11: Load<CDataTable11>(11, text, &result); break;
            case 12: Load<CDataTable12>(12, text, &result); break;
            case 13: Load<CDataTable13>(13, text, &result); break;
            case 20: Load<CDataTable20>(20, text, &result); break;
            case 29: Load<CDataTable29>(29, text, &result); break;
            case 35: Load<CDataTable35>(35, text, &result); break;
            case 36: Load<CDataTable36>(36, text, &result); break;
            case 37: Load<CDataTable37>(37, text, &result); break;
            case 38: Load<CDataTable38>(38, text, &result); break;
            case 39: Load<CDataTable39>(39, text, &result); break;
            default: ADD_FAILURE() << "not one of kTypedPositions: " << position;
        }
        return result;
    }
};

// One table's record shape and how it takes a count line that disagrees with the records. The
// function gets the record's number, starting at 1, and returns its JSON object.
struct TShapeCase {
    int position;
    std::function<std::string(int)> record;
    bool shortLoads;  // a count line above the records
    bool extraLoads;  // more records than the count line
};

// Writes the count line and the records independently, so the two can disagree: count 3 with 2
// records gives "3\n[{"id":1},{"id":2}]". A count of 1 with one record is written as a bare object
// without brackets, the form the loaders read for that count.
std::string Rows(const std::function<std::string(int)>& record, int count, int records) {
    std::string text = std::to_string(count) + "\n";
    if (count == 1 && records == 1) return text + record(1);
    text += "[";
    for (int k = 1; k <= records; ++k) text += (k > 1 ? "," : "") + record(k);
    return text + "]";
}


// Positions that LoadTypedAt can load through their own class. The sample test walks this list, so
// a position added here needs a case in that switch.
constexpr std::array<int, 15> kTypedPositions{2, 3, 5, 8, 10, 11, 12, 13, 20, 29, 35, 36, 37, 38, 39};

TEST_F(DesignTableLoadTest, CountLineAgainstRecords) {
    // Doubled braces are fmt's way to write a literal one, so k = 2 gives {"id":2}.
    auto id = [](int k) { return fmt::format(R"({{"id":{}}})", k); };
    const TShapeCase cases[] = {
        {1, id, true, false},
        {4, id, true, false},
        // The count line bounds the loop of tables 6, 34 and 40.
        {6, [](int k) { return fmt::format(R"({{"id":{0},"name":"n{0}"}})", k); }, false, true},
        {7, [](int k) { return fmt::format(R"({{"id":{0},"key2":{0}}})", k); }, true, false},
        {9, [](int k) { return fmt::format(R"({{"keyA":{0},"keyB":{0}}})", k); }, true, false},
        {14, id, true, false},
        {16, id, true, false},
        {17, id, true, false},
        {18, id, true, false},
        {19, id, true, false},
        {21, [](int k) { return fmt::format(R"({{"id":{0},"group":{0}}})", k); }, true, false},
        // Table 22 logs the record that finds no row and goes on.
        {22, [](int k) { return fmt::format(R"({{"id":{0},"keyPart1":"k{0}"}})", k); }, true, true},
        {30, id, true, false},
        {31, id, true, false},
        {33,
         [](int k) {
             return fmt::format(R"({{"key":{0},"maximum":3,"group":{0},"list1":"1","list2":"2","list3":"3"}})", k);
         },
         true, false},
        {34, [](int k) { return fmt::format(R"({{"key":{}}})", k); }, false, true},
        {40, [](int k) { return fmt::format(R"({{"id":{0},"key":{0}}})", k); }, false, true},
        {42, id, true, false},
        {43, [](int k) { return fmt::format(R"({{"pairA":{},"kind":1}})", k); }, true, false},
    };
    Player();  // table 31 needs the local player's record
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(c.position);
        // All the loads of a case go through the same loader, so each one starts from what the
        // previous one left, and the numbers 1 and 2 come back every time without counting as
        // repeats.
        EXPECT_TRUE(LoadAt(c.position, Rows(c.record, 2, 2)));
        EXPECT_TRUE(LoadAt(c.position, Rows(c.record, 1, 1)));
        // Three rows announced and two present, then two announced and three present. Most tables
        // accept the first and refuse the second; those whose loop is bound by the count line do
        // the reverse.
        EXPECT_EQ(LoadAt(c.position, Rows(c.record, 3, 2)), c.shortLoads);
        EXPECT_EQ(LoadAt(c.position, Rows(c.record, 2, 3)), c.extraLoads);
        // Broken texts fail without a crash: a count the text cannot hold,
        // a body that is not JSON, a value of the wrong kind.
        EXPECT_FALSE(LoadAt(c.position, "2000000000\n[]"));
        EXPECT_FALSE(LoadAt(c.position, "2\n[{"));
        // One text serves the whole list because it puts a string into each of the number fields
        // that the record shapes above begin with.
        EXPECT_FALSE(LoadAt(c.position, "2\n[{\"id\":\"x\",\"key\":\"x\",\"keyA\":\"x\",\"pairA\":\"x\"}]"));
    }
}

TEST_F(DesignTableLoadTest, SampleTextsThroughLoadAll) {
    // Has to come before LoadAll, since table 31 reads the player's record while it loads.
    Player();
    std::map<std::string, std::string> texts;
    for (const char* name : {"items", "design01", "design04", "design06", "design07", "design09", "design14",
                             "design16", "design17", "design18", "design19", "design21", "design22", "design30",
                             "design31", "design33", "design34", "design40", "design42", "design43"})
        texts[name] = SampleText(name);
    // All the texts travel in one bundle, and each loader picks its own out by name.
    DeliverBundle(Registry(), "samples", texts);
    registry->SetLoadFlag(1, {}, true);
    registry->LoadAll();

    // At least one value is looked up per table, which shows that each text reached its own table
    // and was read into the right fields, not merely that the load reported success.
    EXPECT_TRUE(CTableRegistry::GetTable01()->IsLoaded());
    EXPECT_EQ(CTableRegistry::GetTable01()->GetUnitValue(20002), 100);
    EXPECT_EQ(CTableRegistry::GetTable04()->GetRow(2)->Data().words[2], 51);
    EXPECT_EQ(CTableRegistry::GetTable06()->GetIdByName("field"), 101);
    EXPECT_EQ(CTableRegistry::GetTable07()->GetName(2), "Crafting");
    EXPECT_EQ(CTableRegistry::GetTable09()->GetRowByKeyB(102)->Data().text3, "second");
    EXPECT_EQ(CTableRegistry::GetTable14()->GetMaxLevel(), 3);
    EXPECT_EQ(CTableRegistry::GetTable16()->AddValue(1, 4, 1), 100);
    EXPECT_EQ(CTableRegistry::GetTable17()->GetRow(2)->Data().text6, "Leave");
    EXPECT_EQ(CTableRegistry::GetTable18()->GetRow(1)->numbers, (std::vector<std::int32_t>{3, 5}));
    EXPECT_EQ(CTableRegistry::GetTable19()->GetRow(7)->Data().firsts[4], 204);
    EXPECT_EQ(CTableRegistry::GetTable21()->GetGroupText(7), "Weapons");
    EXPECT_EQ(CTableRegistry::GetTable22()->GetTextByKey("bag_title"), "Bag");
    EXPECT_EQ(CTableRegistry::GetTable30()->GetRow(1)->Data().numbers, (std::vector<std::int32_t>{5, 7}));
    EXPECT_EQ(CTableRegistry::GetTable31()->GetLinkedItemMode(1), 1);
    EXPECT_EQ(CTableRegistry::GetTable31()->GetLinkedItemMode(3), 4);
    ASSERT_NE(CTableRegistry::GetTable33()->Lookup(12001), nullptr);
    EXPECT_EQ(CTableRegistry::GetTable34()->GetData(2).int4, 200);
    EXPECT_EQ(CTableRegistry::GetTable40()->GetRowByKeyB(2035)->Data().name, "Second chapter");
    EXPECT_EQ(CTableRegistry::GetTable42()->GetTriple(1, 3), (TDataTable42Triple{7, 8, 9}));
    EXPECT_EQ(CTableRegistry::GetTable43()->FindRow(11, 2)->Data().text, "Other kind");
    // A loader that fails names its text in the log, so no line may contain one of these names.
    // The number is padded to two digits, so 1 is searched for as "design01".
    for (int position : {1, 4, 6, 7, 9, 14, 16, 17, 18, 19, 21, 22, 30, 31, 33, 34, 40, 42, 43})
        EXPECT_FALSE(HasLine(fmt::format("design{:02}", position))) << position;
}

TEST_F(DesignTableLoadTest, EveryTableTakesItsPlaceAndLoadsItsSample) {
    for (int position : kTypedPositions) {
        auto* loader = Registry()->GetLoader<CTableLoader>(position);
        ASSERT_NE(loader, nullptr) << position;
        // The sample is chosen by the name the loader itself gives, so a name without a sample
        // text shows up as an empty text on the next line.
        const std::string name = loader->GetTableName();
        EXPECT_FALSE(SampleText(name).empty()) << name;
        EXPECT_TRUE(LoadTypedAt(position, SampleText(name))) << name;
    }
    EXPECT_NE(CTableRegistry::GetTable29(), nullptr);
    EXPECT_NE(CLevelLimitTable::Get(), nullptr);
    // The last line is added to the message for diagnosis; the empty check is needed because
    // back() on an empty vector is undefined.
    EXPECT_FALSE(HasLine("Exception")) << (Lines().empty() ? "" : Lines().back());
}

TEST_F(DesignTableLoadTest, CountLinesThatDisagreeWithTheRows) {
    struct TCase {
        int position;
        std::string text;
        bool loads;
    };
    // Too many records fail everywhere here, but too few depend on the table: table 2 leaves the
    // missing row empty, table 13 fails. In table 5 the count is compared with distinct keys, so
    // keys 1, 1, 2 fill a count of 2 while 1, 2, 3 overrun it. Table 20 places rows by seq and
    // refuses 3 under a count of 2, as well as ids such as 70000 and -1 that do not fit 16
    // unsigned bits.
    const std::vector<TCase> cases{
        {2, "3\n[{\"id\":1},{\"id\":2}]", true},           // a missing third row stays empty
        {2, "1\n{\"id\":4,\"name\":\"one\"}", true},       // a count of 1 reads one object
        {2, "0\n[{\"id\":1}]", false},                     // more records than rows
        {3, "1\n[{\"id\":1},{\"id\":2}]", false},          // an array where one object is due
        {8, "1\n[{\"id\":1},{\"id\":2}]", false},
        {12, "1\n[{\"id\":1},{\"id\":2}]", false},
        {36, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {29, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {37, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {10, "2\n[{\"id\":1},{\"id\":2},{\"id\":3}]", false},
        {11, "2\n[{\"word1\":1},{\"word1\":2},{\"word1\":3}]", false},
        {5, "2\n[{\"key\":1},{\"key\":1},{\"key\":2}]", true},  // a skipped repeat takes no row
        {5, "2\n[{\"key\":1},{\"key\":2},{\"key\":3}]", false},
        {13, "3\n[{\"key\":1,\"unlockId\":1,\"iconNumber\":1,\"name\":\"a\"},{\"key\":2}]", false},  // fewer rows than the count
        {20, "2\n[{\"seq\":3,\"id\":1,\"groupValue1\":1},{\"seq\":1,\"id\":2}]", false},    // seq beyond the count
        {20, "2\n[{\"seq\":1,\"id\":70000},{\"seq\":2,\"id\":2}]", false},                 // id beyond 16 bits
        {20, "2\n[{\"seq\":1,\"id\":-1},{\"seq\":2,\"id\":2}]", false},
        {35, "3\n[{\"id\":5,\"text\":\"x\"},{\"id\":1},{\"id\":2}]", false},               // id beyond the count
        {38, "1\n[{\"a\":1},{\"a\":2}]", false},
        {39, "1\n[{\"key\":\"a\"},{\"key\":\"b\"}]", false},
        {2, "70000\n[{\"id\":1}]", false},                 // a count the text cannot hold
        {2, "-4\n[{\"id\":1}]", false},
        {2, "2\nnot json", false},
    };
    // The position and text are added to the message because several cases share a table.
    for (const TCase& c : cases) EXPECT_EQ(LoadTypedAt(c.position, c.text), c.loads) << c.position << ": " << c.text;
}

TEST_F(DesignTableLoadTest, AFailedOrMissingTextKeepsTheEarlierRows) {
    // The helper takes its bundle away again after loading, which is why the plain Load below
    // finds no text. The pointer stays good for the whole test, as later loads reuse the same
    // loader.
    auto* t02 = Load<CDataTable02>(2);
    ASSERT_NE(t02->GetRow(7), nullptr);
    EXPECT_FALSE(t02->Load());  // the bundle is gone: no text
    EXPECT_FALSE(t02->IsLoaded());
    EXPECT_EQ(t02->GetRow(7)->Data().text5, "peak");

    // More rows than the count: rows read before the failure stay.
    bool result = true;
    // Replaces the sample by the single row 3, a known state for the overrun that follows. The
    // assertion matters because both loads write to the same result.
    Load<CDataTable02>(2, "1\n{\"id\":3}", &result);
    ASSERT_TRUE(result);
    Load<CDataTable02>(2, "2\n[{\"id\":8},{\"id\":9},{\"id\":10}]", &result);
    EXPECT_FALSE(result);
    EXPECT_NE(t02->GetRow(8), nullptr);
    EXPECT_NE(t02->GetRow(9), nullptr);
    // A load that fails among the rows is not rolled back: 8 and 9 were stored, 10 found no place,
    // and the earlier row 3 is already gone. Only a failure before the rows are reached, such as a
    // missing text, leaves the old rows whole.
    EXPECT_EQ(t02->GetRow(3), nullptr);
    EXPECT_TRUE(HasLine("more rows than its count line"));
}

}  // namespace
