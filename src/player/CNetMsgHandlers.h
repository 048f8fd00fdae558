#pragma once
// Owns the two player records and handles the server messages that change
// the local player's own values: the player information message, renaming,
// amounts, level-up, numbered value updates, the listed ids, the two status
// tables and the level limits. A component of the main controller's object.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;
class CPlayerInfo;

class CNetMsgHandlers : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNetMsgHandlers, engine::MonoBehaviour)
public:
    static constexpr std::string_view kInitialName = "Player";
    // Localized text ids of the tips.
    static constexpr std::int32_t kTextKind1 = 400011;
    static constexpr std::int32_t kTextKind2 = 400012;
    static constexpr std::int32_t kTextKind4 = 100155;
    static constexpr std::int32_t kTextIncrease = 400014;
    static constexpr std::int32_t kTextDecrease = 400015;
    static constexpr std::int32_t kTextLevelUp = 100149;
    static constexpr std::string_view kTipSeparator = " ";
    static constexpr std::string_view kTipSuffix = " ";

    CNetMsgHandlers();
    // A copy makes fresh records of its own.
    CNetMsgHandlers(const CNetMsgHandlers& other);
    ~CNetMsgHandlers() override;

    // The handler component of the main controller's object, or none.
    static CNetMsgHandlers* Find();
    // Its local record, or none without the component.
    static CPlayerInfo* FindLocalSession();

    void CreateRecords();
    // Element 1; throws NullReferenceError when the records are gone.
    CPlayerInfo& GetLocalSession();
    CPlayerInfo* GetRecord(int index) const;
    void ReleaseRecords();

    void OnPlayerInfo(std::string_view message);
    void OnRename(std::string_view message);
    void OnAmounts(std::string_view message);
    void OnFlagByteC(std::string_view message);
    void OnNumberedUpdate(std::uint16_t target, std::uint8_t kind, std::uint32_t value, bool effect);
    void OnLevelUp(std::string_view message);
    void OnListIdAdded(std::string_view message);
    void OnListIdsCleared();
    void OnPositionA(std::string_view message);
    void OnPositionB(std::string_view message);
    void OnProgressPoint(std::string_view message);
    // Reads the level limit pairs where the reader stands and moves past them.
    void ReadLevelLimits(CPacketReader& in);
    void ApplyNumberedUpdate(std::uint8_t kind, std::uint32_t value, bool effect);
    void AnnounceAmountChange(std::int32_t kind, std::int64_t oldAmount, std::int64_t newAmount);
    // The amount-change tip's text; empty when nothing is shown.
    static std::string BuildAmountChangeText(std::int32_t kind, std::int64_t oldAmount, std::int64_t newAmount);
    bool IsStatusViewShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<std::unique_ptr<CPlayerInfo>, 2> records_;
};
