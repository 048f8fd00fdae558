#pragma once
// Shows an amount as a rising tip at the fixed place beside the main
// window's values.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"

class CAmountTipHelper {
public:
    static constexpr std::string_view kCaption = "Gold";
    static constexpr int kPivot = 5;
    static constexpr int kFont = 1;
    static constexpr engine::Vector3 kPosition{-192.5f, -150.0f, -80.0f};
    static constexpr engine::Vector3 kScale{24.0f, 24.0f, 1.0f};

    // Nothing without the tip manager, the hub or its main window.
    static void ShowAmountTipAt(std::int32_t amount);
};
