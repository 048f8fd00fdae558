/*
 * Maps model names to codes, with 0 for an unknown name. The registry creates the table on first
 * request, and Load rebuilds the map from the table text.
 */
#include "data/tables/CModelCodeTable.h"

#include <vector>

#include "data/CDesignTableReader.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModelCodeTable);

CModelCodeTable* CTableRegistry::GetModelCodeTable() {
    CModelCodeTable* table = GetComponent<CModelCodeTable>();
    if (table || !gameObject()) return table;
    // Created on demand; a registry without a game object has nowhere to put it and returns null.
    table = gameObject()->AddComponent<CModelCodeTable>();
    // Later load passes read it with the other tables beside the load list.
    if (GetTablesLoaded()) table->Load();
    return table;
}

bool CModelCodeTable::Load() {
    loaded_ = CDesignTableReader::Load<TModelCodeRow>(
        *this,
        [&](int /*count*/) {
            // Any count is accepted, so the old codes go before the records are filed.
            codes_.clear();
            return true;
        },
        [&](std::vector<TModelCodeRow>& records, int /*count*/) {
            // The names are moved out of the records, which are not used again. For a repeated
            // name the first code stays.
            for (TModelCodeRow& record : records)
                if (!record.name.empty()) codes_.try_emplace(std::move(record.name), record.code);
        });
    return loaded_;
}

std::int32_t CModelCodeTable::GetCode(std::string_view modelName) const {
    auto it = codes_.find(modelName);
    return it == codes_.end() ? 0 : it->second;
}

void CModelCodeTable::SetCode(std::string_view modelName, std::int32_t code) {
    codes_.try_emplace(std::string(modelName), code);
}
