// Route calls the feature controllers receive, and the refreshes they add to
// the player data and the tables: modules 12, 24, 27 (3, 5, 6), 40, 42 (2 to
// 4) and 49; table 30's load rebuilds the module 27 list.

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "data/tables/CDataTable30.h"
#include "features/module12/CModule12Controller.h"
#include "features/module24/CModule24Controller.h"
#include "features/module27/CModule27Controller.h"
#include "features/module40/CModule40Controller.h"
#include "features/module42/CModule42Controller.h"
#include "features/module49/CModule49Controller.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"

namespace {

// Handled means only that a receiver was found. What the handler made of the message does not
// reach the caller of the route.
constexpr ERouteResult kHandled = ERouteResult::Handled;
constexpr ERouteResult kNoReceiver = ERouteResult::NoReceiver;

// The whole message to the receiver's handler.
template <class T, void (T::*Handle)(std::string_view)>
ERouteResult GiveMessage(TRouteInput& input) {
    // The handler is a template argument, so each use gives a plain function whose address fits in
    // kBindings. It gets the message text and not the reader; CModule12Controller::HandleMessage,
    // for one, makes a reader of its own over it.
    T* receiver = T::Find();
    if (!receiver) return kNoReceiver;
    (receiver->*Handle)(input.reader.GetMessage());
    return kHandled;
}

ERouteResult Module27(TRouteInput& input) {
    CModule27Controller* c = CModule27Controller::Find();
    if (!c) return kNoReceiver;
    // The last branch takes every command other than 3 and 5, which is 6 under the binding's name.
    // A further command bound here would also end in HandleValueNotice unless it gets its own
    // test.
    if (input.command == 3) c->HandleIdList(input.reader);
    else if (input.command == 5) c->HandleListEnabled(input.reader);
    else c->HandleValueNotice(input.reader);
    return kHandled;
}

ERouteResult Module42(TRouteInput& input) {
    CModule42Controller* c = CModule42Controller::Find();
    if (!c) return kNoReceiver;
    if (input.command == 2) c->HandleValues(input.reader);
    else if (input.command == 3) c->HandleListA(input.reader);
    else c->HandleListB(input.reader);
    return kHandled;
}

ERouteResult Module49(TRouteInput& input) {
    CModule49Controller* c = CModule49Controller::Find();
    if (!c) return kNoReceiver;
    // As in Module27, the last branch is the catch-all; command 3 reaches HandleList that way.
    if (input.command == 1) c->HandleEntry(input.reader);
    else if (input.command == 2) c->HandleRemoved(input.reader);
    else c->HandleList(input.reader);
    return kHandled;
}

// Nothing is read from the message: its arrival alone ends the pending request.
ERouteResult Module49Answered(TRouteInput&) {
    CModule49Controller* c = CModule49Controller::Find();
    if (!c) return kNoReceiver;
    c->ClearRequestPending();
    return kHandled;
}

// The names are plain strings, so renaming a class or a handler leaves them unchanged and the
// compiler does not compare them with anything.
constexpr TRouteBinding kBindings[] = {
    {"CModule12Controller.OnModule12", &GiveMessage<CModule12Controller, &CModule12Controller::HandleMessage>},
    {"CModule24Controller.OnModule24", &GiveMessage<CModule24Controller, &CModule24Controller::OnMessage>},
    {"CModule27Controller.OnModule27Cmd3/5/6", &Module27},
    {"CModule40Controller.OnModule40", &GiveMessage<CModule40Controller, &CModule40Controller::HandleMessage>},
    {"CModule42Controller.OnModule42Cmd2/3/4", &Module42},
    {"CModule49Controller.OnModule49Cmd1/2/3", &Module49},
    {"CModule49Controller.OnModule49Cmd4", &Module49Answered},
};

// Bind runs as this constant's initialiser. Nothing reads the constant, so removing it as unused
// would remove the bindings.
[[maybe_unused]] const bool kBound = CNetRouteTable::Bind(kBindings);

constexpr int kModule27Row = 10;

// The table passed in is not used. Without a controller there is no list to rebuild, and the load
// goes on.
void RebuildModule27(const CDataTable30&) {
    if (CModule27Controller* c = CModule27Controller::Find()) c->RebuildAndShow();
}

[[maybe_unused]] const bool kTableRows = CDataTable30::FilledRows().Add({kModule27Row, "module 27 list", &RebuildModule27});

}  // namespace

CModule12Controller* AppGlobals::GetModule12Controller() {
    CMainController* mc = GetMainController();
    return mc ? mc->GetModule12Controller() : nullptr;
}
