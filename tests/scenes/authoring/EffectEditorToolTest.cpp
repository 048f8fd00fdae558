// The effect authoring tool in a scene without a main controller: a row
// file built into element and node objects, the export back into a row,
// the settings applied, the keys handed to the test panel and the screen
// list and button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "../../core/CoreFixture.h"
#include "battle/figures/CShaderFxPanel.h"
#include "engine/platform/Screen.h"
#include "scenes/CEffectNodeMarker.h"
#include "scenes/authoring/CEffectElementEditor.h"
#include "scenes/authoring/CEffectEditorTool.h"
#include "support/InputInjector.h"
#include "ui/CSpriteFrameAnim.h"

// Exercises the effect authoring tool and its element editors on objects in a bare scene. A row
// file becomes element objects with node objects below them, settings are pushed onto those
// elements, and ExportRow reads the objects back into a row, so the scene itself holds the edited
// state in between. Elements find the tool by its object name, so a tool of that name has to stand
// before they are loaded. Where a call leaves no object to look at, the log and console lines show
// what happened.
class EffectEditorToolTest : public CoreFixture {
protected:
    void SetUp() override {
        origin = engine::GameObject::Create(std::string(CPathEditorBase::kOriginName));
        origin->transform()->set_localPosition({4, 2, 0});
        tool = engine::GameObject::Create(std::string(CEffectElementEditor::kToolObjectName))
                   ->AddComponent<CEffectEditorTool>();
        Frame();
    }
    // A row file of one row: element 0 at (10, 5, 0) with a node at (30, 0, 0).
    std::string WriteRowFile(int positionMode) {
        const std::string path = (dataDir.path() / "row.txt").string();
        // The text is a row count on the first line and the rows as one JSON array on the second.
        // The unnamed stream closes with the statement, so the file is complete when its path is
        // returned.
        std::ofstream(path) << "1\n"
                            << R"({"key":"arc","title":"Arc","positionMode":)" << positionMode
                            << R"(,"flag":true,"elements":[{"prefabName":"fx","objectName":"blade","position":{"x":10,"y":5,"z":0},)"
                            << R"("offset":{"x":6,"y":3},"spriteName":"blade_1","framesPerSecond":12,"animFlag":1,"rangeMode":1,)"
                            << R"("animNamePrefix":"blade_","delay":0.5,"scale":1.5,"faceBack":1,"keepFacing":1,)"
                            << R"("nodes":[{"position":{"x":30,"y":0,"z":0},"speed":7,"wait":0.25,"sound":"swish","relative":0}]}]})"
                            << "\n";
        return path;
    }
    CEffectElementEditor* Element(std::size_t i) const {
        return tool->GetElementObjects().at(i)->GetComponent<CEffectElementEditor>();
    }
    engine::GameObject* origin = nullptr;
    CEffectEditorTool* tool = nullptr;
};

TEST_F(EffectEditorToolTest, ARowFileBuildsTheObjectsAndExportsBack) {
    struct Case {
        int positionMode;
        engine::Vector3 builtNode;
        engine::Vector3 exportedNode;
        float offsetX;
    };
    // In mode 0 a built node is the file's position less the element's, (30, 0, 0) - (10, 5, 0) =
    // (20, -5, 0), and the export adds the element back. The file's x offset of 6 comes out as 0
    // in that mode, while mode 1 passes both values through unchanged.
    const Case cases[] = {
        {0, {20, -5, 0}, {30, 0, 0}, 0.0f},  // nodes are stored relative to the element and exported absolute
        {1, {30, 0, 0}, {30, 0, 0}, 6.0f},
    };
    // Each case has a tool of its own: the elements find it by its name.
    engine::Object::DestroyImmediate(tool->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionMode);
        tool = engine::GameObject::Create(std::string(CEffectElementEditor::kToolObjectName))
                   ->AddComponent<CEffectEditorTool>();
        tool->LoadRowFile(WriteRowFile(c.positionMode));
        ASSERT_EQ(tool->GetElementObjects().size(), 1u);
        EXPECT_EQ(tool->key, "arc");
        EXPECT_TRUE(tool->flag);
        CEffectElementEditor* element = Element(0);
        EXPECT_EQ(element->gameObject()->name(), "Element0");
        EXPECT_EQ(element->transform()->localPosition(), engine::Vector3(10, 5, 0));
        EXPECT_FLOAT_EQ(element->GetScale(), 1.5f) << "the element's own scale, not the visual's double";
        EXPECT_FLOAT_EQ(element->GetDelay(), 0.5f);
        ASSERT_EQ(element->GetNodes().size(), 1u);
        engine::GameObject* node = element->GetNodes()[0].get();
        EXPECT_EQ(node->name(), "Node0");
        EXPECT_EQ(node->transform()->parent(), element->transform());
        EXPECT_EQ(node->transform()->localPosition(), c.builtNode);
        EXPECT_EQ(node->GetComponent<CEffectNodeMarker>()->sound, "swish");

        const TEffectRow row = tool->ExportRow();
        ASSERT_EQ(row.elements.size(), 1u);
        const TEffectElement& e = row.elements[0];
        EXPECT_EQ(e.prefabName, "fx");
        EXPECT_EQ(e.objectName, "blade");
        EXPECT_EQ(e.spriteName, "blade_1");
        EXPECT_EQ(e.animNamePrefix, "blade_");
        EXPECT_EQ(e.framesPerSecond, 12);
        EXPECT_EQ(e.rangeMode, 1);
        EXPECT_EQ(e.faceBack, 1);
        EXPECT_FLOAT_EQ(e.offset.x, c.offsetX);
        ASSERT_EQ(e.nodes.size(), 1u);
        EXPECT_EQ(e.nodes[0].position.ToVector(), c.exportedNode);
        EXPECT_EQ(e.nodes[0].relative, 1) << "every exported node is relative";
        EXPECT_FLOAT_EQ(e.nodes[0].speed, 7.0f);
        EXPECT_FLOAT_EQ(e.nodes[0].wait, 0.25f);
        // The tool goes with its elements before the next case makes another of the same name,
        // because a lookup by name could otherwise find this one.
        engine::Object::DestroyImmediate(tool->gameObject());
    }
}

