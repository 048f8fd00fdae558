// The local player's unlock tree: module 7's four commands, the chain and
// prerequisite checks over the unlock table, the count of available rows and
// the refusals of the unlock check.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "data/tables/CDataTable07.h"
#include "player/CUnlockTree.h"
#include "support/TestEventMessages.h"

namespace {

// Drives the session's unlock tree from both of its inputs: table rows, written as text and
// delivered in a bundle, and module 7 messages, built byte by byte and handed to OnModule7. The
// rows must be loaded first, because unlocks and marks for an id without a row are dropped.
// Results are read back as plain tuples or through the tree's own queries. A test that runs
// several cases calls Reset between them, which empties the tree but leaves the loaded table in
// place.
struct TRow {
    int id;
    int pre1 = 0;
    int pre2 = 0;
    int level = 0;
    int hidden = 0;
    int group = 0;
    int thresholdA = 0;
    int thresholdB = 0;
};

// Writes the row count on its own line, then the rows in brackets; a single row stands without
// brackets, as the table format wants it. Two fields go out under other keys: hidden as "closed"
// and group as "key3".
std::string Table07(const std::vector<TRow>& rows) {
    std::string text = std::to_string(rows.size()) + "\n" + (rows.size() == 1 ? "" : "[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRow& r = rows[i];
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(r.id) + ",\"name\":\"Row" +
                std::to_string(r.id) + "\",\"key2\":" + std::to_string(r.id) +
                ",\"prerequisite1\":" + std::to_string(r.pre1) + ",\"prerequisite2\":" + std::to_string(r.pre2) +
                ",\"closed\":" + std::to_string(r.hidden) + ",\"requiredLevel\":" + std::to_string(r.level) +
                ",\"thresholdA\":" + std::to_string(r.thresholdA) + ",\"thresholdB\":" + std::to_string(r.thresholdB) +
                ",\"key3\":" + std::to_string(r.group) + "}";
    }
    return text + (rows.size() == 1 ? "" : "]");
}

// Builds a command 1 message: module, command, id with its low byte first, value, kind. Set(2, 5,
// false) gives 07 01 02 00 05 00. The value has one byte, so it must stay within 0 to 255.
std::string Set(int id, int value, bool kind) {
    std::string m{'\x07', '\x01'};
    m += static_cast<char>(id & 0xFF);
    m += static_cast<char>((id >> 8) & 0xFF);
    m += static_cast<char>(value);
    m += static_cast<char>(kind ? 1 : 0);
    return m;
}

class UnlockTreeTest : public PlayerFixture {
protected:
    // Replaces the table's rows and may be called repeatedly in a test; the counter gives each
    // delivery its own bundle name. A failed ASSERT leaves only this helper, so the calling test
    // would run on.
    void LoadTable07(const std::vector<TRow>& rows) {
        CTableRegistry* registry = mc->GetTableRegistry();
        const std::string bundle = "unlock_bundle_" + std::to_string(++bundles);
        testing_support::DeliverTableBundle(registry, dataDir.path(), bundle,
                                            {{std::string(CDataTable07::kTableName), Table07(rows)}});
        ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
        registry->BundleTextStore()->Remove(bundle);
    }

    CUnlockTree& Tree() { return Session().GetUnlockTree(); }

    // Entries as (id, value, unlocked).
    std::vector<std::tuple<std::uint32_t, int, bool>> Entries() {
        // The tests compare this list in order, so expected entries must be written by ascending
        // id.
        std::vector<std::tuple<std::uint32_t, int, bool>> out;
        for (const auto& [id, e] : Tree().GetEntries()) out.emplace_back(id, e.value, e.unlocked);
        return out;
    }

