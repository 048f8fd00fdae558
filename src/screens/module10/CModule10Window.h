#pragma once
// The module 10 window: the map from which the player starts battles and
// enters the module 19 groups of its nodes. It keeps the map session (a
// battle started from the map reopens it), the attempt marks, the picked
// table 40 row, and the start and enter rules of a node: a fight sends
// 10/17 with the node's key after the local checks, a reached node opens
// the module 19 window on its entry.

#include <array>
#include <cstdint>
#include <string_view>

#include "data/tables/CDataTable40.h"
#include "ui/CWindowBase.h"

class CModule10Window : public CWindowBase {
    ENGINE_COMPONENT(CModule10Window, CWindowBase)
public:
    static constexpr std::uint8_t kModule = 10;
    static constexpr std::uint8_t kCmdStart = 17;
    static constexpr std::int32_t kTextNoAttempts = 1800009;
    static constexpr std::int32_t kTextNoLineUp = 100214;
    static constexpr std::int32_t kMaxAttemptMarks = 3;
    // The detail part: the root's child of that name.
    static constexpr std::string_view kDetailChildName = "Detail";
    // The attempt marks: the root's children of this prefix and 1 to 3.
    static constexpr std::string_view kAttemptMarkPrefix = "Attempt";
    static constexpr std::string_view kCloseButtonName = "CloseButton";

    CModule10Window();

    // The map is in use: a battle started from it reopens it afterwards.
    bool GetOpenFlag() const noexcept { return mapSessionActive_; }
    bool IsMapSessionActive() const noexcept { return mapSessionActive_; }
    bool IsArrivalPending() const noexcept { return arrivalPending_; }
    void Show() override;
    void Close() override;
    void Init() override;

    // Keeps the row as the selection and the cell as the highlighted cell,
    // and shows the detail part only when the player has reached the row.
    void OnRowPicked(const TDataTable40Row& row, engine::GameObject* cell);
    const TDataTable40Row& GetSelectedRow() const noexcept { return selectedRow_; }
    engine::GameObject* GetHighlightedCell() const { return highlightedCell_.get(); }

    // Shows marks 1 to min(attempts, 3) of the local player's attempts.
    void ShowAttempts();
    // The local checks before a fight: attempts left, a line-up whose
    // cheapest value the player's third value reaches (else the refill
    // window is offered).
    static bool CanStart();
    // Sends 10/17 with the row's key; nothing for key 0.
    static void SendStart(const TDataTable40Row& row);
    void TryStart(const TDataTable40Row& row);
    // Leaves the map for the module 19 window on the row's entry.
    void EnterNode(const TDataTable40Row& row);
    void OnCloseButton();

    // The battle view's hooks: a battle shown while the map is in use closes
    // it; hidden again, the map reopens with its arrival pending.
    void OnBattleShown(bool shown);

private:
    bool mapSessionActive_ = false;
    bool arrivalPending_ = false;
    TDataTable40Row selectedRow_;
    engine::Ref<engine::GameObject> highlightedCell_;
    std::array<engine::Ref<engine::GameObject>, kMaxAttemptMarks> attemptMarks_{};
};
