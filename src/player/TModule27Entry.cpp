/*
 * Puts an entry back to its initial values, empty with Id 0.
 */
#include "player/TModule27Entry.h"

void TModule27Entry::Reset() {
    Id = 0;
    Text.clear();
    Value = 0;
    LockedLevel = 0;
    Grade = 0;
    Flag = false;
    Remaining = 0;
}
