// The player screens' row of the hub's creation order: the player
// information window on its own child of the hub.

#include "core/CManagerHub.h"
#include "screens/player/CSessionInfoWindow.h"

namespace {

void AddSessionInfoWindow(CManagerHub& hub) {
    if (!hub.GetSessionInfoWindow()) CManagerHub::CreateManagerObject<CSessionInfoWindow>();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSessionInfoWindowRow, "player information window",
                                 &AddSessionInfoWindow}),
};

}  // namespace
