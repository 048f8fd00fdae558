// The hub's scene action relay: requests reach the scene-object controller
// of the object named, and effect groups are placed at an object.

#include <gtest/gtest.h>

#include "EffectFixture.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneActionRelay.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"

namespace {

// Tests build figures with their own controllers, pass their game objects to the hub's relay, and
// read from the controllers what was started. The relay finds the controller through the object it
// is given, so one without a controller counts as an error.
class SceneActionRelayTest : public EffectFixture {
protected:
    void SetUp() override {
        MakeHub();
        relay = hub->GetSceneActionRelay();
        ASSERT_NE(relay, nullptr);
    }
    // A new figure has run no action, so its last action is 0, and it has no clip table until a
    // test sets one.
    CSceneObjectController* Figure(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<CSceneObjectController>();
    }
    CSceneActionRelay* relay = nullptr;
};

TEST_F(SceneActionRelayTest, TheHubMakesOneRelayUnderBothNames) {
    // Both getters must return the same pointer; two separate relays would fail here.
    EXPECT_EQ(hub->GetManager230(), relay);
    EXPECT_EQ(relay->gameObject()->transform()->parent(), hub->transform());
}

TEST_F(SceneActionRelayTest, ActionTypesFourAndNineRunOnThatObjectsControllerOnly) {
    CSceneObjectController* actor = Figure("Actor");
    CSceneObjectController* other = Figure("Other");
    relay->ApplyActionType4(actor->gameObject());
    EXPECT_EQ(actor->GetLastAction(), 4);
    // The value 0 means that the request to Actor did not spill over to the other controller.
    EXPECT_EQ(other->GetLastAction(), 0);
    relay->ApplyActionType9(other->gameObject());
    EXPECT_EQ(other->GetLastAction(), 9);
    EXPECT_EQ(actor->GetLastAction(), 4);
}

TEST_F(SceneActionRelayTest, AMissingObjectOrControllerIsANullReferenceForTheCaller) {
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    // The relay passes the error on to its caller for a null object as well as for one that lacks
    // the controller, as Bare does.
    EXPECT_THROW(relay->ApplyActionType4(nullptr), engine::NullReferenceError);
    EXPECT_THROW(relay->ApplyActionType9(bare), engine::NullReferenceError);
    EXPECT_THROW(relay->PlayAction(bare, bare, "strike", "", nullptr, 0, false), engine::NullReferenceError);
    EXPECT_THROW(relay->RunPairAction(nullptr, bare, "a", "b", nullptr, 1), engine::NullReferenceError);
}

TEST_F(SceneActionRelayTest, PlayActionAndThePairActionStartTheActorsClipTowardTheTarget) {
    // One table serves both figures in both rounds, so it is created outside the loop. Its text
    // starts with the number of clips, 2, followed by the list.
    auto* clips = engine::GameObject::Create("Clips")->AddComponent<CClipTable>();
    ASSERT_TRUE(clips->LoadFromText(R"(2
[{"name":"approach","frameCount":2,"frames":[{"x":0},{"x":0}]},
 {"name":"strike","frameCount":1,"frames":[{"x":20,"speed":10,"hold":0.1,"share":100,"anchor":1}]}])"));
    struct Case {
        bool pair;
    };
    // The two calls run through the same checks, since a pair action has to start the actor's clip
    // just as a plain one does.
    for (const Case& c : {Case{false}, Case{true}}) {
        CSceneObjectController* actor = Figure("Actor");
        CSceneObjectController* target = Figure("Target");
        actor->SetClipTable(clips);
        target->SetClipTable(clips);
        const CSceneActionRelay::ResultsMap results{{7, {-40, false}}};
        if (c.pair)
            relay->RunPairAction(actor->gameObject(), target->gameObject(), "strike", "unused", &results, 1);
        else
            relay->PlayAction(actor->gameObject(), target->gameObject(), "strike", "unused", &results, 1, true);
        ASSERT_NE(actor->GetCurrentClip(), nullptr) << c.pair;
        // The caller asks for strike alone; the approach clip is put in front, and the joined clip
        // carries both names with a plus sign.
        EXPECT_EQ(actor->GetCurrentClip()->name, "approach+strike") << c.pair;
        // Both figures go at once, so the next round starts with new ones and no older object of
        // the same name is left.
        engine::Object::DestroyImmediate(actor->gameObject());
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

TEST_F(SceneActionRelayTest, PlaceAtPutsTheGroupAtTheObjectsLocalPosition) {
    MakeHubWithoutBattle();
    CSceneBuilder* table = LoadEffects({Row("mark", 1, {Element("", 0, 0, {Node(0, 0, 1), Node(10, 0, 1)})})});
    engine::GameObject* where = engine::GameObject::Create("Where");
    where->transform()->set_localPosition(engine::Vector3{30, 40, 2});
    relay->PlaceAt("mark", where);
    ASSERT_EQ(table->GroupCount(), 1u);
    // The start keeps x and y of the object and lies 25 lower in z: 2 becomes -23.
    EXPECT_EQ(table->GetGroup(0)->GetMover(0)->GetStartPosition(), (engine::Vector3{30, 40, -23}));
    EXPECT_THROW(relay->PlaceAt("mark", nullptr), engine::NullReferenceError);
    // An unknown effect name is no error, unlike a null object: nothing is thrown and the count
    // stays at 1.
    relay->PlaceAt("unknown", where);
    EXPECT_EQ(table->GroupCount(), 1u);
}

}  // namespace
