#include "screens/module17/CModule17RevealWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "data/TItemSlot.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Controller.h"

ENGINE_REGISTER(CModule17RevealWindow);

void CModule17RevealWindow::Start() {
    CScreenLogger::Log(fmt::format("{}up", kLogPrefix));
    // Only while a presentation waits for the window.
    if (CModule17Controller* controller = CModule17Controller::Find(); controller && controller->GetActiveValue())
        controller->Step();
}

void CModule17RevealWindow::ShowCompareSlots(const TItemSlot& recordSlot, const TItemSlot& inventorySlot) {
    CScreenLogger::Log(fmt::format("{}compare item {} with item {}", kLogPrefix, recordSlot.ItemId,
                                   inventorySlot.ItemId));
    // joins: CModule17RevealWindow (the compare panel shows both slots)
}

void CModule17RevealWindow::ShowMainSlot(const TItemSlot& slot) {
    shownItemId_ = slot.ItemId;
    CScreenLogger::Log(fmt::format("{}main item {}", kLogPrefix, slot.ItemId));
    // joins: CModule17RevealWindow (the main slot shows the item)
}

void CModule17RevealWindow::StartReveal(std::int32_t value, const TItemSlot& slot) {
    revealValue_ = value;
    ++reveals_;
    CScreenLogger::Log(fmt::format("{}reveal item {} value {}", kLogPrefix, slot.ItemId, value));
    // joins: CModule17RevealWindow (the slots or cards fly in, then the rows)
}

void CModule17RevealWindow::ShowAt(const engine::Vector3& position) {
    AppGlobals::AddToWindowStack(gameObject());
    engine::Transform* t = transform();
    const float z = position.z == 0.0f ? t->localPosition().z : position.z;
    t->set_localPosition(engine::Vector3(position.x, position.y, z));
    gameObject()->SetActive(true);
}

void CModule17RevealWindow::RequestClose() {
    CScreenLogger::Log(fmt::format("{}closed", kLogPrefix));
    // joins: CModule17RevealWindow (the compare panel closed, the window destroyed, the fade hidden)
    gameObject()->SetActive(false);
}
