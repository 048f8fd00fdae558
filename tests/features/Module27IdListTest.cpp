// The module 27 id list keeps the ids of real table 29 rows and asks for a
// reload of table 29 when the server's count differs, at most once a minute.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CMainController.h"
#include "data/tables/CDataTable29.h"
#include "features/module27/CModule27IdList.h"
#include "player/PlayerFixture.h"

namespace {

// Hands 27/2 id lists straight to the list object and checks which ids stay and when table 29 is
// asked to reload. IdList takes the count apart from the ids, so a test can state a count that its
// ids do not match. The fixture loads two rows, 5 and 6, so a count of 2 agrees with the table
// while 1 or 3 differs.
std::string IdList(std::int32_t count, const std::vector<int>& ids) {
    std::string m{'\x1B', '\x02'};
    for (int shift = 0; shift < 32; shift += 8) m += static_cast<char>((count >> shift) & 0xFF);
    for (const int id : ids) {
        m += static_cast<char>(id & 0xFF);
        m += static_cast<char>((id >> 8) & 0xFF);
    }
    return m;
}

class Module27IdListTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        const std::string bundle = "design29_rows";
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(), bundle,
                                            {{std::string(CDataTable29::kTableName), R"(2
[{"id":5},{"id":6}])"}});
        table = CTableRegistry::GetTable29();
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(table->Load());
        mc->GetTableRegistry()->BundleTextStore()->Remove(bundle);
        list = mc->GetModule27IdList();
        ASSERT_NE(list, nullptr);
    }

    CDataTable29* table = nullptr;
    CModule27IdList* list = nullptr;
};

TEST_F(Module27IdListTest, OnlyIdsOfRealRowsAreKept) {
    list->OnIdList(IdList(3, {5, 0, 99}));
    EXPECT_EQ(list->GetIds(), (std::vector<std::uint16_t>{5}));
    list->OnIdList(IdList(2, {6, 5}));
    EXPECT_EQ(list->GetIds(), (std::vector<std::uint16_t>{6, 5})) << "each message replaces the list";
    // The count promises two ids but the bytes hold one, so reading the second must fail instead
    // of yielding a made-up id.
    std::string cut = IdList(2, {6});
    EXPECT_ANY_THROW(list->OnIdList(cut));
}

TEST_F(Module27IdListTest, ACountThatDiffersAsksForOneReloadAMinute) {
    // Starts more than a minute in, so the time limit cannot be what holds back the first request.
    clock.Advance(61.0);
    Frame();
    list->OnIdList(IdList(1, {5}));
    const float first = table->GetLastReloadRequest();
    EXPECT_GT(first, 0.0f) << "a count that differs from the table's asks for a reload";
    clock.Advance(30.0);
    Frame();
    list->OnIdList(IdList(1, {5}));
    EXPECT_EQ(table->GetLastReloadRequest(), first) << "not twice within a minute";
    // 30 + 31 = 61 seconds since the first request. The refused try in between must not restart
    // the wait, or only 31 seconds would count here.
    clock.Advance(31.0);
    Frame();
    list->OnIdList(IdList(1, {5}));
    EXPECT_GT(table->GetLastReloadRequest(), first);
}

}  // namespace
