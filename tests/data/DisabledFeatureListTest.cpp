// The list of features the server has switched off, and the notice a
// refused feature shows.

#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/CDisabledFeatureList.h"
#include "net/CPacketCodec.h"

namespace {

class DisabledFeatureListTest : public DataFixture {};
TEST_F(DisabledFeatureListTest, DisabledFeatures) {
    CDisabledFeatureList list;
    auto message = [](std::int32_t count, std::initializer_list<std::uint16_t> ids) {
        std::string m = CPacketCodec::EncodeByte(32) + CPacketCodec::EncodeByte(1) + CPacketCodec::EncodeInt32(count);
        for (std::uint16_t id : ids) m += CPacketCodec::EncodeUInt16(id);
        return m;
    };
    list.HandleMessage(message(3, {7, 7, 9}));
    EXPECT_EQ(list.GetIds(), (std::vector<std::int16_t>{7, 9}));
    EXPECT_TRUE(list.IsAllowed(0));
    EXPECT_TRUE(list.IsAllowed(8));
    // A count beyond the message: the ids that are there stay, no huge allocation.
    list.HandleMessage(message(0x7FFFFFFF, {4, 0}));
    EXPECT_EQ(list.GetIds(), (std::vector<std::int16_t>{4, 0}));
    EXPECT_TRUE(list.IsEventAllowed(48, 0));
    EXPECT_FALSE(list.IsEventAllowed(48, 4));
    EXPECT_TRUE(list.IsEventAllowed(47, 4));
    list.HandleMessage(message(-1, {}));
    EXPECT_TRUE(list.GetIds().empty());
}

TEST_F(DisabledFeatureListTest, AFullFrameOfIdsKeepsItsOrderAndAnswers) {
    // As many ids as one frame carries: every id twice, first falling, then
    // rising; ids past 32767 among them.
    constexpr std::int32_t kIds = 16382;
    std::string m = CPacketCodec::EncodeByte(32) + CPacketCodec::EncodeByte(1) + CPacketCodec::EncodeInt32(2 * kIds);
    std::vector<std::int16_t> falling;
    for (std::int32_t i = kIds - 1; i >= 0; --i) {
        m += CPacketCodec::EncodeUInt16(static_cast<std::uint16_t>(i * 4));
        falling.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(i * 4)));
    }
    for (std::int32_t i = 0; i < kIds; ++i) m += CPacketCodec::EncodeUInt16(static_cast<std::uint16_t>(i * 4));
    ASSERT_LE(m.size(), 0xFFFFu);
    CDisabledFeatureList list;
    list.HandleMessage(m);
    EXPECT_EQ(list.GetIds(), falling);
    EXPECT_FALSE(list.IsEventAllowed(48, 4 * 9000));  // 36000: stored negative
    EXPECT_TRUE(list.IsEventAllowed(48, 4 * 9000 + 1));
    EXPECT_TRUE(list.IsEventAllowed(48, 0));
    list.SetIds({3});
    EXPECT_FALSE(list.IsEventAllowed(48, 3));
    EXPECT_TRUE(list.IsEventAllowed(48, 4));
}

TEST_F(DisabledFeatureListTest, RefusedFeatureShowsItsNoticeEveryTime) {
    MakeRegistry();
    CDisabledFeatureList list;
    list.SetIds({12});
    EXPECT_FALSE(list.IsAllowed(12));
    EXPECT_FALSE(list.IsAllowed(12));
    int notices = 0;
    for (const auto& l : Lines()) notices += l == "This feature is not open yet." ? 1 : 0;
    EXPECT_EQ(notices, 2);
}

}  // namespace
