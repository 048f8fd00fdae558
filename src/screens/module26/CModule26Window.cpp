#include "screens/module26/CModule26Window.h"

ENGINE_REGISTER(CModule26Window);
