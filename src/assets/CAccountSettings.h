/*
 * Joins stored switches, run counters and item use in one component, which other code drives
 * through RunAction and the small accessors. The switch setters write to the device, while the
 * other inline setters change memory only. Some accessor names differ from the fields behind them,
 * so check the field before using one.
 */
#pragma once
// The play options of the logged-in account (three switches saved on the
// device under the account's keys), the module 19 item choice, the automatic
// use of the two recovery items, and the steps of the auto mode.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CModule19Controller;
class CModule19AutoTrigger;
class CSettingsWindow;
struct TModule3Cmd69Entry;

class CAccountSettings : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CAccountSettings, engine::MonoBehaviour)
public:
    static constexpr std::string_view kSwitchAKey = "autoContinue";
    static constexpr std::string_view kSwitchBKey = "fullRecovery";
    static constexpr std::string_view kSwitchCKey = "partRecovery";
    // Index 0 is a filler, so that a chosen index of 0 can mean no item; the real items stand at 1
    // to 3.
    static constexpr std::array<std::int16_t, 4> kModule19ItemIds = {0, 20008, 20009, 20004};
    static constexpr std::int32_t kFullRecoveryItem = 10002;
    static constexpr std::int32_t kPartRecoveryItem = 20002;
    static constexpr std::int32_t kRunItem = 10001;
    static constexpr std::int32_t kUseMode = 2;
    static constexpr std::uint8_t kModule = 19;
    static constexpr std::uint8_t kCmdRequest = 31;
    // Valid positions are 0 to 22.
    static constexpr std::size_t kPositionCount = 23;

    static std::string AccountKey(std::string_view name);
    void LoadSwitches();

    bool GetSwitchA() const noexcept { return switchA_ != 0; }
    bool GetSwitchB() const noexcept { return switchB_ != 0; }
    bool GetSwitchC() const noexcept { return switchC_ != 0; }
    void SetSwitchA(bool on);
    void SetSwitchB(bool on);
    void SetSwitchC(bool on);
    // The two recovery-item switches under the settings window's names.
    bool GetFlagB() const noexcept { return GetSwitchB(); }
    bool GetFlagC() const noexcept { return GetSwitchC(); }
    bool IsDefaultsApplied() const noexcept { return defaultsApplied_ != 0; }
    // Lets a caller clear or set the mark by hand; LoadSwitches works it out anew.
    void SetDefaultsApplied(bool on) noexcept { defaultsApplied_ = on ? 1 : 0; }
    bool IsAutoMode() const noexcept { return autoMode_ != 0; }
    bool IsRequestPending() const noexcept { return requestPending_ != 0; }
    std::int32_t GetValue2() const noexcept { return value2_; }
    void SetValue2(std::int32_t value) noexcept { value2_ = value; }
    std::int32_t GetValue3() const noexcept { return value3_; }
    void SetValue3(std::int32_t value) noexcept { value3_ = value; }
    // True for any non-zero layout code; GetLayoutCode gives the code itself.
    bool GetFlagA() const noexcept { return flagA_ != 0; }
    // The first byte of the 19/31 answer, kept whole: the settings window's layout code.
    void SetFlagA(std::uint8_t value) noexcept { flagA_ = value; }
    std::uint8_t GetLayoutCode() const noexcept { return flagA_; }
    // Reads flagB_, the field that SetFlagB writes and CanAutoContinue tests. GetFlagB above is
    // something else: it returns recovery switch B.
    bool GetAutoFlagB() const noexcept { return flagB_ != 0; }
    void SetFlagB(bool on) noexcept { flagB_ = on ? 1 : 0; }
    // The target value is the number of runs left, the same field that RunAction counts down.
    std::int32_t GetTargetValue() const noexcept { return remainingRuns_; }
    void SetTargetValue(std::int32_t value) noexcept { remainingRuns_ = value; }
    // Narrower than ResetAll: the pending request, the runs left and the position flags stay, and
    // no window is closed.
    void ClearAutoMode() noexcept {
        autoMode_ = 0;
        value3_ = 0;
    }

    bool ChooseModule19Item();
    // Not a plain getter: it makes the choice again and overwrites the stored index.
    std::int32_t GetChosenItemIndex();
    std::int32_t HeldItemsCode() const;
    static const TModule3Cmd69Entry* GetListEntry(std::int32_t itemId);
    static bool HasItem10002();
    static bool HasItem20002();
    void SetPositionFlag(bool value, std::size_t position);
    bool GetPositionFlag(std::size_t position) const;

    void ResetAll();
    void ResetActions() { ResetAll(); }
    // Switching off also drops the runs left. The side button is refreshed even when notify is
    // false.
    void SetAutoMode(bool on, bool notify);
    void NotifyModule19();
    void UpdateSettingsWindow();
    bool CanAutoContinue(std::int32_t value, std::int32_t bound1, std::int32_t bound2) const;
    // Both output values are reset at the start, to false and -1, so they are defined after a
    // failure too.
    bool UseRecoveryItems(std::int32_t from, std::int32_t to, bool& usedFull, std::int32_t& count);
    // The settings' name of UseRecoveryItems: `kind` is non-zero for one full use.
    bool CountRecoveryItemsNeeded(std::int32_t current, std::int32_t target, std::int32_t& kind,
                                  std::int32_t& count);
    void RunAction(std::int32_t kind);

protected:
    void Start() override;

private:
    // The field is passed by reference, so the three public setters share one compare, store and
    // save path.
    void SetSwitch(std::uint8_t& field, bool on, std::string_view key);
    void ShowCount(std::int32_t count);
    // The automatic mode's trigger on the hub's module 19 window, which shows the runs left.
    CModule19AutoTrigger* GetCountView();
    static CSettingsWindow* SettingsWindow();

    std::int32_t chosenItemIndex_ = 0;
    std::int32_t value2_ = 0;
    std::uint8_t flagA_ = 0;
    std::uint8_t flagB_ = 0;
    std::uint8_t switchA_ = 1;
    // Set by actions 1 and 5 of RunAction, and needed and cleared by actions 2 and 6.
    std::uint8_t requestPending_ = 0;
    std::uint8_t autoMode_ = 0;
    std::int32_t value3_ = 0;
    engine::Ref<CModule19Controller> module19Controller_;
    // Action 5 needs this above zero. Action 2 sets it to 0, so the number of runs must be given
    // after the mode was switched on.
    std::int32_t remainingRuns_ = 0;
    std::array<bool, kPositionCount> positionFlags_{};
    // The starting values of the switches hold only until LoadSwitches has run for the account.
    std::uint8_t switchB_ = 1;
    std::uint8_t switchC_ = 0;
    std::uint8_t defaultsApplied_ = 1;
    std::string message_;
};
