// The label group binds the numbered labels under its object and writes them
// line by line; a line count raised above the first bind's array gets a
// larger array instead of writes past its end.

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "toolkit/UILabel.h"
#include "widgets/CLabelGroup.h"

namespace {

class LabelGroupTest : public CoreFixture {
protected:
    // An object with labels Row1 .. Row<count>, the group added on it.
    CLabelGroup* MakeGroup(int count) {
        engine::GameObject* root = engine::GameObject::Create("Group");
        for (int i = 1; i <= count; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Row" + std::to_string(i));
            go->transform()->SetParent(root->transform(), false);
            labels.push_back(go->AddComponent<UILabel>());
        }
        return root->AddComponent<CLabelGroup>();
    }
    std::vector<UILabel*> labels;
};

TEST_F(LabelGroupTest, ALineCountAboveTheFirstArraysCapacityBindsEveryLine) {
    CLabelGroup* group = MakeGroup(9);
    group->SetLineCount(3);
    group->SetNamePrefix("Row");
    EXPECT_EQ(group->GetBoundCount(), 3);
    EXPECT_EQ(group->GetLabels().size(), 4u);

    group->SetLineCount(9);  // above the capacity of the array the first bind made
    EXPECT_EQ(group->GetBoundCount(), 9);
    ASSERT_GE(group->GetLabels().size(), 10u);
    group->SetLine("ninth", 9);
    EXPECT_EQ(labels[8]->text(), "ninth");
    EXPECT_FALSE(group->IsValidLine(10));
    EXPECT_FALSE(group->IsValidLine(0));

    group->Release();
    EXPECT_TRUE(group->GetLabels().empty());
    group->Bind();
    EXPECT_EQ(group->GetBoundCount(), 9);
}

TEST_F(LabelGroupTest, LineOperations) {
    CLabelGroup* group = MakeGroup(3);
    group->SetLineCount(3);
    group->SetNamePrefix("Row");
    group->SetLine("keep", 2);
    struct TCase {
        const char* what;
        std::function<void()> run;
        int line;
        const char* text;
    } cases[] = {
        {"number", [&] { group->SetLineNumber(-1234567890123, 1); }, 1, "-1234567890123"},
        {"prefixed", [&] { group->SetLinePrefixed(7, 3, "x"); }, 3, "x7"},
        {"empty prefix", [&] { group->SetLinePrefixed(8, 2, ""); }, 2, "keep"},
        {"three stars", [&] { group->SetLineRepeat(3, 1); }, 1, "***"},
        {"no stars", [&] { group->SetLineRepeat(0, 1); }, 1, ""},
        {"negative count", [&] { group->SetLineRepeat(-1, 2); }, 2, "keep"},
        {"line 0", [&] { group->SetLine("zero", 0); }, 2, "keep"},
        {"line 4", [&] { group->SetLine("four", 4); }, 3, "x7"},
    };
    for (const TCase& c : cases) {
        c.run();
        EXPECT_EQ(labels[static_cast<std::size_t>(c.line - 1)]->text(), c.text) << c.what;
    }
    group->ClearLines();
    for (UILabel* label : labels) EXPECT_EQ(label->text(), "");
}

TEST_F(LabelGroupTest, AGroupWithoutMatchingChildrenBindsNothing) {
    CLabelGroup* group = MakeGroup(2);
    group->Bind();  // default prefix, six lines
    EXPECT_EQ(group->GetBoundCount(), 0);
    group->SetLine("x", 1);
    EXPECT_EQ(labels[0]->text(), "");
    group->SetLineCount(-2);
    EXPECT_EQ(group->GetLineCount(), CLabelGroup::kDefaultLineCount);
}

}  // namespace
