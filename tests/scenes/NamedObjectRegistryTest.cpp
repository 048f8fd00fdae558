// The named scene objects of scripted events: an object whose prefab is not
// on the device waits for its bundle in game state 5 and shows when it
// arrives; tokens are reported by a tap, the next frame or after the auto
// wait by the dialogue mode; frames, moves, the continue marker, the record
// limit, the hidden-object sweep, and names that are not plain asset names.

#include <gtest/gtest.h>

#include <utility>

#include "ScenesFixture.h"
#include "core/CIdleMonitor.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "scenes/CDialogueWindow.h"
#include "scenes/CNamedObjectRegistry.h"
#include "screens/hints/CMarkerWindow.h"
#include "toolkit/UISprite.h"

namespace {

// The sprite starts as door_2, so a test that finds door_1 knows the requested frame was applied.
// Light and Sign are switched off when the object is hidden, while Frame1 and KeepBase stay on.
constexpr const char* kDoorPrefab = R"({"name": "Door", "components": [{"type": "BoxCollider"}], "children": [
    {"name": "Frame1", "components": [{"type": "UISprite", "fields": {"atlas": "Atlases/Scene", "spriteName": "door_2"}}]},
    {"name": "Light"}, {"name": "Sign"}, {"name": "KeepBase"}]})";

// The texts and values have no fixed meaning; the mode given to Add decides how they are read.
// Mode 4 takes Text1 and Text2 as the ends of a move, mode 7 takes them as a child's name and its
// state. A token of 0 means there is nothing to report.
TNamedObjectContent Content(std::string name, std::string t1 = {}, std::string t2 = {}, std::string t3 = {},
                            std::string t4 = {}, std::int32_t a = 0, std::int32_t b = 0, std::int32_t token = 0) {
    TNamedObjectContent c;
    c.ObjectName = std::move(name);
    c.Text1 = std::move(t1);
    c.Text2 = std::move(t2);
    c.Text3 = std::move(t3);
    c.Text4 = std::move(t4);
    c.ValueA = a;
    c.ValueB = b;
    c.Token = token;
    return c;
}

// Tests add contents to the hub's registry, let frames run until the bundle is in, and then watch
// the record, the object and the reported tokens. The record pointer from Find is kept across
// frames, so it may be used only until the registry releases that record; after that the tests ask
// by name.
class NamedObjectRegistryTest : public ScenesFixture {
protected:
    void SetUp() override {
        ScenesFixture::SetUp();
        if (HasFatalFailure()) return;
        registry = hub->GetNamedObjectRegistry();
        ASSERT_NE(registry, nullptr);
        // Door is the one object with a real bundle here; the other names either get a 404 or are
        // used for checks that need no object.
        WritePrefabBundle("Door", kDoorPrefab);
    }
    // Adds the object and waits (with game time still) for its bundle.
    const CNamedObjectRecord* AddLoaded(const TNamedObjectContent& content, std::int32_t mode) {
        // The record exists as soon as Add returns, with an empty object that is filled in when
        // the bundle arrives.
        registry->Add(content, mode, true);
        const CNamedObjectRecord* record = registry->Find(content.ObjectName);
        EXPECT_NE(record, nullptr);
        // EXPECT_NE does not end the function, so this return keeps the lambda below from reading
        // through a null record.
        if (!record) return nullptr;
        // Frames without game time let the download finish while waits, moves and animations stay
        // at their start, so a test can measure from the moment the object is there.
        EXPECT_TRUE(FramesUntilAt([&] { return record->object.get() != nullptr; }, 0.0));
        return record;
    }
    // A record without a sprite gives an empty string, which differs from the frame names the
    // tests compare with.
    static std::string SpriteOf(const CNamedObjectRecord* record) {
        return record->sprite ? record->sprite->spriteName() : std::string();
    }

    CNamedObjectRegistry* registry = nullptr;
};

