#pragma once
// The level state of one world: which level is loaded and the loads asked
// for. A load runs at the start of the next frame, before any Start or
// Update of that frame; one load per frame, in the order asked.

#include <deque>
#include <memory>
#include <string>

#include "engine/objects/AsyncOperation.h"

namespace engine {

class World;
class WorldSystems;

class LevelLoader {
public:
    explicit LevelLoader(World& world);
    LevelLoader(const LevelLoader&) = delete;
    LevelLoader& operator=(const LevelLoader&) = delete;

    // The world's loader, made on first use; its loads run at the end of
    // the world's engine steps (WorldSystems), one a frame.
    static LevelLoader& For(World& world);
    // The current world's if made already, else null.
    static LevelLoader* Existing();

    // The scene list's first level until a load has happened.
    int loadedLevel() const noexcept { return loadedLevel_; }
    std::string loadedLevelName() const;
    bool isLoading() const noexcept { return !queue_.empty(); }

    // Queues a load of the scene list's level. An index outside the list is
    // logged, and the operation given back is done at once.
    std::shared_ptr<AsyncOperation> Request(int index);

private:
    struct Pending {
        int index;
        std::shared_ptr<AsyncOperation> operation;
    };

    void Pump();
    void Load(int index, AsyncOperation& operation);

    std::deque<Pending> queue_;
    World* world_;
    WorldSystems* systems_ = nullptr;
    int loadedLevel_ = 0;
    bool loadedAny_ = false;
    std::string loadedLevelName_;
};

}  // namespace engine
