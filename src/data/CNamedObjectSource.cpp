/*
 * Registers itself with the main controller on waking; Init creates the name list once and later
 * calls keep it.
 */
#include "data/CNamedObjectSource.h"

#include "core/CMainController.h"

ENGINE_REGISTER(CNamedObjectSource, ENGINE_METHOD(Init));

void CNamedObjectSource::Awake() { CMainController::RegisterPart(CMainController::EPart::NamedObjectSource, this); }

void CNamedObjectSource::Init() {
    if (names_) return;
    names_.emplace();
    names_->reserve(kInitialCapacity);
}
