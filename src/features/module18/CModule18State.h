#pragma once
// The local player's module 18 step: which step of the step table (design
// table 20) the player stands on, the gate that may still close it and the
// entries already taken. It asks the server past a gate once the gate's
// unlock entry is complete and opens, refreshes or closes the module 18
// window. Each player record owns one, created with the record.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"

class CDataTable20;
class CDataTable20Row;

class CModule18Data {
public:
    // A step row id of table 20; the table's row array length when no step is left.
    std::int16_t StepId = 0;
    // 0: the step is open; else, with StepId, the gate row of table 07.
    std::int16_t GateId = 0;
    // Bit i set: entry i of the step is taken.
    std::uint8_t TakenMask = 0;
};

class CModule18State {
public:
    static constexpr std::uint8_t kModule = 18;
    static constexpr std::uint8_t kCommandPassGate = 1;
    static constexpr std::uint8_t kCommandChoice = 2;
    static constexpr std::uint8_t kCommandTaken = 3;

    CModule18State();
    ~CModule18State();

    const CModule18Data& GetData() const noexcept { return *data_; }

    // The message carries no command byte: StepId, GateId and TakenMask
    // follow the module byte; they are stored only once all three are read.
    void OnModule18Message(std::string_view message);
    // Whether the step is open; sends 18/1 every time the gate's unlock
    // entry is complete (the step opens only with the server's GateId 0).
    bool CheckReady();
    // The open step's row when its unlock key's prerequisites are met.
    const CDataTable20Row* GetCurrentRow();
    // Opens, refreshes or closes the hub's module 18 window.
    void Refresh();
    void OnUnlocksChanged() { Refresh(); }
    CDataTable20* GetStepTable();
    // The length of the table's row array (its rows and the empty row 0);
    // 0 without the table.
    std::size_t GetStepRowCount();

    // The two requests of the choice popup.
    static void SendChoice(std::uint16_t entryId);
    static void SendTaken(std::uint8_t taken);

private:
    std::unique_ptr<CModule18Data> data_;
    engine::Ref<CDataTable20> stepTable_;
};