// The log line carries the file name without its path and is written exactly once. Whether
// anything was built shows in the element list and not in that line.
TEST_F(EffectEditorToolTest, AMissingFileBuildsNothingAndSaysSo) {
    tool->LoadRowFile((dataDir.path() / "none" / "gone.txt").string());
    EXPECT_TRUE(tool->GetElementObjects().empty());
    EXPECT_EQ(std::count(logs.begin(), logs.end(), std::string("log: gone.txt") +
                                                                std::string(CEffectEditorTool::kLoadedText)),
              1);
}

TEST_F(EffectEditorToolTest, NewElementsAreNumberedAndTakeTheSettings) {
    tool->AddElementObject();
    tool->AddElementObject();
    EXPECT_EQ(tool->GetElementObjects()[1]->name(), "Element1");
    EXPECT_EQ(Element(1)->GetNodes().size(), 2u);
    EXPECT_NE(Element(1)->GetVisual(), nullptr);
    // A negative speed is stored as 0, and the delay of -1 set below also reaches the elements as
    // 0.
    tool->SetNodeSpeed(-3.0f);
    EXPECT_FLOAT_EQ(tool->GetNodeSpeed(), 0.0f);
    tool->SetNodeSpeed(12.0f);
    tool->SetScaleSetting(2.0f);
    tool->SetDelaySetting(-1.0f);
    tool->rangeModeSetting = true;
    tool->displayFlagB = true;
    tool->ApplyAllSettings();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(Element(i)->GetDefaultSpeed(), 12.0f);
        EXPECT_FLOAT_EQ(Element(i)->GetScale(), 2.0f);
        EXPECT_FLOAT_EQ(Element(i)->GetDelay(), 0.0f);
        EXPECT_TRUE(Element(i)->GetRangeMode());
        EXPECT_TRUE(Element(i)->GetSwitch(1));
    }
    tool->AddElementObject();
    // The count is taken after the third element is added, so anything that call logs is left out.
    // Three elements and one new line mean that the message is written once per call and not once
    // per element.
    const std::size_t before = logs.size();
    tool->ApplySetting(6);
    EXPECT_EQ(logs.size(), before + 1);
    EXPECT_EQ(logs.back(), "log: " + std::string(CEffectEditorTool::kUnknownSettingText));
}

// The unknown number is reported only when there is an element to apply it to.
TEST_F(EffectEditorToolTest, AnUnknownSettingOnNoElementsWritesNothing) {
    const std::size_t before = logs.size();
    tool->ApplySetting(6);
    EXPECT_EQ(logs.size(), before);
}

TEST_F(EffectEditorToolTest, TheListValueAndThePreviewButton) {
    struct Case {
        float value;
        const char* shown;
    };
    // Values are shown with at most three decimals and without trailing zeros: 0.333333 becomes
    // 0.333 and 12.0 becomes 12.
    const Case cases[] = {{0.333333f, "0.333"}, {12.0f, "12"}, {-1.5f, "-1.5"}};
    for (const Case& c : cases)
        EXPECT_EQ(CEffectEditorTool::ListLine("Element0", c.value),
                  "Element0" + std::string(CEffectEditorTool::kListSeparator) +
                      std::string(CEffectEditorTool::kListValueSeparator) + c.shown);
    // The button's place is checked for a known screen size, so the size is set first. At 1136 by
    // 640 the button spans x from 608 to 708 and y from 594 to 620.
    engine::Screen::SetResolution(1136, 640);
    const engine::Rect r = CEffectEditorTool::PreviewButtonRect();
    EXPECT_EQ(r.x, 608.0f);
    EXPECT_EQ(r.y, 594.0f);
    EXPECT_EQ(r.width, 100.0f);
    EXPECT_EQ(r.height, 26.0f);
}

