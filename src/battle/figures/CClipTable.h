#pragma once
// The battle figures' clip table: reads the clip rows, indexes them by name,
// hands out independent copies and keeps, per clip, the effect object names
// it uses (the battle prepares and releases those objects by that list).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/figures/CClip.h"
#include "data/CTableLoader.h"

class CClipTable : public CTableLoader {
    ENGINE_COMPONENT(CClipTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "clip_table";
    // Where the authoring scene (no main controller) reads the table: the
    // application's data folder + this folder + the table name + the extension.
    static constexpr std::string_view kLocalFolder = "/tables/";
    static constexpr std::string_view kLocalExtension = ".txt";
    // Wherever an effect, sound or clip name is read from data, this name
    // means that there is none.
    static constexpr std::string_view kNoneName = "none";
    static constexpr std::string_view kDuplicateBefore = "Clip table: the clip name ";
    static constexpr std::string_view kDuplicateAfter = " is used twice; the first row is kept";
    static constexpr std::string_view kUnknownBefore = "Clip table: there is no clip ";
    static constexpr std::string_view kUnknownAfter = "";
    static constexpr std::string_view kShortRowText = "Clip table: a row counts more frames than it holds: ";

    using ResourceMap = std::map<std::string, std::vector<std::string>, std::less<>>;

    CClipTable() = default;
    CClipTable(const CClipTable& other);

    void SetDefaultTableName() { SetTableName(kTableName); }
    bool Load() override;
    bool IsLoaded() const noexcept { return loaded_; }

    // A new copy of the named row; none, with a log line, for an unknown name.
    CClipPtr GetClip(std::string_view name) const;
    // The named row itself, for copying; none, without a log line, for an
    // unknown name.
    const CClip* FindRow(std::string_view name) const;
    // Per clip name, the effect object names the clip uses (in use order,
    // duplicates kept); clips without any have no entry.
    const ResourceMap& GetResourceMap() const noexcept { return resourcesByClip_; }
    void Clear();
    std::size_t Count() const noexcept { return byName_.size(); }

    // A number the table keeps for its users; this table never writes it.
    std::int32_t GetIntValue() const noexcept { return intValue_; }

    // Builds the rows from a table text (a row-count line, then the rows);
    // what Load does with the text it fetched. False when the text cannot be read.
    bool LoadFromText(std::string_view text);

    static bool IsNoneName(std::string_view name) noexcept { return name == kNoneName; }

    // ---- for the clip authoring tool
    // The clip rows of the table text resource at `resourcePath`, in row
    // order and not indexed (duplicates kept); none when the text is missing
    // or cannot be read (the reader logs why).
    static std::vector<CClipPtr> LoadClipRows(std::string_view resourcePath);

protected:
    // A table made in any scene reads the clip table by its own name.
    void Awake() override { SetDefaultTableName(); }

private:
    void Index(std::vector<CClipPtr> rows);

    std::map<std::string, CClipPtr, std::less<>> byName_;
    ResourceMap resourcesByClip_;
    std::int32_t intValue_ = 0;
    bool loaded_ = false;
};
