/*
 * Drives the UI dispatcher with injected mouse and touch input and reads the outcome from the
 * probes' log and the dispatcher's static state. Input is queued first and takes effect when a
 * frame runs, so nearly every check follows a Frame call. The tests cover which collider receives
 * a notification, what filters, gates and clipping panels keep away, and how sleeping dispatchers
 * wake. Buttons are 100 × 100 unless a size is given, which decides the pointer positions used.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ToolkitFixture.h"
#include "engine/objects/Time.h"
#include "toolkit/UICursor.h"
#include "toolkit/UIPanel.h"

using namespace engine;

namespace {

// The game's kind of dispatcher: drops hits on one object, gates presses.
class FilteringCamera : public UICamera {
    ENGINE_COMPONENT(FilteringCamera, UICamera)
public:
    Ref<GameObject> ignored;
    bool gateOpen = true;

protected:
    // Refuses a single object by identity; the hit is passed over and the collider behind it gets
    // its turn.
    bool IgnoreHit(GameObject* go) override { return go == ignored.get(); }
    // Asked about presses alone, so a closed gate still lets hover through.
    bool AllowPress(GameObject*) override { return gateOpen; }
};

}  // namespace

ENGINE_REGISTER(FilteringCamera);

class UICameraTest : public ToolkitFixture {
protected:
    // Press and release go into separate frames, so the dispatcher sees the button held for one
    // frame. The pointer is left at the position of the click.
    void Click(Vector2 at) {
        input->MouseMove(at);
        input->MouseDown(0, at);
        Frame();
        input->MouseUp(0, at);
        Frame();
    }
};

// Front (nearer the camera) overlaps Back; both under the pointer at (0, 0).
TEST_F(UICameraTest, PointerNotificationsGoToTheNearestColliderByName) {
    // Front spans x from -50 to 50 and Back from -20 to 80, so x = 0 lies over both and x = 70
    // over Back alone.
    MakeCamera();
    MakeButton("Front", 0, 0, -10);
    MakeButton("Back", 30, 0, 0);
    MakeButton("Other", 300, 0, 0);
    Frame();

    struct Case {
        const char* name;
        std::vector<std::pair<double, Vector2>> clicks;  // time gap before, position
        std::vector<std::string> expected;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"click", {{0.0, At(0, 0)}}, {"Front:OnPress:1", "Front:OnPress:0", "Front:OnClick"}, {"Back:OnPress:1"}},
        {"behind only", {{0.0, At(70, 0)}}, {"Back:OnClick"}, {"Front:OnClick"}},
        {"double", {{0.0, At(0, 0)}, {0.1, At(0, 0)}}, {"Front:OnDoubleClick"}, {}},
        {"slow double", {{0.0, At(0, 0)}, {0.5, At(0, 0)}}, {}, {"Front:OnDoubleClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seconds(1.0);  // no double click carried over from the last case
        // Cleared after the wait, so that the checks see this case's clicks and no earlier ones.
        ToolkitProbe::log.clear();
        for (const auto& [gap, at] : c.clicks) {
            // Clicks 0.1 seconds apart count as a double click, those 0.5 seconds apart do not;
            // the frames inside Click add a little to the gap.
            if (gap > 0) Seconds(gap);
            Click(at);
        }
        for (const std::string& e : c.expected) EXPECT_TRUE(Has(e)) << e;
        for (const std::string& e : c.absent) EXPECT_FALSE(Has(e)) << e;
    }
}

TEST_F(UICameraTest, DragGoesToThePressedObjectAndDropsOnTheOneBelowTheRelease) {
    MakeCamera();
    MakeButton("Item", 0, 0, -10);
    MakeButton("Slot", 300, 0, 0);
    Frame();
    input->MouseMove(At(0, 0));
    input->MouseDown(0, At(0, 0));
    Frame();
    // Six moves of 50 pixels, one to a frame, end at the centre of Slot.
    for (int x = 50; x <= 300; x += 50) {
        input->MouseMove(At(static_cast<float>(x), 0));
        Frame();
    }
    input->MouseUp(0, At(300, 0));
    Frame();
    // The number of drag notifications is left open; what matters is that they go to Item even
    // once the pointer is over Slot.
    EXPECT_GE(Count("Item:OnDrag"), 1);
    EXPECT_FALSE(Has("Slot:OnDrag"));
    // The release is reported to the object that was pressed, and the drop to the one under the
    // pointer, with the dragged object as its argument.
    EXPECT_TRUE(Has("Item:OnPress:0"));
    EXPECT_TRUE(Has("Slot:OnDrop:Item"));
    EXPECT_FALSE(Has("Item:OnClick"));
}

TEST_F(UICameraTest, HoverFollowsTheMouseAndIsReportedHighlighted) {
    MakeCamera();
    GameObject* a = MakeButton("A", 0, 0, 0);
    Frame();
    input->MouseMove(At(0, 0));
    Frame();
    EXPECT_TRUE(Has("A:OnHover:1"));
    EXPECT_TRUE(UICamera::IsHighlighted(a));
    EXPECT_EQ(UICamera::hoveredObject(), a);
    // A reaches 50 units from the centre, so (400, 300) is over nothing.
    input->MouseMove(At(400, 300));
    Frame();
    EXPECT_TRUE(Has("A:OnHover:0"));
    EXPECT_FALSE(UICamera::IsHighlighted(a));
    EXPECT_EQ(UICamera::lastTouchPosition, At(400, 300));
}

TEST_F(UICameraTest, AStillPointerFollowsWhatChangesUnderIt) {
    MakeCamera();
    GameObject* a = MakeButton("A", 0, 0, 0);
    // B is nearer the camera but starts 300 units aside, so A is hovered until B moves in.
    GameObject* b = MakeButton("B", 300, 0, -10);
    Frame();
    input->MouseMove(At(0, 0));
    Frame();
    ASSERT_EQ(UICamera::hoveredObject(), a);
    // Each change under the pointer, made with the pointer still: what it hovers after.
    struct Case {
        const char* name;
        std::function<void()> change;
        // Null stands for C, which does not exist yet when this table is built and is looked up by
        // name after the change.
        GameObject* hovered;
    } cases[] = {
        {"nothing changes", [] {}, a},
        {"a nearer collider moves under it", [&] { b->transform()->set_localPosition({0, 0, -10}); }, b},
        {"the nearer one goes inactive", [&] { b->SetActive(false); }, a},
        {"and comes back", [&] { b->SetActive(true); }, b},
        {"its collider is switched off", [&] { b->GetComponent<BoxCollider>()->set_enabled(false); }, a},
        {"and on", [&] { b->GetComponent<BoxCollider>()->set_enabled(true); }, b},
        {"it shrinks off the pointer", [&] { b->GetComponent<BoxCollider>()->set_center({200, 0, 0}); }, a},
        {"a new one appears in front", [&] { MakeButton("C", 0, 0, -20); }, nullptr},
        {"it is destroyed", [&] { Object::DestroyImmediate(GameObject::Find("C")); }, a},
    };
    // The order of the cases matters, as each builds on the last. When C is destroyed A is hovered
    // rather than B, because B's collider was shifted by 200 and now spans 150 to 250.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        Frame();
        if (c.hovered) EXPECT_EQ(UICamera::hoveredObject(), c.hovered);
        else EXPECT_EQ(UICamera::hoveredObject(), GameObject::Find("C"));
    }
}

// A level loaded afresh takes the UI camera with it: a cursor that follows
// the pointer under the camera of the last cast stays where it was until a
// new camera casts, rather than reaching the one that is gone.
TEST_F(UICameraTest, TheCameraOfTheLastCastIsForgottenWhenItsObjectGoes) {
    UICamera* camera = MakeCamera();
    MakeButton("Button", 0, 0, 0);
    GameObject* cursor = GameObject::Create("Cursor");
    cursor->AddComponent<UICursor>();
    Frame();
    input->MouseMove(At(0, 0));
    input->MouseDown(0, At(0, 0));
    Frame();
    ASSERT_NE(UICamera::currentCamera, nullptr);
    // Taken after a cast has set the current camera, so the cursor has a camera to follow up to
    // this point.
    const Vector3 kept = cursor->transform()->position();
    Object::DestroyImmediate(camera->gameObject());
    // Checked before another frame runs: the reference has to go with the object, not at the next
    // update.
    EXPECT_EQ(UICamera::currentCamera, nullptr);
    input->MouseMove(At(40, 40));
    Frame();
    EXPECT_EQ(cursor->transform()->position(), kept);
}

TEST_F(UICameraTest, NothingUnderThePointerFallsThrough) {
    MakeCamera();
    GameObject* fall = GameObject::Create("Fall");
    fall->AddComponent<ToolkitProbe>();
    // The fixture's constructor sets this static back to null, so it does not reach later tests.
    UICamera::fallThrough = fall;
    Frame();
    Click(At(200, 200));
    EXPECT_TRUE(Has("Fall:OnClick"));
}

TEST_F(UICameraTest, AHitFilterLetsTheColliderBehindReceiveThePress) {
    FilteringCamera* cam = MakeCamera<FilteringCamera>();
    // Front covers Back completely and is nearer to the camera, so without the filter it would
    // take the press.
    cam->ignored = MakeButton("Front", 0, 0, -10);
    MakeButton("Back", 0, 0, 0);
    Frame();
    Click(At(0, 0));
    EXPECT_TRUE(Has("Back:OnPress:1"));
    EXPECT_TRUE(Has("Back:OnClick"));
    EXPECT_FALSE(Has("Front:OnPress:1"));
}

TEST_F(UICameraTest, AClosedGateDeliversNoPressDragOrClick) {
    FilteringCamera* cam = MakeCamera<FilteringCamera>();
    MakeButton("Button", 0, 0, 0);
    cam->gateOpen = false;
    Frame();
    input->MouseMove(At(0, 0));
    input->MouseDown(0, At(0, 0));
    Frame();
    // 40 is still inside the button, which ends at 50, so it is the gate that stops the drag and
    // the click, not a missed collider.
    input->MouseMove(At(40, 0));
    Frame();
    input->MouseUp(0, At(40, 0));
    Frame();
    EXPECT_TRUE(Has("Button:OnHover:1"));  // hover is not gated
    EXPECT_FALSE(Has("Button:OnPress:1"));
    // The release of a refused press is not reported either, so a button never sees an end without
    // a start.
    EXPECT_FALSE(Has("Button:OnPress:0"));
    EXPECT_FALSE(Has("Button:OnDrag"));
    EXPECT_FALSE(Has("Button:OnClick"));

    // A refused press must leave nothing behind that blocks the next one.
    cam->gateOpen = true;
    Click(At(40, 0));
    EXPECT_TRUE(Has("Button:OnClick"));
}

TEST_F(UICameraTest, RaycastsOffSendsThePointerToTheFallThroughObject) {
    UICamera* cam = MakeCamera();
    MakeButton("Button", 0, 0, 0);
    GameObject* fall = GameObject::Create("Fall");
    fall->AddComponent<ToolkitProbe>();
    UICamera::fallThrough = fall;
    // The button lies right under the pointer, but with raycasts off it is not found and the click
    // goes to the fall-through object.
    cam->raycastsOff = true;
    Frame();
    Click(At(0, 0));
    EXPECT_FALSE(Has("Button:OnClick"));
    EXPECT_TRUE(Has("Fall:OnClick"));
}

TEST_F(UICameraTest, TouchesPressAndClickWhenTouchInputIsOn) {
    UICamera* cam = MakeCamera();
    cam->useMouse = false;
    cam->useTouch = true;
    MakeButton("Button", 0, 0, 0);
    Frame();
    // Both phases carry the same touch id, which ties the end to its beginning.
    input->Touch(3, TouchPhase::Began, At(0, 0));
    Frame();
    input->Touch(3, TouchPhase::Ended, At(0, 0));
    Frame();
    EXPECT_TRUE(Has("Button:OnPress:1"));
    EXPECT_TRUE(Has("Button:OnClick"));
    EXPECT_FALSE(Has("Button:OnHover:1"));  // touches do not hover
}

TEST_F(UICameraTest, AHitClippedAwayByItsPanelIsSkipped) {
    MakeCamera();
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kAlphaClip);
    panel->set_clipRange(Vector4(0, 0, 100, 100));
    // The box spans x from 50 to 250, while the panel's clip, 100 wide around 0, ends at 50.
    GameObject* inside = MakeButton("Clipped", 150, 0, -10, 200, 100);
    // The panel stands at the origin, so the button keeps its place when it becomes a child.
    inside->transform()->SetParent(panelGo->transform());
    MakeButton("Back", 200, 0, 0);
    Frame();
    Click(At(200, 0));  // the front box reaches here but its panel clips it
    EXPECT_TRUE(Has("Back:OnClick"));
    EXPECT_FALSE(Has("Clipped:OnClick"));
}

TEST_F(UICameraTest, APressOnTheHalfAHalfClipDoesNotDrawGoesToTheColliderBehind) {
    MakeCamera();
    GameObject* panelGo = GameObject::Create("Panel");
    UIPanel* panel = panelGo->AddComponent<UIPanel>();
    panel->set_clipping(UIPanel::kUpperHalfClip);
    panel->set_clipRange(Vector4(0, 0, 100, 100));
    GameObject* front = MakeButton("Front", 0, 0, -10);
    front->transform()->SetParent(panelGo->transform());
    MakeButton("Back", 0, 0, 0);
    Frame();
    // Both clicks lie inside the button and the clip rectangle; the sign of y alone decides
    // whether the upper half is hit.
    Click(At(0, -20));
    EXPECT_TRUE(Has("Back:OnClick"));
    EXPECT_FALSE(Has("Front:OnClick"));
    Click(At(0, 20));
    EXPECT_TRUE(Has("Front:OnClick"));
}

TEST_F(UICameraTest, DispatchersAreListedByCameraDepthHighestFirst) {
    UICamera* low = MakeCamera();
    UICamera* high = MakeCamera();
    high->cachedCamera()->set_depth(5);
    // The dispatcher joined the list before its depth was raised; switching it off and on makes it
    // join again with depth 5.
    high->set_enabled(false);
    high->set_enabled(true);
    ASSERT_EQ(UICamera::list().size(), 2u);
    EXPECT_EQ(UICamera::list()[0], high);
    EXPECT_EQ(UICamera::eventHandler(), high);
    EXPECT_TRUE(high->handlesEvents());
    EXPECT_FALSE(low->handlesEvents());
}

TEST_F(UICameraTest, ADispatcherThatDoesNotHandleTheEventsSleepsUntilTheFirstOneGoesAndThenTakesOver) {
    UICamera* first = MakeCamera();
    // Depth 5 puts this dispatcher first, which the assertion after the frame confirms.
    first->cachedCamera()->set_depth(5);
    UICamera* second = MakeUiCameraObject("Second UI Camera")->AddComponent<UICamera>();
    MakeButton("A", 0, 0, 0);
    Frame();
    ASSERT_TRUE(first->handlesEvents());
    EXPECT_TRUE(second->updateAsleep());
    EXPECT_FALSE(first->updateAsleep());

    struct Case {
        const char* name;
        std::function<void(bool on)> set;
    } cases[] = {
        {"its dispatcher is switched off", [&](bool on) { first->set_enabled(on); }},
        {"its object is switched off", [&](bool on) { first->gameObject()->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One frame is enough for the second dispatcher to wake and take over, and one more after
        // switching back for it to sleep again.
        c.set(false);
        Frame();
        ASSERT_TRUE(second->handlesEvents());
        EXPECT_FALSE(second->updateAsleep()) << "it handles this frame";
        // Both cameras have the same view, so the same screen position hits A whichever dispatcher
        // handles it.
        Click(At(0, 0));
        EXPECT_TRUE(Has("A:OnClick"));
        // Without this the click taken by the second dispatcher would also satisfy the check made
        // for the first.
        ToolkitProbe::log.clear();
        c.set(true);
        Frame();
        EXPECT_TRUE(second->updateAsleep());
        Click(At(0, 0));
        EXPECT_TRUE(Has("A:OnClick")) << "the first one is back";
        ToolkitProbe::log.clear();
    }
}

TEST_F(UICameraTest, AStillPointerGetsItsTooltipInTheFirstFrameAfterTheDelayAndLosesItWhenItLeaves) {
    UICamera* cam = MakeCamera();
    cam->tooltipDelay = 0.1f;
    MakeButton("A", 0, 0, 0);
    Frame();
    input->MouseMove(At(0, 0));
    Frame();
    ASSERT_TRUE(Has("A:OnHover:1"));
    // Read after the frame that took the move, since the delay runs from there.
    const float due = Time::realtimeSinceStartup() + cam->tooltipDelay;
    // Each frame as a dispatcher that looked at every step would see it.
    for (bool shown = false; !shown;) {
        // Steps of 0.03 against a delay of 0.1: after three frames 0.09 seconds have passed and
        // nothing shows, after the fourth 0.12 and the tooltip is due.
        Frame(0.03);
        shown = due < Time::realtimeSinceStartup();
        ASSERT_EQ(Has("A:OnTooltip:1"), shown) << Time::realtimeSinceStartup();
        ASSERT_EQ(cam->updateAsleep(), !shown) << "asleep until the tooltip falls due";
    }
    // The tooltip stays while the pointer rests; it takes a move off the object to end it.
    Frames(3);
    EXPECT_FALSE(Has("A:OnTooltip:0"));
    input->MouseMove(At(400, 300));
    Frame();
    EXPECT_TRUE(Has("A:OnTooltip:0"));
}

TEST_F(UICameraTest, AnIdleDispatcherSleepsAndEachChangeUnderItsPointerIsTakenInThatFrame) {
    UICamera* cam = MakeCamera();
    // Puts the tooltip far beyond the end of the test, so that it cannot wake the dispatcher
    // between the cases.
    cam->tooltipDelay = 1000.0f;
    GameObject* a = MakeButton("A", 0, 0, 0);
    GameObject* b = MakeButton("B", 300, 0, -10);
    input->MouseMove(At(0, 0));
    // The first frame takes the move, and the second finds nothing new, after which the dispatcher
    // sleeps.
    Frames(2);
    ASSERT_EQ(UICamera::hoveredObject(), a);
    ASSERT_TRUE(cam->updateAsleep());
    // Each change raised with the pointer asleep, and what the pointer hovers
    // in the frame of the change.
    struct Case {
        const char* name;
        // At(300, 0) is screen x = 812, which is outside a screen 700 wide. Doubling the
        // orthographic size makes a pixel two units, so the still pointer then points at world x =
        // 600, past both colliders.
        std::function<void()> change;
        GameObject* hovered;
    } cases[] = {
        {"the pointer moves onto B", [&] { input->MouseMove(At(300, 0)); }, b},
        {"A moves under it in front of B", [&] { a->transform()->set_position({300, 0, -20}); }, a},
        {"A's collider slides off it", [&] { a->GetComponent<BoxCollider>()->set_center({200, 0, 0}); }, b},
        {"the screen narrows past it", [&] { Screen::SetResolution(700, 768); }, nullptr},
        {"and widens back", [&] { Screen::SetResolution(1024, 768); }, b},
        {"B is switched off", [&] { b->SetActive(false); }, nullptr},
        {"and on", [&] { b->SetActive(true); }, b},
        {"the camera zooms out past it", [&] { cam->cachedCamera()->set_orthographicSize(768.0f); }, nullptr},
        {"and back", [&] { cam->cachedCamera()->set_orthographicSize(384.0f); }, b},
        {"the dispatcher's state is forgotten", [&] { UICamera::ResetState(); }, b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An OnHover:1 entry found below must therefore come from this change, even after a state
        // reset with the same object under the pointer.
        ToolkitProbe::log.clear();
        c.change();
        Frame();
        EXPECT_EQ(UICamera::hoveredObject(), c.hovered);
        if (c.hovered) {
            EXPECT_TRUE(Has(c.hovered->name() + ":OnHover:1"));
        }
        Frame();
        EXPECT_TRUE(cam->updateAsleep());
    }
}
