#pragma once
// Rays against the current world's colliders: enabled colliders on active
// objects whose layer is in the mask; hits nearest first.

#include <cstdint>
#include <vector>

#include "engine/objects/FrameCounts.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = -1;

    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
    // Fills `hits` (cleared first) nearest first; reusing the vector keeps
    // the call free of allocation. Returns the number of hits.
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = Mathf::Infinity,
                          int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = kDefaultRaycastLayers);

    // Counts, process-wide, the changes besides a move (Transform::worldChanges)
    // or an object appearing (World::findableChanges) that can change what a
    // ray hits: a collider made, destroyed, switched on or off or resized,
    // an object switched on or off or put on another layer. What keeps a
    // ray's answer compares the counts it cast at.
    static std::uint64_t sceneChanges() noexcept { return detail::g_frameCounts.physicsScene; }
    static void NoteSceneChange() noexcept { ++detail::g_frameCounts.physicsScene; }
    // Counts, process-wide, the changes that can give a collider another
    // body: a transform put under another parent, a rigidbody attached or
    // gone. A move is not one, so colliders keep the body they found while
    // things move. It starts at 1: a collider that has not looked holds 0.
    static std::uint64_t attachmentChanges() noexcept { return attachmentChanges_; }
    static void NoteAttachmentChange() noexcept { ++attachmentChanges_; }

private:
    static inline std::uint64_t attachmentChanges_ = 1;
};

}  // namespace engine
