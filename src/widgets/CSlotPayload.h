#pragma once
// Carries one item slot record, a number and two references on a scene
// object, for panels that hand a slot from one place to another.

#include <cstdint>
#include <string>

#include "engine/objects/MonoBehaviour.h"
#include "data/TItemSlot.h"

class CSlotPayload : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSlotPayload, engine::MonoBehaviour)
public:
    CSlotPayload() = default;
    CSlotPayload(const CSlotPayload& other) = default;

    // The record is copied whole both ways.
    const TItemSlot& GetSlot() const noexcept { return slot; }
    void SetSlot(const TItemSlot& record) { slot = record; }
    std::int32_t GetValue() const noexcept { return value; }
    void SetValue(std::int32_t v) noexcept { value = v; }
    engine::GameObject* GetOwnerObject() const { return ownerObject.get(); }
    void SetOwnerObject(engine::GameObject* object) { ownerObject = object; }
    engine::Object* GetExtra() const { return extra.get(); }
    void SetExtra(engine::Object* object) { extra = object; }

    std::string name;
    TItemSlot slot;
    std::int32_t value = 0;
    engine::Ref<engine::GameObject> ownerObject;
    engine::Ref<engine::Object> extra;

protected:
    void Awake() override;
};