TEST_F(NamedObjectRegistryTest, AnUnknownObjectWaitsForItsBundleInStateFiveAndShowsWhenItArrives) {
    engine::Object::DestroyImmediate(mc->GetIdleMonitor());
    hub->SetGameState(CManagerHub::kStateIdleTimeout);
    hub->SetGameState(CManagerHub::kStateMainPlay);
    // Main play must be confirmed before the object is added, because the test later checks that
    // this same state comes back when the wait is over.
    ASSERT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);

    TEventContent event;
    event.Text1 = "Door";
    event.Text2 = "door_1";
    event.Next1 = 5;
    ASSERT_FALSE(registry->Contains("Door"));
    registry->Add(event, 1, true);
    hub->ResetStatusDisplays();
    registry->SetPendingToken(event.Next1);

    const CNamedObjectRecord* record = registry->Find("Door");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->object.get(), nullptr);
    // The wait begins inside Add, before any frame has run, and the waiting list then holds the
    // object's name once.
    EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateWaitingBundle);
    EXPECT_EQ(hub->GetWaitMode(), 4);
    EXPECT_EQ(mc->GetWaitingBundles(), std::vector<std::string>{"Door"});
    EXPECT_FALSE(hub->ComputeUIShown()) << "a shown object keeps the interface hidden";

    ASSERT_TRUE(FramesUntilAt([&] { return record->object.get() != nullptr; }, 0.0));
    engine::GameObject* door = record->object.get();
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(SpriteOf(record), "door_1");
    // The sound name is put together from a prefix, the object's name and its frame: Door with
    // door_1 gives obj_Door_door_1.
    EXPECT_EQ(registry->GetObjectSoundName(), "obj_Door_door_1");
    EXPECT_EQ(hub->GetGameState(), CManagerHub::kStateMainPlay);
    // Waiting over several frames must not ask the server again, so exactly one request is
    // counted.
    EXPECT_EQ(server.RequestCount(BundlePath("Door")), 1);
}

// The pending token by dialogue mode: a tap in mode 0, the next frame in
// mode 2, 1.5 s in mode 1 while the dialogue window is not shown.
TEST_F(NamedObjectRegistryTest, APendingTokenIsReportedByTheDialogueMode) {
    struct {
        std::int32_t mode;
        float after;  // seconds until the report; -1: only a tap reports
    } const cases[] = {{0, -1.0f}, {2, 1.0f / 60.0f}, {1, 1.5f}};
    // The number is raised before each use, giving 41, 42 and 43. Distinct tokens keep a late
    // report of one case from passing as the next one's.
    std::int32_t token = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        SetMode(c.mode);
        registry->SetPendingToken(++token);
        const float start = AppGlobals::GetGameClock();
        if (c.after < 0.0f) {
            // Three seconds are twice the longest automatic wait in the table, so mode 0 clearly
            // does not report by time.
            Seconds(3.0);
            Poll();
            EXPECT_FALSE(Reported(token));
            // Flush stands for the tap. No step follows it, so the report has to come from the
            // call itself.
            registry->Flush();
            Poll();
            EXPECT_TRUE(Reported(token));
        } else {
            ASSERT_TRUE(StepUntilReported(token, 3.0));
            // The tolerance is two and a half frames. For mode 2 that accepts a report up to 3.5
            // frames after the token was set, about 0.058 s.
            EXPECT_NEAR(ReportTime(token) - start, c.after, 2.5f / 60.0f);
        }
        // A reported token is cleared to 0 in each mode, so the next case starts with nothing
        // pending.
        EXPECT_EQ(registry->GetPendingToken(), 0);
    }
    EXPECT_EQ(Tokens(), (std::vector<std::int32_t>{41, 42, 43}));
}

TEST_F(NamedObjectRegistryTest, AShownLineIsHandedToTheDialogueWindowAndItsTokenGoesWithATap) {
    // In mode 5 ValueB is the number of the dialogue line, here 10, and 8 is the token that waits
    // for the tap.
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "door_2", {}, {}, {}, 7, 10, 8), 5);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->lineShown);
    // Once the line has gone to the window its number is cleared to 0, while lineShown remembers
    // that it was handed over.
    EXPECT_EQ(record->lineId, 0);
    ASSERT_NE(AppGlobals::GetDialogueWindow(), nullptr);
    EXPECT_NEAR(AppGlobals::GetDialogueWindow()->GetLineDuration(), 2.8f, 1e-4f) << "line 10 was shown";
    Seconds(2.0);
    EXPECT_TRUE(reports.empty());
    registry->Flush();
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{8});
    // A second tap proves that the first one took the token away and did not just report it.
    registry->Flush();
    Poll();
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{8}) << "reported once";
}

