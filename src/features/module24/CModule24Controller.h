#pragma once
// The module 24 controller. Only whether it has room so far: fewer than 30
// entries in its list and a positive allowance.
// joins: CModule24Controller

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CModule24Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule24Controller, engine::MonoBehaviour)
public:
    static constexpr int kMaxEntries = 30;
    bool HasRoom() const noexcept { return entryCount_ < kMaxEntries && allowance_ > 0; }
    void SetState(int entryCount, std::int32_t allowance) noexcept {
        entryCount_ = entryCount;
        allowance_ = allowance;
    }

protected:
    void Awake() override;

private:
    int entryCount_ = 0;
    std::int32_t allowance_ = 0;
};
