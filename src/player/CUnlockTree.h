#pragma once
// A player's unlock tree: the entries the player holds and their stages.
// Each player record owns one, created empty with the record.

// joins: CUnlockTree
class CUnlockTree {
public:
    CUnlockTree() = default;
};
