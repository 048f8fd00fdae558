// The event choice window: an event's choices fill four lines by their
// table 05 captions (a fifth is dropped), opening hides the free lines and
// the status window once, and a tap closes the window, clears its slots and
// reports that line's event; the registry's bring-up of its object opens it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CManagerHub.h"
#include "data/tables/CDataTable05.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "events/CEventToken.h"
#include "events/TEventContent.h"
#include "features/FeatureFixture.h"
#include "scenes/CDialogueWindow.h"
#include "screens/notices/CEventChoiceWindow.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CIdOverlay.h"

namespace {

// Fixture that builds the window's scene by hand: a UI root, the window's object beneath it with
// four labelled lines and a marker sprite, and five captions in table 05. The tests add choices,
// open or close the window or touch a line, then read back slots, texts and active flags. Slots
// and lines count from 1.
class EventChoiceWindowTest : public FeatureFixture {
protected:
    void SetUp() override {
        FeatureFixture::SetUp();
        engine::GameObject::Create("EventManager")->AddComponent<CEventManager>();
        ASSERT_NE(AppGlobals::GetUIManager(), nullptr);
        // The text starts with the number of rows on a line of its own, followed by the rows as a
        // JSON array. Five captions against four lines let a test overfill the window.
        LoadTable<CDataTable05>(5, R"(5
[{"key":71,"text":"Go left"},{"key":72,"text":"Go right"},{"key":73,"text":"Wait"},{"key":74,"text":"Run"},
 {"key":75,"text":"Hide"}])");
        engine::GameObject* host = engine::GameObject::Create("UI Root");
        host->AddComponent<CWindowHost>();
        engine::GameObject* object = engine::GameObject::Create(std::string(CEventChoiceWindow::kObjectName));
        object->transform()->SetParent(host->transform(), false);
        for (int i = 1; i <= 4; ++i) {
            engine::GameObject* line = engine::GameObject::Create("Choice" + std::to_string(i));
            line->AddComponent<UILabel>();
            line->transform()->SetParent(object->transform(), false);
            line->transform()->set_localPosition({0.0f, 40.0f - 20.0f * i, 0.0f});
        }
        engine::GameObject* marker = engine::GameObject::Create(std::string(CEventChoiceWindow::kMarkerName));
        marker->AddComponent<UISprite>();
        marker->transform()->SetParent(object->transform(), false);
        // Binding comes after the object, its lines and its marker are in place under the host;
        // the hub must then hand out this same window.
        window = CEventChoiceWindow::BindSceneObject();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(hub->GetEventChoiceWindow(), window);
    }
    // ParamC carries the key of the caption in table 05 and ParamD the event that a tap on the
    // line reports.
    static TEventContent Choice(std::int32_t caption, std::int32_t event) {
        TEventContent content;
        content.Id = 0;
        content.ParamC = caption;
        content.ParamD = event;
        return content;
    }
    bool LineShown(int slot) const { return window->GetLine(slot)->gameObject()->activeSelf(); }

    CEventChoiceWindow* window = nullptr;
};

TEST_F(EventChoiceWindowTest, FourChoicesFillTheLinesAFifthIsDroppedAndClosingFreesThem) {
    EXPECT_EQ(window->IsOpen(), 0);
    for (std::int32_t i = 0; i < 5; ++i) window->AddChoice(Choice(71 + i, 900 + i));
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(window->GetChoiceEvent(slot), 899 + slot);
        EXPECT_TRUE(LineShown(slot));
    }
    EXPECT_EQ(window->GetLine(4)->text(), "Run");
    // The developer captions show only with the ids.
    EXPECT_EQ(window->GetChoiceCaption(0), -1);
    // Opening first makes the close that follows a real change of state; the close empties the
    // slots and the label texts.
    window->SetOpen(true);
    window->SetOpen(false);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(window->GetChoiceEvent(slot), 0);
        EXPECT_EQ(window->GetLine(slot)->text(), "");
    }
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(EventChoiceWindowTest, OpeningHidesTheFreeLinesAndTheStatusWindowOnce) {
    window->AddChoice(Choice(71, 901));
    window->AddChoice(Choice(72, 902));
    CDialogueWindow* status = AppGlobals::GetDialogueWindow();
    ASSERT_NE(status, nullptr);
    status->Attach(engine::GameObject::Create("StatusRoot"), false);
    status->SetShown(true);
    window->SetOpen(true);
    EXPECT_EQ(window->IsOpen(), 1);
    EXPECT_TRUE(window->gameObject()->activeSelf());
    EXPECT_TRUE(LineShown(1));
    EXPECT_TRUE(LineShown(2));
    EXPECT_FALSE(LineShown(3));
    EXPECT_FALSE(LineShown(4));
    EXPECT_FALSE(status->IsShown());
    EXPECT_FALSE(window->GetMarker()->gameObject()->activeSelf());
    status->SetShown(true);
    window->SetOpen(true);  // no change: the status window stays
    EXPECT_TRUE(status->IsShown());
    // The marker follows the touched line.
    window->GetLine(2)->OnPress(true);
    EXPECT_TRUE(window->GetMarker()->gameObject()->activeSelf());
    const engine::Vector3 at = window->GetMarker()->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, -15.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f - 1.5f);
    window->GetLine(2)->OnPress(false);
    EXPECT_FALSE(window->GetMarker()->gameObject()->activeSelf());
}

