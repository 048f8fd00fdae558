// Route calls the progress controller receives: module 45.

#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CProgressController.h"

namespace {

ERouteResult Module45(TRouteInput& input) {
    CProgressController* controller = CProgressController::Find();
    if (!controller) return ERouteResult::NoReceiver;
    controller->OnModule45Message(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CProgressController.OnModule45", &Module45},
};

[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
