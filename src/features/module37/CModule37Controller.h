#pragma once
// The module 37 controller: ten slots, each with a kind, three value pairs,
// a queue of up to eight ids whose head counts down, a second timer, two
// bonuses the inventory adds to items of the slot's kind and a few flags.
// It reads every module 37 message into the slots, counts the countdowns
// down once per change of the wall clock's seconds, sends the feature's
// requests and keeps the feature's open flag for the main window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

struct TModule37Entry {
    static constexpr std::size_t kQueueLength = 9;

    std::uint16_t kind = 0;  // 0 = empty slot
    std::int32_t amountA = 0;
    std::int32_t limitA = 0;
    std::int32_t amountB = 0;
    std::int32_t limitB = 0;
    std::uint8_t grade = 0;  // 100 or more is full
    std::uint8_t gradeLimit = 0;
    // Positions 1 to 8 are the queue, 1 the head; position 0 is written only
    // when a message names it. Record 0 of the table has no queue.
    bool hasQueue = false;
    std::array<std::int16_t, kQueueLength> queue{};
    std::uint16_t headCountdown = 0;
    std::uint16_t bonusA = 0;
    std::uint16_t bonusB = 0;
    std::uint8_t rankA = 0;
    std::uint8_t rankB = 0;
    bool filled = false;
    std::int32_t timer = 0;  // seconds
    std::uint8_t actionAllowed = 0;

    // The queue position, checked: a record without a queue or a position
    // above 8 throws IndexOutOfRangeError.
    std::int16_t& QueueAt(std::size_t position);
};

class CModule37Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule37Controller, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 37;
    static constexpr std::size_t kTableLength = 11;
    static constexpr std::int32_t kLastSlot = 10;
    static constexpr std::uint8_t kFullGrade = 100;
    static constexpr std::int32_t kTopTier = 10;
    static constexpr std::int32_t kTierUpStep = 30;
    static constexpr std::int32_t kTierUpShortText = 100010;
    static constexpr std::int32_t kActionRefusedText = 2420022;
    static constexpr std::int32_t kTimerMinutes = 60;
    using TEntries = std::array<TModule37Entry, kTableLength>;

    // The main controller's; none without it.
    static CModule37Controller* Find();

    const TEntries& GetEntryList() const noexcept { return entries_; }
    std::uint8_t GetMode() const noexcept { return mode_; }
    // Sets the open flag; a change refreshes the main window's entry.
    void SetMode(std::uint8_t mode);
    std::int32_t GetOpeningId() const noexcept { return openingId_; }

    std::uint16_t GetEntryKind(std::int32_t i) const;
    std::int32_t FindEntryByKind(std::uint16_t kind) const;
    std::int32_t NextUsedEntry(std::int32_t i) const;
    std::int32_t PrevUsedEntry(std::int32_t i) const;
    static std::int32_t GetTierUpCost();
    bool AreAllGradesFull() const;
    bool IsNoGradeStarted() const;
    bool IsAnyGradeStarted() const;
    std::int32_t CountQueueValues(std::int32_t i) const;
    std::uint16_t GetKindBonusA(std::uint16_t kind) const;
    std::uint16_t GetKindBonusB(std::uint16_t kind) const;
    // The bonuses of the slot whose kind is the item row's kind; 0 for an
    // item without a row.
    std::uint16_t GetItemBonusA(std::uint16_t itemId) const;
    std::uint16_t GetItemBonusB(std::uint16_t itemId) const;
    std::int32_t GetEntryTimer(std::int32_t i) const;
    std::int32_t CountFilledEntries() const;

    void SendCmd1(std::uint8_t slot, std::uint16_t value);
    void SendCmd7(std::uint8_t slot) { SendSlotCommand(slot, 7); }
    void SendCmd10(std::uint8_t slot) { SendSlotCommand(slot, 10); }
    void SendCmd11();
    void SendCmd13(std::uint8_t slot, std::uint16_t value);
    void SendSlotCommand(std::uint8_t slot, std::uint8_t command);
    // 37/12 when the player's tier is below the top and the first currency
    // pays for the next tier; else the short tip, nothing sent.
    static void RequestTierUp();
    // 37/14 for a slot that allows it; else the kind's caption and text 2420022.
    void RequestCmd14(std::uint8_t slot);

    void InitEntries();
    // Drops the table (the window's selection back to 1) and builds a new one.
    void ResetEntries();
    void HandleMessage(std::string_view payload);
    void OnUnlockOpened(std::int32_t id);
    // The module 37 window's two tier parts from the player's tier.
    static void UpdateTierParts();

    // One counting step per change of the seconds part of the wall clock.
    void Tick(std::uint8_t second);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnSetQueueValue(CPacketReader& in);
    void OnSetHeadCountdown(CPacketReader& in);
    void OnDropHead(CPacketReader& in);
    void OnSetField(CPacketReader& in);
    void OnRemoveQueueValue(CPacketReader& in);
    void OnEntryList(CPacketReader& in);
    void OnPairA(CPacketReader& in);
    void OnPairB(CPacketReader& in);
    void OnFillPositions(CPacketReader& in);
    TModule37Entry& EntryAt(std::uint8_t slot);
    void RefreshIfSelected(std::uint8_t slot);
    void Send(std::string_view message);

    TEntries entries_{};
    std::uint8_t lastSecond_ = 0;
    std::int32_t openingId_ = 0;
    std::uint8_t mode_ = 0;
    std::string request_;
};
