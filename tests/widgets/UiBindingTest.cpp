// The UI binding on an image button: set-up sizes the collider to the visual
// child's sprite and fills only the listener's empty slots; a click runs the
// binding's event, or advances the guide while the guide waits for exactly
// this binding; press and release drive the held cursor; nothing but the
// release acts outside main play.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "events/CEventEditorPanel.h"
#include "events/CEventManager.h"
#include "events/CEventRunner.h"
#include "guide/CCursorLayers.h"
#include "guide/CGuideController.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CUiBinding.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Clicks and presses image buttons and watches what their bindings cause: reported events, guide
// steps, cursor requests and log lines. The fixture sets up one event manager and one hub,
// installs the events 7 and 8 and enters main play. A test then makes its buttons, usually runs a
// frame so that the bindings set up, gives them an id and acts on the button. The binding is never
// added here, because the image button brings its own.
class UiBindingTest : public testing_support::WorldFixture {
  protected:
    void SetUp() override {
        AppGlobals::Clear();
        // The sink captures this fixture, so TearDown has to take it out again before the fixture
        // is gone. The collected lines serve the check for the set-up warning.
        CScreenLogger::SetConsoleSink(
            [this](ELogLevel, std::string_view text) { console.emplace_back(text); });
        manager = GameObject::Create(std::string(CEventManager::kObjectName))
                      ->AddComponent<CEventManager>();
        hub = GameObject::Create("Hub")->AddComponent<CManagerHub>();
        Frame();
        std::vector<TEventContent> events(2);
        // The ids 7 and 8 are the ones the tests give their bindings, so a click that runs nothing
        // cannot be put down to an id without an event.
        events[0].Id = 7;
        events[1].Id = 8;
        manager->InstallEvents(2, &events);
        EnterMainPlay();
    }
    void TearDown() override {
        CScreenLogger::SetConsoleSink(nullptr);
        AppGlobals::Clear();
    }

    void EnterMainPlay() {
        // Main play is entered from another state, also when a test comes back to it later. The
        // assertion below leaves only this helper when it fails, not the test that called it.
        hub->SetGameState(CManagerHub::kStateIdleTimeout);
        hub->SetGameState(CManagerHub::kStateMainPlay);
        ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    }

    // An image button with a box collider; its binding sets up on the next frame.
    CImageButton* MakeButton(const std::string& name, bool collider = true) {
        GameObject* go = GameObject::Create(name);
        // The size 5 x 5 x 1 differs from the visual's 37 x 10 sprite, so a test can tell a
        // resized collider from an untouched one.
        if (collider) go->AddComponent<engine::BoxCollider>()->set_size(Vector3(5, 5, 1));
        return go->AddComponent<CImageButton>();
    }
    // The button's visual child showing a 37 × 10 sprite of a 64 × 32 atlas.
    static void AddVisual(GameObject* go) {
        // The child must carry kChildName and be in place before the frame in which the binding
        // sets up, since that is when its sprite is measured.
        GameObject* visual = GameObject::Create(std::string(CUiBinding::kChildName));
        visual->transform()->SetParent(go->transform(), false);
        auto texture = std::make_shared<engine::Texture2D>(64, 32);
        auto atlas = UIAtlas::FromDescription(
            "Atlas", R"({"texture":"t","sprites":[{"name":"s","x":3,"y":4,"w":37,"h":10}]})",
            texture);
        UISprite* sprite = visual->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName("s");
    }
    static CUiBinding* BindingOf(CImageButton* button) {
        return button->GetComponent<CUiBinding>();
    }
    const std::deque<std::int32_t>& Reported() const {
        // This refers to the runner's own list, not a copy, so each call sees the events reported
        // up to then.
        return manager->GetRunner()->GetReportedEvents();
    }

    CEventManager* manager = nullptr;
    CManagerHub* hub = nullptr;
    std::vector<std::string> console;
};

