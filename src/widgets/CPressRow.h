#pragma once
// The image buttons named Press1 to Press6 under a parent object (the row's
// own by default), tracking whether one of them is held: a press sets the
// flag, the click that ends it clears it.

#include <cstdint>

#include "ui/CImageButton.h"
#include "widgets/TNumberedRow.h"

class CPressRow : public TNumberedRow<CImageButton> {
    using TBase = TNumberedRow<CImageButton>;
    ENGINE_COMPONENT(CPressRow, TBase)
public:
    static constexpr std::string_view kPrefix = "Press";

    CPressRow() { Prefix = kPrefix; }

    void SetTarget(engine::Object* target) {
        if (target && !target->IsDestroyed()) Target = target;
    }
    engine::Object* GetTarget() const { return Target.get(); }
    // Collects under the parent; nothing for a missing parent.
    void CollectUnder(engine::GameObject* parent);

    void SetPressed() noexcept { Pressed = 1; }
    void ClearPressed() noexcept { Pressed = 0; }
    bool IsPressed() const noexcept { return Pressed != 0; }

protected:
    void Start() override { CollectUnder(gameObject()); }
    const engine::GameObject* SearchObject() const override {
        return Parent ? Parent.get() : gameObject();
    }
    void SetUpRow(std::int32_t n, CImageButton& row) override;

private:
    engine::Ref<engine::Object> Target;
    engine::Ref<engine::GameObject> Parent;
    std::uint8_t Pressed = 0;
};
