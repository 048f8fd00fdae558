// The developer id overlay: its switch follows the debug flag at start and
// changes only with the debug flag on; switched on it makes the count label
// and the four id labels at their places, switched off it clears their
// texts and keeps them.

#include <gtest/gtest.h>

#include "WidgetsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "scenes/CDialogueWindow.h"
#include "toolkit/UILabel.h"
#include "widgets/CIdOverlay.h"

namespace {

// Prepares the scene objects the overlay copies its labels from and hands out the overlay the hub
// owns. The debug flag and, where labels are wanted, Anchors() have to come before the hub is
// made, because the overlay reads the flag and takes its template at start. The tests then turn
// the switch and look at the labels.
class IdOverlayTest : public WidgetsFixture {
protected:
    CIdOverlay* Overlay(bool debug) {
        AppGlobals::SetDebugFlag(debug ? 1 : 0);
        MakeHub();
        CIdOverlay* overlay = AppGlobals::GetHub()->GetIdOverlay();
        // A non-fatal check, since gtest's ASSERT macros only work in functions returning void.
        EXPECT_NE(overlay, nullptr);
        return overlay;
    }
    // Makes one new object for each part of the path and returns the last. "Panel/Texts" gives
    // Panel from characters 0 to 4, then Texts from 6 on; at the last part no slash is found, and
    // substr cuts the oversized length at the end of the string. Existing objects are not reused,
    // so a second path through Panel would make a second Panel.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& path) {
        engine::GameObject* at = parent;
        std::size_t start = 0;
        for (;;) {
            const std::size_t cut = path.find('/', start);
            engine::GameObject* go = engine::GameObject::Create(path.substr(start, cut - start));
            go->transform()->SetParent(at->transform(), false);
            at = go;
            if (cut == std::string::npos) return at;
            start = cut + 1;
        }
    }
    // The two anchors: the count label's template only at A/C (A/B has none).
    void Anchors() {
        engine::GameObject* count = engine::GameObject::Create(std::string(CIdOverlay::kCountAnchorName));
        Child(count, "Panel/Texts");
        // Takes the Panel made just above, so that Texts and the label template share one parent.
        engine::GameObject* a = count->transform()->Find("Panel")->gameObject();
        Child(a, std::string(CIdOverlay::kCountTemplateC))->AddComponent<UILabel>();
        engine::GameObject* ids = engine::GameObject::Create(std::string(CIdOverlay::kIdAnchorName));
        engine::GameObject* model = Child(ids, std::string(CIdOverlay::kIdLabelTemplate));
        model->AddComponent<UILabel>();
        // The template carries a collider so that the test can see it disabled on the copies.
        model->AddComponent<engine::BoxCollider>();
    }
};

TEST_F(IdOverlayTest, WithTheDebugFlagOffTheSwitchNeverTurnsOn) {
    // Set beforehand, so that the switch reads off only if the start really overwrites it with the
    // debug flag.
    AppGlobals::ShowIdsFlag = 1;
    CIdOverlay* overlay = Overlay(false);
    EXPECT_FALSE(CIdOverlay::IsShowingIds()) << "start takes the debug flag";
    overlay->SetShowIds(true);
    EXPECT_FALSE(CIdOverlay::IsShowingIds());
    // The dialogue window may be absent in this scene; its line id is checked only when there is
    // one.
    if (const CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow()) {
        EXPECT_EQ(dialogue->GetDebugLineId(), -1);
    }
}

TEST_F(IdOverlayTest, OnMakesTheLabelsAtTheirPlacesAndOffClearsThemButKeepsThem) {
    Anchors();
    CIdOverlay* overlay = Overlay(true);
    EXPECT_TRUE(CIdOverlay::IsShowingIds()) << "on in debug builds";
    engine::GameObject* model = overlay->GetTemplate();
    ASSERT_NE(model, nullptr);
    // The template itself is hidden and moved aside; only its copies are shown.
    EXPECT_FALSE(model->activeSelf());
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3(-800, -300, 10));

    overlay->SetShowIds(true);
    UILabel* count = overlay->GetCountLabel();
    ASSERT_NE(count, nullptr) << "made from Panel/LabelTemplate";
    EXPECT_EQ(count->gameObject()->name(), CIdOverlay::kCountLabelName);
    EXPECT_EQ(count->transform()->localPosition(), engine::Vector3(310, -51, 0));
    EXPECT_EQ(count->transform()->localScale(), engine::Vector3(24, 24, 0));
    const engine::Vector3 places[4] = {{-500, 7, 0}, {450, 7, 0}, {-500, -40, 0}, {450, -40, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        UILabel* label = overlay->GetIdLabels()[i].get();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject()->name(), std::string(CIdOverlay::kIdLabelPrefix) + std::to_string(i));
        EXPECT_EQ(label->transform()->localPosition(), places[i]);
        EXPECT_EQ(label->transform()->localScale(), engine::Vector3(18, 18, 0));
        EXPECT_FALSE(label->GetComponent<engine::BoxCollider>()->enabled());
        // Every label gets a text, as an empty one could not show that switching off clears it.
        label->set_text("7");
    }
    count->set_text("ID 3");

    overlay->SetShowIds(false);
    EXPECT_FALSE(CIdOverlay::IsShowingIds());
    // The same pointer as before: switching off empties the label and does not destroy it.
    EXPECT_EQ(overlay->GetCountLabel(), count) << "kept";
    EXPECT_EQ(count->text(), "");
    for (const auto& label : overlay->GetIdLabels()) EXPECT_EQ(label->text(), "");

    overlay->SetShowIds(true);
    // Child() gives each parent one child, and the four labels bring that to five. Making the
    // labels anew at the second switch-on would give nine.
    EXPECT_EQ(overlay->GetIdLabels()[0]->gameObject()->transform()->parent()->childCount(), 5) << "no second set";
}

TEST_F(IdOverlayTest, AnIdButtonIsClonedUnderTheParentTheCallerGives) {
    // Anchors() is not called here: cloning a button does not depend on the label templates.
    CIdOverlay* overlay = Overlay(true);
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    engine::GameObject* button = overlay->CloneIdButton(cell->transform());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->transform()->parent(), cell->transform());
    EXPECT_NE(button->transform()->Find("Id"), nullptr);
    // Without a parent nothing is cloned and the caller gets null, so the result needs a check
    // before use.
    EXPECT_EQ(overlay->CloneIdButton(nullptr), nullptr);
}

}  // namespace
