/*
 * Drives CWaitIndicator, which keeps local and server waits as two sets of keys and is busy while
 * either set has one. Each kind has its own marker, and the local one is hidden while a server
 * wait is on. The hub and the module 19 window hear only of changes between busy and free, not of
 * each key; the fixture counts these through a veto of its own on the hub.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "feedback/CWaitIndicator.h"
#include "screens/module19/CModule19Window.h"

namespace {

class WaitIndicatorTest : public CoreFixture {
protected:
    WaitIndicatorTest() {
        MakeMainController();
        hub = MakeHub();
        wait = AppGlobals::GetWaitIndicator();
        // Counts the hub's re-evaluations; the wait still vetoes the interface.
        hub->RemoveUIVetoes(hub);
        // The lambda reads the member when it runs, so it follows the test that puts another
        // indicator in its place.
        hub->AddUIVeto(hub, [this] {
            ++refreshes;
            return wait->IsBusy();
        });
    }
    bool LocalShown() { return wait->GetLocalWait().IsActive(); }
    bool ServerShown() { return wait->GetServerWait().IsActive(); }

    CManagerHub* hub = nullptr;
    CWaitIndicator* wait = nullptr;
    int refreshes = 0;
};

TEST_F(WaitIndicatorTest, OverlappingLocalWaitsKeepOneMarkerAndTellTheHubTwice) {
    ASSERT_NE(wait, nullptr);
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    wait->BeginWait(a);
    engine::GameObject* marker = engine::GameObject::Find(CWaitIndicator::kLocalMarkerName);
    ASSERT_NE(marker, nullptr) << "the marker comes from its prefab";
    wait->BeginWait(b);
    // The key of b is still there, so the marker stays and the hub is not told.
    wait->EndWait(a);
    EXPECT_TRUE(wait->IsBusy());
    EXPECT_TRUE(LocalShown());
    EXPECT_FALSE(hub->IsUIShown());
    wait->EndWait(b);
    EXPECT_FALSE(wait->IsBusy());
    // One for the first begin and one for the last end. IsUIShown above did not add to it: it
    // gives the stored result without running the veto again.
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(hub->IsUIShown());
    // The marker can still be found until a frame has carried out its destruction.
    Frame();
    EXPECT_EQ(engine::GameObject::Find(CWaitIndicator::kLocalMarkerName), nullptr) << "destroyed with its last key";
}

// The module 19 window hears of the end of the wait once, when the last
// key goes, and runs its deferred start only then.
TEST_F(WaitIndicatorTest, TheModule19WindowHearsWhenTheWaitEnds) {
    auto* window = engine::GameObject::Create("Module19")->AddComponent<CModule19Window>();
    ASSERT_EQ(hub->GetModule19Window(), window);
    window->refreshPending = 1;
    wait->BeginWait("local");
    // The two kinds overlap, and the server wait ends first. The local key keeps the indicator
    // busy, so the window must not hear of an end yet.
    wait->BeginServerWait("server");
    wait->EndServerWait("server");
    EXPECT_EQ(window->refreshPending, 1) << "a local wait is still on";
    wait->EndWait("local");
    EXPECT_FALSE(wait->IsBusy());
    EXPECT_EQ(window->refreshPending, 0);
}

// Each step: a call with a key, then busy, local and server marker shown,
// the local key count and the hub refreshes so far.
struct TStep {
    const char* op;  // "BL" begin local, "EL" end local, "BS" begin server, "ES" end server
    const char* key;
    bool busy;
    bool local;
    bool server;
    // Server keys do not count here: a lone server wait leaves it at 0.
    int localKeys;
    // The total since the case began, not the change made by the step.
    int refreshes;
};

struct TCase {
    const char* name;
    std::vector<TStep> steps;
};

// In the fourth case the server wait hides the local marker while its key count stays 1, and the
// marker returns when the server wait ends. The refreshes stay at 1 throughout, because busy does
// not drop until the last step.
const TCase kCases[] = {
    {"same key twice ends once",
     {{"BL", "a", true, true, false, 1, 1}, {"BL", "a", true, true, false, 1, 1}, {"EL", "a", false, false, false, 0, 2}}},
    {"ending a key never begun changes nothing", {{"EL", "x", false, false, false, 0, 0}}},
    {"a local wait under a server wait stays hidden",
     {{"BS", "s", true, false, true, 0, 1}, {"BL", "a", true, false, true, 1, 1}}},
    {"the local marker comes back when the server wait ends before it",
     {{"BL", "a", true, true, false, 1, 1},
      {"BS", "s", true, false, true, 1, 1},
      {"ES", "s", true, true, false, 1, 1},
      {"EL", "a", false, false, false, 0, 2}}},
    {"text keys compare by value",
     {{"BS", "req", true, false, true, 0, 1}, {"ES", "req", false, false, false, 0, 2}}},
};

TEST_F(WaitIndicatorTest, KeyTable) {
    for (const TCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh indicator for each case.
        wait = engine::GameObject::Create(c.name)->AddComponent<CWaitIndicator>();
        for (const TStep& s : c.steps) {
            SCOPED_TRACE(std::string(s.op) + " " + s.key);
            const std::string key = s.key;  // a new string each time: equality, not identity
            const std::string op = s.op;
            // Whatever is not one of the first three codes ends a server wait, so a mistyped code
            // in the table would run as "ES".
            if (op == "BL") wait->BeginWait(key);
            else if (op == "EL") wait->EndWait(key);
            else if (op == "BS") wait->BeginServerWait(key);
            else wait->EndServerWait(key);
            EXPECT_EQ(wait->IsBusy(), s.busy);
            EXPECT_EQ(LocalShown(), s.local);
            EXPECT_EQ(ServerShown(), s.server);
            EXPECT_EQ(wait->GetLocalWaitCount(), s.localKeys);
            EXPECT_EQ(refreshes, s.refreshes);
        }
        Frame();
        // The counter belongs to the fixture, not to the indicator, so it is cleared by hand. A
        // case may end while still busy, as the third does; its keys stay with its own indicator.
        refreshes = 0;
    }
}

TEST_F(WaitIndicatorTest, ServerWaitShowsItsMarkerAtOnceAndTheDumpNamesTheKeys) {
    AppGlobals::SetDebugFlag(1);
    engine::GameObject* window = engine::GameObject::Create("ShopWindow");
    wait->BeginServerWait(window);
    // Checked before any frame has run: the marker is there as soon as the wait begins.
    EXPECT_NE(engine::GameObject::Find(CWaitIndicator::kServerMarkerName), nullptr);
    wait->BeginWait("bundle");
    // A key that is a game object is listed by its name, a text key by the text itself.
    wait->DumpKeys();
    EXPECT_TRUE(HasLine("server waits: ShopWindow; "));
    EXPECT_TRUE(HasLine("local waits: bundle; "));
}

}  // namespace
