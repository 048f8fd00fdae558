#pragma once
// A player's state of the module 18 feature; each player record owns one,
// created empty with the record.

// joins: CModule18State
class CModule18State {
public:
    CModule18State() = default;
};
