#include "engine/bundles/LevelLoader.h"

#include <unordered_map>

#include <fmt/format.h>

#include "engine/bundles/SceneDocument.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/World.h"

namespace engine {

namespace {

// Weak entries: the loader belongs to the world's pump, so a world made later
// at the same address finds the old entry expired and gets its own.
std::unordered_map<const World*, std::weak_ptr<LevelLoader>>& Table() {
    static std::unordered_map<const World*, std::weak_ptr<LevelLoader>> table;
    return table;
}

}  // namespace

LevelLoader::LevelLoader(World& world) : world_(&world) {}

LevelLoader& LevelLoader::For(World& world) {
    auto& entry = Table()[&world];
    if (auto existing = entry.lock()) return *existing;
    auto loader = std::make_shared<LevelLoader>(world);
    entry = loader;
    // Most frames load nothing: the pump looks at the queue and goes.
    world.AddFramePump([loader] {
        if (!loader->queue_.empty()) loader->Pump();
    });
    return *loader;
}

LevelLoader* LevelLoader::Existing() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto& table = Table();
    auto it = table.find(world);
    if (it == table.end()) return nullptr;
    return it->second.lock().get();  // the pump holds it while the world lives
}

std::string LevelLoader::loadedLevelName() const {
    return loadedAny_ ? loadedLevelName_ : SceneList::NameOf(0);
}

std::shared_ptr<AsyncOperation> LevelLoader::Request(int index) {
    auto operation = std::make_shared<AsyncOperation>();
    if (index < 0 || index >= SceneList::count()) {
        world_->Log(LogType::Error,
                    fmt::format("Level {} couldn't be loaded because it is not in the scene list ({} levels)",
                                index, SceneList::count()));
        operation->Finish(0.0f);
        return operation;
    }
    queue_.push_back({index, operation});
    return operation;
}

void LevelLoader::Pump() {
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    Load(next.index, *next.operation);
}

void LevelLoader::Load(int index, AsyncOperation& operation) {
    World& world = *world_;
    // The document is read before anything is unloaded: a level that cannot
    // be read leaves the current one in place.
    std::shared_ptr<const SceneDocument> document;
    try {
        document = SceneList::DocumentOf(index);
    } catch (const std::exception& e) {
        world.ReportError(e, "LoadLevel");
        operation.Finish(0.0f);
        return;
    }
    operation.SetProgress(0.5f);
    world.UnloadSceneObjects();
    loadedLevel_ = index;
    loadedLevelName_ = SceneList::NameOf(index);
    loadedAny_ = true;
    try {
        document->Build();
    } catch (const std::exception& e) {
        world.ReportError(e, "LoadLevel");
    }
    world.NotifyLevelLoaded(index);
    operation.Finish();
}

}  // namespace engine
