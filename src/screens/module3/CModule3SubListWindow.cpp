#include "screens/module3/CModule3SubListWindow.h"

ENGINE_REGISTER(CModule3SubListWindow);
