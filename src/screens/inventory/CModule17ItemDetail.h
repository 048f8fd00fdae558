#pragma once
// The module 17 item window's detail panel: the numbers of the candidate
// the page view focuses, on eight labels of a child of the window.

#include <cstdint>
#include <string_view>

#include "data/TItemSlot.h"
#include "engine/objects/Object.h"

class CLabelGroup;
class CModule17ItemWindow;

class CModule17ItemDetail {
public:
    static constexpr std::int32_t kLabelCount = 8;
    static constexpr std::string_view kLabelPrefix = "Detail";
    static constexpr std::string_view kFixedText = "-";
    static constexpr std::string_view kLinkedPrefix = "* ";

    void SetOwner(CModule17ItemWindow* window);
    void Bind(engine::GameObject* object);
    // Takes the inventory slot at the position and shows it; the slot kept before.
    TItemSlot ShowByPosition(std::int32_t position);
    TItemSlot TakeSlot(std::int32_t position);
    static bool HasItemRow(std::int32_t position);
    void Render(const TItemSlot& slot);
    void Clear();
    const TItemSlot& GetKeptSlot() const noexcept { return kept_; }
    void SetKeptSlot(const TItemSlot& slot) { kept_ = slot; }
    CModule17ItemWindow* GetOwner() const { return owner_.get(); }
    void ResetSlot() { kept_.Reset(); }
    CLabelGroup* GetLabels() const;

private:
    TItemSlot kept_{};
    engine::Ref<CModule17ItemWindow> owner_;
    engine::Ref<engine::GameObject> object_;
    engine::Ref<CLabelGroup> labels_;
};
