/*
 * Registers the plain window type with the engine; its behaviour is inherited.
 */
#include "ui/CPlainWindow.h"

ENGINE_REGISTER(CPlainWindow);
