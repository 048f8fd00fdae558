// The item notice of a module 19 result: it counts the text and the icon
// reports and has the module 19 window run action 6 only when both
// succeeded, action 3 otherwise.

#include <gtest/gtest.h>

#include "Module19FamilyFixture.h"
#include "assets/CBundleCache.h"
#include "battle/CItemNoticePanel.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/Prefab.h"
#include "player/CItemIconList.h"

namespace {

// The window is bound to its layout but not shown, and no group is loaded: the notice needs only
// tables 03 and 04 and a window that can record its last action.
class Module19NoticeTest : public Module19FamilyFixture {
protected:
    void SetUp() override {
        Module19FamilyFixture::SetUp();
        // Result row 5 selects entry 40 (its first list slot), whose item key is 101.
        LoadTable(CDataTable03::kTableName, R"(2
[{"id":6},{"id":5,"int2":0,"int3":0,"selector":1,"int5":0,"listA1":40,"listA2":0,"listA3":0,"listA4":0,"listA5":0,"listB1":0,"listB2":0,"listB3":0,"listB4":0,"listB5":0,"int16":0,"int17":0,"int18":0,"itemsC":"","itemsD":"","int21":0,"int22":0}])");
        ASSERT_TRUE(CTableRegistry::GetTable03()->Load());
        LoadTable(CDataTable04::kTableName, R"(2
[{"id":41},{"id":40,"word2":101,"byte3":0,"int4":0,"word5":0,"word6":0,"word7":0,"word8":0}])");
        ASSERT_TRUE(CTableRegistry::GetTable04()->Load());
        BindWindow();
        ASSERT_NE(window->GetResultPanel(), nullptr);
        // The lookup goes by id, not position: row 5 is second in its table, behind a row that
        // holds only an id.
        row = CTableRegistry::GetTable03()->GetRow(5);
        ASSERT_NE(row, nullptr);
        iconName = CItemIconList::FormatItemValue(101, false);
        ASSERT_FALSE(iconName.empty());
    }
    // The icon bundle in the bundle cache: a prefab with its icon sprite child.
    void CacheIcon() {
        // One name serves as prefab name, main asset and cache key, so a request for item 101's
        // icon finds this bundle.
        engine::BundleWriter writer;
        writer.Add(iconName, engine::Prefab::kTypeName,
                   R"({"name": ")" + iconName + R"(", "children": [{"name": "Icon", "components": [{"type": "UISprite"}]}]})");
        writer.SetMain(iconName);
        auto request = testing_support::LoadedBundle(writer, dataDir.path() / (iconName + ".bundle"));
        ASSERT_NE(request, nullptr);
        CBundleCache::Get()->Add(iconName, request, CItemIconList::kRequestKind);
    }

    const CDataTable03Row* row = nullptr;
    std::string iconName;
};

TEST_F(Module19NoticeTest, ATextAndALoadedIconRunActionSixOnce) {
    CModule19Notice& notice = controller->GetNotice();
    // No icon bundle is cached yet, so only the text report comes in and the window keeps action
    // 0.
    notice.Show(row, 3, 2);
    EXPECT_TRUE(notice.IsTextReady());
    EXPECT_EQ(window->GetLastAction(), 0) << "one report decides nothing";
    EXPECT_EQ(notice.GetEntry().itemText, "Potion");

    // With the icon's bundle cached the icon list answers at once.
    CacheIcon();
    // Puts the last action back to 0, so the check below can only see what the second Show caused.
    window->RunAction(0);
    notice.Show(row, 3, 2);
    EXPECT_TRUE(notice.IsReady());
    EXPECT_EQ(window->GetLastAction(), CModule19Notice::kActionShown);
    // Each Show counts afresh: the first one's text report would otherwise make this 3.
    EXPECT_EQ(notice.GetReports(), 2);
}

TEST_F(Module19NoticeTest, AFailedOrForeignIconRunsActionThree) {
    // First case: a successful load under another icon's name. Second case: the empty name is
    // replaced by the right icon name below, but the load failed.
    for (const auto& [name, success] : {std::pair{std::string("x"), 1}, std::pair{std::string(), 0}}) {
        window->RunAction(0);
        CModule19Notice& notice = controller->GetNotice();
        notice.Show(row, 3, 2);
        // Show has already counted the text, so this hand-fed icon report is the second one and
        // decides the action.
        notice.OnIconLoaded(name.empty() ? iconName : name, success);
        EXPECT_EQ(window->GetLastAction(), CModule19Notice::kActionFailed) << name;
        EXPECT_FALSE(notice.IsIconReady());
    }
}

TEST_F(Module19NoticeTest, AnAmountOfZeroIsNoNoticeAndFailsAtOnce) {
    CModule19Notice& notice = controller->GetNotice();
    notice.Show(row, 3, 0);
    EXPECT_EQ(window->GetLastAction(), CModule19Notice::kActionFailed);
    EXPECT_FALSE(notice.IsTextReady());
    // The failure action ran without any report being counted, so it does not wait for two.
    EXPECT_EQ(notice.GetReports(), 0);
}

TEST_F(Module19NoticeTest, TheResultMessageStoresItsRowAndShowsTheNotice) {
    // After the two command bytes come the row id (16 bits), the slot (one byte) and three 32-bit
    // values, here 0, 3 and 2.
    std::string m = Msg({19, 4});
    U16(m, 5);
    m += Msg({7});
    I32(m, 0);
    I32(m, 3);
    I32(m, 2);
    controller->OnMessage(m);
    EXPECT_EQ(controller->GetResultRowId(), 5);
    EXPECT_EQ(controller->GetResultSlot(), 7);
    EXPECT_TRUE(controller->GetNotice().IsTextReady());
    EXPECT_EQ(refill->GetFlag(), 1);
}

}  // namespace