// An object that never comes still lets its line appear, so the player can
// move past it: its bundle failed, or no request could be made at all.
TEST_F(NamedObjectRegistryTest, AnObjectThatNeverArrivesStillShowsItsLine) {
    server.SetStatus(BundlePath("Well"), 404);
    registry->Add(Content("Well", "door_1", {}, {}, {}, 7, 11, 13), 5, true);
    const CNamedObjectRecord* well = registry->Find("Well");
    ASSERT_NE(well, nullptr);
    // The failed download is noticed during later frames, so the line needs a wait here, unlike
    // the second object below.
    ASSERT_TRUE(FramesUntilAt([&] { return well->lineShown; }, 0.0));
    EXPECT_EQ(AppGlobals::GetDialogueWindow()->GetVoiceName(), "voice_11");

    // With this object gone no bundle can be asked for. The line must then appear within Add,
    // which is why no frame runs before the check on Tower.
    engine::Object::DestroyImmediate(mc->gameObject());
    registry->Add(Content("Tower", "door_1", {}, {}, {}, 7, 12, 14), 5, true);
    const CNamedObjectRecord* tower = registry->Find("Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_TRUE(tower->lineShown) << "no request could be made";
    // Both records still hold their tokens, and one tap releases them together. Tower sorts before
    // Well, so 14 comes ahead of 13 although Well was added first.
    registry->Flush();
    Poll();
    EXPECT_EQ(Tokens(), (std::vector<std::int32_t>{14, 13})) << "in key order";
}

TEST_F(NamedObjectRegistryTest, AnAnimationLoopsToItsLimitReportsAndStaysOnItsLastFrame) {
    // Mode 3 runs from the frame in Text1 to the one in Text2. ValueB is the loop limit: 1 allows
    // one pass after the first, so frames 1 to 3 are shown twice.
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "Frame_1", "Frame_3", {}, {}, 0, 1, 9), 3);
    ASSERT_NE(record, nullptr);
    std::vector<std::string> shown;
    std::vector<std::size_t> reportedAt;
    // Six steps cover the two passes and three more show that the last frame stays. Frame_1 is
    // looked up as Frame1, without the underscore.
    for (int i = 0; i < 9; ++i) {
        Step();
        shown.push_back(SpriteOf(record));
        // Only the first step at which the token is seen is kept, since Reported stays true
        // afterwards.
        if (Reported(9) && reportedAt.empty()) reportedAt.push_back(shown.size());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Frame1", "Frame2", "Frame3", "Frame1", "Frame2", "Frame3", "Frame3",
                                               "Frame3", "Frame3"}));
    EXPECT_EQ(reportedAt, std::vector<std::size_t>{4}) << "the loop token goes as the second pass starts";
    EXPECT_EQ(Tokens(), std::vector<std::int32_t>{9});
}

TEST_F(NamedObjectRegistryTest, AMoveWithADelayReportsItsTokenThatLongAfterTheTweenEnds) {
    // Mode 4 reads the end point at half its size, so 100, 40 becomes 50, 20. The 3 in ValueA
    // gives a tween of 1.5 s, and the 2 in ValueB is the delay in seconds before token 11.
    registry->Add(Content("Door", "0,0", "100, 40", {}, {}, 3, 2, 11), 4, true);
    const CNamedObjectRecord* record = registry->Find("Door");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->moveDuration, 1.5f);
    EXPECT_EQ(record->moveEnd, engine::Vector3(50.0f, 20.0f, 0.0f));
    ASSERT_TRUE(FramesUntilAt([&] { return record->object.get() != nullptr; }, 0.0));
    // The clock is read after the bundle is in. No game time passed during the wait, so the whole
    // move still lies ahead.
    const float start = AppGlobals::GetGameClock();
    ASSERT_TRUE(StepUntilReported(11, 5.0));
    // The tween and the delay add up to 3.5 s, with three frames of tolerance.
    EXPECT_NEAR(ReportTime(11) - start, 1.5f + 2.0f, 3.0f / 60.0f);
    const engine::Vector3 at = record->object->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, 50.0f);
    EXPECT_FLOAT_EQ(at.y, 20.0f);
}

