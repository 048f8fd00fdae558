// The downloads' row of the hub's creation order: the shared objects are
// fetched when the game scene's hub is made.

#include "assets/CBundleObjectCache.h"
#include "core/CManagerHub.h"

namespace {


void PreloadSharedObjects(CManagerHub&) {
    if (CBundleObjectCache* cache = CBundleObjectCache::Get()) cache->PreloadAll();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSharedObjectsRow, "shared objects", &PreloadSharedObjects}),
};

}  // namespace
