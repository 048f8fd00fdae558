#pragma once
// The player's three lists of ten marked bag slots with their column flags
// and options, the active list and the server's permission to copy list 1
// into list 2. A slot held by list L carries bit 1 << (L - 1) in its mark
// bits. Module 3 command 92 fills the lists; saves go out with the same command.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/objects/MonoBehaviour.h"

class CGroupInfo;
class CInventory;
class CPacketReader;

class CItemMarkLists : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemMarkLists, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kListCount = 3;
    static constexpr std::int32_t kPositions = 10;
    static constexpr std::int32_t kColumns = 5;
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCommand = 92;
    static constexpr std::uint8_t kSubLists = 1;
    static constexpr std::uint8_t kSubColumnValues = 2;
    static constexpr std::uint8_t kSubCopyAllowed = 3;
    static constexpr std::uint8_t kSubCopy = 4;
    static constexpr std::uint8_t kStepModule1 = 1;
    static constexpr std::uint8_t kStepModule10 = 10;
    static constexpr std::uint8_t kStepCommand = 15;
    // The bonus a mark adds to its column.
    static constexpr std::int32_t kMarkBonus = 3;

    static constexpr std::int32_t kTextSaved = 1200001;
    static constexpr std::int32_t kTextListEmpty = 1200002;
    static constexpr std::int32_t kTextNoValue = 100214;
    static constexpr std::int32_t kTextNoRequirementMet = 500207;

    // Element 0 of each array is unused.
    using TList = std::array<std::uint16_t, kPositions + 1>;
    using TFlags = std::array<std::uint8_t, kColumns + 1>;
    // A copy of the lists as the windows edit it.
    struct TListCopy {
        std::int32_t active = 1;
        std::array<TList, kListCount> lists{};
        std::array<TFlags, kListCount> flags{};
        std::array<std::uint8_t, kListCount> options{};
    };

    CItemMarkLists();

    void ClearAll();
    std::int32_t GetActiveList() const noexcept { return active_; }
    void SetActiveList(std::int32_t list) noexcept { active_ = list; }
    bool GetCopyAllowed() const noexcept { return copyAllowed_; }
    std::uint16_t GetPendingList() const noexcept { return pendingList_; }
    void SetPendingList(std::uint16_t list) noexcept { pendingList_ = list; }
    std::int32_t GetPendingSlot() const noexcept { return pendingSlot_; }
    void SetPendingSlot(std::int32_t slot) noexcept { pendingSlot_ = slot; }
    std::uint8_t GetPendingFlag() const noexcept { return pendingFlag_; }
    void SetPendingFlag(std::uint8_t flag) noexcept { pendingFlag_ = flag; }
    // The pending object of a later mark-list request: an engine object, or
    // a group entry (held weakly: the group lists own their entries).
    engine::Object* GetPendingTarget() const { return pendingTarget_.get(); }
    void SetPendingTarget(engine::Object* target) {
        pendingTarget_ = target;
        pendingGroup_.reset();
    }
    std::shared_ptr<CGroupInfo> GetPendingGroup() const { return pendingGroup_.lock(); }
    void SetPendingGroup(const std::shared_ptr<CGroupInfo>& group) {
        pendingTarget_ = nullptr;
        pendingGroup_ = group;
    }

    // The design row an edit started elsewhere previews, with its level
    // bonus and flag: the pending list, slot and flag.
    std::int32_t GetPreviewRowId() const noexcept { return pendingList_; }
    std::int32_t GetPreviewLevel() const noexcept { return pendingSlot_; }
    bool GetPreviewFlag() const noexcept { return pendingFlag_ != 0; }
    // The group whose line-up is being edited, as the preview reads it: its
    // design row (type id), marked flag, first value and second value.
    struct TCurrentRecord {
        std::int32_t rowId = 0;
        bool flag = false;
        std::int32_t value = 0;
        std::int32_t level = 0;
    };
    // None without a pending group.
    std::optional<TCurrentRecord> GetCurrentRecord() const;

    // List 1 to 3, position 1 to 10 / column 1 to 5; 0 outside.
    std::uint16_t GetEntry(std::int32_t list, std::int32_t position) const noexcept;
    std::uint8_t GetColumnFlag(std::int32_t list, std::int32_t column) const noexcept;
    std::uint8_t GetListOption(std::int32_t list) const noexcept;
    std::int32_t GetColumnValue(std::int32_t column) const noexcept;

    // The column values are the formation positions (1 to 5) the server
    // puts the five front slots on: copied into `out` when it has their
    // length (element 0 unused).
    void CopyPositions(std::span<std::int32_t> out) const;

    // Sets the bits of every held slot (never clears).
    void ApplyMarks();
    // ApplyMarks, then copies everything into the destination.
    void CopyListsOut(TListCopy& out);
    // Copies everything into the destination, marks untouched.
    void CopyTo(TListCopy& out) const;

    // Module 3 command 92; an error is logged with this as context and ends the message.
    void OnMarkListMessage(std::string_view message);
    void OnModule3Cmd92(std::string_view message) { OnMarkListMessage(message); }

    void RefreshMarkViews();
    // The two totals of the active list, also shown in the group window.
    std::pair<std::int32_t, std::int32_t> ShowActiveTotals();

    // Sends the save request; false (nothing sent) when list 1 or 2 is all zeros or on an error.
    bool SendLists(const TListCopy& lists);
    // The slot list window's save: SendLists, then the checks that may start the next step.
    bool SaveLists(const TListCopy& lists);
    // Module 3 command 92 sub-command 1 followed by the body.
    void SendListMessage(std::string_view body);
    void SaveThirdList(const TList& list3, const TFlags& flags3, std::uint8_t option3);
    void StartAfterSave();
    void CopyFirstToSecond();

protected:
    void Awake() override;

private:
    void OnLists(CPacketReader& in);
    void OnColumnValues(CPacketReader& in);
    std::int32_t ColumnTotal(const TList& list, const TFlags& flags, std::int32_t half, std::int32_t markValue,
                             std::int32_t markPosition, std::array<std::uint8_t, kColumns + 1>& mask, bool first) const;
    void Send(const std::string& request);
    static void ShowTip(std::int32_t textId);

    std::array<TList, kListCount> lists_{};
    std::array<TFlags, kListCount> flags_{};
    std::array<std::uint8_t, kListCount> options_{};
    std::array<std::int32_t, kColumns + 1> columnValues_{};
    std::int32_t active_ = 1;
    bool copyAllowed_ = false;
    engine::Ref<engine::Object> pendingTarget_;
    std::weak_ptr<CGroupInfo> pendingGroup_;
    std::uint16_t pendingList_ = 0;
    std::int32_t pendingSlot_ = 0;
    std::uint8_t pendingFlag_ = 0;
    std::string request_;
};
