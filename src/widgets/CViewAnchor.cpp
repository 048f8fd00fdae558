/*
 * Hands the component to the main controller as its ViewAnchor part on waking.
 */
#include "widgets/CViewAnchor.h"

#include "core/CMainController.h"

ENGINE_REGISTER(CViewAnchor);

void CViewAnchor::Awake() { CMainController::RegisterPart(CMainController::EPart::ViewAnchor, this); }
