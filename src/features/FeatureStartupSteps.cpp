// The feature controllers' steps of the main controller's numbered start-up
// and of its return to the start: the controllers the main controller hands
// out by its getters (the module 17 feature and the item gain queue, the
// 199/5 handler and the 2/46 trigger among them), made once and reset with
// the game.

#include <memory>

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "features/module12/CModule12Controller.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module199/CModule199Cmd5Handler.h"
#include "features/module2/CModule2Cmd46Trigger.h"
#include "features/module19/CModule19Controller.h"
#include "features/module24/CModule24Controller.h"
#include "features/module27/CModule27Controller.h"
#include "features/module3/CItemGainQueue.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module3/CModule3EntryStore.h"
#include "features/module37/CModule37Controller.h"
#include "features/module40/CModule40Controller.h"
#include "features/module42/CModule42Controller.h"
#include "features/module49/CModule49Controller.h"

namespace {

constexpr int kModule199Cmd5HandlerStep = 30;
// Unnumbered in the start-up order: after the player data's steps.
constexpr int kModule3Cmd69ListStep = 31;
constexpr int kModule40ControllerStep = 32;
constexpr int kModule24ControllerStep = 33;
constexpr int kModule27ControllerStep = 35;
constexpr int kModule49ControllerStep = 36;
constexpr int kModule42ControllerStep = 40;
constexpr int kModule12ControllerStep = 41;
constexpr int kModule37ControllerStep = 43;
// The numbers are not in sequence here: 34 falls between module 24's 33 and module 27's 35, and
// the module 17 context's 42 is lower than the 44 of the module 17 components.
constexpr int kModule2Cmd46TriggerStep = 34;
constexpr int kModule17Step = 44;
constexpr int kModule17ContextStep = 42;
// The return to the start, among the session's managers.
constexpr int kResetModule49 = 31;
constexpr int kResetModule42 = 32;
constexpr int kResetModule12 = 33;
constexpr int kResetModule19 = 34;
constexpr int kResetModule3Cmd69 = 35;
constexpr int kResetModule24 = 36;
constexpr int kResetModule37 = 37;
constexpr int kResetModule40 = 38;
// Four reset steps share this number: the module 17 set, the 2/46 trigger, the item gain queue and
// the module 3 entry store.
constexpr int kResetModule17 = 40;

// Puts a component on the main controller's own object unless it already has one, so running the
// step again adds no second copy. Each instantiation has the signature of a start-up step and can
// be registered directly, as most controllers in kSteps are.
template <class T>
void Add(CMainController& mc) {
    if (!mc.GetComponent<T>()) mc.gameObject()->AddComponent<T>();
}

// The module 42 controller is held as a shared object among the main controller's owned objects
// and not added as a component. That is why Add does not serve here and the getter makes the test
// for an existing one.
void AddModule42(CMainController& mc) {
    if (!mc.GetModule42Controller())
        mc.GetOwnedObjects().Own(CMainController::EOwned::Module42Controller, std::make_shared<CModule42Controller>());
}

// The module 12 controller lives on a UI object of its own under the main controller's.
void AddModule12(CMainController& mc) {
    // The test comes before the object is created, so a repeated step leaves no spare UI object
    // behind.
    if (mc.GetModule12Controller()) return;
    engine::GameObject* object = engine::GameObject::Create(std::string(CModule12Controller::kObjectName));
    object->transform()->SetParent(mc.transform(), false);
    // The component goes on last, when the object already hangs under the main controller. The
    // pointer is not stored here because the controller's Awake registers it as the
    // Module12Controller part, which is how the getter comes to find it.
    object->AddComponent<CModule12Controller>();
}

// The reset steps leave the objects in place and only reset their state. Each tests its getter
// first, so a controller that was not made is passed over without an error.
void ResetModule49(CMainController& mc) {
    if (CModule49Controller* c = mc.GetModule49Controller()) c->Reset();
}
void ResetModule42(CMainController& mc) {
    if (CModule42Controller* c = mc.GetModule42Controller()) c->Reset();
}
// This reset can send a message: ResetRequest asks for placed items back while a position still
// holds one. In that case it needs the connection, since Send raises NullReferenceError without
// it.
void ResetModule12(CMainController& mc) {
    if (CModule12Controller* c = mc.GetModule12Controller()) c->ResetRequest();
}
void ResetModule24(CMainController& mc) {
    if (CModule24Controller* c = mc.GetModule24Controller()) c->Reset();
}
// The module 19 controller comes from the hub, so the main controller passed in is not used. With
// no hub there is nothing to reset.
void ResetModule19(CMainController&) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CModule19Controller* c = hub ? hub->GetModule19Controller() : nullptr) c->Reset();
}
void ResetModule3Cmd69(CMainController& mc) {
    if (CModule3Cmd69List* list = mc.GetModule3Cmd69List()) list->Clear();
}
void ResetModule37(CMainController& mc) {
    if (CModule37Controller* c = mc.GetModule37Controller()) c->ResetEntries();
}
void ResetModule40(CMainController& mc) {
    if (CModule40Controller* c = mc.GetModule40Controller()) c->ResetAll();
}

