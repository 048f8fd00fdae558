#pragma once
// A numbered mark placed on the pin board: its number, its place among the
// marks, and where it was dropped.

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class CBoardMark : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CBoardMark, engine::MonoBehaviour)
public:
    // The object's mark (added when absent), placed at (x, y, z).
    static CBoardMark* Init(engine::GameObject* object, std::int32_t number, std::int32_t index, bool even, float x,
                            float y, float z);
    // Runs before the mark's object is destroyed.
    void CleanUp();

    std::int32_t GetNumber() const noexcept { return number_; }
    std::int32_t GetIndex() const noexcept { return index_; }
    bool IsEven() const noexcept { return even_; }
    bool IsCleanedUp() const noexcept { return cleanedUp_; }

private:
    std::int32_t number_ = 0;
    std::int32_t index_ = 0;
    bool even_ = false;
    bool cleanedUp_ = false;
};
