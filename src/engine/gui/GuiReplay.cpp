/*
 * Passes a script's replay requests to the active GuiState; with none, Unchanged answers false and
 * Keep does nothing.
 */
#include "engine/gui/GuiReplay.h"

#include "engine/gui/GuiState.h"

namespace engine {

bool GuiReplay::Unchanged(std::uint64_t key) {
    GuiState* state = GuiState::Active();
    return state && state->Replay(*this, key);
}

void GuiReplay::Keep() {
    if (GuiState* state = GuiState::Active()) state->KeepAtEnd(*this);
}

}  // namespace engine
