#pragma once
// The click sound table: the sound name of each control key (a window root's
// name followed by the control's name). It sits on the table registry's
// object outside the load list and reads its text in the registry's load
// pass, from the table bundle.

#include <boost/describe/class.hpp>

#include <map>
#include <string>
#include <string_view>

#include "data/CTableLoader.h"

struct TClickSoundRow {
    std::string key;
    std::string sound;
};
BOOST_DESCRIBE_STRUCT(TClickSoundRow, (), (key, sound))

class CClickSoundTable : public CTableLoader {
    ENGINE_COMPONENT(CClickSoundTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "click_sounds";

    bool Load() override;
    bool IsLoaded() const noexcept { return loaded_; }
    // The empty text for a key the table does not have.
    const std::string& GetSoundName(std::string_view key) const;
    // A key's sound; a later row of the same key replaces nothing (the first is kept).
    void SetSoundName(std::string_view key, std::string_view sound);
    std::size_t Count() const noexcept { return sounds_.size(); }

protected:
    void Awake() override { SetTableName(kTableName); }

private:
    bool loaded_ = false;
    std::map<std::string, std::string, std::less<>> sounds_;
};