    int bundles = 0;
};

TEST_F(UnlockTreeTest, Command1SetsUnlocksAndValuesAsTheKindSays) {
    using TEntries = std::vector<std::tuple<std::uint32_t, int, bool>>;
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string message;
        TEntries after;
    };
    // The value byte depends on the kind. With kind true it is an on/off switch and is not stored,
    // so Set(2, 1, true) leaves value 0; with kind false it is the value itself and leaves the
    // unlocked flag alone.
    const std::vector<Case> cases = {
        {"kind true unlocks a new entry with value 0", {}, Set(2, 1, true), {{2, 0, true}}},
        {"kind true and value 0 removes an unlocked entry", {Set(2, 1, true)}, Set(2, 0, true), {}},
        {"kind true and value 0 removes an entry that carries a value", {Set(2, 5, false)}, Set(2, 0, true), {}},
        {"kind true on a valued entry unlocks it and clears its value", {Set(2, 5, false)}, Set(2, 1, true),
         {{2, 0, true}}},
        {"kind false adds a value entry", {}, Set(2, 7, false), {{2, 7, false}}},
        {"kind false and value 0 removes an entry that is not unlocked", {Set(2, 7, false)}, Set(2, 0, false), {}},
        {"kind false and value 0 keeps an unlocked entry at value 0", {Set(2, 1, true), Set(2, 4, false)},
         Set(2, 0, false), {{2, 0, true}}},
        {"kind true for an id without a row adds nothing", {}, Set(99, 1, true), {}},
    };
    // Row 2 needs row 1, yet the cases unlock 2 alone: the server's messages are taken without a
    // prerequisite check.
    LoadTable07({{1}, {2, 1}});
    for (const Case& c : cases) {
        Tree().Reset();
        for (const std::string& m : c.before) Tree().OnModule7(m);
        Tree().OnModule7(c.message);
        EXPECT_EQ(Entries(), c.after) << c.what;
    }
}

TEST_F(UnlockTreeTest, Command2UnlocksBySerialNumberAddsValuesAndMarks) {
    std::vector<TRow> rows;
    // Ids start at 101 so that serial numbers, which count table rows from 1, cannot be mistaken
    // for ids: serial 8 is id 108.
    for (int i = 1; i <= 10; ++i) rows.push_back({100 + i});
    LoadTable07(rows);
    // Group 1, bits 0x81: serials 1 and 8; group 2, bit 0x01: serial 9;
    // group 3, bit 0x01: serial 17, beyond the table (skipped).
    std::string m{'\x07', '\x02', '\x03', '\x00', '\x01', '\x00', '\x81', '\x02', '\x00', '\x01', '\x03', '\x00', '\x01'};
    // Character lists keep the zero bytes, where a string literal would end at the first one. The
    // value count is one byte, while the group counts before and after it take two. A serial is
    // (group - 1) * 8 + bit + 1, so mark group 1 with bits 0x02 is serial 2, id 102.
    m += std::string{'\x01', '\x6A', '\x00', '\x09'};  // one value: id 106 = 9
    m += std::string{'\x01', '\x00', '\x01', '\x00', '\x02'};  // marks: serial 2
    Tree().OnModule7(m);
    EXPECT_EQ(Entries(), (std::vector<std::tuple<std::uint32_t, int, bool>>{
                             {101, 0, true}, {106, 9, false}, {108, 0, true}, {109, 0, true}}));
    EXPECT_TRUE(Tree().IsMarked(102));
    EXPECT_FALSE(Tree().IsMarked(101));
    EXPECT_TRUE(mc->GetIdleMonitor()->HasActivity(CIdleMonitor::kChannelUnlockTree));
    // The display order: unlocked entries first, then the rest, each by id.
    std::vector<std::uint32_t> order;
    for (const TUnlockEntry& e : Tree().GetOrderedEntries()) order.push_back(e.id);
    // 106 comes last despite its lower id, because it has a value but is not unlocked.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{101, 108, 109, 106}));
    // Command 2 adds: a second list keeps what the first gave.
    Tree().OnModule7(testing_support::UnlockListMessage({3}));
    EXPECT_EQ(Tree().GetEntryState(101), 2);
    EXPECT_EQ(Tree().GetEntryState(103), 2);
}

