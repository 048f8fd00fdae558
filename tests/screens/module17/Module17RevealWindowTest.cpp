// The module 17 reveal window as the controller presents records in it,
// made from the sample content's prefab through table 32's request: a
// record's half-second pause, the slots flying in one per arrival, the
// comparison rows, a tap that jumps to them or asks for the next record,
// the auto advance one second after a record's display, a panel with
// fewer rows than six, and the end that destroys the window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "assets/CBundleCache.h"
#include "assets/CAccountSettings.h"
#include "data/tables/CUiLayoutTable.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Transform.h"
#include "features/Module17Fixture.h"
#include "features/module19/CModule19Controller.h"
#include "screens/module17/CItemStatComparePanel.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISprite.h"
#include "widgets/CItemSlot.h"
#include "widgets/CLabelGroup.h"

namespace module17_reveal_window_test {

using W = CModule17RevealWindow;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Module17RevealWindowTest : public Module17Fixture {
protected:
    void SetUp() override {
        Module17Fixture::SetUp();
        inventory->OnInventoryMessage(FullList({{.uniqueId = 2, .itemId = 102}, {.uniqueId = 5, .itemId = 104}}, false));
        DeliverSlotTemplate();
    }

    // The window's bundle in the cache, as table 32's request leaves it.
    void CacheWindow(const std::string& prefab) {
        const std::string name(CUiLayoutTable::kBindNames[CUiLayoutTable::kModule17WindowBind]);
        engine::BundleWriter writer;
        writer.Add(name, engine::Prefab::kTypeName, prefab);
        writer.SetMain(name);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (name + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(name, request, CUiLayoutTable::kRequestKind);
    }
    static std::string SamplePrefab() {
        return ReadFile(std::filesystem::path(std::getenv("CLIENT_CONTENT_DIR")) / "bundles" / "Module17Window" /
                        "Module17Window.prefab");
    }

    // Two records (item 102 of value `first`, item 104 of value `second`), then the presentation.
    void Present(std::int32_t first, std::int32_t second) {
        controller->HandleMessage(Message(1, SlotRecord(2, 102)));
        controller->HandleMessage(Message(1, ValueRecord(first)));
        controller->HandleMessage(Message(1, SlotRecord(5, 104)));
        controller->HandleMessage(Message(1, ValueRecord(second)));
        controller->HandleMessage(Message(1, FinishRecord()));
        controller->Begin([this] { ++finished; });
        ASSERT_TRUE(FramesUntil([&] {
            window = hub->FindModule17RevealWindow();
            return window && window->GetPhase() == 1;
        })) << testing::PrintToString(Lines());
    }
    bool Shown(const engine::Component* c) const { return c && c->gameObject()->activeSelf(); }
    int ShownFlyingSlots() const {
        int n = 0;
        for (const auto& slot : window->GetSlotList()) n += Shown(slot.get()) ? 1 : 0;
        return n;
    }
    int ShownRows() const {
        int n = 0;
        for (std::int32_t r = 1; r <= CItemStatComparePanel::kRows; ++r) n += Shown(window->GetComparePanel()->GetRow(r));
        return n;
    }
    bool AtPhase(std::int32_t phase) {
        return FramesUntil([&] { return window->GetPhase() == phase; });
    }

    W* window = nullptr;
    int finished = 0;
};

TEST_F(Module17RevealWindowTest, ARecordPausesThenItsSlotsFlyOnePerArrivalThenTheRowsCome) {
    CacheWindow(SamplePrefab());
    Present(3, 9);
    EXPECT_EQ(window->GetSlotCount(), 3);
    EXPECT_EQ(window->GetSlotList().size(), 5u) << "as many flying slots as the largest record wants, at most 5";
    EXPECT_EQ(ShownFlyingSlots(), 3);
    EXPECT_EQ(ShownRows(), 0);
    EXPECT_TRUE(FadeShown());
    ASSERT_NE(window->GetMainSlot(), nullptr);
    EXPECT_TRUE(window->GetMainSlot()->activeSelf());

    Frames(25);  // not half a second yet
    EXPECT_EQ(window->GetPhase(), 1);
    ASSERT_TRUE(AtPhase(2));
    // One slot in flight at a time: slot k + 1 starts once slot k has arrived.
    EXPECT_EQ(window->GetFlyingSlot(0), nullptr);
    EXPECT_NE(window->GetFlyingSlot(1), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return window->GetFlyingSlot(1) == nullptr; }));
    EXPECT_FALSE(Shown(window->GetSlotList()[0].get())) << "an arrived slot is hidden";
    EXPECT_NE(window->GetFlyingSlot(2), nullptr);

