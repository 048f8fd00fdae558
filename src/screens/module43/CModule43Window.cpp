#include "screens/module43/CModule43Window.h"

ENGINE_REGISTER(CModule43Window);
