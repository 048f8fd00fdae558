#include "features/module17/CModule17Receiver.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"

ENGINE_REGISTER(CModule17Receiver);

void CModule17Receiver::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module17Receiver, this);
}

CModule17Receiver* CModule17Receiver::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule17Receiver() : nullptr;
}

CModule17State& CModule17Receiver::GetRecord() {
    if (!record_) record_ = std::make_unique<CModule17State>();
    return *record_;
}