    ASSERT_TRUE(AtPhase(6)) << testing::PrintToString(Lines());
    EXPECT_EQ(ShownRows(), 6);
    EXPECT_EQ(ShownFlyingSlots(), 0);
    EXPECT_NE(window->GetFlyingSlot(0), nullptr) << "the flying slots are back for the next record";

    // A tap asks for the next record: more than five slots show five.
    window->Skip();
    EXPECT_EQ(window->GetPhase(), 1);
    EXPECT_EQ(window->GetSlotCount(), 5);
    EXPECT_EQ(window->GetRevealValue(), 9);
    EXPECT_EQ(ShownFlyingSlots(), 5);
    EXPECT_EQ(ShownRows(), 0);
    ASSERT_TRUE(AtPhase(6));

    // After the last record the controller ends it: the window goes, the fade with it.
    engine::Ref<W> ref(window);
    window->Skip();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(FadeShown());
    Frame();
    EXPECT_FALSE(ref) << "destroyed";
    EXPECT_EQ(hub->FindModule17RevealWindow(), nullptr);
    EXPECT_TRUE(LinesWith("CModule17RevealWindow").empty()) << testing::PrintToString(Lines());
}

TEST_F(Module17RevealWindowTest, ATapWhileTheSlotsMoveJumpsToTheRowsAndTheNextRecordFliesWhole) {
    CacheWindow(SamplePrefab());
    Present(3, 2);
    Frames(6);  // within the first half second
    window->Skip();
    EXPECT_EQ(window->GetPhase(), 4);
    EXPECT_EQ(ShownFlyingSlots(), 0);
    ASSERT_TRUE(AtPhase(6));
    EXPECT_EQ(ShownRows(), 6);

    // Skipped in flight: the next record still flies all its slots.
    window->Skip();
    ASSERT_TRUE(AtPhase(2));
    ASSERT_TRUE(FramesUntil([&] { return window->GetFlyingSlot(0) == nullptr; }));
    window->Skip();  // in flight
    EXPECT_EQ(window->GetPhase(), 4);
    ASSERT_TRUE(AtPhase(6));
    window->Skip();
    EXPECT_EQ(finished, 1);
}

TEST_F(Module17RevealWindowTest, InAutoModeEachRecordAdvancesOneSecondAfterItsDisplay) {
    CModule19Controller* module19 = hub->GetModule19Controller();
    ASSERT_NE(module19, nullptr);
    module19->GetData()->SetAutoMode(true, false);
    CacheWindow(SamplePrefab());
    Present(1, 1);
    ASSERT_TRUE(AtPhase(6));
    EXPECT_TRUE(window->GetAutoAdvance());
    EXPECT_EQ(window->GetAutoDelay(), 1.0f);
    Seconds(0.9);
    EXPECT_EQ(window->GetRevealCount(), 1);
    Seconds(0.2);
    EXPECT_EQ(window->GetRevealCount(), 2);
    ASSERT_TRUE(AtPhase(6));
    // A tap before the advance is the only advance: the end comes once.
    window->Skip();
    EXPECT_EQ(finished, 1);
    Seconds(1.5);
    EXPECT_EQ(finished, 1);
}

TEST_F(Module17RevealWindowTest, APanelWithoutRowSixWaitsForATapWithoutErrors) {
    std::string prefab = SamplePrefab();
    for (const char* row : {"Row4", "Row5", "Row6"}) {
        const std::string key = std::string("{\"name\": \"") + row + "\"";
        const std::size_t at = prefab.find(key);
        ASSERT_NE(at, std::string::npos);
        prefab.replace(at, key.size(), std::string("{\"name\": \"Spare") + row + "\"");
    }
    CacheWindow(prefab);
    Present(2, 2);
    ASSERT_TRUE(AtPhase(4));
    Seconds(1.0);
    EXPECT_EQ(window->GetPhase(), 4) << "no row 6: the rows wait for a tap";
    EXPECT_EQ(ShownRows(), 3);
    EXPECT_TRUE(LinesWith("CModule17RevealWindow").empty()) << testing::PrintToString(Lines());
    EXPECT_TRUE(LinesWith("index").empty()) << testing::PrintToString(Lines());
    window->Skip();
    EXPECT_EQ(window->GetRevealCount(), 2);
}

TEST_F(Module17RevealWindowTest, ARecordWithoutSlotsKeepsThePhase) {
    CacheWindow(SamplePrefab());
    Present(2, 0);
    ASSERT_TRUE(AtPhase(6));
    window->Skip();
    EXPECT_EQ(window->GetRevealCount(), 2);
    EXPECT_EQ(window->GetPhase(), 6) << "a count of 0 changes nothing";
    window->Skip();
    EXPECT_EQ(finished, 1);
}

}  // namespace module17_reveal_window_test
