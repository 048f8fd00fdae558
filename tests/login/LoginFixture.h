#pragma once
// The first scene against a scripted login server on loopback: the main
// controller (with its scene flow and saved login), the built-in server
// list, a UI camera whose view maps a screen pixel to one world unit, the
// login ports pointed at the server, and the localized texts the login
// shows as "T<id>" so a test can tell which text came up.

#include <optional>
#include <string>
#include <vector>

#include "../net/NetFixture.h"
#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "toolkit/UIInput.h"
#include "login/CMemoryCredentialStore.h"
#include "login/CPanelController.h"
#include "login/CSavedLogin.h"
#include "login/CSceneFlow.h"
#include "net/CNetProtocol.h"
#include "support/LoginServerScript.h"
#include "ui/CUICamera.h"

class LoginFixture : public NetFixture {
protected:
    static constexpr std::string_view kAccount = "tester";
    static constexpr std::string_view kCredential = "test1234";

    void SetUp() override {
        // A desktop: mouse and keyboard.
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
        engine::PlayerPrefs::Open(dataDir.path());
        engine::Screen::SetResolution(1024, 768);
        engine::Input::Attach(*world, input);
        store = std::make_shared<CMemoryCredentialStore>();
        CSavedLogin::SetStore(store);
        MakeCamera();
        MakeConnection();
        mc->flagE = 1;  // the built-in server list
        flow = mc->GetSceneFlow();
        ASSERT_NE(flow, nullptr);
        LoadTexts({{3, "T3"},           {7, "T7"},           {11, "T11"},         {300003, "T300003"},
                   {500004, "T500004"}, {500014, "T500014"}, {500025, "T500025"}, {500035, "T500035"},
                   {500039, "T500039"}, {500020, "T500020 {0}-{1}"}, {500021, "T500021 {0}"},
                   {500022, "T500022 {0}"}, {500023, "T500023 {0}-{1} %s%n"}, {500024, "T500024"},
                   {500026, "T500026"}, {500015, "E:"}, {500016, "E:"}, {500018, "I:"}, {500019, "I:"},
                   {500017, "T500017"}});
        UsePorts(server.Port(), server.Port());
        // The connection skips dispatching for its first moment of game time.
        Frame(CNetConnection::kDispatchStartDelay * 2);
        Frame(CNetConnection::kDispatchStartDelay * 2);
    }

    void TearDown() override {
        engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        try {
            engine::PlayerPrefs::Close();
        } catch (const std::exception&) {
            // The folder goes with the test.
        }
    }

    // The login's primary and secondary ports.
    static void UsePorts(std::uint16_t primary, std::uint16_t secondary) {
        CNetProtocol protocol = CNetProtocol::Current();
        protocol.loginPrimaryPort = primary;
        protocol.loginSecondaryPort = secondary;
        CNetProtocol::SetCurrent(protocol);
    }

    // The key board and the greeting on accept, the login side answering.
    void ServeLogin(std::vector<testing_support::TServerAccount> accounts = {{"tester", "test1234", 0}}) {
        script.emplace(std::move(accounts));
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        server.SetMessagesAfterKeyBoard({testing_support::LoginServerScript::GreetingMessage()});
        server.SetResponder([this](std::string_view payload) { return script->Answer(payload); });
    }

    void MakeCamera() { MakeUiCameraObject()->AddComponent<CUICamera>(); }

    // The login form, with the texts typed into its fields.
    CPanelController* LoginForm(std::string_view account, std::string_view credential) {
        EXPECT_TRUE(flow->ShowPanel(CPanelController::kViewLogin));
        CPanelController* panel = flow->GetPanelController();
        if (!panel) return nullptr;
        Frame();
        Type("LoginGroup/Account", account);
        Type("LoginGroup/Credential", credential);
        return panel;
    }

    void Type(const std::string& path, std::string_view text) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        UIInput* field = go->GetComponent<UIInput>();
        ASSERT_NE(field, nullptr) << path;
        field->set_text(std::string(text));
    }

    // Payloads of module 2 the server received, as "2/<command>".
    std::vector<std::string> Commands() const {
        std::vector<std::string> out;
        for (const auto& r : server.Received())
            if (r.payload.size() >= 2 && static_cast<std::uint8_t>(r.payload[0]) == 2)
                out.push_back("2/" + std::to_string(static_cast<std::uint8_t>(r.payload[1])));
        return out;
    }
    std::optional<std::string> PayloadOf(std::uint8_t command) const {
        for (const auto& r : server.Received())
            if (r.payload.size() >= 2 && static_cast<std::uint8_t>(r.payload[0]) == 2 &&
                static_cast<std::uint8_t>(r.payload[1]) == command)
                return r.payload;
        return std::nullopt;
    }
    bool Received(std::uint8_t command) { return FramesUntil([&] { return PayloadOf(command).has_value(); }); }

    // A queued tip of the main controller's tip manager shows the text.
    static bool TipShown(const std::string& text) {
        CTipManager* tips = AppGlobals::GetMessageUI();
        if (!tips) return false;
        for (const auto& ref : tips->GetQueue())
            if (const CTipItem* item = ref.get(); item && item->GetText() == text) return true;
        return false;
    }

    std::shared_ptr<engine::InputSource> input = std::make_shared<engine::InputSource>();
    std::shared_ptr<CMemoryCredentialStore> store;
    std::optional<testing_support::LoginServerScript> script;
    CSceneFlow* flow = nullptr;
};