TEST_F(UnlockTreeTest, Commands3And4SetTheCurrentIdAndAMark) {
    LoadTable07({{5}});
    // 0x2A is 42. The table has no row 42, but the current id is taken all the same, unlike a
    // mark.
    Tree().OnModule7(std::string{'\x07', '\x03', '\x2A', '\x00'});
    EXPECT_EQ(Tree().GetCurrentId(), 42);
    Tree().OnModule7(std::string{'\x07', '\x04', '\x05', '\x00', '\x01'});
    EXPECT_TRUE(Tree().IsMarked(5));
    Tree().OnModule7(std::string{'\x07', '\x04', '\x05', '\x00', '\x00'});
    EXPECT_FALSE(Tree().IsMarked(5));
    Tree().OnModule7(std::string{'\x07', '\x04', '\x06', '\x00', '\x01'});
    EXPECT_FALSE(Tree().IsMarked(6)) << "no row, no mark";
    Tree().Reset();
    EXPECT_EQ(Tree().GetCurrentId(), 0);
    EXPECT_TRUE(Tree().GetMarks().empty());
}

TEST_F(UnlockTreeTest, AShortMessageIsLoggedAndKeepsWhatWasReadBefore) {
    LoadTable07({{1}});
    std::string cut = Set(1, 1, true);
    // Drops the kind byte. Id and value can still be read, but no entry may appear before the
    // message is complete.
    cut.pop_back();
    EXPECT_NO_THROW(Tree().OnModule7(cut));
    EXPECT_TRUE(Tree().GetEntries().empty());
    EXPECT_TRUE(HasLine("CUnlockTree"));
}

TEST_F(UnlockTreeTest, APrerequisiteCycleEndsWhenTheListStopsGrowing) {
    // Each row needs the other, so expanding 2 only leads back to 1, which is already in the list.
    LoadTable07({{1, 2}, {2, 1}});
    EXPECT_FALSE(Tree().IsChainUnlocked(1, true));
    Tree().SetUnlocked(2, true, false);
    EXPECT_FALSE(Tree().IsChainUnlocked(1, true));
    EXPECT_TRUE(Tree().IsChainUnlocked(1, false)) << "without the id itself only 2 is tested";
    Tree().SetUnlocked(1, true, false);
    EXPECT_TRUE(Tree().IsChainUnlocked(1, true));
    EXPECT_TRUE(Tree().IsChainUnlocked(2, true));
}

TEST_F(UnlockTreeTest, AChainIsExpandedAtMost500Rows) {
    // Row i needs row i + 1: the chain of row 1 is 1, 2, ..., n.
    struct Case {
        int length;
        bool unlocked;  // with every row unlocked but the last
    };
    // With 501 rows the locked last row is still collected, so the chain fails. With 502 rows the
    // locked row 502 lies past the limit and is not tested, so the chain passes.
    for (const Case c : {Case{501, false}, Case{502, true}}) {
        std::vector<TRow> rows;
        for (int i = 1; i <= c.length; ++i) rows.push_back({i, i < c.length ? i + 1 : 0});
        LoadTable07(rows);
        Tree().Reset();
        for (int i = 1; i < c.length; ++i) Tree().SetUnlocked(i, true, false);
        // 500 expansions collect rows 1 to 501; a 502nd is not reached.
        EXPECT_EQ(Tree().IsChainUnlocked(1, true), c.unlocked) << c.length << " rows";
    }
}

