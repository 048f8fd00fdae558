#pragma once
// The local player's bag: up to 200 item slots with a usable capacity of 50
// plus what was bought, the tab list the bag window shows, the selections for
// sale, locking and unlocking, the expansion offer, the module 16 messages
// that fill it and the requests built from it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CItemTable;
class CPacketReader;

class CInventory : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CInventory, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kMaxSlots = 200;
    static constexpr std::uint16_t kBaseCapacity = 50;
    static constexpr std::uint16_t kExpansionStep = 10;
    static constexpr std::uint16_t kNoExpansionCost = 0xFFFF;
    static constexpr std::int32_t kDefaultSortMode = 4;
    static constexpr std::int32_t kSortModeCount = 6;
    static constexpr std::int32_t kTabCount = 6;
    static constexpr std::uint8_t kModule = 16;
    static constexpr std::uint8_t kCmdFullList = 1;
    static constexpr std::uint8_t kCmdCapacity = 2;
    static constexpr std::uint8_t kCmdSell = 4;
    static constexpr std::uint8_t kCmdUse = 5;
    static constexpr std::uint8_t kCmdLock = 6;
    static constexpr std::uint8_t kCmdGradeUp = 7;
    static constexpr std::uint8_t kFullListSubCommand = 2;
    static constexpr std::int32_t kSlotRecordSize = 34;
    // The item-row kind a usable item has; the upgrade kind a grade-up needs.
    static constexpr std::uint8_t kUsableKind = 4;
    static constexpr std::uint8_t kUpgradableKind = 4;
    static constexpr std::int32_t kGuardedFlag = 0x80;

    // Localized texts.
    static constexpr std::int32_t kTextFullPrefix = 100233;
    static constexpr std::int32_t kTextExpandAsk = 100225;
    static constexpr std::int32_t kTextExpandOffer = 100123;
    static constexpr std::int32_t kTextCurrency = 400011;
    static constexpr std::int32_t kTextFor = 400014;
    static constexpr std::int32_t kTextSlots = 100226;
    static constexpr std::int32_t kTextAtMaximum = 100222;
    static constexpr std::int32_t kTextGained = 100012;
    static constexpr std::int32_t kTextGainedEnd = 100172;
    static constexpr std::int32_t kTextCapacityNotice = 100234;
    static constexpr std::int32_t kTextLocked = 100244;
    static constexpr std::int32_t kTextUnlocked = 100245;
    static constexpr std::int32_t kTextNothingChosen = 100250;
    static constexpr std::int32_t kTextNotEnough = 100010;
    static constexpr std::int32_t kTextGuardedSale = 100238;
    static constexpr std::int32_t kTextSellCount = 100239;
    static constexpr std::int32_t kTextSellItems = 100240;
    static constexpr std::int32_t kTextSellValue = 300012;
    static constexpr std::int32_t kTextSellAsk = 400025;
    static constexpr std::int32_t kTextKeepFirst = 100283;
    static constexpr std::int32_t kTextKeepSecond = 100284;

    // Fixed separators of the notices and tips.
    static constexpr std::string_view kSeparator1 = ": ";
    static constexpr std::string_view kSeparator2 = " ";
    static constexpr std::string_view kSeparator3 = "\n";
    static constexpr std::string_view kSeparator4 = "?";
    static constexpr std::string_view kSeparator5 = " ";
    static constexpr std::string_view kSeparator6 = "/";
    static constexpr std::string_view kSeparator7 = " [";
    static constexpr std::string_view kSeparator8 = "] ";
    static constexpr std::string_view kNoticeLogPrefix = "purchase: ";

    CInventory();

    // The inventory of the main controller's object; none without it.
    static CInventory* Find();

    void Init();
    void Reset();

    std::uint16_t GetCapacity() const noexcept { return static_cast<std::uint16_t>(extraCapacity_ + kBaseCapacity); }
    std::uint16_t GetExtraCapacity() const noexcept { return extraCapacity_; }
    void SetExtraCapacity(std::int32_t value);
    std::int32_t GetCurrentTab() const noexcept { return currentTab_; }
    std::int32_t GetSortMode() const noexcept { return sortMode_; }
    void SetSortModeValue(std::int32_t mode) noexcept { sortMode_ = mode; }
    std::uint16_t GetPendingUsePosition() const noexcept { return pendingUse_; }
    void SetPendingUsePosition(std::int32_t position) noexcept { pendingUse_ = static_cast<std::uint16_t>(position); }
    std::vector<std::int32_t>& GetSelectedList() noexcept { return selected_; }
    std::vector<std::int32_t>& GetKeptList() noexcept { return kept_; }
    std::vector<std::int32_t>& GetLockList() noexcept { return lockList_; }
    std::vector<std::int32_t>& GetUnlockList() noexcept { return unlockList_; }
    std::vector<TItemSlot>& GetTabList() noexcept { return tabList_; }
    std::int32_t GetSelectedValue() const noexcept { return selectedValue_; }
    void SetSelectedValue(std::int32_t value) noexcept { selectedValue_ = value; }
    bool GetSellMode() const noexcept { return sellMode_; }
    void SetSellMode(bool on) noexcept { sellMode_ = on; }
    bool GetHideProtected() const noexcept { return hideProtected_; }
    void SetHideProtected(bool on);
    bool GetKeepSelection() const noexcept { return keepSelection_; }
    void SetKeepSelection(bool on) noexcept { keepSelection_ = on; }
    bool GetGuardedPending() const noexcept { return guardedPending_; }

    // Look-ups: copies; the empty record for a number outside 1 to 200.
    TItemSlot GetSlot(std::int32_t n) const;
    TItemSlot GetStoredSlot(std::int32_t n) const;
    TItemSlot FindByUniqueId(std::int32_t uniqueId) const;
    // The first slot holding the item; the empty record when none does.
    TItemSlot FindByItemId(std::int32_t itemId) const;
    TItemSlot FindUntagged(std::int32_t itemId) const { return FindUntaggedFrom(0, itemId); }
    TItemSlot FindUntaggedFrom(std::int32_t start, std::int32_t itemId) const;
    std::vector<TItemSlot> ListUntagged(std::int32_t itemId) const;
    bool IsValidSlot(std::int32_t n) const noexcept { return n != 0 && n <= GetCapacity(); }
    std::int32_t GetSlotTag(std::int32_t n) const;

    std::uint16_t CountFreeSlots() const;
    std::uint16_t CountUsedSlots() const;
    std::uint16_t CountItem(std::int32_t itemId) const;
    std::string FormatSlotUsage() const;

    void SetSlotTag(std::int32_t n, std::int32_t value);
    // Sets or clears mark bit 1 << list of every slot holding the unique id
    // (list 0 to 2; 0 names no slot).
    void SetSlotFlag(std::int32_t list, bool set, std::int32_t uniqueId);
    bool HasActiveParent(std::int32_t itemId) const;
    bool HasActiveParentAt(std::int32_t uniqueId) const;
    bool MatchSlotItems(std::int32_t a, std::int32_t b) const;
    bool IsLevelChildOfItem(std::int32_t n) const;

    std::uint16_t GetExpansionCost() const;
    // Non-zero tells the caller to stop: too few free slots (the offer, or
    // the at-maximum tip when no more can be bought).
    std::int32_t EnsureFreeSlots(std::int32_t n);
    std::int32_t RequireFreeSlots() { return EnsureFreeSlots(1); }
    std::int32_t ShowFullNotice(bool silent) { return ShowNotice(silent, nullptr); }
    // 1 when the offer was shown in the hub's prompt popup (its close runs
    // onClose); 0 when the bag is already at its maximum.
    std::int32_t ShowNotice(bool silent, engine::Object* target, std::function<void()> onClose = {});
    void OfferExpansion();

    // The tab list and its order.
    void ResetTabList();
    void SelectTab(std::int32_t tab);
    void FilterIntoTabList(std::int32_t kind, bool all);
    void SetSortMode(std::int32_t mode);
    void SetSortModeQuiet(std::int32_t mode) noexcept;
    // Sorts any list of records in place; items without a row drop out.
    void SortSlots(std::int32_t mode, std::vector<TItemSlot>& list);
    TItemSlot GetTabSlot(std::int32_t position) const;
    std::int32_t FindTabIndex(std::int32_t uniqueId) const;
    bool HasCountAt(std::int32_t position) const;

    std::int32_t GetSlotValue(const TItemSlot& slot) const;
    void SelectSlot(std::int32_t n);
    std::int32_t DeselectSlot(std::int32_t n);
    void RestoreKeptSelection();
    void AddLockCandidate(std::int32_t n);
    void AddUnlockCandidate(std::int32_t n);

    // Module 16 from the server; errors are logged with this as context.
    void OnInventoryMessage(std::string_view message);
    void OnFullList(std::string_view message);
    void ReadFullList(CPacketReader& reader);
    void OnCapacity(CPacketReader& reader);
    void OnLockState(CPacketReader& reader);
    void StoreSlot(std::int32_t n, TItemSlot record);

    // Requests; each answers through module 16 later.
    std::int32_t UseItem(std::int32_t position);
    std::int32_t RequestGradeUp(std::int32_t position);
    void ConfirmSell();
    void ConfirmSellPlain();
    void ShowSellConfirm();
    void ShowKeepSellConfirm();
    void SellSelected();
    void DropSoldFromKept();
    void LockSelected() { SendLockList(lockList_, true); }
    void UnlockSelected() { SendLockList(unlockList_, false); }
    void ConfirmExpansion();

