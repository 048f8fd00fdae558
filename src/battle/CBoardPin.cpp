/*
 * Forwards the press half of a press notification to the board; a release, or a pin whose board
 * reference is empty, does nothing.
 */
#include "battle/CBoardPin.h"

#include "battle/CPinBoard.h"
#include "engine/objects/Fields.h"

ENGINE_REGISTER(CBoardPin, ENGINE_METHOD(OnPress));
ENGINE_FIELDS(CBoardPin, ENGINE_FIELD(soundName), ENGINE_FIELD(board));

CBoardPin::CBoardPin(const CBoardPin& other) : MonoBehaviour(other), soundName(other.soundName), board(other.board) {}

void CBoardPin::OnPress(bool pressed) {
    if (!pressed) return;
    if (CPinBoard* target = board.get()) target->OnPinPressed(this);
}
