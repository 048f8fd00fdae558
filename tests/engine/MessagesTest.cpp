/*
 * Tests method calls made by name and the copying of object trees. A message sent to a GameObject
 * goes to the components on it, and Receiver writes what arrives into its own log, so the tests
 * compare logs rather than return values. Holder carries plain fields, handles and a wake-up hook,
 * which let the Instantiate tests tell a handle that moved with the copy from one that still
 * points at the original. The last test runs copies through Destroy and Frame and counts heap
 * allocations, after a warm-up that has to come before the count.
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
using engine::SendMessageOptions;

// Turns each call into one line of text in got, argument included, so one comparison checks which
// handlers ran, in which order and with what converted value.
class Receiver : public MonoBehaviour {
    ENGINE_COMPONENT(Receiver, MonoBehaviour)
public:
    std::vector<std::string> got;
    void OnPress(bool down) { got.push_back(down ? "press" : "release"); }
    void OnScore(int value) { got.push_back("score " + std::to_string(value)); }
    void OnName(const std::string& text) { got.push_back("name " + text); }
    void OnPlain() { got.push_back("plain"); }
    void Handler3() { got.push_back("h3"); }
    void Handler10() { got.push_back("h10"); }
};
// Handlers are found by these registered names, so a new method has to be listed here before
// SendMessage or FindNumberedMethods is expected to reach it.
ENGINE_REGISTER(Receiver, ENGINE_METHOD(OnPress), ENGINE_METHOD(OnScore), ENGINE_METHOD(OnName),
                ENGINE_METHOD(OnPlain), ENGINE_METHOD(Handler3), ENGINE_METHOD(Handler10));

// Overrides one receiver of its base.
class LoudReceiver : public Receiver {
    ENGINE_COMPONENT(LoudReceiver, Receiver)
public:
    void OnPlain() { got.push_back("PLAIN"); }
};
// Only the replaced handler is listed. The others are still expected to answer on a LoudReceiver,
// so the lookup has to go on to the base class when the derived one has no entry.
ENGINE_REGISTER(LoudReceiver, ENGINE_METHOD(OnPlain));

// Takes the world, the frame stepping and the captured logs and errors from WorldFixture.
class Messages : public testing_support::WorldFixture {};

TEST_F(Messages, SendMessageCallsEveryReceiverWithItsArgument) {
    GameObject* go = GameObject::Create("go");
    auto* a = go->AddComponent<Receiver>();
    auto* b = go->AddComponent<LoudReceiver>();
    go->SendMessage("OnPress", true);
    // OnScore takes an int, so 7.9 arrives as 7: the fraction is cut off, where rounding would
    // have logged "score 8".
    go->SendMessage("OnScore", 7.9f);  // numbers convert as the engine does
    go->SendMessage("OnName", std::string("x"));
    // A string literal has to reach a const std::string& parameter just as the std::string of the
    // call before it does.
    go->SendMessage("OnName", "y");
    go->SendMessage("OnPlain", 5);  // an argument the receiver does not take is dropped
    EXPECT_EQ(a->got, (std::vector<std::string>{"press", "score 7", "name x", "name y", "plain"}));
    EXPECT_EQ(b->got, (std::vector<std::string>{"press", "score 7", "name x", "name y", "PLAIN"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(Messages, MissingReceiverAndBadArguments) {
    GameObject* go = GameObject::Create("go");
    go->AddComponent<Receiver>();
    // With DontRequireReceiver a name nobody handles leaves no log line; the same call with the
    // default options, just below, must leave one.
    go->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(logs.empty());
    go->SendMessage("Nobody");
    EXPECT_TRUE(Logged("SendMessage Nobody has no receiver!"));
    go->SendMessage("OnScore");  // needs an argument
    // A string is not parsed into a number. This call and the one without an argument report one
    // error each, which makes the two expected below, and neither runs OnScore, as the empty log
    // at the end confirms.
    go->SendMessage("OnScore", std::string("nine"));
    EXPECT_EQ(errors.size(), 2u);
    // An inactive object gets no messages. The final check on got covers this as well as the two
    // refused OnScore calls, because the same Receiver is used throughout.
    go->SetActive(false);
    logs.clear();
    go->SendMessage("OnPlain", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_TRUE(go->GetComponent<Receiver>()->got.empty());
}

TEST_F(Messages, BroadcastReachesActiveDescendants) {
    GameObject* root = GameObject::Create("root");
    GameObject* on = GameObject::Create("on");
    GameObject* off = GameObject::Create("off");
    on->transform()->SetParent(root->transform());
    off->transform()->SetParent(root->transform());
    auto* r1 = on->AddComponent<Receiver>();
    auto* r2 = off->AddComponent<Receiver>();
    // Only the child is switched off while root stays active, so the broadcast has to test each
    // descendant and not just the object it starts from.
    off->SetActive(false);
    root->BroadcastMessage("OnPlain");
    EXPECT_EQ(r1->got.size(), 1u);
    EXPECT_TRUE(r2->got.empty());
    // The upward send begins at the object itself: root has no Receiver, so the second entry in r1
    // can only come from the component on "on".
    on->SendMessageUpwards("OnPlain", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(r1->got.size(), 2u);
}

TEST_F(Messages, NumberedMethodsByPrefix) {
    // Asks for methods named Handler plus a number within 0 to 300. The result pairs the number
    // with the method and is ordered by number: 3 comes before 10, though as text "Handler10"
    // would sort ahead of "Handler3".
    const auto found = Receiver::StaticClass().FindNumberedMethods("Handler", 0, 300);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, 3);
    EXPECT_EQ(found[1].first, 10);
    GameObject* go = GameObject::Create("go");
    auto* r = go->AddComponent<Receiver>();
    // The method found is called directly on a component, with no GameObject lookup and no
    // argument.
    found[1].second->Invoke(r);
    EXPECT_EQ(r->got, (std::vector<std::string>{"h10"}));
    EXPECT_EQ(engine::ClassInfo::Find("LoudReceiver"), &LoudReceiver::StaticClass());
    EXPECT_TRUE(LoudReceiver::StaticClass().IsA("MonoBehaviour"));
}

// Holds handles into its own tree, which a copy must point into the copy.
class Holder : public MonoBehaviour {
    ENGINE_COMPONENT(Holder, MonoBehaviour)
public:
    int score = 0;
    std::string label;
    Ref<GameObject> child;
    Ref<Receiver> receiver;
    Ref<GameObject> outside;
    bool woke = false;
    // Set on an original after AddComponent, yet expected to run in the Awake of its copy. So
    // Instantiate has to carry this field over before it wakes the copy.
    std::function<void()> onAwake;

protected:
    void Awake() override {
        woke = true;
        if (onAwake) onAwake();
    }
};
ENGINE_REGISTER(Holder);

TEST_F(Messages, InstantiateCopiesFieldsChildrenAndInnerHandles) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* prefab = GameObject::Create("panel");
    GameObject* child = GameObject::Create("button");
    child->transform()->SetParent(prefab->transform());
    // Set relative to the parent, so moving the prefab to (10, 0, 0) later leaves it at (1, 2, 3),
    // and the copy's child must show the same local value.
    child->transform()->set_localPosition({1, 2, 3});
    child->set_layer(5);
    auto* receiver = child->AddComponent<Receiver>();
    auto* holder = prefab->AddComponent<Holder>();
    holder->score = 42;
    holder->label = "hello";
    holder->child = child;
    holder->receiver = receiver;
    holder->outside = outside;
    prefab->transform()->set_position({10, 0, 0});

    GameObject* copy = GameObject::Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "panel(Clone)");
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(10, 0, 0));
    auto* h = copy->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->woke);
    EXPECT_EQ(h->score, 42);
    EXPECT_EQ(h->label, "hello");
    engine::Transform* copiedChild = copy->transform()->Find("button");
    ASSERT_NE(copiedChild, nullptr);
    EXPECT_EQ(h->child.get(), copiedChild->gameObject());
    EXPECT_EQ(h->receiver.get(), copiedChild->GetComponent<Receiver>());
    // The handle to an object beyond the copied tree keeps its target. Only handles into the tree
    // are redirected, as the two checks before this one show.
    EXPECT_EQ(h->outside.get(), outside);
    EXPECT_EQ(copiedChild->localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(copiedChild->gameObject()->layer(), 5);
    EXPECT_EQ(holder->child.get(), child);  // the original is untouched

    // Copying a component copies its object and answers the copy's component.
    Holder* second = GameObject::Instantiate(holder);
    EXPECT_NE(second, holder);
    EXPECT_EQ(second->gameObject()->name(), "panel(Clone)");
    // The receiver sits on the button, so the parent of its object must be the new holder's own
    // transform. A handle left on the original would lead to the prefab's transform instead.
    EXPECT_EQ(second->receiver->gameObject()->transform()->parent(), second->transform());
}

// A copy made while another copy wakes up points into itself, and the copy
// that was waking still points into its own tree.
TEST_F(Messages, ACopyMadeWhileACopyWakesUpPointsIntoItself) {
    // Builds a root with one child and a Holder whose two handles both point into that child.
    const auto tree = [](const char* root, const char* leaf) {
        GameObject* go = GameObject::Create(root);
        GameObject* child = GameObject::Create(leaf);
        child->transform()->SetParent(go->transform());
        auto* holder = go->AddComponent<Holder>();
        holder->child = child;
        holder->receiver = child->AddComponent<Receiver>();
        return holder;
    };
    Holder* inner = tree("inner", "leaf");
    Holder* outer = tree("outer", "part");
    GameObject* innerCopy = nullptr;
    // Runs inside the Awake of outer's copy, so a second Instantiate starts while the first is
    // still under way. If both shared one table of originals and copies, the handles of one tree
    // could end up in the other.
    outer->onAwake = [&innerCopy, inner] { innerCopy = GameObject::Instantiate(inner->gameObject()); };
    GameObject* outerCopy = GameObject::Instantiate(outer->gameObject());
    ASSERT_NE(innerCopy, nullptr);
    // Compares handles with what a fresh search below the copy finds. The leaf names differ
    // between the trees, so finding the wrong tree's child fails as well.
    const auto pointsIntoItself = [](GameObject* copy, const char* leaf) {
        auto* h = copy->GetComponent<Holder>();
        engine::Transform* child = copy->transform()->Find(leaf);
        return h && child && h->child.get() == child->gameObject() &&
               h->receiver.get() == child->GetComponent<Receiver>();
    };
    EXPECT_TRUE(pointsIntoItself(innerCopy, "leaf"));
    EXPECT_TRUE(pointsIntoItself(outerCopy, "part"));
    EXPECT_EQ(inner->child->transform()->parent(), inner->transform());
}

// Copies of an object with a script, made and destroyed frame after frame,
// take their objects, transforms, scripts, component lists and their
// handles' records from the places the destroyed ones left: nothing from
// the heap. Components read their object's name, as copied and after a
// rename from either side.
TEST_F(Messages, CopiesMadeAndDestroyedTakeNothingFromTheHeap) {
    GameObject* original = GameObject::Create("Shadow");
    original->AddComponent<Receiver>();
    // Destroy takes effect only as the frame runs, so each cycle is followed by Frame() to give
    // the copy's places back before the next one is made.
    const auto cycle = [original] {
        engine::Object::Destroy(GameObject::Instantiate(original));
    };
    // Two rounds before counting let the pools and lists grow to the size they need. Without them
    // the first allocations would be counted as a failure.
    for (int i = 0; i < 2; ++i) {
        cycle();
        Frame();
    }
    const long before = testing_support::HeapAllocations();
    for (int i = 0; i < 10; ++i) {
        cycle();
        Frame();
    }
    // The count means something only in a build whose allocation counter is active; elsewhere the
    // cycles still run but are not judged.
    if (testing_support::CountsAllocations()) {
        EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    }

    GameObject* copy = GameObject::Instantiate(original);
    auto* receiver = copy->GetComponent<Receiver>();
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->name(), "Shadow(Clone)");
    EXPECT_EQ(copy->transform()->name(), "Shadow(Clone)");
    // The name belongs to the object, and its components read it from there. Renaming through the
    // object and then through the script must therefore show on both sides, while the original
    // keeps "Shadow".
    copy->set_name("Renamed");
    EXPECT_EQ(receiver->name(), "Renamed");
    receiver->set_name("ByItsScript");
    EXPECT_EQ(copy->name(), "ByItsScript");
    EXPECT_EQ(copy->transform()->name(), "ByItsScript");
    EXPECT_EQ(original->GetComponent<Receiver>()->name(), "Shadow");
    EXPECT_EQ(original->transform()->name(), "Shadow");
}

}  // namespace
