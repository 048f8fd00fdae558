// The event manager's members for the event editor panel and its event
// channel; both exist only while the developer switch is on, which it never
// is in play.

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventEditorPanel.h"
#include "events/CEventManager.h"
#include "net/CEventChannel.h"
#include "ui/CUiRegistries.h"

// Only the parent's name goes through KeyOf; the object's own name is used as it is. A root
// object's key is its name alone.
std::string CEventManager::MakeObjectKey(const engine::GameObject* go) {
    if (!go) return {};
    engine::Transform* parent = go->transform()->parent();
    if (!parent) return go->name();
    return go->name() + CUiRegistries::KeyOf(parent->gameObject()->name());
}

// Joins the names just as MakeRowKey does, so the result can be looked up in the binding index:
// "Buy" under "Shop" gives "BuyShop".
std::string CEventManager::MakeObjectKeyRaw(const engine::GameObject* go) {
    if (!go) return {};
    engine::Transform* parent = go->transform()->parent();
    return parent ? go->name() + parent->gameObject()->name() : go->name();
}

// Only EventId changes, so the sort by Key and the index stay valid. Components already bound keep
// their id until the rows are applied again.
void CEventManager::SetSelectedRowEvent(std::int32_t eventId) {
    if (selectedKey_.empty() || !bindingRows_) return;
    const std::int32_t at = IndexOfBinding(selectedKey_);
    if (at >= 0 && static_cast<std::size_t>(at) < bindingRows_->size())
        (*bindingRows_)[static_cast<std::size_t>(at)].EventId = eventId;
}

// With 12 leading to 15 and 15 to 0, the result is 12, 15. A missing id ends the walk with a
// warning, and the events found so far are still returned.
std::vector<TEventContent> CEventManager::WalkEventChain(std::int32_t eventId) const {
    std::vector<TEventContent> chain;
    std::int32_t id = eventId;
    for (;;) {
        TEventContent event;
        if (!FindEvent(id, event)) {
            CScreenLogger::ConsoleWarning(fmt::format("{}{}{}", kChainMissingBefore, id, kChainMissingAfter));
            break;
        }
        chain.push_back(event);
        // The limit is also what ends a loop: 5 leading to 7 and back to 5 would otherwise never
        // stop.
        if (static_cast<std::int32_t>(chain.size()) >= kChainLimit) {
            CScreenLogger::ConsoleWarning(fmt::format("{}{} -> {}", kChainTooLong, id, event.Next1));
            break;
        }
        if (event.Next1 <= 0) break;
        id = event.Next1;
    }
    return chain;
}

std::string CEventManager::SelectEventChain(std::int32_t eventId, engine::GameObject* bound) {
    if (!AppGlobals::DebugFlag || editLock_) return {};
    std::vector<TEventContent> chain = WalkEventChain(eventId);
    // The panel gets the chain even when no object is given; in that case the selected key keeps
    // its former value.
    if (CEventEditorPanel* panel = GetEditorPanel()) panel->SetSelection(bound, std::move(chain));
    if (!bound) return {};
    selectedKey_ = MakeObjectKeyRaw(bound);
    return selectedKey_;
}

CEventEditorPanel* CEventManager::GetEditorPanel() {
    if (CEventEditorPanel* panel = GetComponent<CEventEditorPanel>()) return panel;
    // The switch only governs adding a panel; one that already exists is returned either way.
    if (!AppGlobals::GetDisabledSwitch()) return nullptr;
    return gameObject()->AddComponent<CEventEditorPanel>();
}

// Asking for the mode can itself add the panel, since it goes through GetEditorPanel.
std::int32_t CEventManager::GetEditorDockMode() {
    CEventEditorPanel* panel = GetEditorPanel();
    return panel ? panel->GetDock() : 0;
}

CEventChannel* CEventManager::GetEventChannel() {
    if (!channel_ && AppGlobals::GetDisabledSwitch())
        channel_ = std::make_unique<CEventChannel>(channelHost, channelPort, [](const std::string& frame) {
            CScreenLogger::Log(fmt::format("event channel: {} bytes", frame.size()));
        });
    // The channel is ticked by the update.
    if (channel_) WakeUpdate();
    return channel_.get();
}
