#include "scenes/CNamedObjectRegistry.h"

ENGINE_REGISTER(CNamedObjectRegistry, ENGINE_METHOD(Refresh));

void CNamedObjectRegistry::Refresh() { ++refreshes_; }
