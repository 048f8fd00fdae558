#pragma once
// Short texts keyed by a 16-bit id, read from comma-separated lines; above
// all the server list, whose entries are the game servers and whose variants
// are their host addresses. A built-in set is read at wake-up, a second one
// downloaded during start-up; a main-controller switch picks the active one.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/CBundleTextBase.h"
#include "data/CTextLine.h"

class CTextLineTable : public CBundleTextBase {
    ENGINE_COMPONENT(CTextLineTable, CBundleTextBase)
public:
    static constexpr std::string_view kBundleName = "text_lines";
    static constexpr std::string_view kBuiltInResource = "texts/text_lines";
    static constexpr std::string_view kCommentMarker = "#";
    static constexpr char kColumnSeparator = ',';
    static constexpr std::string_view kFallbackText = "127.0.0.1";
    static constexpr std::string_view kFallbackTextDebug = "localhost";

    enum class ETarget : std::uint8_t { BuiltIn, Downloaded };

    // The entries of one set in the order they first appeared.
    struct TLineSet {
        std::vector<CTextLine> lines;
        std::unordered_map<std::uint16_t, std::size_t> byId;
        const CTextLine* Find(std::uint16_t id) const;
        void Clear() {
            lines.clear();
            byId.clear();
        }
    };

    // Where the selected server is remembered (the scene flow's selection,
    // saved on the device). Without one the current entry is the default line.
    struct TSelection {
        std::function<std::uint16_t()> get;
        std::function<void(std::uint16_t)> set;
    };

    struct TRefresh {
        bool requested = false;
        std::int32_t count = 0;
    };

    void LoadBuiltIn();
    void ParseLines(std::string_view text, ETarget target);
    const TLineSet& GetActiveSet() const;
    const TLineSet& BuiltInLines() const noexcept { return builtInLines_; }
    const TLineSet& DownloadedLines() const noexcept { return downloadedLines_; }
    std::uint16_t GetIdAt(int index) const;
    // The selected server's entry; the first entry becomes the selection
    // when the saved one is 0 or unknown. With an empty set the saved
    // selection is kept and the default line answers.
    const CTextLine* GetCurrentLine();
    std::optional<std::string> GetCurrentTag();
    const CTextLine* GetLine(std::uint16_t id) const { return GetActiveSet().Find(id); }
    std::string GetRandomText();
    std::string GetFirstText();
    static std::string_view FallbackText();

    bool RequestIfEmpty();
    void RequestAgain();
    void FailAndReset();
    const TRefresh& GetRefresh() const noexcept { return refresh_; }

    void SetSelection(TSelection selection) { selection_ = std::move(selection); }
    void SetRandomRange(CTextLine::RandomRange random) { random_ = std::move(random); }

protected:
    void Awake() override;

private:
    TLineSet builtInLines_;
    TLineSet downloadedLines_;
    TRefresh refresh_;
    std::optional<CTextLine> defaultLine_;
    TSelection selection_;
    CTextLine::RandomRange random_;
};
