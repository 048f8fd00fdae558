// Reads arbitrary text as the text lines (built-in or downloaded set) and
// works the server list over it as the login flow does: the current entry
// for a saved selection, its tag, a random and the first address. Input:
// one byte (bit 0: the built-in set), two bytes of the saved selection,
// then the text. Every entry keeps a non-zero id and at least one text, no
// text twice.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSession.h"
#include "data/CTextLineTable.h"

namespace {
std::uint16_t selection = 0;
std::uint32_t draws = 0;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz_support::KeptSessionFlags(argc, argv);
    CTextLineTable* lines = fuzz_support::Session(false).mainController->GetTableRegistry()->GetTextLineTable();
    if (!lines) std::abort();
    lines->SetSelection({[] { return selection; }, [](std::uint16_t id) { selection = id; }});
    // A fixed walk through the range, so a run repeats.
    lines->SetRandomRange([](int min, int max) { return max > min ? min + static_cast<int>(draws++ % static_cast<std::uint32_t>(max - min)) : min; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    CTextLineTable* lines = fuzz_support::Session(false).mainController->GetTableRegistry()->GetTextLineTable();
    const auto target = (data[0] & 1) ? CTextLineTable::ETarget::BuiltIn : CTextLineTable::ETarget::Downloaded;
    selection = static_cast<std::uint16_t>(data[1] | (data[2] << 8));
    lines->ParseLines(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), target);
    const CTextLineTable::TLineSet& set =
        target == CTextLineTable::ETarget::BuiltIn ? lines->BuiltInLines() : lines->DownloadedLines();
    for (const auto& line : set.lines) {
        if (line.id == 0 || line.texts.empty()) std::abort();
        const auto& texts = line.texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].empty()) std::abort();
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (texts[i] == texts[j]) std::abort();
        }
    }
    (void)lines->GetCurrentLine();
    (void)lines->GetCurrentTag();
    (void)lines->GetRandomText();
    (void)lines->GetFirstText();
    (void)lines->GetIdAt(0);
    return 0;
}
