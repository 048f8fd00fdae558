#include "features/module26/CModule26Controller.h"

ENGINE_REGISTER(CModule26Controller);