TEST_F(NamedObjectRegistryTest, TheContinueMarkerShowsOneSecondAfterTheObjectUnlessTheDialogueIsOpen) {
    Seconds(1.5);  // the first-shown stamp counts from one second of game clock
    auto* marker = CMarkerWindow::Find();
    ASSERT_NE(marker, nullptr);
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "door_1"), 1);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(registry->IsMarkerArmed());
    // The two waits stand on either side of the one-second limit: 0.9 s is too early, and 1.1 s in
    // total is enough.
    Seconds(0.9);
    EXPECT_FALSE(marker->GetShown());
    Seconds(0.2);
    EXPECT_TRUE(marker->GetShown());
    EXPECT_EQ(marker->GetPosition(), engine::Vector3(232.0f, -163.0f, 0.0f));
    // Showing the marker uses up the arming, so it does not come back by itself after being
    // hidden.
    EXPECT_FALSE(registry->IsMarkerArmed());
    // A positive token given to the dialogue window hides it again.
    AppGlobals::GetDialogueWindow()->SetToken(12);
    EXPECT_FALSE(marker->GetShown());
}

TEST_F(NamedObjectRegistryTest, AFifthObjectReleasesTheFirstInKeyOrder) {
    // The names go in out of order to tell key order from age: Dd is the oldest record, yet Aa is
    // the one released when Ee would make five.
    for (const char* name : {"Dd", "Bb", "Aa", "Cc"}) registry->Add(Content(name), 7, true);
    EXPECT_EQ(registry->GetRecordCount(), 4u);
    registry->Add(Content("Ee"), 7, true);
    EXPECT_EQ(registry->GetRecordCount(), 4u);
    EXPECT_FALSE(registry->Contains("Aa"));
    for (const char* name : {"Bb", "Cc", "Dd", "Ee"}) EXPECT_TRUE(registry->Contains(name)) << name;
}

TEST_F(NamedObjectRegistryTest, ParametersAreReadByMode) {
    // Mode 7 takes the child's name from Text1 and its state from Text2. The state is read without
    // regard to case or outer spaces, so " TRUE " counts as true.
    registry->Add(Content("Gate", "door_1", " TRUE ", {}, {}, 0, 0, 0), 7, true);
    const CNamedObjectRecord* gate = registry->Find("Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->toggleChildName, "door_1");
    EXPECT_TRUE(gate->toggleChildState);

    // Mode 8 moves these one text further: Text1 is the frame, Text2 the child, Text3 its state
    // and Text4 a child to hide. The word yes is not a true value, so the state is false.
    registry->Add(Content("Lamp", "none", "Sign", "yes", "Light"), 8, true);
    const CNamedObjectRecord* lamp = registry->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp->frameName, "") << "the none text is not a frame";
    EXPECT_EQ(lamp->toggleChildName, "Sign");
    EXPECT_FALSE(lamp->toggleChildState);
    EXPECT_EQ(lamp->hiddenChildName, "Light");

    // A frame text of modes 2 and 3 without its number abandons the command.
    EXPECT_THROW(registry->Add(Content("Fan", "blade", "blade_4"), 2, true), engine::FormatError);
    EXPECT_FALSE(registry->Contains("Fan"));
}

