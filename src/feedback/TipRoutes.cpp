// Route calls that only show a fixed text as a plain tip: module 31 command 4
// and module 48 command 3 carry nothing the client reads.

#include <cstdint>

#include "core/AppGlobals.h"
#include "data/CTextManager.h"
#include "feedback/CTipManager.h"
#include "net/CNetRouteTable.h"

namespace {

template <std::int32_t TextId>
ERouteResult ShowFixedTip(TRouteInput&) {
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (!tips) return ERouteResult::NoReceiver;
    tips->ShowPlainTip(CTextManager::GetText(TextId));
    return ERouteResult::Handled;
}

constexpr std::int32_t kModule31Cmd4Text = 2000001;
constexpr std::int32_t kModule48Cmd3Text = 100291;

constexpr TRouteBinding kTipBindings[] = {
    {"CTipManager.ShowPlainTip(2000001)", &ShowFixedTip<kModule31Cmd4Text>},
    {"CTipManager.ShowPlainTip(100291)", &ShowFixedTip<kModule48Cmd3Text>},
};

[[maybe_unused]] const bool kTipsBound = CNetRouteTable::Bind(kTipBindings);

}  // namespace
