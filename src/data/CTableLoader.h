#pragma once
// The base of every design-table loader on the table registry's object: the
// name its text is fetched by, the flag the registry sets before a load
// pass, and the load every table overrides.

#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CTableLoader : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTableLoader, engine::MonoBehaviour)
public:
    static constexpr std::string_view kLoadedTextBefore = "Table ";
    static constexpr std::string_view kLoadedTextAfter = " loaded";

    // Reads the table's text through the registry and rebuilds its rows; a
    // missing text returns false and keeps the earlier rows. The base has
    // nothing to load.
    virtual bool Load() { return true; }

    bool IsLoadRequested() const noexcept { return loadRequested_; }
    void SetLoadRequested(bool value) noexcept { loadRequested_ = value; }
    const std::string& GetTableName() const noexcept { return tableName_; }
    void SetTableName(std::string_view name) { tableName_ = name; }
    // Ordinal comparison with the table name.
    bool NameEquals(std::string_view name) const noexcept { return tableName_ == name; }

    // The finished-load line, while the table-loading log is on.
    void LogLoading() const;
    static void LogLoaded(std::string_view tableName);

private:
    bool loadRequested_ = false;
    std::string tableName_;
};
