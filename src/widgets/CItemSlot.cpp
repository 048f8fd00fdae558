#include "widgets/CItemSlot.h"

ENGINE_REGISTER(CItemSlot);
