// The map model's step of the numbered start-up: the main controller holds
// the lists of table 40 rows that the module 10 window draws.

#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "features/module10/CTable40ProgressLists.h"

namespace {

constexpr int kMapModelStep = 100;

void AddMapModel(CMainController& mc) {
    if (!mc.GetComponent<CTable40ProgressLists>()) mc.gameObject()->AddComponent<CTable40ProgressLists>();
}

[[maybe_unused]] const bool kModule10Steps[] = {
    CMainController::AddStartupStep({kMapModelStep, "map model", &AddMapModel}),
};

}  // namespace
