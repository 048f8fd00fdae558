#include "data/CNamedObjectSource.h"

ENGINE_REGISTER(CNamedObjectSource, ENGINE_METHOD(Init));

void CNamedObjectSource::Init() {
    if (names_) return;
    names_.emplace();
    names_->reserve(kInitialCapacity);
}
