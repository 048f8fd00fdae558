/*
 * Fills a cell in one call, copying the stages so that the caller's buffer need not outlive it.
 */
#include "battle/CLayoutCell.h"

void CLayoutCell::Init(std::int32_t iconNumber, std::int32_t unlockId, std::span<const std::uint8_t> stages,
                       std::int32_t rotationY, std::int32_t rotationZ, std::int32_t x, std::int32_t y) {
    iconNumber_ = iconNumber;
    unlockId_ = unlockId;
    stages_.assign(stages.begin(), stages.end());
    rotationY_ = rotationY;
    rotationZ_ = rotationZ;
    x_ = x;
    y_ = y;
}
