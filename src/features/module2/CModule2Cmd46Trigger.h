#pragma once
// Message 2/46: keeps its byte for other screens and, while a message is
// pending and attempts are enabled, tries every 10 seconds to open a fixed
// window, which succeeds only on one route while the interface is shown.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CModule2Cmd46Trigger : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule2Cmd46Trigger, engine::MonoBehaviour)
public:
    static constexpr float kRetryInterval = 10.0f;
    static constexpr std::string_view kRouteName = "Town";
    static constexpr std::string_view kWindowName = "CModule2Sub46Window";

    // The main controller's; none without them.
    static CModule2Cmd46Trigger* Find();

    // The whole message, module byte first.
    void OnMessage(std::string_view message);
    std::uint8_t GetValue() const noexcept { return Value; }
    bool IsPending() const noexcept { return Pending != 0; }
    // At a return to the start: every field 0.
    void Reset();
    // Opens the window when the hub shows its interface on the fixed route.
    void TryOpen();

    std::uint8_t Value = 0;
    std::uint8_t Pending = 0;
    float LastCheckTime = 0.0f;
    // Attempts run only while it is set; nothing in the game sets it yet. Set
    // it with SetEnabled, which wakes the attempts.
    std::uint8_t Enabled = 0;
    void SetEnabled(std::uint8_t value);

protected:
    void Awake() override;
    void Update() override;
};
