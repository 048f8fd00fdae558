#pragma once
// A UI object's binding id, by which the UI manager fills it.
// joins: CUiBinding

#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CUiBinding : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CUiBinding, engine::MonoBehaviour)
public:
    void SetId(std::int32_t id) noexcept { id_ = id; }
    std::int32_t GetId() const noexcept { return id_; }

private:
    std::int32_t id_ = 0;
};
