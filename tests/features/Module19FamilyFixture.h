#pragma once
// The main controller and the hub after their start-up, connected to a
// scripted game server, with small design tables for the module 19 family:
// table 21 (entries in groups with kind and cost), table 01 (items by kind)
// and the tables of a result notice (03, 04 and the item table).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/CAccountSettings.h"
#include "core/CManagerHub.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CDataTable04.h"
#include "data/tables/CDataTable21.h"
#include "engine/bundles/Prefab.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlayerPrefs.h"
#include "events/CEventManager.h"
#include "features/module19/CModule19Controller.h"
#include "features/module3/CModule3Cmd69List.h"
#include "data/CTextLineTable.h"
#include "feedback/CWaitIndicator.h"
#include "net/CNetClient.h"
#include "net/CPacketCodec.h"
#include "player/PlayerFixture.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "ui/CWindowHost.h"

class Module19FamilyFixture : public PlayerFixture {
protected:
    // Groups 7 (kind 1) and 8 (kind 2), group 12 (kind 3) and 16 (kind 3);
    // the cost byte is byte9, the automatic mode's recovery threshold byte11.
    static constexpr const char* kTable21 = R"(8
[{"id":701,"secondKey":0,"group":7,"groupValue":1,"byte9":5,"byte11":15,"text12":"route_a","text10":"scene_a"},
 {"id":702,"secondKey":701,"group":7,"groupValue":1,"byte9":5},
 {"id":703,"secondKey":701,"group":7,"groupValue":1,"byte9":5},
 {"id":801,"secondKey":0,"group":8,"groupValue":2,"byte9":1},
 {"id":802,"secondKey":0,"group":8,"groupValue":2,"byte9":1},
 {"id":1201,"secondKey":0,"group":12,"groupValue":3},
 {"id":1601,"secondKey":0,"group":16,"groupValue":3},
 {"id":10001001,"secondKey":0,"group":9,"groupValue":4}])";
    // Items by kind (the category field).
    static constexpr const char* kTable01 = R"(13
