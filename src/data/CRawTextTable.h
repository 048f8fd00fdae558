#pragma once
// A table text kept whole under its name, without rows: the registry falls
// back to it when no loaded bundle holds a text of that name, and the event
// engine reads its event tables from it.

#include <string>
#include <string_view>

#include "data/CTableSource.h"
#include "engine/objects/MonoBehaviour.h"

class CRawTextTable : public engine::MonoBehaviour, public CTableSource {
    ENGINE_COMPONENT(CRawTextTable, engine::MonoBehaviour)
public:
    static constexpr std::string_view kNoNameText = "Raw text table without a name is not loaded";
    static constexpr std::string_view kMissingTextBefore = "Raw text table ";
    static constexpr std::string_view kMissingTextAfter = " has no text";

    bool IsLoaded() const override { return loaded_; }
    const std::string& GetTableName() const override { return tableName_; }
    void SetTableName(std::string_view name) override { tableName_ = name; }
    // Fetches the text by name and keeps it; a missing text keeps the earlier one.
    bool Load() override;
    const std::string& GetText() const noexcept { return text_; }

private:
    bool loaded_ = false;
    std::string tableName_;
    std::string text_;
};
