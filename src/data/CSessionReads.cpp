/*
 * Keeps one shared set of reader functions and hands out the local player's record once both
 * exist.
 */
#include "data/CSessionReads.h"

#include <string>

#include "core/AppGlobals.h"
#include "engine/objects/Errors.h"

namespace {

// Built on first use, so a static initialiser elsewhere can fill it whatever the initialisation
// order.
CSessionReads::TReaders& Slot() {
    static CSessionReads::TReaders readers;
    return readers;
}

}  // namespace

bool CSessionReads::SetReaders(const TReaders& readers) {
    Slot() = readers;
    return true;
}

const CSessionReads::TReaders& CSessionReads::Readers() { return Slot(); }

const CPlayerInfo& CSessionReads::Require(std::string_view rule) {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player || !Slot().valueAt) throw engine::NullReferenceError(std::string(rule) + ": no local player record");
    return *player;
}
