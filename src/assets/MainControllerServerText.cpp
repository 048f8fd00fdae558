// The main controller's reading of the start-up server text:
//   {<mode>|<value>|<bundle base address>}
// A mode that starts with "dev" (any case) turns the developer-server switch on.

#include <fmt/format.h>

#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/lib/TextCompare.h"

namespace {

// Drops index fields from the front and cuts the rest at the next separator. For "a|b|c" and index
// 1, "a|" is dropped and "b|c" is cut to "b". Too few fields give an empty view.
std::string_view Field(std::string_view text, int index) {
    for (int i = 0; i < index; ++i) {
        const auto at = text.find(CMainController::kServerTextSplit);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find(CMainController::kServerTextSplit));
}

}  // namespace

void CMainController::ApplyServerText(std::string_view text) {
    try {
        std::string_view inner = text;
        // The first opening and the last closing mark bound the fields; if either is missing or
        // they are out of order, the whole text is read as fields.
        const auto open = text.find(kServerTextOpen);
        const auto close = text.rfind(kServerTextClose);
        if (open != std::string_view::npos && close != std::string_view::npos && close > open)
            inner = text.substr(open + kServerTextOpen.size(), close - open - kServerTextOpen.size());
        const std::string_view mode = Field(inner, 0);
        if (engine::text::StartsWithIgnoreCase(mode, kDeveloperMode))
            AppGlobals::SetDeveloperHostOn(true);
        // Mode and value are stored before the address is checked, so they stand even when it is
        // empty or refused; the former address then stays in use.
        serverMode_ = std::string(mode);
        serverValue_ = std::string(Field(inner, 1));
        const std::string_view base = Field(inner, 2);
        if (base.empty()) return;
        // The address comes from the network: only web addresses are taken.
        if (!engine::text::StartsWithIgnoreCase(base, "http://") &&
            !engine::text::StartsWithIgnoreCase(base, "https://")) {
            CScreenLogger::LogWarning(fmt::format("server text: refused download address '{}'", base));
            return;
        }
        // Kept here as well as handed on, so the address is not lost when there is no download
        // manager yet.
        downloadBaseAddress_ = std::string(base);
        if (CDownloadManager* manager = GetDownloadManager()) manager->SetBaseAddress(false, base);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
