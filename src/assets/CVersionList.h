#pragma once
// The version of every listed bundle, read from the version-list text: one
// "name=version" a line, an optional comment after '#'. The first line of a
// name wins; lines that do not parse are skipped.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class TextAsset;
}

class CVersionEntry {
public:
    CVersionEntry(std::string name, std::int32_t version) : name_(std::move(name)), version_(version) {}
    const std::string& GetName() const noexcept { return name_; }
    std::int32_t GetVersion() const noexcept { return version_; }

private:
    std::string name_;
    std::int32_t version_;
};

class CVersionList {
public:
    static constexpr std::string_view kCommentMarker = "#";
    static constexpr std::string_view kFieldSeparator = "=";
    static constexpr int kMaxLines = 60000;
    // The day TimeVersion counts from.
    static constexpr std::string_view kBaseDate = "2012-01-01 00:00:00";

    CVersionList();

    void Reset();
    void Release();
    int IndexOf(std::string_view name) const;
    const CVersionEntry* Find(std::string_view name) const;
    std::int32_t GetVersion(std::string_view name) const;
    const CVersionEntry* Add(std::string_view name, std::int32_t version);
    void ParseLine(std::string_view line);
    void Load(const engine::TextAsset& asset);
    void Load(std::string_view text);
    // A version that grows with the clock (about one step every 0.86 s).
    std::int32_t TimeVersion(std::string_view name) const;
    const std::vector<CVersionEntry>* GetEntries() const { return entries_ ? &*entries_ : nullptr; }

private:
    struct TNameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
    };

    double baseDate_ = 0.0;  // OLE automation date
    std::optional<std::vector<CVersionEntry>> entries_;
    // Each listed name's index in entries_, so a look-up does not walk the list.
    std::unordered_map<std::string, std::size_t, TNameHash, std::equal_to<>> indexOf_;
};
