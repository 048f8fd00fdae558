// The daily flag: pending on a new local day, saved on clear, one date per
// account, kept across a restart of the client.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "battle/CDailyFlag.h"
#include "data/DesignTablesFixture.h"
#include "engine/lib/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CNetMsgHandlers.h"
#include "net/CPacketCodec.h"
#include "player/CPlayerInfo.h"

namespace {

using engine::DateTime;
using engine::PlayerPrefs;
using std::chrono::minutes;

// 2026-12-19 00:00 UTC.
constexpr std::int64_t kDay = 1'797'638'400'000;
constexpr std::int64_t kHourMs = 3'600'000;

class DailyFlagTest : public DesignTablesFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dataDir.path()));
        Player()->accountId = "acct1";
        // The main controller's start-up adds it.
        flag = mainController->GetDailyFlag();
        ASSERT_NE(flag, nullptr);
        SetNow(kDay + 10 * kHourMs);
        DateTime::SetLocalOffsetOverride([this] { return offset; });
    }
    void TearDown() override { PlayerPrefs::Close(); }

    void SetNow(std::int64_t ms) {
        now = ms;
        DateTime::SetNowSource([this] { return now; });
    }
    static std::string Saved(const char* account) { return PlayerPrefs::GetString(CDailyFlag::KeyFor(account)); }

    CDailyFlag* flag = nullptr;
    std::int64_t now = 0;
    minutes offset{0};
};

TEST_F(DailyFlagTest, ACheckWithNothingSavedMakesThePendingFlag) {
    flag->CheckDate();
    EXPECT_TRUE(flag->IsPending());
}

TEST_F(DailyFlagTest, TheDateIsComparedByLocalDay) {
    struct Case {
        const char* what;
        const char* saved;
        std::int64_t now;
        int offsetMinutes;
        bool pending;
    };
    const Case cases[] = {
        {"earlier the same day", "2026-12-19", kDay + 20 * kHourMs, 0, false},
        {"an earlier day", "2026-12-18", kDay + 1 * kHourMs, 0, true},
        {"late in the UTC day, already the next local day", "2026-12-19", kDay + 23 * kHourMs + 1800000, 60, true},
        {"early in the UTC day, still the previous local day", "2026-12-18", kDay + 2 * kHourMs, -180, false},
        {"a saved day after today", "2026-12-25", kDay, 0, false},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), c.saved);
        SetNow(c.now);
        offset = minutes(c.offsetMinutes);
        flag->Reset();  // pending false; saves today, so put the case's date back
        PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), c.saved);
        flag->CheckDate();
        EXPECT_EQ(flag->IsPending(), c.pending) << c.what;
        EXPECT_EQ(flag->GetStoredDate(), c.saved) << c.what;
    }
}

TEST_F(DailyFlagTest, ClearingSavesTodayAndTheSameDayStaysClear) {
    PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), "2026-12-17");
    flag->CheckDate();
    ASSERT_TRUE(flag->IsPending());
    flag->SetPending(false);
    EXPECT_EQ(Saved("acct1"), "2026-12-19");
    SetNow(kDay + 23 * kHourMs);
    flag->CheckDate();
    EXPECT_FALSE(flag->IsPending());
    SetNow(kDay + 25 * kHourMs);  // the next day
    flag->CheckDate();
    EXPECT_TRUE(flag->IsPending());
}

TEST_F(DailyFlagTest, OnlyAChangeToClearSaves) {
    flag->SetPending(false);  // already false: nothing saved
    EXPECT_FALSE(PlayerPrefs::HasKey(CDailyFlag::KeyFor("acct1")));
    flag->SetPending(true);
    EXPECT_FALSE(PlayerPrefs::HasKey(CDailyFlag::KeyFor("acct1")));
}

TEST_F(DailyFlagTest, ResetSavesTodayOnlyWhenNotPending) {
    flag->CheckDate();  // nothing saved: pending
    flag->Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey(CDailyFlag::KeyFor("acct1")));
    EXPECT_FALSE(flag->IsPending());
    flag->Reset();
    EXPECT_EQ(Saved("acct1"), "2026-12-19");
    EXPECT_TRUE(flag->GetStoredDate().empty());
}

TEST_F(DailyFlagTest, TwoAccountsKeepTheirOwnDates) {
    PlayerPrefs::SetString(CDailyFlag::KeyFor("acct2"), "2026-12-19");
    flag->CheckDate();  // acct1 has nothing saved
    EXPECT_TRUE(flag->IsPending());
    flag->SetPending(false);
    EXPECT_EQ(Saved("acct1"), "2026-12-19");

    flag->Reset();
    Player()->accountId = "acct2";
    PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), "2026-12-01");
    flag->CheckDate();
    EXPECT_FALSE(flag->IsPending());  // acct2's own date is today
}

TEST_F(DailyFlagTest, TheSavedDateSurvivesARestart) {
    flag->CheckDate();
    flag->SetPending(false);
    PlayerPrefs::Close();  // the date was written to storage at once
    ASSERT_TRUE(PlayerPrefs::Open(dataDir.path()));
    flag->Reset();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dataDir.path()));
    flag->CheckDate();
    EXPECT_FALSE(flag->IsPending());
}

TEST_F(DailyFlagTest, AnUnreadableSavedDateLeavesTheFlagAsItWas) {
    PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), "19.12.2026");
    flag->CheckDate();
    EXPECT_FALSE(flag->IsPending());
}

TEST_F(DailyFlagTest, WithoutThePlayerRecordNothingIsSaved) {
    flag->CheckDate();
    RemovePlayer();
    flag->Reset();  // the save fails and is reported; the reset goes on
    EXPECT_FALSE(flag->IsPending());
    flag->CheckDate();  // loads nothing; the kept text is empty
    EXPECT_TRUE(flag->IsPending());
}

TEST_F(DailyFlagTest, TheModule3ReplyOfPositionBChecksTheDate) {
    CNetMsgHandlers* handlers = CNetMsgHandlers::Find();
    ASSERT_NE(handlers, nullptr);
    const std::string reply = CPacketCodec::EncodeByte(3) + CPacketCodec::EncodeByte(110) +
                              CPacketCodec::EncodeByte(1) + CPacketCodec::EncodeByte(2);
    PlayerPrefs::SetString(CDailyFlag::KeyFor("acct1"), "2026-12-19");
    handlers->OnPositionB(reply);
    EXPECT_FALSE(flag->IsPending());  // taken today
    SetNow(kDay + 30 * kHourMs);
    handlers->OnPositionB(reply);
    EXPECT_TRUE(flag->IsPending());
}

}  // namespace
