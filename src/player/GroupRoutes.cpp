// Route calls the group lists receive: module 25 commands 1, 3, 4, 5 and 7.

#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CGroupListHandler.h"

namespace {

// Picks the handler method by command number and gives it the whole message, so each method does
// its own reading. A command outside the list still counts as handled; only a missing handler
// gives NoReceiver.
ERouteResult Module25(TRouteInput& input) {
    CGroupListHandler* handler = CGroupListHandler::Find();
    if (!handler) return ERouteResult::NoReceiver;
    const std::string_view message = input.reader.GetMessage();
    switch (input.command) {
        case 1:
            handler->OnGroupList(message);
            break;
        case 3:
            handler->OnGroupMoved(message);
            break;
        case 4:
            handler->OnJoinedGroup(message);
            break;
        case 5:
            handler->OnConfirmed(message);
            break;
        case 7:
            handler->OnGroupRemoved(message);
            break;
        default:
            break;
    }
    return ERouteResult::Handled;
}

constexpr TRouteBinding kBindings[] = {
    {"CGroupListHandler.OnModule25Cmd1/3/4/5/7", &Module25},
};

// The binding happens during static initialisation, as a side effect of setting this constant;
// nothing here reads its value.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

}  // namespace
