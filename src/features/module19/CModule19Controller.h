#pragma once
// The data side of the module 19 feature: the groups the server lists, every
// known entry by group with its progress, the two five-second waits for the
// server's answer with the wait indicator, the completion flag, the
// module's messages and its requests with their checks. The hub creates it;
// the per-account settings live on its own object as its data object.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "features/module19/CModule19Notice.h"
#include "features/module19/TModule19Entry.h"

class CAccountSettings;
class CDataTable21Row;
class CPacketReader;

// One line of a command 6 award list.
struct TModule19Award {
    std::uint8_t Flag = 0;
    std::int16_t Id = 0;
    std::int32_t Count = 0;
    std::uint8_t Extra = 0;
};

class CModule19Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule19Controller, engine::MonoBehaviour)
public:
    using TEntryMap = std::map<std::int32_t, TModule19Entry>;
    using TGroupMap = std::map<std::int32_t, TEntryMap>;

    static constexpr std::uint8_t kModule = 19;
    static constexpr std::uint8_t kCmdRequestGroup = 2;
    static constexpr std::uint8_t kCmdEnter = 3;
    static constexpr std::uint8_t kCmdStartSession = 7;
    static constexpr std::uint8_t kCmd12 = 12;
    static constexpr std::uint8_t kCmd15 = 15;
    static constexpr std::uint8_t kCmdGiveUp = 17;
    static constexpr std::uint8_t kCmdNewEntry = 25;
    static constexpr std::uint8_t kCmdGroupListDone = 26;
    static constexpr std::uint8_t kCmdEnterAuto = 32;
    static constexpr std::uint8_t kResetModule = 1;
    static constexpr std::uint8_t kResetCommand = 66;
    static constexpr float kWaitSeconds = 5.0f;
    static constexpr std::int32_t kFixedGroupIds[] = {11006, 11007, 11009, 11008};
    // Groups that command 20 also takes off the listed groups.
    static constexpr std::int32_t kUnlistedOnRemoval[] = {11, 12, 13, 14, 15, 18, 23};
    // The entry whose view command 2 updates.
    static constexpr std::int32_t kWatchedEntryId = 10001001;
    static constexpr std::uint8_t kGroupTypeSelect = 2;
    static constexpr std::size_t kMaxGroupEntries = 9;
    static constexpr std::int32_t kGroupFullText = 700037;
    static constexpr std::int32_t kRequirementWarningText = 700017;
    static constexpr std::int32_t kGiveUpKindText = 700033;
    static constexpr std::int32_t kDefaultKindText = 700023;
    // The tips of progress kinds 1 to 7.
    static constexpr std::int32_t kKindTexts[] = {700024, 700025, 700026, 700027, 700028, 700031, 700032};
    static constexpr std::uint8_t kKindGiveUp = 8;
    static constexpr std::int32_t kSettingsRunAction = 5;
    static constexpr std::int32_t kSettingsFlagsAction = 2;
    static constexpr std::string_view kTransitionInName = "module19_transition_in";
    static constexpr std::string_view kTransitionOutName = "module19_transition_out";
    static constexpr float kTransitionDelay = 0.6f;
    static constexpr std::string_view kCompletionLogText = "module 19: completion shown ";

    CModule19Controller();
    CModule19Controller(const CModule19Controller& other);
    ~CModule19Controller() override;

    // ---- state and queries
    CAccountSettings* GetData() const;
    void SetData(CAccountSettings* settings);
    CModule19Notice& GetNotice() const { return *notice_; }
    const std::vector<std::int32_t>& GetGroupList() const noexcept { return listedGroups_; }
    const std::vector<std::int32_t>& GetAuxList() const noexcept { return auxGroups_; }
    const std::vector<std::int32_t>& GetMarkedIds() const noexcept { return markedIds_; }
    const std::vector<std::int32_t>& GetFixedGroups() const noexcept { return fixedGroups_; }
    const std::vector<std::int32_t>& GetRequestedGroups() const noexcept { return requestedGroups_; }
    std::int32_t GetQueueCount() const noexcept { return static_cast<std::int32_t>(listedGroups_.size()); }
    bool GetStateByte() const noexcept { return completionShown_; }
    bool IsEnterPending() const noexcept { return enterPending_ != 0; }
    std::int32_t GetSessionMode() const noexcept { return sessionMode_; }
    std::uint8_t GetSub21Flag() const noexcept { return sub21Flag_; }
    std::uint8_t GetCheckRequirements() const noexcept { return checkRequirements_; }
    void SetCheckRequirements(std::uint8_t value) noexcept { checkRequirements_ = value; }
    std::int32_t GetPendingSelectId() const noexcept { return pendingSelectId_; }
    bool IsPendingSelect() const noexcept { return pendingSelect_ != 0; }
    std::uint8_t GetProgressKind() const noexcept { return progressKind_; }
    bool IsActive() const noexcept { return initialLoadMode_ != 0 && initialLoadDone_ != 0; }
    bool IsFixedGroup(std::int32_t id) const;
    bool IsMarked(std::int32_t id) const;
    // The group's entries by entry id; none for an unknown group.
    const TEntryMap* FindEntry(std::int32_t groupId) const;
    std::int32_t GetGroupCount(std::int32_t groupId) const;
    bool IsGroupComplete(std::int32_t groupId) const;
    bool IsGroupFresh(std::int32_t groupId) const;
    // The entry of a table 21 row's id in the row's group; none (with
    // warning or information lines) when the row or the entry is missing.
    const TModule19Entry* FindEntryByRow(std::int32_t entryId) const;
    // The entry that links to `entryId` with the same kind (the last match
    // in map order), else the id itself; 0 and 0 without a row.
    void FindLinkingEntry(std::int32_t entryId, std::int32_t& foundId, std::int32_t& groupId) const;
    TGroupMap& GetGroups() noexcept { return groups_; }
    const TGroupMap& GetGroups() const noexcept { return groups_; }
    const std::string& GetRestoreMusicName() const noexcept { return restoreMusicName_; }
    float GetWaitStartTime() const noexcept { return waitStartTime_; }
    float GetIndicatorStartTime() const noexcept { return indicatorStartTime_; }
    std::int16_t GetResultRowId() const noexcept { return resultRowId_; }
    std::uint8_t GetResultSlot() const noexcept { return resultSlot_; }

    void SetEnterPending(std::uint8_t value);
    void ResetFlag();
    // Notes the game clock as the time of the last purchase request.
    void StampRequestTime() noexcept;
    float GetPurchaseRequestTime() const noexcept { return purchaseRequestTime_; }
    void ClearPendingSelect() noexcept;
    void ClearSessionMode() noexcept { sessionMode_ = 0; }
    void SetCompletionShown(bool value);
    void ClearCompletionShown() { SetCompletionShown(false); }
    void SetDebugLog(bool on) noexcept { debugLog_ = on ? 1 : 0; }

    // The game's return to the start: every list and group emptied, the
    // initial load forgotten.
    void Reset();
    // The developer panel's: the listed groups and every group emptied.
    void ClearGroups();
    // Clears the pending count; nothing else waits on it.
    void RunPendingRefresh();

    // ---- waits for the server
    void StartWaitTime();
    void StartWaitIfIdle();
    void StopWaitTimers();
    void ShowWaitIndicator();
    void ShowKindTip();
    void GiveUpWaiting();

    // ---- messages
    void OnMessage(std::string_view payload);

    // ---- requests, checks and transitions
    static void RequestGroup(std::int32_t groupId);
    static void SendGroupListDone();
    static void SendCmd12();
    static void SendCmd15();
    bool CanUse(std::int32_t entryId);
    bool SendEnter(std::int32_t entryId);
    void TryEnter(std::int32_t entryId);
    void StartSession();
    void CloseWindow();
    void CloseSession();
    void SendCmd25(std::int32_t entryId);
    void AddEntryFromTable40(std::int32_t entryId, std::int32_t value);
    void ShowEntry(std::int32_t entryId);
    void ShowLinkedEntry(std::int32_t entryId);
    void PlayTransition(std::string_view routeName);
    void PlayTransitionOut();
    void ShowAfterTransition();
    void ForwardResultToMarkLists();
    void ResetEntry(std::int32_t entryId);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void SleepUntilAWaitEnds();

