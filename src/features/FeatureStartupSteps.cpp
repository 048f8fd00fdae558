// The feature controllers' steps of the main controller's numbered
// start-up: the module 3/69 item list and the module 40 controller, which
// the main controller hands out by its getters.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module40/CModule40Controller.h"

namespace {

// Unnumbered in the start-up order: after the player data's steps.
constexpr int kModule3Cmd69ListStep = 31;
constexpr int kModule40ControllerStep = 32;

template <class T>
void Add(CMainController& mc) {
    if (!mc.GetComponent<T>()) mc.gameObject()->AddComponent<T>();
}

[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kModule3Cmd69ListStep, "module 3/69 item list", &Add<CModule3Cmd69List>}),
    CMainController::AddStartupStep({kModule40ControllerStep, "module 40 controller", &Add<CModule40Controller>}),
};

}  // namespace
