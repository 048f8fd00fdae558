/*
 * Draws the defeat effect's index at random and stores it as playing.
 */
#include "scenes/CShaderFxPanel.h"

#include "engine/objects/Random.h"

ENGINE_REGISTER(CShaderFxPanel);

void CShaderFxPanel::PlayRandomDefeatEffect() { playing_ = engine::Random::Range(0, kDefeatEffectCount); }
