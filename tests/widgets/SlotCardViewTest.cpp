// The slot card slides between its rest and shown places and fills its
// labels from the slot record; without the slot template it still fills
// the labels.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "services/CGameFormula.h"
#include "data/tables/CDataTable12.h"
#include "player/CItemIconList.h"
#include "toolkit/UILabel.h"
#include "widgets/CItemSlot.h"
#include "widgets/CLabelGroup.h"
#include "widgets/CSlotCardView.h"

namespace {

// The tests put a slot card over label objects, feed it slot records with ShowItemText, and read
// back its position and label texts. SetUp loads the item table and the linked table that the
// card's texts come from. Card() builds the object tree, and a frame has to pass before the card
// is checked at its rest place. ResetView sends it back, and Build adds the slot widget once its
// template has loaded.
class SlotCardViewTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // A table text of one row holds a single object behind its count
        // line, not an array of one.
        LoadItems(R"(2
[{"id":201,"name":"Sword","itemClass":3,"linkedId":7},
 {"id":202,"name":"Stone","itemClass":1,"linkedId":0}])");
        // Item 201 links to this entry by id 7. The tests expect its caption, "Sharp blade", as
        // the shown name, neither "Sword" nor "Blade"; item 202 links to 0 and has no entry.
        LoadTableText("design12", R"(1
{"name":"Blade","id":7,"caption":"Sharp blade"})");
        ASSERT_TRUE(CTableRegistry::GetTable12()->Load());
    }

    // A card object with the five label lines and the listed named labels.
    CSlotCardView* Card(std::initializer_list<std::string_view> labels, float x = 119.0f, bool fixed = true) {
        engine::GameObject* go = engine::GameObject::Create("Card");
        go->transform()->set_localPosition({x, 0, 0});
        // The line names count from 1, so the loop includes kLineCount.
        for (int i = 1; i <= CSlotCardView::kLineCount; ++i) Label(go, std::string(CSlotCardView::kLinePrefix) + std::to_string(i));
        for (std::string_view name : labels) Label(go, std::string(name));
        auto* card = go->AddComponent<CSlotCardView>();
        // Set before the caller's first Frame(), after which the rest place is expected to follow
        // this choice.
        card->fixedPositions = fixed;
        return card;
    }
    static UILabel* Label(engine::GameObject* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<UILabel>();
    }
    static std::string Text(const CSlotCardView* card, std::string_view child) {
        engine::Transform* t = card->transform()->Find(child);
        return t ? t->gameObject()->GetComponent<UILabel>()->text() : "<none>";
    }
    static std::string Line(const CSlotCardView* card, int n) { return card->GetLabelGroup()->GetLabels()[n]->text(); }
    static TItemSlot Slot(std::uint16_t itemId) {
        TItemSlot s;
        s.ItemId = itemId;
        s.Count = 4;
        // Count, experience and grade all differ, so a label's text shows which field filled it.
        s.Experience = 1234;
        s.Grade = 2;
        return s;
    }
    engine::Vector3 At(const CSlotCardView* card) const { return card->transform()->localPosition(); }
};

