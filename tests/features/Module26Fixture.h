/*
 * Prepares the module 26 objects on top of FeatureFixture and supplies the messages that drive
 * them. SetUp loads the items and texts and fetches the three pointers, which the fixture borrows
 * and does not own. The static builders only return byte strings; a test passes them to Deliver or
 * straight to the controller, then reads what went out through Requests. A reveal takes three
 * inputs: Records, then Result, and the bundle from CacheRevealBundle once the controller is told
 * of it.
 */
#pragma once
// The module 26 feature against the scripted server: the hub's controller
// and window, the main controller's collection catalogue, an item table of
// collection pieces, the module 26 texts, the reveal prefab in the bundle
// cache as its bundle brings it, and module 26 messages as the server
// writes them.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "FeatureFixture.h"
#include "assets/CBundleCache.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module26/CCollectionCatalog.h"
#include "features/module26/CModule26Controller.h"
#include "screens/module26/CModule26Window.h"
#include "support/PumpRequests.h"
#include "ui/CWindowHost.h"

class Module26Fixture : public FeatureFixture {
protected:
    using C = CModule26Controller;

    // Kinds (categories) 1 to 10, classes, the listed mark (list value) and the order byte (field 13);
    // all show icon 9, cached.
    static constexpr std::int32_t kItemIcon = 9;
    // The number on the first line is the count of rows below it, so the two change together. The
    // tests rely on exact values here: 305 is the unlisted row, 301 and 305 have kinds that go
    // into both lists, and the classes decide the sorted order.
    static constexpr const char* kItems = R"(12
[{"id":301,"name":"Amber","category":1,"itemClass":3,"listByte":1,"extra13":2,"valueA":9},
 {"id":302,"name":"Bell","category":2,"itemClass":5,"listByte":1,"valueA":9},
 {"id":303,"name":"Comb","category":3,"itemClass":2,"listByte":1,"valueA":9},
 {"id":304,"name":"Disc","category":4,"itemClass":2,"listByte":1,"valueA":9},
 {"id":305,"name":"Ember","category":6,"itemClass":1,"listByte":0,"valueA":9},
 {"id":306,"name":"Fang","category":8,"itemClass":3,"listByte":1,"extra13":1,"valueA":9},
 {"id":307,"name":"Gem","category":10,"itemClass":4,"mode":4,"listByte":1,"valueA":9},
 {"id":308,"name":"Horn","category":9,"itemClass":1,"listByte":1,"valueA":9},
 {"id":309,"name":"Ink","category":11,"itemClass":1,"listByte":1,"valueA":9},
 {"id":310,"name":"Jade","category":0,"itemClass":1,"listByte":1,"valueA":9},
 {"id":311,"name":"Kite","category":7,"itemClass":2,"listByte":1,"valueA":9},
 {"id":20003,"name":"Ticket","category":0,"itemClass":1,"valueA":9}])";

    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        catalog = mc->GetCollectionCatalog();
        ASSERT_NE(catalog, nullptr);
        LoadItems(kItems);
        CacheItemIcon(kItemIcon);
        LoadTexts({{C::kShortCurrency1Tip, "short1"}, {C::kShortTicketTip, "noticket"}, {C::kBagFullTip, "bagfull"},
                   {C::kFailedTip, "failed"}, {C::kShortCurrency2Text, "short2"}, {C::kNoBundleTip, "nobundle"},
                   {C::kTimedOutTip, "late:"}, {CModule26Window::kConfirmOnceText, "once "},
                   {CModule26Window::kConfirmTenText, "ten "}, {CModule26Window::kConfirmBigText, "big "},
                   {CModule26Window::kConfirmCurrency1Tail, " gold"}, {CModule26Window::kConfirmCurrency2Tail, " gems"},
                   {CModule26Window::kConfirmTicketText, "ticket?"}, {CModule26Window::kNoTicketTip, "no tickets"},
                   {500521, " rare"}, {500522, "notice"}});
        controller = hub->GetModule26Controller();
        window = hub->GetModule26Window();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(window, nullptr);
    }

    // CLIENT_CONTENT_DIR must be set for the run: getenv gives null otherwise, and no path can be
    // built from that.
    static std::filesystem::path Content() { return std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")); }
    static std::string ReadFile(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are on platforms that translate line ends.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The reveal prefab of the sample content in the bundle cache, as its download leaves it.
    void CacheRevealBundle() {
        // One name serves as folder, prefab file, main asset and cache key, so the controller
        // finds the bundle under the name it asks for.
        const std::string name(C::kRevealName);
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName,
                   ReadFile(Content() / "bundles" / name / (name + ".prefab")));
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, C::kBundleKind);
    }

    static std::string Message(std::uint8_t command) { return std::string{char(26), char(command)}; }
    static std::string Result(std::uint8_t count) { return Message(C::kCmdResult) + char(count); }
    static std::string Prices(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
        std::string m = Message(C::kCmdPrices);
        for (std::int32_t v : {a, b, c, d}) CPacketCodec::AppendInt32(m, v);
        return m;
    }
    // Writes the three lists in fixed order, each as a 32-bit count followed by 32-bit ids. One
    // owned id and two empty lists make 2 + 8 + 4 + 4 = 18 bytes.
    static std::string OwnedList(const std::vector<std::int32_t>& owned, const std::vector<std::int32_t>& added,
                                 const std::vector<std::int32_t>& removed) {
        std::string m = Message(C::kCmdOwnedList);
        for (const auto* list : {&owned, &added, &removed}) {
            CPacketCodec::AppendInt32(m, static_cast<std::int32_t>(list->size()));
            for (std::int32_t id : *list) CPacketCodec::AppendInt32(m, id);
        }
        return m;
    }
    // 3/26: the receiver's record of the draws, (item id, unique id) each.
    static std::string Records(const std::vector<std::pair<std::uint16_t, std::uint16_t>>& draws) {
        std::string m{char(3), char(26)};
        CPacketCodec::AppendUInt16(m, static_cast<std::uint16_t>(draws.size()));
        for (const auto& [itemId, uid] : draws) {
            CPacketCodec::AppendUInt16(m, itemId);
            m += char(1);
            CPacketCodec::AppendUInt16(m, uid);
            m += char(0);
        }
        return m;
    }
    // A bag of 50 slots, `used` of them filled (unique ids 1 up), counted by the controller.
    void FillBag(std::uint16_t used) {
        std::vector<TWireSlot> slots;
        // Slots are numbered from 1, and item id 0 marks a free one. FillBag(49) puts item 301
        // into slots 1 to 49 and leaves slot 50 empty, so one is free.
        for (std::uint16_t n = 1; n <= CInventory::kBaseCapacity; ++n)
            slots.push_back(TWireSlot{n, static_cast<std::uint16_t>(n <= used ? 301 : 0)});
        Deliver(FullList(slots, false));
        // Called for the recount, not for its text; the free slots checked next depend on it.
        controller->GetBagUsageText();
        ASSERT_EQ(controller->GetFreeSlots(), CInventory::kBaseCapacity - used);
    }
    // Holds the requests since the start of the test, so tests compare with an earlier size.
    std::vector<std::string> Requests() const { return Sent(26); }

    CCollectionCatalog* catalog = nullptr;
    CModule26Controller* controller = nullptr;
    CModule26Window* window = nullptr;
};
