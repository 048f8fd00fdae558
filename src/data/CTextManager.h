#pragma once
// The game-wide lookup of localized texts by id, through the registry's
// text table.

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CTextTable;

class CTextManager : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTextManager, engine::MonoBehaviour)
public:
    static constexpr std::string_view kNoTableText = "No localized text table";
    static constexpr std::string_view kNoObjectText = "No object to name the localized texts after";

    // The registry's text table; none without the main controller or the registry.
    static CTextTable* GetTable();
    // The text of the id; the empty text for an unknown id or without a table.
    static const std::string& GetText(std::int32_t id,
                                      std::source_location caller = std::source_location::current());
    static void SetSourceName(const engine::Object* object, std::string_view name);
};
