// The common helpers' process-wide counter goes back to zero with every other slot.

#include "engine/objects/ResetRegistry.h"
#include "services/CCommonUtil.h"

ENGINE_RESET_HOOK("common helpers", [] { CCommonUtil::ResetForTests(); })