TEST_F(UiBindingTest, SetUpSizesTheColliderToTheVisualSpriteOnlyWhenThereIsOne) {
    CImageButton* plain = MakeButton("Plain");
    CImageButton* shown = MakeButton("Shown");
    AddVisual(shown->gameObject());
    CImageButton* bare = MakeButton("Bare", false);
    AddVisual(bare->gameObject());
    Frame();

    EXPECT_EQ(plain->GetComponent<engine::BoxCollider>()->size(), Vector3(5, 5, 1))
        << "no child sprite";
    // The sprite's w and h become the collider's x and y, and the depth goes from 1 to 0.
    EXPECT_EQ(shown->GetComponent<engine::BoxCollider>()->size(), Vector3(37, 10, 0));
    EXPECT_EQ(BindingOf(shown)->GetName(), "Shown");
    ASSERT_NE(BindingOf(shown)->GetTarget(), nullptr) << "the visual child's widget is the target";
    EXPECT_EQ(
        manager->GetBindingRegistry().count(CEventManager::MakeObjectKey(shown->gameObject())), 1u);

    // A sprite to size by but no collider: set-up ends there, logged, with
    // no handler hooked and nothing registered.
    EXPECT_FALSE(bare->GetActivateHandler());
    EXPECT_EQ(manager->GetBindingRegistry().count(CEventManager::MakeObjectKey(bare->gameObject())),
              0u);
    bool warned = false;
    // A position of 0 means the line has to begin with the object's name directly followed by
    // kSetupFailed. Other lines may come before or after it, since one match is enough.
    for (const auto& line : console)
        warned |= line.find(std::string("Bare") + std::string(CUiBinding::kSetupFailed)) == 0;
    EXPECT_TRUE(warned);
}

TEST_F(UiBindingTest, ASlotThatHoldsAHandlerKeepsItAndOnlyEmptySlotsGetTheBindings) {
    CImageButton* button = MakeButton("Button");
    int ownPresses = 0;
    // The handler is set before the frame that runs the binding's set-up, so the press slot is
    // already taken when the binding looks at it.
    button->SetPressHandler([&ownPresses](GameObject*) { ++ownPresses; });
    Frame();

    EXPECT_TRUE(button->GetActivateHandler());
    EXPECT_TRUE(button->GetReleaseHandler());
    EXPECT_TRUE(button->GetClickSoundHandler());
    button->OnPress(true);
    EXPECT_EQ(ownPresses, 1);
    // Setting up again leaves the slots it filled alone as well.
    BindingOf(button)->Setup(0);
    button->OnPress(true);
    // Had the second set-up replaced the test's handler, the count would have stayed at 1.
    EXPECT_EQ(ownPresses, 2);
}

TEST_F(UiBindingTest, AClickRunsTheEventOfItsIdUnlessTheGuideWaitsThenOnlyTheAwaitedIdAdvancesIt) {
    CImageButton* seven = MakeButton("Seven");
    CImageButton* eight = MakeButton("Eight");
    Frame();
    BindingOf(seven)->SetId(7);
    BindingOf(eight)->SetId(8);

    seven->OnClick();
    ASSERT_EQ(Reported().size(), 1u) << "the event runs through its token";
    EXPECT_EQ(Reported().front(), 7);
    // Event 7 has been reported by now. The reset empties the list, so the later check for no
    // events speaks only of the clicks made while the guide waits.
    manager->ResetRunner();

    CGuideController* guide = hub->GetGuideController();
    ASSERT_NE(guide, nullptr);
    // From here on the guide waits for id 7. Steps are compared with the value read before the
    // clicks, so the test does not depend on where the guide starts.
    CGuideController::ArmInput(7);
    const std::int32_t before = guide->GetStep();
    seven->OnClick();
    EXPECT_EQ(guide->GetStep(), before + 1);
    seven->OnClick();
    EXPECT_EQ(guide->GetStep(), before + 2) << "once per click";
    eight->OnClick();
    EXPECT_EQ(guide->GetStep(), before + 2) << "another id does nothing";
    EXPECT_TRUE(Reported().empty()) << "no event runs while the guide waits";

    CGuideController::DisarmInput();
    // These values are static and outlive the hub and the buttons, so a guide left armed could
    // reach into a later test.
    EXPECT_FALSE(CUiBinding::GuideRestricted);
    EXPECT_EQ(CUiBinding::GuideTargetId, 0);
    EXPECT_FALSE(AppGlobals::inputGateOn);
}

