#include "engine/objects/WorldSystems.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/media/Animation.h"
#include "engine/media/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collision.h"
#include "engine/objects/AssetChanges.h"
#include "engine/objects/GameObject.h"
#include "engine/gui/GuiState.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/math/OrientedBox.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"

namespace engine {

namespace {

// Every world's systems, for what reaches them all (the listener's pause).
// Weak entries: the systems belong to their world, so a world made later at
// the same address replaces the expired entry with its own.
std::unordered_map<const World*, std::weak_ptr<WorldSystems>>& Table() {
    static std::unordered_map<const World*, std::weak_ptr<WorldSystems>> table;
    return table;
}

// Reaches the protected collision message of scripts.
struct CollisionAccess : MonoBehaviour {
    static void Send(MonoBehaviour* mb, const Collision& collision) {
        auto method = &CollisionAccess::OnCollisionEnter;
        (mb->*method)(collision);
    }
};

void SendCollision(World& world, const Ref<Collider>& self, const Ref<Collider>& other) {
    if (!self || !other) return;
    GameObject* go = self->gameObject();
    if (!go || !go->activeInHierarchy()) return;
    Collision collision;
    collision.collider = other.get();
    Ref<GameObject> keep(go);
    for (std::size_t i = 0; keep && i < go->components().size(); ++i) {
        auto* mb = dynamic_cast<MonoBehaviour*>(go->components()[i].get());
        if (!mb || !mb->awoken()) continue;
        try {
            CollisionAccess::Send(mb, collision);
        } catch (const std::exception& e) {
            world.ReportError(e, "OnCollisionEnter");
        }
        if (!self || !other) return;
    }
}

bool Solid(const Collider* c) {
    return c->enabled() && !c->isTrigger() && c->gameObject() && c->gameObject()->activeInHierarchy();
}

}  // namespace

WorldSystems::WorldSystems(World& world) : world_(&world), gui(std::make_unique<GuiState>()) {
    cameraOrder.reserve(8);
    contacts.reserve(16);
    contactScratch.reserve(16);
    audioBusy.reserve(16);
    audioCoasting.reserve(16);
    audioDue = std::numeric_limits<double>::infinity();
    solidScratch.reserve(64);
    lastFixedTime_ = world.time().fixedTime;
}

WorldSystems::~WorldSystems() = default;

WorldSystems& WorldSystems::For(World& world) {
    // A frame's many look-ups (each input query, the cameras' and the GUI's)
    // find them where the world keeps them from their making; the table
    // only lists every world's, for the process-wide pause.
    if (WorldSystems* made = world.systems()) return *made;
    auto systems = std::make_shared<WorldSystems>(world);
    Table()[&world] = systems;
    world.AddSystemsPump(systems);
    return *systems;
}

WorldSystems* WorldSystems::Current() {
    World* world = World::Current();
    return world ? &For(*world) : nullptr;
}

WorldSystems* WorldSystems::Existing() {
    // The world keeps its systems from their making as long as its pumps.
    World* world = World::Current();
    return world ? world->systems() : nullptr;
}

void WorldSystems::Pump() {
    const TimeState& time = world_->time();
    if (input.BeginFrame(static_cast<float>(time.unscaledDeltaTime))) world_->NoteWake(kWakeOnInput);
    // Each system below is looked at only when it holds something; the
    // checks read the few fields at the head of this object.
    if (movesPending || !bodies.Items().empty() || !contacts.empty()) StepPhysics();
    if (!audioSources.Items().empty()) {
        if (AudioStill(time.unscaledTime)) audioClock = time.unscaledTime;
        else AdvanceAudio(time.unscaledTime, static_cast<float>(time.unscaledDeltaTime));
    }
    const float dt = static_cast<float>(time.deltaTime);
    for (std::size_t i = 0; i < animations.Items().size(); ++i) animations.Items()[i]->Advance(dt);
    for (std::size_t i = 0; i < particleSystems.Items().size(); ++i) particleSystems.Items()[i]->Advance(dt);
    if (levelLoadWaiting && loadLevel) loadLevel();
}

bool WorldSystems::AudioStill(double clock) const {
    // No source to step, none coasting to its end, and nothing moved,
    // switched or destroyed since the last pass. (The listener's pause
    // stops the coasting at once: ListenerPaused.)
    return audioBusy.empty() && audioStepped_ && Transform::worldChanges() == audioMoves_ &&
           Physics::sceneChanges() == audioScene_ && AssetChanges::destroyed() == audioGone_ &&
           clock < audioDue;
}

void WorldSystems::ListenerPaused() {
    // The pause is process-wide: every world's coasting sources go back to
    // the frame's steps, which hold them while it lasts.
    for (auto& [world, entry] : Table())
        if (auto systems = entry.lock()) systems->StopCoasting();
}

void WorldSystems::AdvanceAudio(double clock, float realDt) {
    // A source that neither plays nor has a one-shot left has matched its
    // start-on-wake state to its object's at its last step: it has nothing to
    // do until it is told to play, switched, or its object is switched or
    // moved (which may put it under a switched-off parent). A coasting one
    // waits for the same or for its clip's end (the listener's pause calls
    // it back at once).
    // With every source busy there is nothing to skip, nor any count to look
    // at; the next frame with an idle or coasting one steps them all.
    bool stepAll = false;
    if (audioBusy.size() == audioSources.Items().size()) {
        audioStepped_ = false;
    } else if (const std::uint64_t moves = Transform::worldChanges(), scene = Physics::sceneChanges(),
               gone = AssetChanges::destroyed();
               !audioStepped_ || moves != audioMoves_ || scene != audioScene_ || gone != audioGone_) {
        audioStepped_ = true;
        audioMoves_ = moves;
        audioScene_ = scene;
        audioGone_ = gone;
        stepAll = true;
    } else if (!audioCoasting.empty() && clock >= audioDue) {
        StopCoasting();
    }
    if (stepAll) {
        StepAllAudio(realDt);
    } else {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < audioBusy.size(); ++i) {
            AudioSource* source = audioBusy[i];
            source->Advance(realDt);
            if (source->settled()) source->busy_ = false;
            else audioBusy[kept++] = source;
        }
        audioBusy.resize(kept);
    }
    audioClock = clock;
    Coast();
}