TEST_F(EffectEditorToolTest, TheKeysResetThePanelAndPlayItsPatternsOnRelease) {
    auto* panel = engine::GameObject::Create(std::string(CEffectEditorTool::kPanelObjectName))
                      ->AddComponent<CShaderFxPanel>();
    // The tool from SetUp had its first frame with no panel in the scene. This one is made after
    // the panel and holds it once a frame has run.
    tool = engine::GameObject::Create("Second tool")->AddComponent<CEffectEditorTool>();
    Frame();
    ASSERT_EQ(tool->GetPanel(), panel);
    testing_support::InputInjector input(*world);
    auto errorLines = [&] {
        return std::count_if(console.begin(), console.end(), [](const std::string& l) { return l.rfind("error: ", 0) == 0; });
    };
    // C resets the panel, which shows its object again.
    panel->gameObject()->SetActive(false);
    // C already acts on the press: the object is active again before the key is let go, unlike
    // with the pattern keys below.
    input.KeyDown(engine::KeyCode::C);
    Frame();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    input.KeyUp(engine::KeyCode::C);
    Frame();
    // The panel has no figure to break up: a pattern it plays logs its failure.
    // A pattern plays on the key's release, not on its press.
    const auto before = errorLines();
    input.KeyDown(engine::KeyCode::S);
    Frame();
    EXPECT_EQ(errorLines(), before);
    input.KeyUp(engine::KeyCode::S);
    Frame();
    EXPECT_EQ(errorLines(), before + 1);
    // While the panel's object is hidden no pattern plays.
    panel->gameObject()->SetActive(false);
    input.KeyDown(engine::KeyCode::T);
    Frame();
    input.KeyUp(engine::KeyCode::T);
    Frame();
    EXPECT_EQ(errorLines(), before + 1);
}

TEST_F(EffectEditorToolTest, AnElementFileKeepsTheDoubledScaleAndPreparesItsPreview) {
    const std::string path = (dataDir.path() / "element.txt").string();
    std::ofstream(path) << "1\n"
                        << R"({"prefabName":"fx","objectName":"spark","position":{"x":3,"y":4,"z":0},"spriteName":"spark_1",)"
                        << R"("framesPerSecond":8,"animNamePrefix":"spark_","delay":-2,"scale":1.5,"nodes":[)"
                        << R"({"position":{"x":0,"y":0,"z":0},"speed":5,"relative":0},{"position":{"x":3,"y":4,"z":0},"speed":5,"relative":1}]})"
                        << "\n";
    auto* editor = engine::GameObject::Create("Loose")->AddComponent<CEffectElementEditor>();
    editor->transform()->SetParent(tool->transform(), false);
    // The origin must be set before the file is loaded, as the load places relative nodes from it.
    editor->SetOrigin(origin);
    editor->LoadElementFile(path);
    EXPECT_EQ(editor->gameObject()->name(), std::string(CEffectElementEditor::kElementPrefix) + "spark");
    EXPECT_FLOAT_EQ(editor->GetScale(), 3.0f) << "the visual's doubled scale stays";
    EXPECT_FLOAT_EQ(editor->GetDelay(), 0.0f) << "a negative delay is stored as 0";
    ASSERT_EQ(editor->GetNodes().size(), 2u);
    // The file's (3, 4, 0) plus the origin's (4, 2, 0) gives (7, 6, 0). The first node has
    // relative 0, so the origin is not added to it.
    EXPECT_EQ(editor->GetNodes()[1]->transform()->localPosition(), engine::Vector3(7, 6, 0))
        << "a relative node is placed from the reference object";
    EXPECT_FALSE(logs.empty());
    EXPECT_EQ(logs.back(), "log: element.txt" + std::string(CEffectElementEditor::kLoadedText));

    // The preview runs on a copy beside the element, not below it. The copy is left inactive and
    // entered in the tool's list, and the element's own visual is hidden, so neither of the two
    // shows until something activates it.
    editor->PreparePreview();
    engine::GameObject* copy = editor->GetPreviewCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), std::string(CEffectElementEditor::kElementPrefix) + "spark" +
                                std::string(CEffectElementEditor::kPreviewSuffix));
    EXPECT_EQ(copy->transform()->parent(), editor->transform()->parent());
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(editor->GetVisual()->activeSelf());
    ASSERT_EQ(tool->GetPreviewCopies().size(), 1u);
    EXPECT_EQ(tool->GetPreviewCopies()[0].get(), copy);
    // The copy takes over the scale of 3 while the editor's own scale goes back to 1, so after
    // this call the loaded size is found on the copy.
    EXPECT_FLOAT_EQ(copy->GetComponent<CSpriteFrameAnim>()->GetScaleX(), 3.0f);
    // The path runs from (0, 0, 0) to (7, 6, 0), so its length is the square root of 49 + 36 = 85,
    // about 9.22.
    EXPECT_FLOAT_EQ(editor->GetMeasuredValue(), std::sqrt(7.0f * 7.0f + 6.0f * 6.0f)) << "the path's length";
    EXPECT_FLOAT_EQ(editor->GetTimeValue(), CEffectElementEditor::kPreviewTime);
    EXPECT_TRUE(editor->GetSwitch(1));
    EXPECT_FLOAT_EQ(editor->GetScale(), 1.0f);
}
