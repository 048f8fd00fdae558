#pragma once
// A hub with its mini-game panel over the sample content's resources, the
// event manager that takes the panel's reports and an input source the
// test presses through.

#include <memory>
#include <string>

#include "../widgets/WidgetsFixture.h"
#include "assets/sound/CSoundManager.h"
#include "core/CManagerHub.h"
#include "events/CEventManager.h"
#include "minigames/CMiniGamePanel.h"
#include "support/InputInjector.h"

class ArcadeFixture : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        hub = MakeHub();
        panel = hub->GetMiniGamePanel();
        ASSERT_NE(panel, nullptr);
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        sound = CSoundManager::Get();
        ASSERT_NE(sound, nullptr);
        input = std::make_unique<testing_support::InputInjector>(*world);
        Frame();
    }

    // Opens the kind from the sample content and starts its game.
    template <class T>
    T* Open(std::int32_t kind) {
        panel->Open(kind);
        auto* game = dynamic_cast<T*>(panel->GetGame());
        if (game) Frame();
        return game;
    }
    // A frame with a primary press (released in the frame after), or with
    // the release of a press.
    void PressFrame() {
        input->Press({10, 10});
        Frame();
        input->Release({10, 10});
    }
    void ReleaseFrame() {
        PressFrame();
        Frame();
    }
    // The panel destroyed the game after its close and kept its result.
    bool Ended() { return FramesUntil([&] { return panel->GetGame() == nullptr; }); }

    CManagerHub* hub = nullptr;
    CMiniGamePanel* panel = nullptr;
    CEventManager* manager = nullptr;
    CSoundManager* sound = nullptr;
    std::unique_ptr<testing_support::InputInjector> input;
};