// Each of the five has its own test inside Add, so a set that is only partly there is completed
// and what exists is kept. The module 17 context is not among them; it has its own step, number
// 42.
void AddModule17(CMainController& mc) {
    Add<CModule17Controller>(mc);
    Add<CModule17Presenter>(mc);
    Add<CModule17Receiver>(mc);
    Add<CItemGainQueue>(mc);
    Add<CModule3EntryStore>(mc);
}

// The three parts are looked up separately, so one that is missing does not stop the others from
// being reset. The receiver only loses its pending mark. The queue and the entry store, though
// added by AddModule17, are emptied by steps of their own.
void ResetModule17(CMainController& mc) {
    if (CModule17Controller* controller = mc.GetModule17Controller()) controller->ResetAll();
    if (CModule17Context* context = mc.GetModule17Context()) context->Reset();
    if (CModule17Receiver* receiver = mc.GetModule17Receiver()) receiver->SetPending(false);
}

void ResetModule2Cmd46Trigger(CMainController& mc) {
    if (CModule2Cmd46Trigger* trigger = mc.GetModule2Cmd46Trigger()) trigger->Reset();
}

void ResetModule3EntryStore(CMainController& mc) {
    if (CModule3EntryStore* store = mc.GetModule3EntryStore()) store->Clear();
}

// Separate from ResetModule17 although it runs under the same number, so the queue is reset
// whether or not the module 17 controller exists.
void ResetItemGainQueue(CMainController& mc) {
    if (CItemGainQueue* queue = mc.GetItemGainQueue()) queue->Reset();
}

// The array exists for its initialisers: each element registers one step during static
// initialisation, and the stored results are not read. Elements are initialised from top to
// bottom, so the four reset steps numbered 40 are registered in the order module 17, trigger,
// queue, entry store. A new feature needs a line here for its start-up and, if it keeps state
// between games, another for its reset.
[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kModule199Cmd5HandlerStep, "module 199/5 handler", &CModule199Cmd5Handler::Install}),
    CMainController::AddStartupStep({kModule3Cmd69ListStep, "module 3/69 item list", &Add<CModule3Cmd69List>}),
    CMainController::AddStartupStep({kModule40ControllerStep, "module 40 controller", &Add<CModule40Controller>}),
    CMainController::AddStartupStep({kModule24ControllerStep, "module 24 controller", &Add<CModule24Controller>}),
    CMainController::AddStartupStep({kModule27ControllerStep, "module 27 controller", &Add<CModule27Controller>}),
    CMainController::AddStartupStep({kModule49ControllerStep, "module 49 controller", &Add<CModule49Controller>}),
    CMainController::AddStartupStep({kModule42ControllerStep, "module 42 controller", &AddModule42}),
    CMainController::AddStartupStep({kModule12ControllerStep, "module 12 controller", &AddModule12}),
    CMainController::AddStartupStep({kModule37ControllerStep, "module 37 controller", &Add<CModule37Controller>}),
    CMainController::AddResetStep({kResetModule49, "module 49 store", &ResetModule49}),
    CMainController::AddResetStep({kResetModule42, "module 42 lists", &ResetModule42}),
    CMainController::AddResetStep({kResetModule12, "module 12 request", &ResetModule12}),
    CMainController::AddResetStep({kResetModule19, "module 19 controller", &ResetModule19}),
    CMainController::AddResetStep({kResetModule3Cmd69, "module 3/69 item list", &ResetModule3Cmd69}),
    CMainController::AddResetStep({kResetModule24, "module 24 lists", &ResetModule24}),
    CMainController::AddResetStep({kResetModule37, "module 37 controller", &ResetModule37}),
    CMainController::AddResetStep({kResetModule40, "module 40 entries", &ResetModule40}),
    CMainController::AddStartupStep({kModule17Step, "module 17 feature and item gain queue", &AddModule17}),
    CMainController::AddStartupStep({kModule2Cmd46TriggerStep, "module 2/46 trigger", &Add<CModule2Cmd46Trigger>}),
    CMainController::AddStartupStep({kModule17ContextStep, "module 17 context", &CModule17Context::Install}),
    CMainController::AddResetStep({kResetModule17, "module 17 controller and context", &ResetModule17}),
    CMainController::AddResetStep({kResetModule17, "module 2/46 trigger", &ResetModule2Cmd46Trigger}),
    CMainController::AddResetStep({kResetModule17, "item gain queue", &ResetItemGainQueue}),
    CMainController::AddResetStep({kResetModule17, "module 3 entry store", &ResetModule3EntryStore}),
};

}  // namespace