TEST_F(EventChoiceWindowTest, ATapClosesTheWindowAndReportsThatLinesEvent) {
    window->AddChoice(Choice(71, 901));
    window->AddChoice(Choice(72, 902));
    window->SetOpen(true);
    std::vector<TEventContent> events(2);
    events[0].Id = 901;
    events[1].Id = 902;
    AppGlobals::GetUIManager()->InstallEvents(2, &events);
    CEventRunner* runner = AppGlobals::GetUIManager()->GetRunner();
    ASSERT_NE(runner, nullptr);
    // The slots read 0 after the tap while the runner holds 902, so the line's event has to be
    // read before the slots are cleared.
    window->GetLine(2)->OnClick();
    EXPECT_EQ(window->IsOpen(), 0);
    EXPECT_FALSE(window->gameObject()->activeSelf());
    EXPECT_EQ(window->GetChoiceEvent(1), 0);
    ASSERT_FALSE(runner->GetReportedEvents().empty());
    EXPECT_EQ(runner->GetReportedEvents().back(), 902);
}

TEST_F(EventChoiceWindowTest, TheRegistrysBringUpOfItsObjectOpensItAndHidingTheInterfaceClosesIt) {
    window->AddChoice(Choice(73, 903));
    // Nothing calls SetOpen here: bringing the object up through the registry must have the same
    // effect, including the hiding of the free lines.
    AppGlobals::GetWindowRegistry()->OpenWindow("CEventChoiceWindow", 0);
    EXPECT_EQ(window->IsOpen(), 1);
    EXPECT_TRUE(LineShown(1));
    EXPECT_FALSE(LineShown(2));
    hub->HideGameInterface();
    EXPECT_EQ(window->IsOpen(), 0);
    EXPECT_FALSE(window->gameObject()->activeSelf());
}

TEST_F(EventChoiceWindowTest, OpeningShowsTheCaptionsOnTheIdOverlaysLabelsWhileIdsShow) {
    engine::GameObject* anchor = engine::GameObject::Create(std::string(CIdOverlay::kIdAnchorName));
    engine::GameObject* model = engine::GameObject::Create(std::string(CIdOverlay::kIdLabelTemplate));
    model->AddComponent<UILabel>();
    model->transform()->SetParent(anchor->transform(), false);
    CIdOverlay* overlay = hub->GetIdOverlay();
    ASSERT_NE(overlay, nullptr);
    AppGlobals::SetDebugFlag(1);
    window->AddChoice(Choice(71, 901));
    window->AddChoice(Choice(72, 902));
    struct TCase {
        bool ids;
        const char* labels[4];
    };
    // With ids shown a free slot reads 0, so -1 means that ids are off and not that a slot is
    // empty. The choices are added once; the close at the end of the first pass clears them before
    // the second.
    const TCase cases[] = {{true, {"71", "72", "0", "0"}}, {false, {"-1", "-1", "-1", "-1"}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ids);
        AppGlobals::SetShowIds(c.ids);
        window->SetOpen(true);
        for (int i = 0; i < 4; ++i) {
            UILabel* label = overlay->GetIdLabels()[static_cast<std::size_t>(i)].get();
            ASSERT_NE(label, nullptr) << i;
            EXPECT_EQ(label->text(), c.labels[i]) << i;
        }
        window->SetOpen(false);
    }
    // The debug flag is global, so it is put back for the tests that follow in the same process.
    AppGlobals::SetDebugFlag(0);
}

}  // namespace