void WorldSystems::StepAllAudio(float realDt) {
    StopCoasting();
    audioBusy.clear();
    for (std::size_t i = 0; i < audioSources.Items().size(); ++i) {
        AudioSource* source = audioSources.Items()[i];
        source->busy_ = false;
        source->Advance(realDt);
        if (!source->settled() && !source->busy_) {
            source->busy_ = true;
            audioBusy.push_back(source);
        }
    }
}

void WorldSystems::StopCoasting() {
    for (AudioSource* source : audioCoasting) {
        source->time_ = source->CoastedTime();
        source->coasting_ = false;
        if (!source->busy_) {
            source->busy_ = true;
            audioBusy.push_back(source);
        }
    }
    audioCoasting.clear();
    audioDue = std::numeric_limits<double>::infinity();
}

void WorldSystems::Coast() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < audioBusy.size(); ++i) {
        AudioSource* source = audioBusy[i];
        double due = 0.0;
        if (!source->CanCoast(audioClock, due)) {
            audioBusy[kept++] = source;
            continue;
        }
        source->busy_ = false;
        source->coasting_ = true;
        source->coastFrom_ = audioClock;
        audioCoasting.push_back(source);
        audioDue = std::min(audioDue, due);
    }
    audioBusy.resize(kept);
}

void WorldSystems::StepPhysics() {
    // A body's move waits for a fixed step; the due time it carries, not this
    // check, says which one.
    const double fixedTime = world_->time().fixedTime;
    if (fixedTime > lastFixedTime_) {
        lastFixedTime_ = fixedTime;
        if (movesPending) {
            movesPending = false;
            for (std::size_t i = 0; i < bodies.Items().size(); ++i)
                if (bodies.Items()[i]->ApplyPendingMoves(fixedTime)) movesPending = true;
        }
    }
    if (bodies.Items().empty() && contacts.empty()) return;
    // With nothing moved, switched, resized or given a body since the last
    // pass the same pairs touch as then, and none begins to.
    const std::uint64_t moves = Transform::worldChanges(), scene = Physics::sceneChanges();
    if (!physicsChanged && moves == physicsMoves_ && scene == physicsScene_) return;
    physicsChanged = false;
    physicsMoves_ = moves;
    physicsScene_ = scene;

    // Overlaps of the boxes that rigidbodies carry with every other box.
    contactScratch.clear();
    solidScratch.clear();
    bool anyMoving = false;
    for (Collider* c : colliders.Items()) {
        if (!Solid(c)) continue;
        SolidBox solid{c, c->attachedRigidbody(), {}, {}, {}};
        if (!c->GetWorldBox(solid.box)) continue;
        Vector3 extents;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) extents[j] += std::fabs(solid.box.axis[i][j]) * solid.box.half[i];
        solid.min = solid.box.center - extents;
        solid.max = solid.box.center + extents;
        anyMoving = anyMoving || solid.body;
        solidScratch.push_back(solid);
    }
    if (anyMoving) {
        for (const SolidBox& a : solidScratch) {
            if (!a.body) continue;
            for (const SolidBox& b : solidScratch) {
                if (&a == &b || b.body == a.body) continue;
                if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y ||
                    a.min.z > b.max.z || b.min.z > a.max.z)
                    continue;
                if (!a.box.Overlaps(b.box)) continue;
                const int ia = a.collider->GetInstanceID(), ib = b.collider->GetInstanceID();
                contactScratch.emplace_back(std::min(ia, ib), std::max(ia, ib));
            }
        }
    }
    std::sort(contactScratch.begin(), contactScratch.end());
    contactScratch.erase(std::unique(contactScratch.begin(), contactScratch.end()), contactScratch.end());
    std::swap(contacts, contactScratch);  // contactScratch now holds the previous step's pairs

    // Pairs that began to touch in this step, collected before any script runs.
    struct Entry {
        Ref<Collider> a, b;
    };
    static thread_local std::vector<Entry> entered;
    entered.clear();
    for (const auto& pair : contacts) {
        if (std::binary_search(contactScratch.begin(), contactScratch.end(), pair)) continue;
        Collider* a = nullptr;
        Collider* b = nullptr;
        for (Collider* c : colliders.Items()) {
            if (c->GetInstanceID() == pair.first) a = c;
            else if (c->GetInstanceID() == pair.second) b = c;
        }
        if (a && b) entered.push_back({Ref<Collider>(a), Ref<Collider>(b)});
    }
    for (auto& e : entered) {
        SendCollision(*world_, e.a, e.b);
        SendCollision(*world_, e.b, e.a);
    }
    entered.clear();
}

}  // namespace engine
