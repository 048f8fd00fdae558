// Route calls of the module 3 entries: commands 60, 61, 63, 65 and 66 go to
// the main controller's entry store.

#include "features/module3/CModule3EntryStore.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

ERouteResult EntryStore(TRouteInput& input) {
    CModule3EntryStore* store = CModule3EntryStore::Find();
    if (!store) return ERouteResult::NoReceiver;
    store->HandleMessage(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule3Bindings[] = {
    {"CModule3EntryStore.OnModule3Cmd60/61/63/65/66", &EntryStore},
};

[[maybe_unused]] const bool kModule3Bound = CNetRouteTable::Bind(kModule3Bindings);

}  // namespace
