#pragma once
// The data side of module 12: the player places bag items into two numbered
// positions, asks the server to process the pair and takes them back. Keeps
// the two position records and the bag slots that may be placed, sends the
// module 12 requests and applies the replies; the module 12 window shows the
// positions. Lives on a UI object of its own.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/TItemSlot.h"
#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

// One of the two positions.
class CModule12Position {
public:
    explicit CModule12Position(std::uint16_t position = 0) : position_(position) {}

    std::uint16_t ItemId = 0;
    std::uint8_t Count = 0;
    // The unique id of the bag slot the item came from.
    std::uint16_t Source = 0;
    std::uint8_t Extra = 0;

    std::uint16_t GetPosition() const noexcept { return position_; }
    // The number stays.
    void Clear() noexcept {
        ItemId = 0;
        Count = 0;
        Source = 0;
        Extra = 0;
    }
    void CopyFrom(const CModule12Position& other) noexcept {
        ItemId = other.ItemId;
        Count = other.Count;
        Source = other.Source;
        Extra = other.Extra;
    }

private:
    std::uint16_t position_;
};

class CModule12Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule12Controller, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 12;
    static constexpr std::string_view kObjectName = "Module12Controller";
    static constexpr std::string_view kResultSound = "se_combine";
    static constexpr std::int32_t kDefaultViewMode = 4;
    // Items whose row has this flag are not placed; rows with kHiddenFlag are
    // not offered.
    static constexpr std::int32_t kUnplaceableFlag = 16;
    static constexpr std::int32_t kHiddenFlag = 2;
    static constexpr std::int32_t kTextNeedsTwo = 100148;
    static constexpr std::int32_t kTextCannotPlace = 100154;
    static constexpr std::int32_t kTextFailed = 100110;
    static constexpr std::string_view kSlotRequestFailed = "Module 12: the slot request could not be made";
    static constexpr std::string_view kCombineFailed = "Module 12: the combine request could not be made";

    // The main controller's; none without it.
    static CModule12Controller* Find();

    void Init();
    // Position 1 or 2; none for any other number or before Init.
    CModule12Position* GetPosition(std::int32_t k) noexcept;
    CModule12Position* FindPositionBySource(std::uint16_t source) noexcept;
    bool IsSlotPlaced(std::int32_t slotNumber);
    // An empty record outside the list.
    TItemSlot GetCandidate(std::int32_t index) const;
    const std::vector<TItemSlot>& GetCandidates() const noexcept { return candidates_; }
    std::int32_t GetViewMode() const noexcept { return viewMode_; }
    void SetViewMode(std::int32_t mode);
    std::uint16_t GetRequestedSource() const noexcept { return requestedSource_; }
    std::uint16_t GetResultA() const noexcept { return resultA_; }
    void SetResultA(std::uint16_t v) noexcept { resultA_ = v; }
    std::uint16_t GetResultB() const noexcept { return resultB_; }
    void SetResultB(std::uint16_t v) noexcept { resultB_ = v; }

    void HandleMessage(std::string_view message);

    void RequestCombine();
    // Position 0 takes the first free one.
    bool SendSlotRequest(std::int32_t position, std::int32_t slotNumber);
    void ReturnPlacedItems();
    void RequestRemove(std::int32_t position);
    void ClearPosition(std::int32_t position);
    void RebuildList();
    void ResetRequest();
    void OpenView();
    void CloseView();
    void CloseHubWindowIfSet(bool flag);
    void SetLocalPosition(float x, float y, float z);

protected:
    void Awake() override;

private:
    void OnResult(CPacketReader& in);
    void OnPlaced(CPacketReader& in);
    void OnCounts(CPacketReader& in);
    void OnCleared();
    void Send(std::string message);

    std::array<CModule12Position, 3> positions_{CModule12Position(0), CModule12Position(1), CModule12Position(2)};
    bool positionsMade_ = false;
    std::vector<TItemSlot> candidates_;
    std::uint16_t requestedSource_ = 0;
    std::uint16_t combineValue_ = 0;
    std::int32_t viewMode_ = kDefaultViewMode;
    std::uint16_t resultA_ = 0;
    std::uint16_t resultB_ = 0;
};
