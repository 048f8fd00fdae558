/*
 * Checks the mapping between switch positions and their codes in both directions, then the switch
 * set held by the main controller, where reads and writes of unknown positions must do no harm.
 */
#include <gtest/gtest.h>

#include "../core/CoreFixture.h"
#include "events/CNoticeSwitches.h"

namespace {

using NoticeSwitchesTest = CoreFixture;

TEST(NoticeSwitchCodes, PositionsAndCodesConvertBothWaysAndOthersAreRefused) {
    const std::pair<std::int32_t, std::int32_t> pairs[] = {{1, 16}, {2, 4}, {3, 1}, {4, 3}, {5, 2}};
    for (auto [position, code] : pairs) {
        EXPECT_EQ(CNoticeSwitches::ToCode(position), code);
        EXPECT_EQ(CNoticeSwitches::FromCode(code), position);
    }
    // The two directions refuse with different values: -1 from ToCode, 0 from FromCode. 16 is a
    // code but no position, so a mix-up of the two would show.
    for (std::int32_t position : {0, 6, -1, 16}) EXPECT_EQ(CNoticeSwitches::ToCode(position), -1) << position;
    for (std::int32_t code : {0, 5, 6, 15, 17, -2}) EXPECT_EQ(CNoticeSwitches::FromCode(code), 0) << code;
}

TEST_F(NoticeSwitchesTest, TheMainControllersSwitchesStartOnAndIgnorePositionsOutsideTheFive) {
    CMainController* mc = MakeMainController();
    CNoticeSwitches* switches = mc->GetNoticeSwitches();
    ASSERT_NE(switches, nullptr);
    for (std::int32_t position = 1; position <= 5; ++position) EXPECT_TRUE(switches->Get(position));
    // Of these three writes the first alone takes effect.
    switches->Set(3, false);
    switches->Set(7, false);
    switches->Set(0, false);
    EXPECT_FALSE(switches->Get(3));
    EXPECT_TRUE(switches->Get(0));
    EXPECT_TRUE(switches->Get(6));
    for (std::int32_t position : {1, 2, 4, 5}) EXPECT_TRUE(switches->Get(position)) << position;
    switches->ResetAll();
    EXPECT_TRUE(switches->Get(3));
}

}  // namespace
