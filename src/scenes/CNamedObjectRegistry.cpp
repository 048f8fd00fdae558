#include "scenes/CNamedObjectRegistry.h"

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "events/TEventContent.h"

ENGINE_REGISTER(CNamedObjectRegistry, ENGINE_METHOD(Refresh));

void CNamedObjectRegistry::Awake() {
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::NamedObjectRegistry, this);
}

bool CNamedObjectRegistry::Contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

void CNamedObjectRegistry::Add(const TEventContent& record, std::int32_t mode, bool flag) {
    entries_.insert_or_assign(record.Text1, TEntry{record.Id, mode, flag});
}

void CNamedObjectRegistry::Update(const TEventContent& record, std::int32_t mode, bool flag) {
    entries_.insert_or_assign(record.Text1, TEntry{record.Id, mode, flag});
}

void CNamedObjectRegistry::FindStatic(std::string_view name, std::string_view secondName) {
    staticLookups_.push_back(std::string(name) + "/" + std::string(secondName));
}

void CNamedObjectRegistry::Hide(const TEventContent& record) {
    if (auto found = entries_.find(record.Text1); found != entries_.end()) found->second.mode = 0;
}

void CNamedObjectRegistry::StopSound() {}

const CNamedObjectRegistry::TEntry* CNamedObjectRegistry::Find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
}

void CNamedObjectRegistry::Refresh() { ++refreshes_; }
