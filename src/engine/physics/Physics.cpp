/*
 * Casts rays by walking the current world's registered colliders one by one, leaving out the
 * ineligible ones and asking each of the others for its own hit. It reads the systems through
 * WorldSystems::Existing, so a query never creates them and simply finds nothing when there are
 * none.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/WorldSystems.h"

namespace engine {

namespace {

bool Eligible(const Collider* c, int layerMask) {
    const GameObject* go = c->gameObject();
    // The layer number picks one bit of the mask: layer 2 gives 1 << 2 = 4, the bit that the
    // default mask leaves clear.
    return c->enabled() && go && go->activeInHierarchy() && ((1 << go->layer()) & layerMask) != 0;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    WorldSystems* systems = WorldSystems::Existing();
    if (!systems) return false;
    bool found = false;
    RaycastHit candidate;
    for (const Collider* c : systems->colliders.Items()) {
        if (!Eligible(c, layerMask)) continue;
        // Once something is hit, its distance becomes the limit for the rest: after a hit at 5,
        // later colliders are asked only up to 5.
        if (!c->Raycast(ray, candidate, found ? hit.distance : maxDistance)) continue;
        // At equal distances the collider registered first keeps the hit.
        if (found && candidate.distance >= hit.distance) continue;
        hit = candidate;
        found = true;
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, int layerMask) {
    hits.clear();
    WorldSystems* systems = WorldSystems::Existing();
    if (!systems) return 0;
    RaycastHit candidate;
    for (const Collider* c : systems->colliders.Items()) {
        if (!Eligible(c, layerMask) || !c->Raycast(ray, candidate, maxDistance)) continue;
        // Insertion keeps the order stable for equal distances and needs no buffer.
        hits.push_back(candidate);
        // With 2 and 5 in the list, a new 3 swaps with the 5 and stops at the 2.
        for (std::size_t i = hits.size() - 1; i > 0 && hits[i - 1].distance > hits[i].distance; --i)
            std::swap(hits[i - 1], hits[i]);
    }
    return static_cast<int>(hits.size());
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    RaycastAll(ray, hits, maxDistance, layerMask);
    return hits;
}

}  // namespace engine