TEST_F(SlotCardViewTest, TheCardRestsAboveAndSlidesToItsShownPlaceInAFraction) {
    struct TCase {
        const char* what;
        float x;
        bool fixed;
        engine::Vector3 rest, shown;
    };
    // Both cards start at x 40. With fixed positions the x becomes 119, otherwise it stays 40; y
    // goes from 500 to 0 and z from -20 to -10 either way.
    const TCase cases[] = {
        {"fixed positions", 40.0f, true, {119, 500, -20}, {119, 0, -10}},
        {"the card's own x", 40.0f, false, {40, 500, -20}, {40, 0, -10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSlotCardView* card = Card({}, c.x, c.fixed);
        Frame();
        EXPECT_EQ(At(card), c.rest);
        EXPECT_FALSE(card->IsShowing());
        card->ShowItemText(Slot(201));
        EXPECT_TRUE(card->IsShowing());
        Seconds(0.1);
        EXPECT_NE(At(card), c.shown) << "still sliding";
        // The two waits add up to the 0.2 s in which the slide must be finished; the check between
        // them proves that the card does not jump.
        Seconds(0.1);
        EXPECT_EQ(At(card), c.shown);
        card->ResetView();
        Seconds(0.2);
        EXPECT_EQ(At(card), c.rest);
        EXPECT_FALSE(card->IsShowing());
    }
}

TEST_F(SlotCardViewTest, WithoutTheSlotTemplateTheLabelsStillFillAndTheNameFallsOnLineTwo) {
    CSlotCardView* card = Card({CSlotCardView::kValueLabelName, CSlotCardView::kCountLabelName,
                                CSlotCardView::kClassLevelLabelName, CSlotCardView::kLevelLabelName,
                                CSlotCardView::kClassLabelName});
    Frame();
    EXPECT_EQ(card->GetItemSlot(), nullptr) << "the template is not loaded yet";
    // A marker text, so that the later "1234" can only come from the fill.
    card->GetValueLabel()->set_text("?");
    card->ShowItemText(Slot(201));
    EXPECT_EQ(Line(card, 2), std::string(CSlotCardView::kNamePrefix) + "Sharp blade") << "no name child";
    EXPECT_EQ(Text(card, CSlotCardView::kValueLabelName), "1234");
    EXPECT_EQ(Text(card, CSlotCardView::kCountLabelName), "4");
    // Class 3 comes from item 201's table row and 2 from the slot's grade. The expected text uses
    // the same formula as the card, so this checks which inputs are passed, not the formula.
    const std::string code = std::to_string(CGameFormula::ClassLevelCode(3, 2));
    EXPECT_EQ(Text(card, CSlotCardView::kClassLevelLabelName), code);
    EXPECT_EQ(Text(card, CSlotCardView::kLevelLabelName), "2");
    EXPECT_EQ(Text(card, CSlotCardView::kClassLabelName), "3");
    EXPECT_EQ(Line(card, 3), "4");
    EXPECT_EQ(Line(card, 4), code);
    EXPECT_EQ(Line(card, 5), CSlotCardView::kLine5Text);

    card->ResetView();
    EXPECT_EQ(Text(card, CSlotCardView::kCountLabelName), CSlotCardView::kResetText);
    EXPECT_EQ(Line(card, 3), "0");
    EXPECT_EQ(Text(card, CSlotCardView::kLevelLabelName), "2") << "kept";
    EXPECT_EQ(card->GetItem().ItemId, 201) << "the last item is kept";
}

TEST_F(SlotCardViewTest, ItemIdZeroResetsAndKeepsTheHeldRecordAndAnUnknownItemKeepsLevelAndClass) {
    CSlotCardView* card = Card({CSlotCardView::kNameLabelName, CSlotCardView::kLevelLabelName,
                                CSlotCardView::kClassLabelName});
    Frame();
    card->ShowItemText(Slot(201));
    EXPECT_EQ(Text(card, CSlotCardView::kNameLabelName), "Sharp blade");
    EXPECT_EQ(Line(card, 2), "") << "the name child takes the name";
    // Id 0 acts as a reset: the card goes into hiding and the empty record does not replace the
    // held one, so the id is still 201.
    card->ShowItemText(Slot(0));
    EXPECT_FALSE(card->IsShowing());
    EXPECT_EQ(card->GetItem().ItemId, 201);
    TItemSlot unknown = Slot(999);
    // Grade 9 differs from the 2 on show, so a level label written for the unknown item would be
    // noticed. The name is cleared and the record replaced all the same.
    unknown.Grade = 9;
    card->ShowItemText(unknown);
    EXPECT_EQ(Text(card, CSlotCardView::kLevelLabelName), "2");
    EXPECT_EQ(Text(card, CSlotCardView::kNameLabelName), "");
    EXPECT_EQ(card->GetItem().ItemId, 999);
    // This item is in the table, so the class label moves from 3 to 1, but with linkedId 0 the
    // name stays empty.
    card->ShowItemText(Slot(202));
    EXPECT_EQ(Text(card, CSlotCardView::kNameLabelName), "") << "an item without a linked entry";
    EXPECT_EQ(Text(card, CSlotCardView::kClassLabelName), "1");
}

TEST_F(SlotCardViewTest, OnceTheTemplateIsThereABuildAddsTheSlotWidget) {
    WritePrefabBundle(std::string(CItemIconList::kTemplateBundle), R"({"name": "itemslot"})");
    CItemIconList* icons = CItemIconList::Find();
    ASSERT_NE(icons, nullptr);
    CSlotCardView* card = Card({});
    Frame();
    // The template arrives some frames after the bundle is written, so the test waits for it; a
    // build before that leaves the card without a slot widget.
    ASSERT_TRUE(FramesUntil([&] { return icons->GetSlotTemplate() != nullptr; }));
    card->Build();
    ASSERT_NE(card->GetItemSlot(), nullptr);
    EXPECT_EQ(card->GetItemSlot()->gameObject()->name(), CSlotCardView::kSlotName);
    EXPECT_EQ(card->GetItemSlot()->transform()->localPosition(), engine::Vector3(-1.5f, -60, -1));
    card->ShowItemText(Slot(201));
    EXPECT_EQ(card->GetItemSlot()->GetItemId(), 201);
}

}  // namespace
