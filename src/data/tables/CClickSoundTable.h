#pragma once
// The click sound table: the sound name of each control key (a window root's
// name followed by the control's name). Only the look-up is here so far.
// joins: CClickSoundTable

#include <map>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CClickSoundTable : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CClickSoundTable, engine::MonoBehaviour)
public:
    // The empty text for a key the table does not have.
    const std::string& GetSoundName(std::string_view key) const;
    void SetSoundName(std::string_view key, std::string_view sound);

private:
    std::map<std::string, std::string, std::less<>> sounds_;
};
