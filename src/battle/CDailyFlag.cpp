/*
 * Keeps a pending flag and the local date on which it was last settled, stored on the device under
 * a key per account. CheckDate loads that date and raises the flag when there is none or today is
 * later; SetPending(false) lowers it and writes today's date. Reset also saves unless the flag is
 * up, then clears both members. SetPending, CheckDate and Reset log standard exceptions instead of
 * passing them on.
 */
#include "battle/CDailyFlag.h"

#include <exception>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/Errors.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CPlayerInfo.h"

ENGINE_REGISTER(CDailyFlag);

void CDailyFlag::Awake() { CMainController::RegisterPart(CMainController::EPart::DailyFlag, this); }

std::string CDailyFlag::KeyFor(std::string_view accountId) {
    std::string key(kKeyPrefix);
    key += accountId;
    return key;
}

// The local record, asked for each time: it lives with the network message
// handlers, so no handle to it is kept here.
CPlayerInfo* CDailyFlag::GetPlayer() { return AppGlobals::GetSession(); }

void CDailyFlag::SaveToday() {
    if (pending_) return;
    CPlayerInfo* player = GetPlayer();
    if (!player) throw engine::NullReferenceError("daily flag: no local player record to save for");
    engine::PlayerPrefs::SetString(KeyFor(player->accountId), engine::DateTime::FormatLocalNow(kDateFormat));
    engine::PlayerPrefs::Save();
}

void CDailyFlag::Load() {
    CPlayerInfo* player = GetPlayer();
    if (!player) return;
    const std::string key = KeyFor(player->accountId);
    if (engine::PlayerPrefs::HasKey(key)) storedDate_ = engine::PlayerPrefs::GetString(key);
}

void CDailyFlag::SetPending(bool pending) {
    try {
        if (pending == pending_) return;
        // Assigned before the save, since SaveToday returns at once while pending_ is true.
        pending_ = pending;
        if (!pending) SaveToday();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDailyFlag::CheckDate() {
    try {
        Load();
        if (!storedDate_.empty()) {
            // Today goes through the same format, so both sides have its precision.
            const std::int64_t stored = engine::DateTime::ParseLocal(storedDate_, kDateFormat);
            const std::int64_t today =
                engine::DateTime::ParseLocal(engine::DateTime::FormatLocalNow(kDateFormat), kDateFormat);
            // A date saved yesterday is less than today and raises the flag; the same day, or a
            // clock set back, leaves it unchanged.
            if (today <= stored) return;
        }
        pending_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CDailyFlag::Reset() {
    try {
        SaveToday();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Outside the try, so the state is cleared even when SaveToday throws for a missing player.
    pending_ = false;
    storedDate_.clear();
}
