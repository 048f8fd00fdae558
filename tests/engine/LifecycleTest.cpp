/*
 * Records each script message as a string in one shared list and compares that list with the order
 * the engine should give while objects are created, switched, updated and destroyed. Scripts
 * append to g_events, Frame() from the fixture drives the world, and Take() hands over what has
 * gathered and empties the list. An expectation therefore covers just the stretch since the
 * previous Take(). Hooks on Recorder let a test change the world from inside a message, which is
 * where order matters most. Tests of lookups, references, child order and scene unloading read the
 * objects directly instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Transform.h"
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::MonoBehaviour;
using engine::Ref;

// One list for all scripts, so that order between objects can be compared and not just order
// within one. It outlives a single test, which is why the fixture empties it.
std::vector<std::string> g_events;

// Records every lifecycle message it gets as "<object>.<message>".
class Recorder : public MonoBehaviour {
    ENGINE_COMPONENT(Recorder, MonoBehaviour)
public:
    // These hooks are empty unless a test sets them. They run after the message is noted, so
    // whatever a hook causes is listed behind the message that caused it.
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onEnable;

protected:
    // name() on a script gives the name of its object, so a Recorder on object "a" notes
    // "a.Awake".
    void Note(const char* what) { g_events.push_back(name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};
ENGINE_REGISTER(Recorder);

// Has no per-frame messages, so it never joins the frame lists.
class Quiet : public MonoBehaviour {
    ENGINE_COMPONENT(Quiet, MonoBehaviour)
};
ENGINE_REGISTER(Quiet);

// Overrides every frame message; the class below it only Update, and the
// one below that Update again.
class Walker : public MonoBehaviour {
    ENGINE_COMPONENT(Walker, MonoBehaviour)
protected:
    void Update() override { g_events.push_back(name() + ".Walker.Update"); }
    void LateUpdate() override { g_events.push_back(name() + ".Walker.LateUpdate"); }
    void FixedUpdate() override { g_events.push_back(name() + ".Walker.FixedUpdate"); }
};
ENGINE_REGISTER(Walker);

// Inherits LateUpdate and FixedUpdate, so on a Runner those two still report "Walker" while Update
// reports "Runner".
class Runner : public Walker {
    ENGINE_COMPONENT(Runner, Walker)
protected:
    void Update() override { g_events.push_back(name() + ".Runner.Update"); }
};
ENGINE_REGISTER(Runner);

// Overrides an Update that its base has already overridden, so a frame pass that stopped at the
// first override would report the wrong class.
class Sprinter : public Runner {
    ENGINE_COMPONENT(Sprinter, Runner)
protected:
    void Update() override { g_events.push_back(name() + ".Sprinter.Update"); }
};
ENGINE_REGISTER(Sprinter);

class Lifecycle : public testing_support::WorldFixture {
protected:
    // gtest builds a new fixture object for each test, so this runs before every test body.
    Lifecycle() { g_events.clear(); }
    // The exchange leaves an empty vector behind, so a second call straight after the first
    // returns nothing.
    std::vector<std::string> Take() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(Lifecycle, EachFramePassRunsTheOverrideOfTheScriptsOwnClass) {
    GameObject::Create("w")->AddComponent<Walker>();
    GameObject::Create("r")->AddComponent<Runner>();
    GameObject::Create("s")->AddComponent<Sprinter>();
    // The first frame is run and its events dropped, so that the comparison sees one settled
    // frame.
    Frame();
    Take();
    Frame(0.02);
    // Passes go by message, not by object: every FixedUpdate comes first, then every Update, then
    // every LateUpdate, each in the order the scripts were added.
    EXPECT_EQ(Take(), (Events{"w.Walker.FixedUpdate", "r.Walker.FixedUpdate",
                      "s.Walker.FixedUpdate", "w.Walker.Update", "r.Runner.Update", "s.Sprinter.Update",
                      "w.Walker.LateUpdate", "r.Walker.LateUpdate", "s.Walker.LateUpdate"}));
}

TEST_F(Lifecycle, OrderOfMessagesOverAnObjectsLife) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Awake and OnEnable are sent inside AddComponent, before any frame has run; Start waits for
    // the first frame.
    EXPECT_EQ(Take(), (Events{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate"}));
    go->SetActive(false);
    Frame();
    EXPECT_EQ(Take(), (Events{"a.OnDisable"}));
    go->SetActive(true);
    Frame();
    // Switching on again repeats OnEnable but neither Awake nor Start, which come once in a
    // script's life.
    EXPECT_EQ(Take(), (Events{"a.OnEnable", "a.Update", "a.LateUpdate"}));
    GameObject::Destroy(go);
    EXPECT_EQ(Take(), Events{});  // destruction waits for the end of the frame
    Frame();
    // An object waiting for destruction still gets the Update and LateUpdate of that frame, and
    // OnDisable comes before OnDestroy.
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledGetsNoFrames) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    // The child is active itself but its parent is not, so even Awake is held back.
    auto* r = child->AddComponent<Recorder>();
    Frame();
    EXPECT_EQ(Take(), Events{});
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No frame lies between the switch and this check: both messages are sent inside SetActive.
    EXPECT_EQ(Take(), (Events{"c.Awake", "c.OnEnable"}));
    r->set_enabled(false);
    Frame();
    EXPECT_EQ(Take(), (Events{"c.OnDisable"}));  // no Start while disabled
    r->set_enabled(true);
    Frame();
    // The Start withheld while the script was disabled is sent now, ahead of its first Update.
    EXPECT_EQ(Take(), (Events{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

// A tree switched on reaches each object before its children, in child
// order; an object switched off by an enable on the way is not reached, and
// switching a settled tree off and on again allocates nothing.
TEST_F(Lifecycle, ATreeSwitchesDepthFirstAroundASwitchMadeOnTheWay) {
    // The tree is active while it is built, so the recorders wake at once; the Take() after the
    // root is switched off drops those events.
    const auto make = [](const char* name, GameObject* parent) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform());
        go->AddComponent<Recorder>();
        return go;
    };
    GameObject* root = make("r", nullptr);
    GameObject* a = make("a", root);
    GameObject* a1 = make("a1", a);
    make("a2", a);
    GameObject* b = make("b", root);
    GameObject* b1 = make("b1", b);
    root->SetActive(false);
    Take();
    // The walk goes r, a, a1, a2, b, b1, so a1 switches b1 off well before its turn. b1 then gets
    // no OnEnable, and no OnDisable either, as it had not been enabled again.
    a1->GetComponent<Recorder>()->onEnable = [b1](Recorder&) { b1->SetActive(false); };
    root->SetActive(true);
    EXPECT_EQ(Take(), (Events{"r.OnEnable", "a.OnEnable", "a1.OnEnable", "a2.OnEnable", "b.OnEnable"}));
    EXPECT_FALSE(b1->activeInHierarchy());

    GameObject* quiet = GameObject::Create("q");
    for (int i = 0; i < 4; ++i) {
        GameObject* child = GameObject::Create("q" + std::to_string(i));
        child->transform()->SetParent(quiet->transform());
        child->AddComponent<Quiet>();
        GameObject* grandchild = GameObject::Create("g" + std::to_string(i));
        grandchild->transform()->SetParent(child->transform());
        grandchild->AddComponent<Quiet>();
    }
    // This first round off and on lets any storage used by switching reach its size before the
    // count is taken.
    quiet->SetActive(false);
    quiet->SetActive(true);
    const long before = testing_support::HeapAllocations();
    quiet->SetActive(false);
    quiet->SetActive(true);
    // The difference means something only where the support code really counts allocations.
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }
    // This is "g3", the last object the walk reaches, so its being active shows that the whole
    // tree was switched.
    EXPECT_TRUE(quiet->transform()->GetChild(3)->GetChild(0)->gameObject()->activeInHierarchy());
}

TEST_F(Lifecycle, ChangesDuringAnUpdateTakeEffectAsTheEngineDoes) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    Frame();
    Take();
    // a adds a component to a new object, deactivates b and destroys c.
    ra->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::Create("d")->AddComponent<Recorder>();
        b->SetActive(false);
        GameObject::Destroy(c);
    };
    Frame();
    // b is off before its turn and gets no Update. c is only marked, so it finishes the frame and
    // is destroyed at its end. d wakes at once but gets no Start or Update in this frame.
    EXPECT_EQ(Take(), (Events{"a.Update", "d.Awake", "d.OnEnable", "b.OnDisable", "c.Update",
                              "a.LateUpdate", "c.LateUpdate", "c.OnDisable", "c.OnDestroy"}));
    Frame();
    // d's Start comes before the whole Update pass, not just before its own Update.
    EXPECT_EQ(Take(), (Events{"d.Start", "a.Update", "d.Update", "a.LateUpdate", "d.LateUpdate"}));
}

TEST_F(Lifecycle, ChangesDuringAStartTakeEffectInTheSameFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    Take();
    // a's Start switches b off before b starts and gives a new object c a script.
    ra->onStart = [&](Recorder&) {
        rb->set_enabled(false);
        GameObject::Create("c")->AddComponent<Recorder>();
    };
    Frame();
    // b is disabled before its turn and does not start. c is created during the start pass and
    // joins it, so it starts and updates in this same frame, unlike an object created during
    // Update.
    EXPECT_EQ(Take(), (Events{"a.Start", "b.OnDisable", "c.Awake", "c.OnEnable", "c.Start", "a.Update",
                              "c.Update", "a.LateUpdate", "c.LateUpdate"}));
    // Switched on again, b starts and then updates after the scripts enabled before it.
    rb->set_enabled(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"b.OnEnable", "b.Start", "a.Update", "c.Update", "b.Update", "a.LateUpdate",
                              "c.LateUpdate", "b.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyImmediateDuringUpdateSkipsTheDestroyed) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    auto* ra = a->AddComponent<Recorder>();
    b->AddComponent<Recorder>();
    Frame();
    Take();
    ra->onUpdate = [&](Recorder& self) {
        self.onUpdate = nullptr;
        GameObject::DestroyImmediate(b);
    };
    Frame();
    // DestroyImmediate sends OnDisable and OnDestroy before a's hook returns, and b is dropped
    // from the rest of the running pass.
    EXPECT_EQ(Take(), (Events{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(Lifecycle, RefReadsNullAfterDestructionAndThrowsOnUse) {
    GameObject* go = GameObject::Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    Ref<GameObject> g = go;
    GameObject::Destroy(go, 0.5f);
    // These ten frames must add up to less than the 0.5 second delay, so the object is still
    // there.
    Frames(10);
    EXPECT_TRUE(r);
    Seconds(0.5);
    // Nobody reset r or g; a Ref finds out by itself that its target has been destroyed.
    EXPECT_FALSE(r);
    EXPECT_FALSE(g);
    EXPECT_TRUE(r == nullptr);
    EXPECT_THROW(r->name(), engine::NullReferenceError);
    EXPECT_THROW((void)g->activeSelf(), engine::NullReferenceError);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    Ref<Recorder> r = go->AddComponent<Recorder>();
    go->AddComponent<Quiet>();
    Frame();
    Take();
    // The component is passed here, not its object, so only the script goes, and again not before
    // the end of the frame.
    GameObject::Destroy(r.get());
    Frame();
    EXPECT_EQ(Take(), (Events{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(r);
    EXPECT_NE(go->GetComponent<Quiet>(), nullptr);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ErrorsInMessagesAreReportedAndTheFrameGoesOn) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>();
    GameObject::Create("b")->AddComponent<Recorder>();
    ra->onStart = [](Recorder&) { throw engine::FormatError("bad start"); };
    ra->onUpdate = [](Recorder&) { throw engine::ArgumentError("bad update"); };
    Frame();
    // A Start that throws does not keep the same script from getting its Update in the same frame,
    // so both errors are reported.
    EXPECT_EQ(errors, (std::vector<std::string>{"Start: bad start", "Update: bad update"}));
    Events got = Take();
    EXPECT_NE(std::find(got.begin(), got.end(), "b.Update"), got.end());
}

TEST_F(Lifecycle, AddByNameFindAndComponentLookups) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid");
    GameObject* leaf = GameObject::Create("leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    EXPECT_NE(leaf->AddComponent("Quiet"), nullptr);
    // An unknown class name gives null and a log entry rather than an exception.
    EXPECT_EQ(leaf->AddComponent("NoSuchScript"), nullptr);
    EXPECT_TRUE(Logged("NoSuchScript"));
    EXPECT_EQ(GameObject::Find("leaf"), leaf);
    EXPECT_EQ(GameObject::Find("root/mid/leaf"), leaf);
    // A leading slash accepts only a root object as the first name, and mid has a parent.
    EXPECT_EQ(GameObject::Find("/mid"), nullptr);
    EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
    EXPECT_NE(root->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(root->GetComponent("MonoBehaviour"), nullptr);
    // A lookup by a base class name finds a component of a derived class.
    EXPECT_EQ(leaf->GetComponent("MonoBehaviour"), leaf->GetComponent<Quiet>());
    mid->SetActive(false);
    // leaf itself is still active, but Find skips it because mid above it is off.
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Quiet>(true), nullptr);
    // The search includes the object it starts from: root, mid and leaf make three.
    EXPECT_EQ(root->GetComponentsInChildren<engine::Transform>(true).size(), 3u);
    EXPECT_THROW(root->transform()->GetChild(1), engine::IndexOutOfRangeError);
    // Placing root under its own descendant would close a loop, so it is refused.
    EXPECT_THROW(root->transform()->SetParent(leaf->transform()), engine::ArgumentError);
}

TEST_F(Lifecycle, ChildrenKeepTheirOrderWhicheverOneLeaves) {
    for (int leaving = 0; leaving < 4; ++leaving) {
        SCOPED_TRACE(leaving);
        GameObject* parent = GameObject::Create("parent");
        std::vector<GameObject*> children;
        for (const char* name : {"a", "b", "c", "d"}) {
            children.push_back(GameObject::Create(name));
            children.back()->transform()->SetParent(parent->transform());
        }
        children[static_cast<std::size_t>(leaving)]->transform()->SetParent(nullptr);
        std::string order;
        for (int i = 0; i < parent->transform()->childCount(); ++i)
            order += parent->transform()->GetChild(i)->gameObject()->name();
        std::string expected = "abcd";
        // With leaving = 1, "abcd" becomes "acd": the others close up without changing places.
        expected.erase(static_cast<std::size_t>(leaving), 1);
        EXPECT_EQ(order, expected);
        EXPECT_EQ(children[static_cast<std::size_t>(leaving)]->transform()->parent(), nullptr);
        // The detached child no longer hangs under the parent, so each child is destroyed by
        // itself before the next round.
        for (GameObject* child : children) GameObject::DestroyImmediate(child);
        GameObject::DestroyImmediate(parent);
    }
}

TEST_F(Lifecycle, SceneUnloadKeepsObjectsMarkedToSurvive) {
    GameObject* kept = GameObject::Create("kept");
    GameObject* keptChild = GameObject::Create("keptChild");
    keptChild->transform()->SetParent(kept->transform());
    // The mark is set on the child, yet its parent must survive as well: it protects the whole
    // tree.
    GameObject::DontDestroyOnLoad(keptChild);
    Ref<GameObject> gone = GameObject::Create("gone");
    world->UnloadSceneObjects();
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
    // A kept object detached to stand alone is still kept.
    keptChild->transform()->SetParent(nullptr);
    world->UnloadSceneObjects();
    EXPECT_EQ(GameObject::Find("keptChild"), keptChild);
}

}  // namespace