[{"name":"Salve","id":30001,"category":1},
 {"name":"Bell","id":30022,"category":22},
 {"name":"Tonic","id":30002,"category":2},
 {"name":"Book","id":30007,"category":7},
 {"name":"Elixir","id":30018,"category":18},
 {"name":"Coin","id":30012,"category":12},
 {"name":"Gem","id":30010,"category":10},
 {"name":"Shard","id":30016,"category":16},
 {"name":"Seal","id":30013,"category":13},
 {"name":"Token","id":30005,"category":5},
 {"name":"Charm","id":30017,"category":17,"int8":7},
 {"name":"Full tonic","id":10002,"category":2,"text2":"Restores"},
 {"name":"Small tonic","id":20002,"category":4,"int10":20}])";

    // The tables 21 and 01 a suite loads (a table loads once per test).
    virtual std::string Table21Text() const { return kTable21; }
    virtual std::string Table01Text() const { return kTable01; }

    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        LoadTable(CDataTable21::kTableName, Table21Text());
        ASSERT_TRUE(CTableRegistry::GetTable21()->Load());
        LoadTable(CDataTable01::kTableName, Table01Text());
        ASSERT_TRUE(CTableRegistry::GetTable01()->Load());
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        controller = hub->GetModule19Controller();
        ASSERT_NE(controller, nullptr);
        window = hub->GetModule19Window();
        ASSERT_NE(window, nullptr);
        refill = hub->GetModule3Cmd103Window();
        ASSERT_NE(refill, nullptr);
        list = mc->GetModule3Cmd69List();
        ASSERT_NE(list, nullptr);
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }));
        // Masked frames follow the key board, so the client takes it first.
        ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        PlayerFixture::TearDown();
    }

    void LoadTable(std::string_view name, const std::string& text) {
        testing_support::DeliverTableBundle(mc->GetTableRegistry(), dataDir.path(),
                                            std::string(name) + "_bundle_" + std::to_string(++bundles),
                                            {{std::string(name), text}});
    }

    // What the server received with that module and command, oldest first.
    std::vector<std::string> Sent(int module, int command) const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (m.payload.size() >= 2 && std::uint8_t(m.payload[0]) == module && std::uint8_t(m.payload[1]) == command)
                out.push_back(m.payload);
        return out;
    }
    // Frames until the server holds `count` messages of that command.
    bool SentUntil(int module, int command, std::size_t count) {
        return FramesUntil([&] { return Sent(module, command).size() >= count; }, 0.0);
    }
    // Sends a marker request (19/12) and waits for it: whatever the client
    // sent before it has arrived too.
    void Flush() {
        const std::size_t before = Sent(19, 12).size();
        CModule19Controller::SendCmd12();
        ASSERT_TRUE(SentUntil(19, 12, before + 1));
    }

    static std::string Msg(std::initializer_list<int> bytes) {
        std::string m;
        for (int b : bytes) m += static_cast<char>(b);
        return m;
    }
    static void I32(std::string& m, std::int32_t v) { CPacketCodec::AppendInt32(m, v); }
    static void U16(std::string& m, std::uint16_t v) { CPacketCodec::AppendUInt16(m, v); }
    static std::string U32Bytes(std::uint32_t v) {
        std::string m;
        CPacketCodec::AppendUInt32(m, v);
        return m;
    }

    // A command 2 message: the group and its entries as {id, progress}.
    static std::string GroupEntries(std::int32_t group, std::vector<std::pair<std::int32_t, int>> entries) {
        std::string m = Msg({19, 2});
        I32(m, group);
        I32(m, static_cast<std::int32_t>(entries.size()));
        for (const auto& [id, progress] : entries) {
            I32(m, id);
            m += Msg({1, 0, progress});
        }
        return m;
    }

    // The module 19 window on its layout, bound (not shown).
    void BindWindow() {
        if (window->GetRoot()) return;
        engine::Resources::SetRoot(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "resources");
        auto prefab = engine::Resources::Load<engine::Prefab>("UI/CModule19Window");
        ASSERT_TRUE(prefab);
        engine::GameObject* root = prefab->Instantiate();
        window->Attach(root, false);
        window->Init();
    }
    // The completion object of the module 19 window (its detail panel), active or not.
    void GiveCompletionRoot(bool active) {
        BindWindow();
        window->GetDetailPanel()->SetActive(active);
    }

    // The start-up's text line table never arrives here; its local wait ends.
    void FreeWaitIndicator() {
        CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
        ASSERT_NE(wait, nullptr);
        wait->EndWait(TWaitKey(mc->GetTableRegistry()->GetTextLineTable()));
        ASSERT_FALSE(wait->IsBusy());
    }

    void Hold(std::vector<TModule3Cmd69Entry> entries) { list->Entries() = std::move(entries); }

    // The initial load of one group with its entries {id, progress}; then the
    // window on its layout, shown. The event manager's runner keeps the
    // transition's animations, which the layout registers as it loads.
    void LoadGroupAndShow(std::int32_t group, std::vector<std::pair<std::int32_t, int>> entries) {
        FreeWaitIndicator();
        controller->OnMessage(Msg({19, 28}));
        std::string groups = Msg({19, 1});
        I32(groups, 1);
        groups += Msg({1});
        I32(groups, group);
        I32(groups, 0);
        controller->OnMessage(groups);
        controller->OnMessage(GroupEntries(group, std::move(entries)));
        if (!AppGlobals::GetEventManager()) {
            engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
            Frame();
        }
        BindWindow();
        window->Show();
    }

    CManagerHub* hub = nullptr;
    CModule19Controller* controller = nullptr;
    CModule19Window* window = nullptr;
    CModule3Cmd103Window* refill = nullptr;
    CModule3Cmd69List* list = nullptr;
    int bundles = 0;
};