TEST_F(UiBindingTest, TheEditorsDockModeDecidesWhatAClickDoes) {
    CImageButton* seven = MakeButton("Seven");
    Frame();
    BindingOf(seven)->SetId(7);
    CEventEditorPanel* panel = manager->gameObject()->AddComponent<CEventEditorPanel>();
    // Event 7 is installed and the game is in main play, so the dock mode alone keeps the click
    // from running it.
    panel->SetDock(2);
    seven->OnClick();
    EXPECT_TRUE(Reported().empty()) << "mode 2 does nothing";
    panel->SetDock(1);
    seven->OnClick();
    EXPECT_TRUE(Reported().empty()) << "mode 1 traces the chain, it runs nothing";
}

TEST_F(UiBindingTest, OutsideMainPlayOnlyTheReleaseActsAndItWithdrawsTheCursorRequest) {
    CCursorLayers* cursors = hub->GetCursorLayers();
    ASSERT_NE(cursors, nullptr);
    GameObject* cursor = GameObject::Create(std::string(CUiBinding::kCursorName));
    cursors->Register(cursor);
    // The button's name begins with kCursorPrefix, while the object registered above carries
    // kCursorName, the layer whose request is checked below.
    CImageButton* grab = MakeButton(std::string(CUiBinding::kCursorPrefix) + "Handle");
    grab->SetPressFeedback(true);
    GameObject* mark = GameObject::Create(std::string(CUiBinding::kPressedMarkName));
    // The mark starts inactive, so the press has to turn it on and the release has to turn it off
    // again.
    mark->SetActive(false);
    grab->SetUserObject(mark);
    Frame();
    BindingOf(grab)->SetId(7);

    grab->OnPress(true);
    EXPECT_TRUE(CCursorLayers::FindLayer(CUiBinding::kCursorName)->requested);
    EXPECT_TRUE(cursor->activeSelf());
    EXPECT_TRUE(mark->activeSelf());

    // The state changes while the button is held. If the release were refused outside main play,
    // the cursor and the mark would stay on with nothing left to clear them.
    hub->SetGameState(CManagerHub::kStateRouteChange);
    grab->OnPress(false);
    EXPECT_FALSE(CCursorLayers::FindLayer(CUiBinding::kCursorName)->requested)
        << "release checks no state";
    EXPECT_FALSE(cursor->activeSelf());
    EXPECT_FALSE(mark->activeSelf());

    grab->OnPress(true);
    EXPECT_FALSE(CCursorLayers::FindLayer(CUiBinding::kCursorName)->requested)
        << "no press outside main play";
    grab->OnClick();
    EXPECT_TRUE(Reported().empty()) << "no activation outside main play";

    // In main play again, a button without press feedback shows no held state.
    EnterMainPlay();
    // Same button, name and state as in the first press, so the missing request comes from the
    // feedback switch alone.
    grab->SetPressFeedback(false);
    grab->OnPress(true);
    EXPECT_FALSE(CCursorLayers::FindLayer(CUiBinding::kCursorName)->requested);
}

TEST_F(UiBindingTest, AnImageButtonOfAPanelTakesItsRowsEventAndItsClickRunsIt) {
    // The row names the button by its own name and its parent's, so "Ok" under "Box" gets event 8.
    // The button must be under the box before the panel is registered.
    const std::vector<TUiBindingRow> rows{
        {.Key = 3, .ObjectName = "Ok", .ParentName = "Box", .EventId = 8}};
    manager->InstallBindingRows(1, &rows);
    GameObject* box = GameObject::Create("Box");
    CImageButton* ok = MakeButton("Ok");
    ok->transform()->SetParent(box->transform(), false);
    AddVisual(ok->gameObject());
    // The panel starts before the button's own start message.
    manager->RegisterPanelObjects(box);
    // No frame has run since the button was made, so the id and the target checked here come from
    // the panel's registration, not from the button's own start.
    CUiBinding* binding = BindingOf(ok);
    ASSERT_NE(binding, nullptr) << "every image button carries a binding";
    EXPECT_EQ(binding->GetId(), 8);
    ASSERT_NE(binding->GetTarget(), nullptr);
    EXPECT_EQ(binding->GetTarget()->visibleFlag(), 3);
    // The button's own start runs now. The click afterwards shows that it leaves the id 8 from the
    // row in place.
    Frame();
    ok->OnClick();
    ASSERT_EQ(Reported().size(), 1u);
    EXPECT_EQ(Reported().front(), 8);
}

}  // namespace
