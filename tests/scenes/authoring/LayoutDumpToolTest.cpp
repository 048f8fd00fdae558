// The layout dump writes table 18's registered objects in doubled units:
// the first against the base line, each next one against its neighbour
// with the sprites' heights, then the pairs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../core/CoreFixture.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable18.h"
#include "scenes/authoring/CLayoutDumpTool.h"
#include "toolkit/UISprite.h"

// Places game objects, registers them in table 18, runs the layout dump and compares the logged
// lines with the expected text. Placed puts an object into the table, Dump turns the table's
// records into log lines, and Lines and Line supply the actual and the expected side. The log is
// shared with the fixture's setup, so the tests clear it right before each Dump. The order of the
// Placed calls matters, because the dump follows registration order.
class LayoutDumpToolTest : public CoreFixture {
protected:
    void SetUp() override {
        mc = MakeMainController();
        table = CTableRegistry::GetTable18();
        ASSERT_NE(table, nullptr);
    }
    // An object at (x, y) whose sprite (its own, or a child's) is `height` high.
    engine::GameObject* Placed(const char* name, float x, float y, float height, bool childSprite) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->set_localPosition({x, y, 0});
        engine::GameObject* holder = go;
        if (childSprite) {
            // The child is named kHeightSpriteName and parented without keeping its world
            // position, so the object's own position stays the one passed in.
            holder = engine::GameObject::Create(std::string(CLayoutDumpTool::kHeightSpriteName));
            holder->transform()->SetParent(go->transform(), false);
        }
        // The sprite's height is set through the y scale. A height of 0 leaves the object without
        // a sprite, which is how a test ends the list.
        if (height > 0) {
            holder->AddComponent<UISprite>();
            holder->transform()->set_localScale({10, height, 1});
        }
        table->AddPosition(engine::Ref<engine::Object>(go), 0, 0, 0);
        return go;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        // Keeps only plain log entries and cuts their five-character prefix, so output of another
        // kind does not disturb the comparison.
        for (const std::string& line : logs)
            if (line.rfind("log: ", 0) == 0) out.push_back(line.substr(5));
        return out;
    }
    std::string Line(const char* name, const char* a, const char* b) const {
        return std::string(name) + std::string(CLayoutDumpTool::kFirstSeparator) + a +
               std::string(CLayoutDumpTool::kSecondSeparator) + b;
    }
    CMainController* mc = nullptr;
    CDataTable18* table = nullptr;
};

TEST_F(LayoutDumpToolTest, ObjectsAreWrittenInRegistrationOrderAgainstTheirNeighbours) {
    engine::GameObject* title = Placed("Title", 100, 120, 40, true);
    Placed("Body", 30, 70, 60, false);  // 50 below, sprites 40 and 60 high
    Placed("Footer", 0, 0, 0, false);    // no sprite: the list stops
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->transform()->set_localPosition({110, 100, 0});
    // Icon is paired with Title at (100, 120): its offset is (10, -20), which doubles to the
    // expected "20" and "-40".
    table->AddPartner(engine::Ref<engine::Object>(icon), engine::Ref<engine::Object>(title));
    logs.clear();
    CLayoutDumpTool::Dump();
    const std::vector<std::string> expected = {
        std::string(CLayoutDumpTool::kRule), std::string(CLayoutDumpTool::kPositionsHeading),
        std::string(CLayoutDumpTool::kRule), Line("Title", "200", "100"),
        Line("Body", "60", "-50"),           std::string(CLayoutDumpTool::kRule),
        std::string(CLayoutDumpTool::kPairsHeading), std::string(CLayoutDumpTool::kRule),
        Line("Icon", "20", "-40"),
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(LayoutDumpToolTest, EmptyRecordsSaySo) {
    logs.clear();
    CLayoutDumpTool::Dump();
    EXPECT_EQ(Lines(), std::vector<std::string>{std::string(CLayoutDumpTool::kNoPositions)});
    Placed("Only", 0, 70, 10, false);
    logs.clear();
    CLayoutDumpTool::Dump();
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back(), CLayoutDumpTool::kNoPairs);
    EXPECT_EQ(Lines()[3], Line("Only", "0", "0"));
}
