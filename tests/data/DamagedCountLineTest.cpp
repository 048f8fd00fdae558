// A table text whose count line is not a number fails the load, the failure
// is reported with the loader as context, and the earlier rows stay.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DesignTablesFixture.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable13.h"
#include "data/tables/CDataTable18.h"
#include "data/tables/CDataTable22.h"
#include "data/tables/CDataTable33.h"
#include "data/tables/CDataTable34.h"
#include "data/tables/CDataTable38.h"
#include "data/tables/CDataTable39.h"

namespace {

// Hides each table's own class behind two probes on the base loader, so one loop can run over
// tables whose row lookups differ.
struct TTableCase {
    int position;
    std::function<bool(CTableLoader*)> isLoaded;
    // True while a row of the sample text is still there.
    std::function<bool(CTableLoader*)> keepsSampleRow;
};

// T has to be spelled out by the caller, as it cannot be deduced from a lambda. The casts are
// unchecked, so the position must really hold a T.
template <class T>
TTableCase Case(int position, bool (*keeps)(const T&)) {
    return {position, [](CTableLoader* l) { return static_cast<T*>(l)->IsLoaded(); },
            [keeps](CTableLoader* l) { return keeps(*static_cast<T*>(l)); }};
}

const std::vector<TTableCase>& Tables() {
    static const std::vector<TTableCase> tables = {
        Case<CDataTable01>(1, [](const CDataTable01& t) { return t.GetRow(10002) != nullptr; }),
        Case<CDataTable13>(13, [](const CDataTable13& t) { return t.GetRowsByKey() && t.GetRowsByKey()->contains(1); }),
        Case<CDataTable18>(18, [](const CDataTable18& t) { return t.GetRow(1) != nullptr; }),
        Case<CDataTable22>(22, [](const CDataTable22& t) { return t.GetRow(1) != nullptr; }),
        Case<CDataTable33>(33, [](const CDataTable33& t) { return t.GetRowByKey(9) != nullptr; }),
        Case<CDataTable34>(34, [](const CDataTable34& t) { return t.GetRow(2) != nullptr; }),
        Case<CDataTable38>(38, [](const CDataTable38& t) { return t.LookupA(5) == 9; }),
        Case<CDataTable39>(39, [](const CDataTable39& t) { return t.GetValue("beta") == 2; }),
    };
    return tables;
}

// The sample text's body under another first line.
std::string WithCountLine(const std::string& text, const std::string& line) {
    // The rest starts at the line break itself, so only the count changes: "two" gives
    // "two\n[...". A text without a line break makes substr throw.
    return line + text.substr(text.find('\n'));
}

}  // namespace

class DamagedCountLineTest : public DesignTablesFixture {};

TEST_F(DamagedCountLineTest, ACountLineThatIsNotANumberFailsTheLoadAndKeepsTheEarlierRows) {
    // A word, an empty line, a number with a letter behind it, a fraction, a sign alone and a
    // number too large for 32 bits.
    const char* damagedLines[] = {"two", "", "2x", "1.5", "+", "99999999999"};
    for (const TTableCase& c : Tables()) {
        for (const char* line : damagedLines) {
            SCOPED_TRACE(testing::Message() << "table " << c.position << ", count line \"" << line << "\"");
            // The sample is loaded again for each damaged line, because the round before left the
            // table marked as not loaded.
            CTableLoader* table = Load<CTableLoader>(c.position);
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(c.isLoaded(table));
            ASSERT_TRUE(c.keepsSampleRow(table));

            // Starts as true, so the false expected below must come from the load.
            bool result = true;
            const std::string text = WithCountLine(SampleText(table->GetTableName()), line);
            EXPECT_NO_THROW(Load<CTableLoader>(c.position, text, &result));
            EXPECT_FALSE(result);
            // Not loaded does not mean empty: the flag drops while the sample rows can still be
            // looked up.
            EXPECT_FALSE(c.isLoaded(table));
            EXPECT_TRUE(c.keepsSampleRow(table));
            EXPECT_TRUE(HasLine(table->GetTableName() + " count line")) << "not reported";
        }
    }
}
