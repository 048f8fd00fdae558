#pragma once
// The state one world keeps for its headless systems: the cameras, the
// physics registry, the sources and animations that advance with the clock,
// the input of the frame and the GUI's records. Made for a world on first use,
// together with one frame pump that steps them at the start of every frame;
// it lives as long as the world's pumps, so past every object of the world.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/InputState.h"
#include "engine/math/OrientedBox.h"

namespace engine {

class World;
class Camera;
class Collider;
class Rigidbody;
class AudioSource;
class Animation;
class ParticleSystem;
class GuiState;

// Components of one kind in the order they registered. A dropped one leaves
// its place empty until the list is next read, so that taking many down at
// once costs what they are, not their square.
template <class T>
class ComponentRegistry {
public:
    void Add(T* item) {
        if (Holds(item)) return;
        item->registrySlot_ = static_cast<std::int32_t>(items_.size());
        items_.push_back(item);
    }
    void Remove(T* item) {
        auto it = Holds(item) ? items_.begin() + item->registrySlot_ : std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        *it = nullptr;
        item->registrySlot_ = -1;
        if (++emptyPlaces_ * 2 > items_.size()) Compact();
    }
    // The registered components, none empty.
    const std::vector<T*>& Items() {
        Compact();
        return items_;
    }

private:
    bool Holds(const T* item) const noexcept {
        const auto slot = static_cast<std::size_t>(item->registrySlot_);
        return item->registrySlot_ >= 0 && slot < items_.size() && items_[slot] == item;
    }
    void Compact() {
        if (emptyPlaces_ == 0) return;
        std::size_t out = 0;
        for (T* item : items_) {
            if (!item) continue;
            item->registrySlot_ = static_cast<std::int32_t>(out);
            items_[out++] = item;
        }
        items_.resize(out);
        emptyPlaces_ = 0;
    }

    std::vector<T*> items_;
    std::size_t emptyPlaces_ = 0;
};

class WorldSystems {
public:
    explicit WorldSystems(World& world);
    ~WorldSystems();
    WorldSystems(const WorldSystems&) = delete;
    WorldSystems& operator=(const WorldSystems&) = delete;

    // The world's systems, made with their frame pump on first use.
    static WorldSystems& For(World& world);
    // The current world's, made on first use; null when no world is current.
    static WorldSystems* Current();
    // The current world's if made already, else null (readers use this).
    static WorldSystems* Existing();

    World& world() const noexcept { return *world_; }

    // The audio listener was paused: no playing source may coast past it.
    static void ListenerPaused();

private:
    // What an idle frame's pump reads comes first, so that it shares few
    // lines: the world, the counts of the last audio pass, the registries.
    World* world_;
    // The change counts at the last audio pass: a move or a switch of an
    // object can switch the sources under it; a clip may have been destroyed.
    std::uint64_t audioMoves_ = 0;
    std::uint64_t audioScene_ = 0;
    std::uint64_t audioGone_ = 0;
    bool audioStepped_ = false;

public:
    // A body added or gone, or a move asked of one: the next step looks again.
    bool physicsChanged = false;
    bool movesPending = false;
    // A level load waits: the pump runs `loadLevel` after its steps.
    bool levelLoadWaiting = false;
    ComponentRegistry<Rigidbody> bodies;
    ComponentRegistry<AudioSource> audioSources;
    ComponentRegistry<Animation> animations;
    ComponentRegistry<ParticleSystem> particleSystems;
    // The sources that may have something to advance (playing, added, told
    // to play, switched on or off); the others wait for a switch or a move
    // of an object, which steps them all again.
    std::vector<AudioSource*> audioBusy;
    // The sources that play on with nothing to decide before `audioDue`
    // (a clip's end); their time is worked out from `audioClock`, the
    // unscaled frame clock of the last step.
    std::vector<AudioSource*> audioCoasting;
    double audioClock = 0.0;
    double audioDue = 0.0;
    // Box pairs that overlapped in the last physics step (by instance id, lower first).
    std::vector<std::pair<int, int>> contacts;
    InputState input;

    ComponentRegistry<Camera> cameras;
    ComponentRegistry<Collider> colliders;
    std::unique_ptr<GuiState> gui;
    std::function<void()> loadLevel;

    // Reused by Camera::allCameras.
    std::vector<Camera*> cameraOrder;
    std::vector<std::pair<int, int>> contactScratch;
    struct SolidBox {
        Collider* collider;
        Rigidbody* body;
        OrientedBox box;
        Vector3 min, max;  // world bounds, for a quick rejection
    };
    std::vector<SolidBox> solidScratch;

private:
    friend class World;
    void Pump();
    void StepPhysics();

    bool AudioStill(double clock) const;
    void AdvanceAudio(double clock, float realDt);
    void StepAllAudio(float realDt);
    // Back to the frame's steps, each at its time as of the last step.
    void StopCoasting();
    // The busy sources that only play on leave the steps.
    void Coast();

    double lastFixedTime_ = 0.0;
    // The change counts at the last contact pass.
    std::uint64_t physicsMoves_ = 0;
    std::uint64_t physicsScene_ = 0;
};

}  // namespace engine
