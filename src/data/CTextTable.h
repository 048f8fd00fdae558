#pragma once
// The localized texts: every text the game shows is a numeric id resolved
// here. Filled at start from the built-in texts, so that texts exist before
// any download, and again from the table bundle at every load pass.

#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/CTableLoader.h"

class CTextTable : public CTableLoader {
    ENGINE_COMPONENT(CTextTable, CTableLoader)
public:
    static constexpr std::string_view kTableName = "texts";
    static constexpr std::string_view kDefaultSourceName = "localized texts";
    // The built-in texts among the resources.
    static constexpr std::string_view kBuiltInResource = "texts/localized";
    // Line format: "<id>=<text>", the text ending at the end marker; a line
    // starting with the comment marker is skipped; the escape sequence stands
    // for a line break.
    static constexpr std::string_view kCommentMarker = "//";
    static constexpr std::string_view kIdSeparator = "=";
    static constexpr std::string_view kEndMarker = "##";
    static constexpr std::string_view kEscapeSequence = "\\n";
    static constexpr std::string_view kEscapeReplacement = "\n";

    CTextTable();

    void LoadBuiltIn();
    bool Load() override;
    // One line (escape sequence already replaced) into the texts.
    void ParseLine(int number, std::string_view line);
    // The text of the id, or the empty text (a console warning names the
    // calling operation and the id).
    const std::string& Lookup(std::int32_t id,
                              std::source_location caller = std::source_location::current()) const;
    void Clear();
    bool IsLoaded() const noexcept { return loaded_; }
    std::size_t Count() const noexcept { return texts_ ? texts_->size() : 0; }
    std::int32_t TotalLength() const noexcept { return totalLength_; }
    const std::string& GetSourceName() const noexcept { return sourceName_; }
    void SetSourceName(std::string_view name) { sourceName_ = name; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ReadLines(std::string_view text);

    std::string sourceName_;
    std::optional<std::unordered_map<std::int32_t, std::string>> texts_;
    std::int32_t totalLength_ = 0;
    bool loaded_ = false;
};
