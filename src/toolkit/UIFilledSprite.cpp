/*
 * Registers the filled sprite kind as an engine component.
 */
#include "toolkit/UIFilledSprite.h"

ENGINE_REGISTER(UIFilledSprite);
