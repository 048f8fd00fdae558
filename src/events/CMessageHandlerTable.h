#pragma once
// The event engine's condition and action handlers, bound by number into the
// runner's two handler arrays, with the shared operations the handlers use
// and the two registries of named windows and sprite animations.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class CEventManager;
class CEventRunner;
class CPanelRegistry;
class CSpriteAnimRegistry;
class TEventContent;

class CMessageHandlerTable {
public:
    // Numbers 0 to this are bound.
    static constexpr std::int32_t kHighestNumber = 300;

    using ConditionMethod = std::int32_t (CMessageHandlerTable::*)(TEventContent&);
    using ActionMethod = std::int32_t (CMessageHandlerTable::*)(TEventContent&, std::int32_t);
    // One row of the number tables: a handler and the number it bears.
    struct TConditionBinding {
        std::int32_t number;
        ConditionMethod method;
    };
    struct TActionBinding {
        std::int32_t number;
        ActionMethod method;
    };
    // Every handler the class has, by number (MessageHandlerNumbers.cpp).
    static std::span<const TConditionBinding> ConditionBindings();
    static std::span<const TActionBinding> ActionBindings();

    // Creates the two registries, then binds the handlers into the runner.
    CMessageHandlerTable(CEventRunner* runner, std::int32_t highestNumber);
    ~CMessageHandlerTable();
    CMessageHandlerTable(const CMessageHandlerTable&) = delete;
    CMessageHandlerTable& operator=(const CMessageHandlerTable&) = delete;

    // Conditions first, then actions; numbers above the highest or below 0
    // are never bound.
    void BindHandlers();

    CEventRunner* GetRunner() const noexcept { return runner_; }
    // The runner's manager; none without a runner.
    CEventManager* GetManager() const noexcept;
    std::int32_t GetHighestNumber() const noexcept { return highestNumber_; }

    // The window-depth registry: windows by name with their depth order.
    CPanelRegistry& GetPanelRegistry() noexcept { return *panels_; }
    CSpriteAnimRegistry& GetSpriteAnimRegistry() noexcept { return *anims_; }

    std::uint16_t GetPendingListId() const noexcept { return pendingListId_; }
    void SetPendingListId(std::uint16_t id) noexcept { pendingListId_ = id; }

    // Branch 1 or 3: Next1; 2 or 4: Next2; any other code: 0.
    static std::int32_t NextForBranch(const TEventContent& event, std::int32_t branch) noexcept;
    // The server's decision for the event (module 6 request) through the manager.
    void RequestEvent(std::int32_t eventId);
    // Module 9 with the two values, then the module 6 request.
    void RequestEventWithResult(std::int32_t eventId, std::int32_t first, std::int32_t second);
    // No condition and one of the actions that run at once without the server.
    static bool IsLocalAction(const TEventContent& event) noexcept;

    // The handlers, declared in their own file.
#include "events/MessageHandlerMethods.inc"

private:
    CEventRunner* runner_ = nullptr;
    std::int32_t highestNumber_ = kHighestNumber;
    std::unique_ptr<CPanelRegistry> panels_;
    std::unique_ptr<CSpriteAnimRegistry> anims_;
    std::uint16_t pendingListId_ = 0;
};
