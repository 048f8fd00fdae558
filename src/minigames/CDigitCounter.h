#pragma once
// A non-negative number shown by a row of cloned digit sprites, most
// significant first; each digit is a frame animation whose frame is the digit.

#include <cstdint>
#include <vector>

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}

class CDigitCounter {
public:
    // Mode 0 plays each digit up to its frame, mode 1 shows it at once.
    static constexpr std::int32_t kAnimate = 0;
    static constexpr std::int32_t kShow = 1;

    CDigitCounter(engine::GameObject* digitPrefab, std::int32_t count, const engine::GameObject* scaleReference,
                  engine::GameObject* parent, float x, float y, float z);

    // Negatives show 0, values of more digits than the row the largest it shows.
    void SetValue(std::int32_t value, std::int32_t mode);
    void Clear();
    // The digit each place shows for a value (the row's clamp applied).
    static std::int32_t DigitAt(std::int32_t value, std::int32_t count, std::int32_t place);
    std::size_t GetDigitCount() const noexcept { return digits_.size(); }
    engine::GameObject* GetDigit(std::size_t index) const { return digits_[index].get(); }
    engine::GameObject* GetLastCreated() const { return lastCreated_.get(); }

private:
    std::vector<engine::Ref<engine::GameObject>> digits_;
    engine::Ref<engine::GameObject> lastCreated_;
};
