/*
 * Registers the queue component with the engine; the header holds its methods.
 */
#include "widgets/CPairQueue.h"

ENGINE_REGISTER(CPairQueue);
