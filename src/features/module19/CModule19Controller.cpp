#include "features/module19/CModule19Controller.h"

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"

ENGINE_REGISTER(CModule19Controller);

namespace {

// After the request throttle.

void AddModule19Controller(CManagerHub& hub) {
    if (!hub.GetComponent<CModule19Controller>()) hub.gameObject()->AddComponent<CModule19Controller>();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kModule19ControllerRow, "module 19 controller", &AddModule19Controller}),
};

}  // namespace

void CModule19Controller::Awake() {
    CAccountSettings* settings = GetComponent<CAccountSettings>();
    if (!settings) settings = gameObject()->AddComponent<CAccountSettings>();
    data_ = engine::Ref<CAccountSettings>(settings);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetSlot(CManagerHub::ESlot::Module19Controller, this);
}

CAccountSettings* CModule19Controller::GetData() const { return data_.get(); }

const CModule19Controller::TEntryMap* CModule19Controller::FindEntry(std::int32_t groupId) const {
    const auto it = groups_.find(groupId);
    return it == groups_.end() ? nullptr : &it->second;
}
