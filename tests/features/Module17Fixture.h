#pragma once
// The main controller through its start-up (the module 17 controller,
// presenter, receiver and context, the item gain queue, the 199/5 handler
// and the 2/46 trigger with it), the game scene's hub, a small item table
// and the scripted game server; module 17 messages built as the server
// writes them.

#include <cstdint>
#include <string>

#include "../player/PlayerFixture.h"
#include "core/CManagerHub.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Controller.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module3/CItemGainQueue.h"
#include "feedback/CWaitIndicator.h"
#include "net/CPacketCodec.h"
#include "scenes/CScreenEffects.h"
#include "screens/module17/CModule17RevealWindow.h"
#include "ui/CWindowHost.h"

class Module17Fixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        // The fade overlay the presentations show.
        if (!hub->GetScreenEffects()) hub->gameObject()->AddComponent<CScreenEffects>();
        ASSERT_NE(hub->GetScreenEffects(), nullptr);
        controller = mc->GetModule17Controller();
        presenter = mc->GetModule17Presenter();
        receiver = mc->GetModule17Receiver();
        context = mc->GetModule17Context();
        queue = mc->GetItemGainQueue();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(presenter, nullptr);
        ASSERT_NE(receiver, nullptr);
        ASSERT_NE(context, nullptr);
        ASSERT_NE(queue, nullptr);
    }

    void Connect() {
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
    }

    // The record message body of kind 1: the slot as module 17 writes it.
    static std::string SlotRecord(std::uint16_t uniqueId, std::uint16_t itemId, std::uint8_t count = 1,
                                  std::int32_t stat2 = 0) {
        std::string m{char(1)};
        CPacketCodec::AppendUInt16(m, uniqueId);
        CPacketCodec::AppendUInt16(m, itemId);
        m += char(count);
        m += char(2);  // level
        CPacketCodec::AppendUInt32(m, 40);
        CPacketCodec::AppendInt32(m, 0);
        CPacketCodec::AppendInt32(m, stat2);
        CPacketCodec::AppendInt32(m, 0);
        CPacketCodec::AppendInt32(m, 0);
        m += char(0);  // grade
        return m;
    }
    static std::string ValueRecord(std::int32_t value) {
        std::string m{char(2)};
        CPacketCodec::AppendInt32(m, value);
        return m;
    }
    static std::string FinishRecord() { return std::string{char(3)}; }
    // A module 17 message: module, command, body.
    static std::string Message(std::uint8_t command, const std::string& body) {
        return std::string{char(17), char(command)} + body;
    }
    // Records 1, 2 (value), 3 of one item for the controller's current state.
    void GiveRecord(std::uint16_t uniqueId, std::uint16_t itemId, std::int32_t value) {
        controller->HandleMessage(Message(1, SlotRecord(uniqueId, itemId)));
        controller->HandleMessage(Message(1, ValueRecord(value)));
        controller->HandleMessage(Message(1, FinishRecord()));
    }
    // A reveal window in the hub's slot, as the layout table places it.
    CModule17RevealWindow* PlaceRevealWindow() {
        auto* window = engine::GameObject::Create("Module17Window(Clone)")->AddComponent<CModule17RevealWindow>();
        hub->SetSlot(CManagerHub::ESlot::Module17RevealWindow, window);
        return window;
    }
    static int LocalWaits() { return AppGlobals::GetWaitIndicator()->GetLocalWaitCount(); }
    bool FadeShown() const {
        CScreenEffects* effects = hub->GetScreenEffects();
        return effects && effects->IsFadeShown();
    }

    CManagerHub* hub = nullptr;
    CModule17Controller* controller = nullptr;
    CModule17Presenter* presenter = nullptr;
    CModule17Receiver* receiver = nullptr;
    CModule17Context* context = nullptr;
    CItemGainQueue* queue = nullptr;
};
