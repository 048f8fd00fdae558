#include "support/WorldFixture.h"

#include "engine/media/Camera.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/platform/PlayerPrefs.h"

namespace testing_support {

WorldFixture::WorldFixture() {
    // Every layer's process-wide slots start from nothing, as in a fresh process.
    engine::ResetRegistry::RunAll();
    world = std::make_unique<engine::World>(clock);
    world->SetLogHook([this](engine::LogType type, std::string_view text) {
        const char* level = type == engine::LogType::Log       ? "log"
                            : type == engine::LogType::Warning ? "warning"
                                                               : "error";
        logs.push_back(std::string(level) + ": " + std::string(text));
    });
    world->SetErrorHook([this](const std::exception& e, std::string_view context) {
        errors.push_back(std::string(context) + ": " + e.what());
    });
}

WorldFixture::~WorldFixture() {
    world.reset();
    // Preferences a test opened in its data folder are saved there before the
    // folder goes, so that the next test does not save into a removed folder.
    try {
        engine::PlayerPrefs::Close();
    } catch (const std::exception&) {
        // The folder goes with the test either way.
    }
}

void WorldFixture::Frame(double dt) {
    clock.Advance(dt);
    world->Step();
}

void WorldFixture::Frames(int count, double dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

void WorldFixture::Seconds(double seconds) {
    double end = clock.Now() + seconds - 1e-9;
    while (clock.Now() < end) Frame();
}

bool WorldFixture::Logged(const std::string& fragment) const {
    for (const auto& l : logs)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

engine::GameObject* WorldFixture::MakeUiCameraObject(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->set_position(engine::Vector3(0, 0, -100));
    engine::Camera* cam = go->AddComponent<engine::Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(384.0f);
    cam->set_nearClipPlane(0.1f);
    cam->set_farClipPlane(1000.0f);
    return go;
}

}  // namespace testing_support
