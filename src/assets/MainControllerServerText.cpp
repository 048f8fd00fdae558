// The main controller's reading of the start-up server text:
//   {<mode>|<value>|<bundle base address>}
// A mode that starts with "dev" (any case) turns the developer-server switch on.

#include <algorithm>
#include <cctype>

#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"

namespace {
constexpr char kOpen = '{';
constexpr char kClose = '}';
constexpr char kFieldSeparator = '|';
constexpr std::string_view kDeveloperMode = "dev";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view Field(std::string_view text, int index) {
    for (int i = 0; i < index; ++i) {
        const auto at = text.find(kFieldSeparator);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + 1);
    }
    return text.substr(0, text.find(kFieldSeparator));
}
}  // namespace

void CMainController::ApplyServerText(std::string_view text) {
    try {
        const auto open = text.find(kOpen);
        const auto close = text.rfind(kClose);
        if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return;
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        if (StartsWithIgnoringCase(inner, kDeveloperMode)) AppGlobals::SetDeveloperHostOn(true);
        serverValue_ = Field(inner, 1);
        const std::string_view base = Field(inner, 2);
        if (CDownloadManager* manager = GetDownloadManager(); manager && !base.empty())
            manager->SetBaseAddress(false, base);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
