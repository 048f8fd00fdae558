// The downloads' rows of the hub: the shared objects are fetched when the
// game scene's hub is made, and the bundles marked while play waited for a
// bundle are let go when main play goes on.

#include "assets/CBundleCache.h"
#include "assets/CBundleObjectCache.h"
#include "core/CManagerHub.h"

namespace {

void PreloadSharedObjects(CManagerHub&) {
    if (CBundleObjectCache* cache = CBundleObjectCache::Get()) cache->PreloadAll();
}

void ReleaseMarkedBundles(CManagerHub&, std::int32_t state, std::int32_t previous, bool) {
    if (state != CManagerHub::kStateMainPlay || previous != CManagerHub::kStateWaitingBundle) return;
    if (CBundleCache* cache = CBundleCache::Get()) cache->ReleaseMarked();
}

[[maybe_unused]] const bool kRows[] = {
    CManagerHub::AddCreationRow({CManagerHub::kSharedObjectsRow, "shared objects", &PreloadSharedObjects}),
    CManagerHub::AddStateEntryRow(
        {CManagerHub::kBundleReleaseStateRow, "marked bundles released", &ReleaseMarkedBundles}),
};

}  // namespace
