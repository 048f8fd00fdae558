#pragma once
// One named prefab instance of the prefab spawner: which child shows, where,
// whether it is shown, and its state (0 released, 1 bundle requested, 3
// loaded and hidden, 4 loaded and shown).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/GameObject.h"

class UIAtlas;
class UISprite;

class CPrefabSpawnEntry {
public:
    static constexpr std::string_view kDefaultChildName = "Default";
    static constexpr std::int32_t kReleased = 0;
    static constexpr std::int32_t kRequested = 1;
    static constexpr std::int32_t kHidden = 3;
    static constexpr std::int32_t kShown = 4;

    explicit CPrefabSpawnEntry(std::string_view name) : Name(name) {}

    std::string SpriteChildName{kDefaultChildName};
    std::string DefaultChildName{kDefaultChildName};
    std::string Name;
    std::string ChildName{kDefaultChildName};
    std::uint16_t RowId = 0;
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    bool Flip = false;
    bool Visible = false;
    std::int32_t State = kReleased;
    engine::Ref<UISprite> DefaultSprite;
    engine::Ref<engine::GameObject> Selected;
    bool Destroyed = false;
    std::shared_ptr<UIAtlas> DefaultAtlas;
    // Runs once when the instance is next set.
    std::function<void()> OnInstance;

    const std::string& GetName() const noexcept { return Name; }
    const std::string& GetPath() const noexcept { return ChildName; }
    engine::GameObject* GetInstance() const { return instance_.get(); }
    void SetInstance(engine::GameObject* instance);

private:
    engine::Ref<engine::GameObject> instance_;
};