TEST_F(NamedObjectRegistryTest, AHiddenObjectIsReleasedTenSecondsAfterItWasLastApplied) {
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "door_1"), 1);
    ASSERT_NE(record, nullptr);
    server.SetStatus(BundlePath("Ghost"), 404);
    // Ghost lives through the same time as Door without ever being shown, so it tells whether the
    // sweep goes by having been hidden or by age alone.
    registry->Add(Content("Ghost"), 7, true);  // its bundle never comes: never shown
    registry->Hide(Content("Door"), 0);
    EXPECT_FALSE(record->object->activeSelf());
    // The children are asked for their own flag, because with the root switched off each of them
    // is inactive in the hierarchy anyway.
    EXPECT_FALSE(record->object->transform()->Find("Light")->gameObject()->activeSelf());
    EXPECT_FALSE(record->object->transform()->Find("Sign")->gameObject()->activeSelf());
    EXPECT_TRUE(record->object->transform()->Find("Frame1")->gameObject()->activeSelf()) << "a kept part";
    EXPECT_TRUE(record->object->transform()->Find("KeepBase")->gameObject()->activeSelf()) << "a kept part";
    // This is more than twice the ten-second limit. The record pointer is not used after it, since
    // Door's record has been released by then.
    Seconds(21.0);
    EXPECT_FALSE(registry->Contains("Door"));
    EXPECT_TRUE(registry->Contains("Ghost"));
}

TEST_F(NamedObjectRegistryTest, ANameThatIsNotAPlainAssetNameIsRefused) {
    // The names cover a step to the parent folder, a subfolder, a backslash and the bare parent
    // name. Add refuses them without throwing and without leaving a record.
    for (const char* name : {"../Door", "ui/Door", "a\\b", ".."}) {
        SCOPED_TRACE(name);
        registry->Add(Content(name), 1, true);
        EXPECT_FALSE(registry->Contains(name));
    }
    // A request made by mistake might be sent only in a later frame, so a few frames run before
    // the requests are counted.
    Frames(3, 0.0);
    EXPECT_EQ(server.RequestCount(BundlePath("../Door")), 0);
    EXPECT_TRUE(mc->GetWaitingBundles().empty());
}

// Refreshing every record shows again an object something else switched off
// and leaves a hidden one hidden.
TEST_F(NamedObjectRegistryTest, RefreshAllRestoresEachObjectsRecordedState) {
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "door_1"), 1);
    ASSERT_NE(record, nullptr);
    engine::GameObject* door = record->object.get();
    // The object is switched off behind the registry's back, so the record still says shown, and
    // the refresh has to follow the record and not the object.
    door->SetActive(false);
    registry->RefreshAll();
    EXPECT_TRUE(door->activeSelf());
    registry->Hide(Content("Door"), 0);
    // The same is done the other way round: the record says hidden, and the refresh must switch
    // the object off again. No frame runs after the hide, so the sweep cannot release the door
    // meanwhile.
    door->SetActive(true);
    registry->RefreshAll();
    EXPECT_FALSE(door->activeSelf());
}


// With nothing to watch the registry leaves the frame; a token that comes
// during a frame is still reported in that frame, and a record keeps it at
// work until the sweep has released it.
TEST_F(NamedObjectRegistryTest, AnIdleRegistrySleepsUntilATokenPendsOrARecordComes) {
    Step();
    EXPECT_TRUE(registry->lateUpdateAsleep());
    SetMode(2);
    std::int32_t token = 0;
    // The pump sets the token while a frame is already under way and the registry is asleep. The
    // exchange puts the local value back to 0, so the token is handed over once and not in each
    // frame.
    world->AddFramePump([&] {
        if (token > 0) registry->SetPendingToken(std::exchange(token, 0));
    });
    // Nothing is pending yet at this point; the pump picks the value up within the step below.
    token = 41;
    Step();
    EXPECT_TRUE(Reported(41)) << "in the frame it was set";
    Step();
    EXPECT_TRUE(registry->lateUpdateAsleep());

    SetMode(0);
    const CNamedObjectRecord* record = AddLoaded(Content("Door", "door_1"), 7);
    ASSERT_NE(record, nullptr);
    // No token is pending here, so the record alone keeps the registry awake.
    EXPECT_FALSE(registry->lateUpdateAsleep());
    registry->Hide(Content("Door"), 0);
    Seconds(21.0);
    EXPECT_FALSE(registry->Contains("Door"));
    // Releasing the last record and going to sleep need not fall in one frame, so sleep is checked
    // a step later.
    Step();
    EXPECT_TRUE(registry->lateUpdateAsleep());
}

}  // namespace
