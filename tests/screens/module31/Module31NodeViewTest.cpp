// The module 31 node view over a small unlock table: a learned node shows
// only its second button, a node to learn its first button, open marker and
// count (unless hidden, marked or 0), and a node above the player's level
// its lock with the first button disabled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerFixture.h"
#include "data/tables/CDataTable07.h"
#include "engine/physics/BoxCollider.h"
#include "player/CUnlockTree.h"
#include "screens/module31/CModule31NodeView.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

namespace {

using engine::GameObject;
using V = CModule31NodeView;

// The count is the row's currency need (thresholdB); a row of a category
// (key3) hides it. Rows: 1 (learned), 2 after 1 with a count of 3, 3 at
// level 50, 4 of a category, 5 with a count of 0, 6 with a count of 3
// (marked below), 7 with a stat threshold (thresholdA) only.
constexpr const char* kTable07 = R"(7
[{"id":1,"name":"Root"},
 {"id":2,"name":"Second","prerequisite1":1,"thresholdB":3},
 {"id":3,"name":"High","prerequisite1":1,"requiredLevel":50,"thresholdB":3},
 {"id":4,"name":"Grouped","thresholdB":3,"key3":2},
 {"id":5,"name":"Free"},
 {"id":6,"name":"Marked","thresholdB":3},
 {"id":7,"name":"Stat","thresholdA":3}])";

class Module31NodeViewTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        CTableRegistry* registry = mc->GetTableRegistry();
        testing_support::DeliverTableBundle(registry, dataDir.path(), "unlock_rows",
                                            {{std::string(CDataTable07::kTableName), kTable07}});
        ASSERT_TRUE(CTableRegistry::GetTable07()->Load());
        Session().SetLevel(10);
        Session().GetUnlockTree().SetUnlocked(1, true, false);
        Session().GetUnlockTree().SetMark(6, true);
        node = GameObject::Create("Node3");
        for (std::string_view name : {V::kFirstButtonName, V::kSecondButtonName}) {
            GameObject* button = Child(name);
            button->AddComponent<CImageButton>();
            button->AddComponent<engine::BoxCollider>();
        }
        for (std::string_view name : {V::kNameLabelName, V::kCountLabelName}) Child(name)->AddComponent<UILabel>();
        for (std::string_view name : {V::kBackgroundName, V::kLockMarkerName, V::kOpenMarkerName, V::kCountIconName})
            Child(name)->AddComponent<UISprite>();
    }
    GameObject* Child(std::string_view name) {
        GameObject* go = GameObject::Create(std::string(name));
        go->transform()->SetParent(node->transform(), false);
        return go;
    }
    bool Active(std::string_view name) const { return node->transform()->Find(name)->gameObject()->activeSelf(); }
    template <class T>
    T* Part(std::string_view name) const {
        return node->transform()->Find(name)->gameObject()->GetComponent<T>();
    }

    GameObject* node = nullptr;
};

TEST_F(Module31NodeViewTest, EachNodeStateShowsItsButtonsMarkersAndCount) {
    struct TCase {
        int id;
        bool learned;
        const char* count;  // null: no count shown
        bool locked;
    };
    const TCase cases[] = {
        {1, true, nullptr, false},
        {2, false, "3", false},
        {3, false, "3", true},
        {4, false, nullptr, false},
        {5, false, nullptr, false},
        {6, false, nullptr, false},
        {7, false, nullptr, false},
    };
    for (const TCase& c : cases) {
        V view(node, 4);
        view.SetRow(CTableRegistry::GetTable07()->GetRow(c.id));
        ASSERT_NE(view.GetRow(), nullptr) << c.id;
        EXPECT_EQ(Part<UILabel>(V::kNameLabelName)->text(), view.GetRow()->name);
        EXPECT_EQ(Active(V::kFirstButtonName), !c.learned) << c.id;
        EXPECT_EQ(Active(V::kSecondButtonName), c.learned) << c.id;
        EXPECT_EQ(Active(V::kOpenMarkerName), !c.learned) << c.id;
        EXPECT_EQ(Active(V::kCountLabelName), c.count != nullptr) << c.id;
        EXPECT_EQ(Active(V::kCountIconName), c.count != nullptr) << c.id;
        if (c.count) {
            EXPECT_EQ(Part<UILabel>(V::kCountLabelName)->text(), c.count);
        }
        EXPECT_EQ(Active(V::kLockMarkerName), c.locked) << c.id;
        if (!c.learned) {
            EXPECT_EQ(Part<CImageButton>(V::kFirstButtonName)->IsEnabled(), !c.locked) << c.id;
        }
        EXPECT_EQ(Part<CImageButton>(V::kFirstButtonName)->id, 4);
    }
}

TEST_F(Module31NodeViewTest, WithoutARowTheViewStaysAsBoundWithBothButtonsHidden) {
    V view(node, 2);
    view.SetRow(nullptr);
    EXPECT_EQ(view.GetRow(), nullptr);
    EXPECT_FALSE(Active(V::kFirstButtonName));
    EXPECT_FALSE(Active(V::kSecondButtonName));
    EXPECT_EQ(view.GetRoot(), node);
    EXPECT_EQ(view.GetBackground(), Part<UISprite>(V::kBackgroundName));
    view.Reset();
    EXPECT_EQ(view.GetRoot(), nullptr);
    EXPECT_EQ(view.GetIndex(), 2);
    EXPECT_FALSE(Part<CImageButton>(V::kFirstButtonName)->GetOnClick());
}

}  // namespace
