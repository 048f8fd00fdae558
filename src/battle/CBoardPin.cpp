#include "battle/CBoardPin.h"

#include "battle/CPinBoard.h"

ENGINE_REGISTER(CBoardPin, ENGINE_METHOD(OnPress));

CBoardPin::CBoardPin(const CBoardPin& other) : MonoBehaviour(other), soundName(other.soundName), board(other.board) {}

void CBoardPin::OnPress(bool pressed) {
    if (!pressed) return;
    if (CPinBoard* target = board.get()) target->OnPinPressed(this);
}
