#pragma once
// Whether the once-a-day item is waiting for the local player today. The
// day it was last taken is saved on the device per account; a check on a
// later local day makes it pending again. A component of the main controller.

#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPlayerInfo;

class CDailyFlag : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDailyFlag, engine::MonoBehaviour)
public:
    // Saved setting: kKeyPrefix + the account id text.
    static constexpr std::string_view kKeyPrefix = "daily_";
    // Date only, so a day is the precision of the comparison.
    static constexpr std::string_view kDateFormat = "yyyy-MM-dd";

    bool IsPending() const noexcept { return pending_; }
    // A change to false saves today's date.
    void SetPending(bool pending);
    // Loads the saved date; with none saved, or on a later day, the flag becomes pending.
    void CheckDate();
    // The return to the start: today's date saved unless pending, then cleared.
    void Reset();

    // The saved value as last loaded (empty before any).
    const std::string& GetStoredDate() const noexcept { return storedDate_; }
    static std::string KeyFor(std::string_view accountId);

protected:
    void Awake() override;

private:
    static CPlayerInfo* GetPlayer();
    void SaveToday();
    void Load();

    std::string storedDate_;
    bool pending_ = false;
};
