// The editor's members: the panel and the event channel never exist in play;
// the chain walk follows Next1 to its end, a missing event or the 301-event
// limit; the edit lock and the debug flag gate the selection.

#include <gtest/gtest.h>

#include "core/AppGlobals.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventEditorPanel.h"
#include "events/CEventManager.h"
#include "support/WorldFixture.h"
#include "toolkit/UIWidget.h"

namespace {

class EventEditorTest : public testing_support::WorldFixture {
protected:
    // The frame after creation lets the manager's start run before a test uses it.
    void SetUp() override {
        manager = engine::GameObject::Create(std::string(CEventManager::kObjectName))->AddComponent<CEventManager>();
        Frame();
    }
    // Installs count events with ids rising from first, each pointing to the next, and the last
    // one to lastNext. With (100, 3, 100) that is 100 -> 101 -> 102 -> 100, a loop; a lastNext of
    // 0 ends the chain.
    void InstallChain(std::int32_t first, std::int32_t count, std::int32_t lastNext) {
        std::vector<TEventContent> rows;
        for (std::int32_t i = 0; i < count; ++i) {
            TEventContent e;
            e.Id = first + i;
            e.Next1 = i + 1 < count ? first + i + 1 : lastNext;
            rows.push_back(e);
        }
        manager->InstallEvents(static_cast<std::int32_t>(rows.size()), &rows);
    }
    CEventManager* manager = nullptr;
};

TEST_F(EventEditorTest, ThePanelAndTheChannelNeverExistInPlay) {
    EXPECT_FALSE(AppGlobals::GetDisabledSwitch());
    EXPECT_EQ(manager->GetEditorPanel(), nullptr);
    EXPECT_EQ(manager->GetEditorDockMode(), 0);
    EXPECT_EQ(manager->GetEventChannel(), nullptr);
    EXPECT_FALSE(manager->IsLinkConnected());
    EXPECT_EQ(manager->GetComponent<CEventEditorPanel>(), nullptr);
}

// The walk counts the events it visits and does not notice repeats. The loop of three therefore
// runs 100 full rounds and one more step, 301 in all, the same length at which the chain of 400 is
// cut off.
TEST_F(EventEditorTest, TheChainWalkEndsAtItsEndAMissingEventOrTheLimit) {
    struct Case {
        const char* what;
        std::int32_t count;
        std::int32_t lastNext;
        std::size_t walked;
    };
    const Case cases[] = {
        {"a chain ending with no successor", 5, 0, 5},
        {"a chain whose last successor is missing", 5, 9999, 5},
        {"a chain looping back to its start", 3, 100, 301},
        {"a chain longer than the limit", 400, 0, 301},
    };
    for (const Case& c : cases) {
        InstallChain(100, c.count, c.lastNext);
        EXPECT_EQ(manager->WalkEventChain(100).size(), c.walked) << c.what;
    }
    // Event 5 was not installed, so the walk ends before its first step.
    EXPECT_TRUE(manager->WalkEventChain(5).empty());
}

// The plain key joins the object's name and its parent's name without the clone suffix, while the
// raw key keeps that suffix. Selecting answers the raw key, or an empty text when the debug flag
// is off or the edit lock is on.
TEST_F(EventEditorTest, SelectionNeedsTheDebugFlagAndNoEditLock) {
    InstallChain(100, 2, 0);
    engine::GameObject* parent = engine::GameObject::Create("Box(Clone)");
    engine::GameObject* button = engine::GameObject::Create("Ok");
    button->transform()->SetParent(parent->transform(), false);
    EXPECT_EQ(CEventManager::MakeObjectKey(button), "OkBox");
    EXPECT_EQ(CEventManager::MakeObjectKeyRaw(button), "OkBox(Clone)");
    // An object without a parent gives just its own name, and there the suffix stays.
    EXPECT_EQ(CEventManager::MakeObjectKey(parent), "Box(Clone)");

    AppGlobals::SetDebugFlag(0);
    EXPECT_EQ(manager->SelectEventChain(100, button), "");
    AppGlobals::SetDebugFlag(1);
    manager->SetEditLock(true);
    EXPECT_EQ(manager->SelectEventChain(100, button), "");
    // A refused selection must also leave the selected key untouched.
    EXPECT_EQ(manager->GetSelectedKey(), "");
    manager->SetEditLock(false);
    EXPECT_EQ(manager->SelectEventChain(100, button), "OkBox(Clone)");
    EXPECT_EQ(manager->GetSelectedKey(), "OkBox(Clone)");
    // The flag is global and outlives the fixture, so it is put back for the tests that follow.
    AppGlobals::SetDebugFlag(0);
}

// The selection is kept as a key, and the key is looked up through an index over the rows.
// Emptying the rows must empty that index too, or a later write would go to a row that no longer
// exists.
TEST_F(EventEditorTest, OnceTheBindingRowsAreEmptiedTheSelectedRowIsNoLongerFound) {
    InstallChain(100, 1, 0);
    engine::GameObject* parent = engine::GameObject::Create("Box(Clone)");
    engine::GameObject* button = engine::GameObject::Create("Ok");
    button->transform()->SetParent(parent->transform(), false);
    std::vector<TUiBindingRow> rows(2);
    rows[0].Key = 1;
    rows[0].ObjectName = "Ok";
    // The raw key is matched, so the row's parent name has to include the clone suffix: "Ok" +
    // "Box(Clone)" is the selected key.
    rows[0].ParentName = "Box(Clone)";
    rows[1].Key = 2;
    rows[1].ObjectName = "Cancel";
    rows[1].ParentName = "Box(Clone)";
    manager->InstallBindingRows(2, &rows);
    AppGlobals::SetDebugFlag(1);
    ASSERT_EQ(manager->SelectEventChain(100, button), "OkBox(Clone)");
    // The flag is needed only for selecting; the write that follows works with it off and lands in
    // row 0.
    AppGlobals::SetDebugFlag(0);
    manager->SetSelectedRowEvent(77);
    ASSERT_EQ(manager->GetBindingRows()[0].EventId, 77);

    // A count of 0 goes with a null list, so the install must not read through the pointer.
    manager->InstallBindingRows(0, nullptr);
    EXPECT_TRUE(manager->GetBindingRows().empty());
    EXPECT_EQ(manager->IndexOfBinding("OkBox(Clone)"), -1) << "the index went with the rows";
    manager->SetSelectedRowEvent(78);  // nothing to write into
    EXPECT_TRUE(manager->GetBindingRows().empty());
}

// The whole text has to be a number that fits 32 bits. "12ab" gives 0 and not 12, a leading blank
// also gives 0, and so does 99999999999, which is above 2147483647. A result of 0 therefore does
// not tell bad text from a real zero.
TEST(EventEditorPanelRules, SafeParseIntAnswersZeroForAnythingButADecimalNumber) {
    const std::pair<const char*, std::int32_t> cases[] = {{"", 0},      {"42", 42},   {"-7", -7},
                                                          {"12ab", 0},  {" 5", 0},    {"99999999999", 0},
                                                          {"800600", 800600}};
    for (auto [text, value] : cases) EXPECT_EQ(CEventEditorPanel::SafeParseInt(text), value) << text;
}

// The editor's background keeps its colour at half alpha on the panel's start.
TEST_F(EventEditorTest, TheBackgroundIsHalfTransparent) {
    // Created under the name the panel looks for, and before the frame in which the panel starts.
    engine::GameObject* background = engine::GameObject::Create(std::string(CEventEditorPanel::kBackgroundName));
    auto* widget = background->AddComponent<UIWidget>();
    widget->set_color(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    // Added by hand, because the manager creates no editor panel in play.
    manager->gameObject()->AddComponent<CEventEditorPanel>();
    Frame();
    // Only the alpha changes, from 1 to 0.5; red, green and blue stay as they were set.
    EXPECT_EQ(widget->color(), engine::Color(1.0f, 0.5f, 0.25f, 0.5f));
    EXPECT_EQ(background->transform()->localScale().x, 512.0f);
}

}  // namespace
