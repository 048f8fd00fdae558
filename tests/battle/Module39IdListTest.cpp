// The module 39 id list: only ids of table 37 rows, in message order, and
// the route that brings 39/2 to it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CModule39IdList.h"
#include "data/DesignTablesFixture.h"
#include "data/tables/CDataTable37.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"

namespace {

using C = CPacketCodec;

// Writes two header bytes, a 32-bit count and 16-bit ids. The count is passed separately from the
// ids so that a test can announce more or fewer than follow. The cast keeps the bits of a negative
// count, so -4 travels as 0xFFFFFFFC.
std::string Message(std::int32_t count, const std::vector<std::uint16_t>& ids) {
    std::string m = C::EncodeByte(39) + C::EncodeByte(2) + C::EncodeUInt32(static_cast<std::uint32_t>(count));
    for (std::uint16_t id : ids) m += C::EncodeUInt16(id);
    return m;
}

class Module39IdListTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        // The ids kept in these tests depend on these rows: 1, 2 and 3 pass, everything else is
        // dropped.
        Load<CDataTable37>(37);  // rows 1, 2 and 3
        // The main controller's start-up adds it.
        list = mainController->GetModule39IdList();
        ASSERT_NE(list, nullptr);
    }
    CModule39IdList* list = nullptr;
};

TEST_F(Module39IdListTest, KeepsOnlyIdsThatTable37Has) {
    struct Case {
        const char* what;
        std::int32_t count;
        std::vector<std::uint16_t> ids;
        std::vector<std::uint16_t> kept;
    };
    // In the first row 0, 9 and 40000 have no table row, which leaves 1 and 3 in message order.
    // With a count of -4 the id that follows is not taken, although the table has it.
    const Case cases[] = {
        {"unknown ids and 0 dropped", 5, {1, 0, 9, 3, 40000}, {1, 3}},
        {"a repeated id listed each time", 3, {2, 2, 1}, {2, 2, 1}},
        {"a count of 0 empties the list", 0, {}, {}},
        {"a negative count empties the list", -4, {1}, {}},
    };
    for (const Case& c : cases) {
        // Without earlier content the two rows that expect an empty list would pass even if
        // OnMessage did nothing.
        list->OnMessage(Message(1, {1}));  // something to replace
        list->OnMessage(Message(c.count, c.ids));
        EXPECT_EQ(list->GetIds(), c.kept) << c.what;
    }
}

TEST_F(Module39IdListTest, AShortMessageFailsAndKeepsWhatWasRead) {
    // The count promises four ids but two follow. Both are stored before the third read throws, so
    // a failed message still replaces the old list and is not rolled back.
    EXPECT_ANY_THROW(list->OnMessage(Message(4, {3, 1})));
    EXPECT_EQ(list->GetIds(), (std::vector<std::uint16_t>{3, 1}));
    // A huge count allocates nothing up front: it fails at the first missing id.
    EXPECT_ANY_THROW(list->OnMessage(Message(0x7fffffff, {2})));
    EXPECT_EQ(list->GetIds(), (std::vector<std::uint16_t>{2}));
    // Here the count itself is cut short: two bytes stand where four are read.
    EXPECT_ANY_THROW(list->OnMessage(C::EncodeByte(39) + C::EncodeByte(2) + C::EncodeUInt16(1)));
}

TEST_F(Module39IdListTest, WithoutTable37EveryIdIsDropped) {
    // Takes the tables away. Ids 1 and 2 were valid until now, and the list must drop them without
    // throwing.
    engine::Object::DestroyImmediate(registry);
    list->OnMessage(Message(2, {1, 2}));
    EXPECT_TRUE(list->GetIds().empty());
}

TEST_F(Module39IdListTest, Route39Cmd2ReachesTheMainControllersList) {
    const CNetRouteTable::TMatch match = CNetRouteTable::Match(39, 2);
    ASSERT_NE(match.row, nullptr);
    ASSERT_NE(match.call, nullptr);
    EXPECT_EQ(match.row->call, "CModule39IdList.OnMessage");

    auto* connection = engine::GameObject::Create("Net")->AddComponent<CNetConnection>();
    // Id 7 has no row in the table, so the result also shows that the route goes through the same
    // filter as a direct call.
    const std::string message = Message(2, {3, 7});
    CPacketReader reader(message);
    TRouteInput input{*connection, reader, 39, 2};
    EXPECT_EQ(match.call(input), ERouteResult::Handled);
    EXPECT_EQ(list->GetIds(), (std::vector<std::uint16_t>{3}));

    // With the list gone the same route must report NoReceiver. The message gets a new reader so
    // that this call starts from its first byte again.
    engine::Object::DestroyImmediate(list);
    CPacketReader again(message);
    TRouteInput noList{*connection, again, 39, 2};
    EXPECT_EQ(match.call(noList), ERouteResult::NoReceiver);
}

}  // namespace
