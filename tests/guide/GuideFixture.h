#pragma once
// The main controller after its start-up with a small item table, a UI root,
// a UI camera whose orthographic view maps a screen pixel to one world unit
// (screen (512, 384) is world (0, 0)), injected input, the game hub in main
// play with its guide controller and overlay, a slot list window, and the
// main controller's guide switch on.

#include <memory>
#include <string>

#include "core/CIdleMonitor.h"
#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/Screen.h"
#include "events/CEventToken.h"
#include "guide/CGuideController.h"
#include "player/PlayerFixture.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CGuideOverlay.h"
#include "ui/CUICamera.h"
#include "ui/CWindowHost.h"
#include "widgets/CUiBinding.h"

class GuideFixture : public PlayerFixture {
  protected:
    // The lesson items and one of another kind; 20003 and 30001 share a kind
    // and a family (none), 20002 is of family 5.
    static constexpr const char* kGuideItems = R"(4
[{"id":20003,"name":"Lesson A","category":5},
 {"id":20002,"name":"Lesson B","category":6,"group":5},
 {"id":20001,"name":"Lesson C","category":7},
 {"id":30001,"name":"Same kind as A","category":5}])";

    void SetUp() override {
        PlayerFixture::SetUp();
        LoadItems(kGuideItems);
        engine::Screen::SetResolution(1024, 768);
        engine::Input::Attach(*world, input);
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        MakeCamera();
        hub = MakeHub();
        slotList = engine::GameObject::Create("SlotList")->AddComponent<CSlotListWindow>();
        guide = hub->GetGuideController();
        ASSERT_NE(guide, nullptr);
        ASSERT_NE(hub->GetGuideOverlay(), nullptr);
        ASSERT_EQ(hub->GetSlotListWindow(), slotList);
        for (int channel = 0; channel < CIdleMonitor::kChannelCount; ++channel)
            mc->GetIdleMonitor()->MarkActivity(channel);
        hub->SetGameState(CManagerHub::kStateIdleTimeout);
        hub->SetGameState(CManagerHub::kStateMainPlay);
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
        mc->guideSwitch = true;
        Frame();
    }

    static engine::Vector2 At(float x, float y) { return engine::Vector2(x + 512.0f, y + 384.0f); }
    void Click(engine::Vector2 at) {
        input->MouseMove(at);
        input->MouseDown(0, at);
        Frame();
        input->MouseUp(0, at);
        Frame();
    }
    // Clicks the centre of the object as the camera sees it.
    void ClickOn(const engine::GameObject* go) {
        const engine::Vector3 p = go->transform()->position();
        Click(At(p.x, p.y));
    }
    engine::GameObject* OverlayPart(std::string_view name) const {
        return hub->GetGuideOverlay()->FindPart(name);
    }

    // The lesson of that mode reported through the event manager's token path.
    std::string TokenOf(std::int32_t mode) const {
        return CEventToken::Make(guide->guideCodes[static_cast<std::size_t>(mode - 1)]);
    }

    CManagerHub* hub = nullptr;
    CGuideController* guide = nullptr;
    CSlotListWindow* slotList = nullptr;
    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();

  private:
    void MakeCamera() { MakeUiCameraObject()->AddComponent<CUICamera>(); }
};
