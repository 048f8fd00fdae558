/*
 * Keeps a map from control key to sound name, filled from the table's text and read through
 * GetSoundName. The registry creates the table on the first request for it.
 */
#include "data/tables/CClickSoundTable.h"

#include <vector>

#include "data/CDesignTableReader.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CClickSoundTable);

// Returns null when the registry has no game object to add the table to.
CClickSoundTable* CTableRegistry::GetClickSoundTable() {
    CClickSoundTable* table = GetComponent<CClickSoundTable>();
    if (table || !gameObject()) return table;
    table = gameObject()->AddComponent<CClickSoundTable>();
    // Later load passes read it with the other tables beside the load list.
    if (GetTablesLoaded()) table->Load();
    return table;
}

bool CClickSoundTable::Load() {
    loaded_ = CDesignTableReader::Load<TClickSoundRow>(
        *this,
        [&](int /*count*/) {
            // try_emplace keeps a key already present, so old entries must go first or a reload
            // would not change their sounds.
            sounds_.clear();
            return true;
        },
        [&](std::vector<TClickSoundRow>& records, int /*count*/) {
            for (TClickSoundRow& record : records)
                if (!record.key.empty()) sounds_.try_emplace(std::move(record.key), std::move(record.sound));
        });
    return loaded_;
}

const std::string& CClickSoundTable::GetSoundName(std::string_view key) const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    auto it = sounds_.find(key);
    return it == sounds_.end() ? kNone : it->second;
}

void CClickSoundTable::SetSoundName(std::string_view key, std::string_view sound) {
    sounds_.try_emplace(std::string(key), sound);
}