TEST_F(UnlockTreeTest, ArePrerequisitesUnlockedTestsEveryNonZeroOne) {
    LoadTable07({{1}, {2}, {3, 1, 2}});
    EXPECT_TRUE(Tree().ArePrerequisitesUnlocked(1));
    EXPECT_TRUE(Tree().ArePrerequisitesUnlocked(77)) << "no row, no prerequisites";
    Tree().SetUnlocked(1, true, false);
    EXPECT_FALSE(Tree().ArePrerequisitesUnlocked(3));
    Tree().SetValue(2, 3, false);
    EXPECT_FALSE(Tree().ArePrerequisitesUnlocked(3)) << "a value entry is not unlocked";
    Tree().SetUnlocked(2, true, false);
    EXPECT_TRUE(Tree().ArePrerequisitesUnlocked(3));
    // Unlocking cleared the value 3 set above, as a kind true message does.
    EXPECT_TRUE(Tree().HasValue(2, 0, true));
    EXPECT_FALSE(Tree().HasValue(2, 3, true));
}

TEST_F(UnlockTreeTest, CountAvailableCountsReadyRowsAndStopsAt99) {
    LoadTable07({{1}, {2, 1}, {3, 1, 0, 0, 1}, {4, 2}, {5, 0, 0, 0, 0, 7}});
    // Rows 1 and 5 have no prerequisites (3 is hidden); 5 is the only goal row.
    EXPECT_EQ(Tree().CountAvailable(false), 2);
    EXPECT_EQ(Tree().CountAvailable(true), 1);
    Tree().SetUnlocked(1, true, false);
    // Row 3 also has its prerequisite now but stays out as hidden, and row 4 still waits for 2, so
    // 2 and 5 are counted.
    EXPECT_EQ(Tree().CountAvailable(false), 2) << "1 is done, 2 became ready";

    std::vector<TRow> rows;
    // A row counts as a goal row when its group is not 0, so all 120 qualify and only the cap
    // limits the result.
    for (int i = 1; i <= 120; ++i) rows.push_back({i, 0, 0, 0, 0, i});
    LoadTable07(rows);
    Tree().Reset();
    EXPECT_EQ(Tree().CountAvailable(true), CUnlockTree::kMaxAvailable);
}

TEST_F(UnlockTreeTest, CanUnlockChecksLevelThenThresholds) {
    // The row needs level 10, threshold A 3 and threshold B 5. CanUnlock takes level, A, B, id and
    // showMessage in that order, and reaching a limit exactly is enough.
    LoadTable07({{1, 0, 0, 10, 0, 0, 3, 5}});
    LoadTexts({{CUnlockTree::kLevelTextId, "Your level is too low"}});
    CTipManager* tips = AppGlobals::GetMessageUI();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(CUnlockTree::CanUnlock(9, 9, 9, 1, false));
    EXPECT_TRUE(tips->GetQueue().empty()) << "no tip without showMessage";
    EXPECT_FALSE(CUnlockTree::CanUnlock(10, 9, 4, 1, false)) << "threshold B";
    EXPECT_FALSE(CUnlockTree::CanUnlock(10, 2, 5, 1, false)) << "threshold A";
    EXPECT_TRUE(CUnlockTree::CanUnlock(10, 3, 5, 1, false));
    // CanUnlock is static but reads marks from the session's tree, so this changes the next call.
    // The mark lifts threshold B only: level 9 is still refused below.
    Tree().SetMark(1, true);
    EXPECT_TRUE(CUnlockTree::CanUnlock(10, 3, 0, 1, false)) << "a marked row skips threshold B";
    EXPECT_FALSE(CUnlockTree::CanUnlock(9, 9, 9, 1, true));
    EXPECT_FALSE(tips->GetQueue().empty());
    EXPECT_FALSE(CUnlockTree::CanUnlock(10, 3, 5, 2, false)) << "no row";
}

TEST_F(UnlockTreeTest, AReleasedTreeTakesNoMoreEntries) {
    LoadTable07({{1}});
    Tree().SetUnlocked(1, true, false);
    Tree().Release();
    EXPECT_TRUE(Tree().GetEntries().empty());
    // This message unlocks row 1 in a tree that was only Reset; after Release it adds nothing.
    Tree().OnModule7(Set(1, 1, true));
    EXPECT_TRUE(Tree().GetEntries().empty());
}

}  // namespace
