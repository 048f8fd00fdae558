// Route call of message 2/46: the main controller's 2/46 trigger.

#include "features/module2/CModule2Cmd46Trigger.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult Module2Cmd46(TRouteInput& input) {
    CModule2Cmd46Trigger* trigger = CModule2Cmd46Trigger::Find();
    // No trigger means the main controller is absent or the part has not registered itself in
    // Awake yet.
    if (!trigger) return ERouteResult::NoReceiver;
    trigger->OnMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule2Cmd46Bindings[] = {
    {"CModule2Cmd46Receiver.OnModule2Cmd46", &Module2Cmd46},
};

// Initializing this constant performs the binding during static initialization; nothing has to
// read its value.
[[maybe_unused]] const bool kModule2Cmd46Bound = CNetRouteTable::Bind(kModule2Cmd46Bindings);

}  // namespace
