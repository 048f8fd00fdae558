#include "engine/bundles/LevelLoader.h"

#include <unordered_map>

#include <fmt/format.h>

#include "engine/bundles/SceneDocument.h"
#include "engine/bundles/SceneList.h"
#include "engine/objects/World.h"
#include "engine/objects/WorldSystems.h"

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
    // Loads run after the frame's engine steps, which look at one flag of
    // theirs in the frames that load nothing.
    loader->systems_ = &WorldSystems::For(world);
    loader->systems_->loadLevel = [loader] { loader->Pump(); };
    return *loader;
}

LevelLoader* LevelLoader::Existing() {
    World* world = World::Current();
    if (!world) return nullptr;
    auto& table = Table();
    auto it = table.find(world);
    if (it == table.end()) return nullptr;
    return it->second.lock().get();  // the world's systems hold it while the world lives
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
    systems_->levelLoadWaiting = true;
    return operation;
}

void LevelLoader::Pump() {
    if (queue_.empty()) {
        systems_->levelLoadWaiting = false;
        return;
    }
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    systems_->levelLoadWaiting = !queue_.empty();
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
