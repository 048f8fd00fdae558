#include "data/tables/CClickSoundTable.h"

ENGINE_REGISTER(CClickSoundTable);

const std::string& CClickSoundTable::GetSoundName(std::string_view key) const {
    static const std::string kNone;
    auto it = sounds_.find(key);
    return it == sounds_.end() ? kNone : it->second;
}

void CClickSoundTable::SetSoundName(std::string_view key, std::string_view sound) { sounds_[std::string(key)] = sound; }
