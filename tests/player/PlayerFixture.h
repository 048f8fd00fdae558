#pragma once
// The client's main controller after its start-up (connection, message
// handlers, table registry and bag), with a small item table loaded from a
// real bundle and a scripted game server to connect to.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/CBundleCache.h"
#include "assets/CBundleTextStore.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/io/WWW.h"
#include "feedback/CTipItem.h"
#include "feedback/CTipManager.h"
#include "net/CPacketCodec.h"
#include "net/NetFixture.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "support/PumpRequests.h"
#include "support/TableBundles.h"
#include "toolkit/UILabel.h"
#include "widgets/CItemSlot.h"

class PlayerFixture : public NetFixture {
protected:
    // Items by id: kind (use type), upgrade kind (mode), class, flags, power.
    static constexpr const char* kItems = R"(7
[{"id":101,"name":"Potion","useType":4,"itemClass":1,"slotValue":5},
 {"id":102,"name":"Blade","useType":1,"mode":4,"itemClass":2,"slotValue":30},
 {"id":103,"name":"Shield","useType":3,"itemClass":5,"slotValue":20,"flags":128},
 {"id":104,"name":"Helm","useType":2,"itemClass":3,"slotValue":-4},
 {"id":105,"name":"Ring","useType":1,"itemClass":5,"slotValue":30},
 {"id":11019,"name":"Relic","useType":1,"itemClass":1},
 {"id":106,"name":"Charm","useType":2,"itemClass":4}])";

    void SetUp() override {
        MakeConnection();
        inventory = AppGlobals::GetInventory();
        ASSERT_NE(inventory, nullptr);
        LoadItems(kItems);
    }

    void LoadItems(const std::string& text) {
        CTableRegistry* registry = mc->GetTableRegistry();
        ASSERT_NE(registry, nullptr);
        testing_support::DeliverTableBundle(registry, dataDir.path(), "items_bundle",
                                            {{"items", text}});
        ASSERT_TRUE(registry->ItemTable()->Load());
        registry->BundleTextStore()->Remove("items_bundle");
    }

    // Loads the design table at the registry position from its text,
    // through a real bundle.
    template <class T>
    void LoadTable(int position, const std::string& text) {
        CTableRegistry* registry = mc->GetTableRegistry();
        T* table = registry->GetLoader<T>(position);
        ASSERT_NE(table, nullptr);
        const std::string bundle = "tables_" + std::to_string(position);
        testing_support::DeliverTableBundle(registry, dataDir.path(), bundle,
                                            {{std::string(table->GetTableName()), text}});
        ASSERT_TRUE(table->Load()) << table->GetTableName() << testing::PrintToString(Lines());
        registry->BundleTextStore()->Remove(bundle);
    }

    // One 34-byte slot record of module 16 command 1.
    struct TWireSlot {
        std::uint16_t uniqueId = 0;
        std::uint16_t itemId = 0;
        std::uint8_t count = 1;
        std::uint8_t level = 1;
        std::uint32_t experience = 0;
        std::int32_t stat1 = 0, stat2 = 0, stat3 = 0, stat4 = 0;
        std::uint16_t orderKey = 0;
        std::uint32_t orderKey2 = 0;
        std::uint8_t grade = 0;
        bool locked = false;
    };
    static std::string FullList(const std::vector<TWireSlot>& slots, bool announce, std::uint8_t sub = 2) {
        std::string m{char(16), char(1), char(sub), char(announce ? 1 : 0)};
        for (const TWireSlot& s : slots) {
            CPacketCodec::AppendUInt16(m, s.uniqueId);
            CPacketCodec::AppendUInt16(m, s.itemId);
            m += char(s.count);
            m += char(s.level);
            CPacketCodec::AppendUInt32(m, s.experience);
            CPacketCodec::AppendInt32(m, s.stat1);
            CPacketCodec::AppendInt32(m, s.stat2);
            CPacketCodec::AppendInt32(m, s.stat3);
            CPacketCodec::AppendInt32(m, s.stat4);
            CPacketCodec::AppendUInt16(m, s.orderKey);
            CPacketCodec::AppendUInt32(m, s.orderKey2);
            m += char(s.grade);
            m += char(s.locked ? 1 : 0);
        }
        return m;
    }

    // Connects to the scripted server, which sends its key board first, and
    // waits until the client has taken it: the connection hands messages on
    // only from a moment after it connected on the game clock, so once the key
    // is in, a wait for a reply may keep the clock still (dt 0).
    void ConnectToServer() {
        server.SetKeyBoardOnAccept(testing_support::ScriptedGameServer::TKeyBoard{});
        ASSERT_TRUE(connection->Connect("127.0.0.1", server.Port(), 3));
        ASSERT_TRUE(server.WaitForClient());
        ASSERT_TRUE(FramesUntil([&] { return connection->IsConnected(); }, 0));
        ASSERT_TRUE(FramesUntil([&] { return connection->GetClient()->GetKey() != 0; }));
    }
    // The payloads of the module the client sent, in order.
    std::vector<std::string> SentOfModule(char module) const {
        std::vector<std::string> out;
        for (const auto& m : server.Received())
            if (!m.payload.empty() && m.payload[0] == module) out.push_back(m.payload);
        return out;
    }

    std::vector<std::string> LinesWith(const std::string& fragment) const {
        std::vector<std::string> out;
        for (const auto& l : Lines())
            if (l.find(fragment) != std::string::npos) out.push_back(l);
        return out;
    }

    // The texts of the tips waiting or showing, in request order.
    std::vector<std::string> Tips() const {
        std::vector<std::string> out;
        if (const CTipManager* tips = AppGlobals::GetMessageUI())
            for (const auto& item : tips->GetQueue())
                if (item) out.push_back(item->GetText());
        return out;
    }

    // The icon list's slot template as its bundle brings it: the icon list
    // makes it from the cached bundle, a slot with a name label.
    void DeliverSlotTemplate() {
        CItemIconList* icons = CItemIconList::Find();
        ASSERT_NE(icons, nullptr);
        const std::string name(CItemIconList::kTemplateBundle);
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName,
                   R"({"name": ")" + name + R"(", "children": [{"name": ")" + std::string(CItemSlot::kNameLabelName) +
                       R"(", "components": [{"type": "UILabel", "fields": {}}]}]})");
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, CItemIconList::kRequestKind);
        icons->OnBundleLoaded(name, nullptr);
        ASSERT_NE(icons->GetSlotTemplate(), nullptr);
    }
    // The name a slot object's item slot shows.
    static std::string SlotName(const engine::GameObject* slot) {
        const engine::Transform* label = slot ? slot->transform()->Find(CItemSlot::kNameLabelName) : nullptr;
        return label ? label->gameObject()->GetComponent<UILabel>()->text() : "(none)";
    }

    CInventory* inventory = nullptr;
};
