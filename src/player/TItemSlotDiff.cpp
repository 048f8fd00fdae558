/*
 * Compares two item records field by field, keeping identity fields that agree and subtracting the
 * numeric ones.
 */
#include "player/TItemSlotDiff.h"

#include "data/TItemSlot.h"

TItemSlotDiff TItemSlotDiff::Compute(const TItemSlot& a, const TItemSlot& b) {
    TItemSlotDiff d;
    // Ids that differ become 0, the same value as two matching ids of 0.
    d.RefId = a.RefId == b.RefId ? a.RefId : 0;
    d.ItemId = a.ItemId == b.ItemId ? a.ItemId : 0;
    d.UniqueId = a.UniqueId == b.UniqueId ? a.UniqueId : 0;
    if (a.Name == b.Name) d.Name = a.Name;
    // Signed results let a loss show: level 5 to level 3 gives -2.
    d.Level = static_cast<std::int32_t>(b.Level) - a.Level;
    d.Experience = static_cast<std::int64_t>(b.Experience) - a.Experience;
    d.Stat1 = static_cast<std::int64_t>(b.Stat1) - a.Stat1;
    d.Stat2 = static_cast<std::int64_t>(b.Stat2) - a.Stat2;
    d.Stat3 = static_cast<std::int64_t>(b.Stat3) - a.Stat3;
    d.Stat4 = static_cast<std::int64_t>(b.Stat4) - a.Stat4;
    d.Grade = static_cast<std::int32_t>(b.Grade) - a.Grade;
    return d;
}
