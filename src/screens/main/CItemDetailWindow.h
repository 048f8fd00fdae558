#pragma once
// The popup that shows one item in detail. So far what the line-up window
// asks of it: show a slot over the other windows (closed as it opens),
// keep the caller's callback and run it at each close; its two close
// buttons close it.
// joins: CItemDetailWindow

#include <cstdint>
#include <string_view>

#include "core/CallbackChain.h"
#include "data/TItemSlot.h"
#include "ui/CWindowBase.h"

class CItemDetailWindow : public CWindowBase {
    ENGINE_COMPONENT(CItemDetailWindow, CWindowBase)
public:
    static constexpr std::string_view kWindowName = "CItemDetailWindow";
    static constexpr std::string_view kCloseButtonName = "CloseButton";
    static constexpr std::string_view kCloseButton2Name = "CloseButton2";

    // Opens on the slot-level tab when the slot's level reaches its class
    // level code at level 0, else on the base tab.
    void ShowSlot(const TItemSlot& slot, VoidCallback onClose);
    // Nothing for an item without a row.
    void ShowItem(std::uint16_t itemId, VoidCallback onClose);
    bool LoadItem(std::uint16_t itemId);
    // Every other shown window closes first.
    void RequestOpen() override;
    // Runs the close callback, which stays set, then closes.
    void RequestClose() override;
    void OnCloseClick();
    void Init() override;

    const TItemSlot& GetShownSlot() const noexcept { return shown_; }
    bool PrefersLevelTab() const noexcept { return preferLevelTab_; }
    void SetRootZ(float z) noexcept { rootZ_ = z; }
    void SetPreferLevelTab(bool prefer) noexcept { preferLevelTab_ = prefer; }

protected:
    void Awake() override;

private:
    TItemSlot shown_;
    VoidCallback onClose_;
    float rootZ_ = 0.0f;
    bool preferLevelTab_ = true;
};
