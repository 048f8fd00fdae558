#include "features/module3/CModule3Cmd69List.h"

#include "core/CMainController.h"

ENGINE_REGISTER(CModule3Cmd69List);

void CModule3Cmd69List::Awake() { CMainController::RegisterPart(CMainController::EPart::Module3Cmd69List, this); }

const TModule3Cmd69Entry* CModule3Cmd69List::GetById(std::int32_t id) const {
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.id == id) return &entry;
    return nullptr;
}

std::int32_t CModule3Cmd69List::SumCount(std::int32_t id) const {
    std::int32_t sum = 0;
    for (const TModule3Cmd69Entry& entry : entries_)
        if (entry.id == id) sum += entry.count;
    return sum;
}

void CModule3Cmd69List::SetValue(std::int32_t id, std::int32_t mode) {
    if (!GetById(id)) return;
    (void)mode;
    // joins: CModule3Cmd69List.SendUse (the use request of the slot holding the id)
}
