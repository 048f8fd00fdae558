#pragma once
// The main controller after its start-up (the feature controllers among its
// parts), the game scene's hub, a small text table and a scripted game server
// the client is connected to: messages come in over the wire and every
// request the client sends is read back from the server.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/CBundleCache.h"
#include "assets/CBundleObjectCache.h"
#include "core/CManagerHub.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "features/module42/CModule42Controller.h"
#include "net/CNetClient.h"
#include "net/CPacketCodec.h"
#include "player/CItemIconList.h"
#include "player/PlayerFixture.h"
#include "support/PumpRequests.h"

class FeatureFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.path()));
        hub = MakeHub();
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }, 0));
        // Masked frames follow the key board, so the client takes it first.
        ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
    }
    void TearDown() override {
        engine::PlayerPrefs::Close();
        PlayerFixture::TearDown();
    }

    // A window the hub holds in its slot, shown on a root of its own.
    template <class T>
    T* AddWindow(bool shown = true) {
        T* window = hub->gameObject()->AddComponent<T>();
        window->Attach(engine::GameObject::Create("WindowRoot"), false);
        window->SetShown(shown);
        return window;
    }

    // Sends the messages and waits until the client has handled them all
    // (the game clock stands still meanwhile): a module 42 values message
    // with a fresh first value follows them, and messages are handled in order.
    void Deliver(const std::vector<std::string>& messages) {
        for (const std::string& m : messages) server.Send(m);
        std::string probe{char(42), char(2)};
        CPacketCodec::AppendInt32(probe, ++probe_);
        CPacketCodec::AppendInt32(probe, 0);
        server.Send(probe);
        CModule42Controller* module42 = mc->GetModule42Controller();
        ASSERT_NE(module42, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return module42->GetValueA() == probe_; }, 0))
            << testing::PrintToString(Lines());
    }
    void Deliver(const std::string& message) { Deliver(std::vector<std::string>{message}); }

    // The payloads of the module the client sent so far.
    std::vector<std::string> Sent(char module) const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (!m.payload.empty() && m.payload[0] == module) out.push_back(m.payload);
        return out;
    }
    // Waits for `count` payloads of the module.
    bool SentCount(char module, std::size_t count) {
        return FramesUntil([&] { return Sent(module).size() >= count; }, 0) && Sent(module).size() == count;
    }

    // A prefab bundle of the sample content in the bundle cache, as its download leaves it.
    void CacheBundle(std::string_view bundle, std::int32_t kind) {
        const std::string name(bundle);
        std::ifstream in(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "bundles" / name / (name + ".prefab"));
        std::ostringstream text;
        text << in.rdbuf();
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, text.str());
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, kind);
        if (CBundleObjectCache* objects = mc->GetBundleObjectCache()) objects->OnBundleLoaded(name);
    }

    // An item icon's bundle in the bundle cache, as its download leaves it.
    // This world serves no bundle, and a failed download comes in whenever the
    // network has it: a failed icon empties the slots showing that icon, and a
    // failed bundle of another name on the icons' route (the slot template)
    // those of icon 0. Items a test shows in slots take a cached icon above 0.
    void CacheItemIcon(std::int32_t number) {
        const std::string icon = std::string(CItemIconList::kIconPrefix) + std::to_string(number);
        engine::BundleWriter writer;
        writer.Add(icon, engine::Prefab::kTypeName, R"({"children": [{"name": "Icon"}]})");
        writer.SetMain(icon);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (icon + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(icon, request, CItemIconList::kRequestKind);
    }

    std::int32_t probe_ = 1000;
    CManagerHub* hub = nullptr;
};