protected:
    void Awake() override;

private:
    const CItemTable& RequireItemTable() const;
    void ApplyBonuses(TItemSlot& slot) const;
    bool IsSelected(std::int32_t n) const;
    void ShowSelectionLabels();
    void WalkForGuarded();
    void SendLockList(std::vector<std::int32_t>& list, bool lock);
    void Send(const std::string& request);
    // Shows a tip or a dialog text through the window it belongs to.
    void ShowTip(const std::string& text);
    // The hub's confirm dialog asks again before a sale that holds a guarded item.
    void AskGuardedSale();
    // The expansion offer in the hub's prompt popup: ConfirmExpansion on confirm.
    void ShowExpansionPrompt(const std::string& text, std::function<void()> onClose);

    std::array<TItemSlot, kMaxSlots + 1> slots_;
    std::vector<TItemSlot> tabList_;
    std::uint16_t extraCapacity_ = 0;
    std::int32_t currentTab_ = 0;
    std::int32_t sortMode_ = kDefaultSortMode;
    std::uint16_t pendingUse_ = 0;
    std::vector<std::int32_t> selected_;
    std::vector<std::int32_t> kept_;
    std::int32_t selectedValue_ = 0;
    bool sellMode_ = false;
    bool guardedPending_ = false;
    bool hideProtected_ = true;
    bool keepSelection_ = false;
    std::vector<std::int32_t> lockList_;
    std::vector<std::int32_t> unlockList_;
    engine::Ref<engine::Object> pendingDialogTarget_;
    // Reused by every sort so that sorting makes no list of its own.
    std::vector<TItemSlot> sortScratch_;
    std::vector<std::pair<std::int64_t, std::uint32_t>> sortKeys_;
    std::string request_;
};
