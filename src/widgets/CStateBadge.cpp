#include "widgets/CStateBadge.h"

ENGINE_REGISTER(CStateBadge);
