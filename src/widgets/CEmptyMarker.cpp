/*
 * Registers the marker and its empty Touch method by name.
 */
#include "widgets/CEmptyMarker.h"

ENGINE_REGISTER(CEmptyMarker, ENGINE_METHOD(Touch));
