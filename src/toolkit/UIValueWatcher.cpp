/*
 * Registers UIValueWatcher with the engine; its behaviour is inline in the header.
 */
#include "toolkit/UIValueWatcher.h"

ENGINE_REGISTER(UIValueWatcher);