private:
    void FillFixedGroups();
    void CloseWait();
    bool CloseWindowSteps();

    void OnGroupList(CPacketReader& in);
    void OnGroupEntries(CPacketReader& in);
    void OnResult(CPacketReader& in);
    void OnPlayerInfo(CPacketReader& in);
    void OnAwards(CPacketReader& in);
    void OnEntryUpdate(CPacketReader& in);
    void OnSub10(CPacketReader& in);
    void OnSub11();
    void OnSub13();
    void OnSub14();
    void OnSub15(CPacketReader& in);
    void OnProgressKind(CPacketReader& in);
    void OnSub19(CPacketReader& in);
    void OnRemoveGroups(CPacketReader& in);
    void OnSub21(CPacketReader& in);
    void OnSub22(CPacketReader& in);
    void OnMarkedIds(CPacketReader& in);
    void OnSub27(CPacketReader& in);
    void OnSub30();
    void OnSub31(CPacketReader& in);
    void OpenWindowWith(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                        const std::vector<TModule19Award>* awards);

    static void Send(std::string_view message);

    std::string restoreMusicName_;
    float waitStartTime_ = 0.0f;
    float indicatorStartTime_ = 0.0f;
    std::uint8_t progressKind_ = 0;
    std::vector<std::int32_t> listedGroups_;
    std::vector<std::int32_t> auxGroups_;
    std::vector<std::int32_t> markedIds_;
    std::vector<std::int32_t> fixedGroups_;
    std::vector<std::int32_t> requestedGroups_;
    TGroupMap groups_;
    std::int32_t sessionMode_ = 0;
    std::uint8_t sub21Flag_ = 0;
    std::uint8_t checkRequirements_ = 1;
    std::uint8_t pendingSelect_ = 0;
    std::int32_t pendingSelectId_ = 0;
    std::uint8_t initialLoadMode_ = 0;
    std::uint8_t initialLoadDone_ = 0;
    std::int32_t lastRequestedGroup_ = 0;
    std::shared_ptr<CModule19Notice> notice_;
    engine::Ref<CAccountSettings> data_;
    std::uint8_t debugLog_ = 0;
    std::uint8_t enterPending_ = 0;
    bool completionShown_ = false;
    std::int16_t resultRowId_ = 0;
    std::uint8_t resultSlot_ = 0;
    std::int32_t pendingRefresh_ = 0;
    std::string request_;
    std::vector<TModule19Award> awards_;
    float purchaseRequestTime_ = 0.0f;
};
