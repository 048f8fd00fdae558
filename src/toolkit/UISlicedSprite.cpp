/*
 * Registers the component; the rest of its behaviour comes from UISprite.
 */
#include "toolkit/UISlicedSprite.h"

ENGINE_REGISTER(UISlicedSprite);
