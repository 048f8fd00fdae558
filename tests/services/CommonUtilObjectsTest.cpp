/*
 * Checks how CCommonUtil finds, changes and destroys objects and components. Tests build small
 * hierarchies with Child, call one helper, and compare the pointers it returns or the state it
 * leaves. The destroy helper keeps a running call count that also decides when unused assets are
 * swept, so the fixture resets that state before each test. Lookups and setters are also given
 * null, which they must tolerate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppGlobals.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/io/Resources.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A minimal component to search for; its value tells a used instance from a fresh one, which has
// 0.
class Marker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Marker, engine::MonoBehaviour)
public:
    int value = 0;
};
ENGINE_REGISTER(Marker);

class CommonUtilObjectsTest : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        AppGlobals::Clear();
        // The exact destroy counts expected below hold only if counting starts from zero in each
        // test.
        CCommonUtil::ResetForTests();
    }
    void TearDown() override { AppGlobals::Clear(); }

    // The parent must not be null, since its transform is used directly.
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

TEST_F(CommonUtilObjectsTest, FindChildFollowsPathsAndSeesInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = Child(root, "panel");
    GameObject* button = Child(panel, "button");
    // Switching off the panel hides the button too, yet both must still be found.
    panel->SetActive(false);
    EXPECT_EQ(CCommonUtil::FindChild(root, "panel/button"), button);
    EXPECT_EQ(CCommonUtil::FindChild(root, "panel"), panel);
    EXPECT_EQ(CCommonUtil::FindChild(root, "missing"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChild(nullptr, "panel"), nullptr);
}

// The lookup has two stages: the object at the path is asked first, and only if it has no such
// component are the descendants searched by name.
TEST_F(CommonUtilObjectsTest, FindChildComponentFallsBackToADescendantOfThatName) {
    GameObject* root = GameObject::Create("root");
    GameObject* direct = Child(root, "icon");  // at the path, without a Marker
    GameObject* deep = Child(Child(root, "group"), "icon");
    // The fallback must see inactive objects as well.
    deep->SetActive(false);
    auto* deepMarker = deep->AddComponent<Marker>();

    // Nothing at the path carries one: the first descendant named so does.
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "icon"), deepMarker);
    // Now the object at the path has a Marker itself, so it wins over the deeper one.
    auto* directMarker = direct->AddComponent<Marker>();
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "icon"), directMarker);
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "group/icon"), deepMarker);

    // An empty name finds nothing rather than standing for the parent.
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, ""), nullptr);
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(nullptr, "icon"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "nothing"), nullptr);
    // The parent itself is not among its children.
    root->AddComponent<Marker>();
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "root"), nullptr);
}

TEST_F(CommonUtilObjectsTest, FindAncestorNamedFindsTheWindowRootUnderTheContainer) {
    GameObject* container = GameObject::Create("UIRoot");
    GameObject* window = Child(container, "BagWindow");
    GameObject* page = Child(window, "page");
    GameObject* button = Child(page, "button");

    // The walk goes up from button through page to window and stops there, because window's parent
    // bears the given name. The result is the object below the container, not the container.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(button, "UIRoot"), window);
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(page, "UIRoot"), window);
    // No ancestor sits under such a name: the topmost one.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(button, "Elsewhere"), container);
    // Without a parent the object is its own answer.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(container, "UIRoot"), container);
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(nullptr, "UIRoot"), nullptr);
}

TEST_F(CommonUtilObjectsTest, FindAncestorNamedGivesUpAfterFiftyLevels) {
    GameObject* top = GameObject::Create("top");
    GameObject* at = top;
    std::vector<GameObject*> chain{top};
    // chain[n] has n ancestors, so chain[60] has 60 and the walk runs out of its 50 steps before
    // it can reach the top at chain[0].
    for (int i = 0; i < 60; ++i) {
        at = Child(at, ("level" + std::to_string(i)).c_str());
        chain.push_back(at);
    }
    // From the deepest object (chain[60]) the walk starts at its parent
    // chain[59] and climbs 50 levels.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(chain[60], "nowhere"), chain[9]);
}

// The exact name is tried first and the name with "(Clone)" added only after that, so the plain
// object wins once both exist.
TEST_F(CommonUtilObjectsTest, FindGameObjectAlsoTriesTheCloneName) {
    GameObject* clone = GameObject::Create("Popup(Clone)");
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), clone);
    GameObject* plain = GameObject::Create("Popup");
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), plain);
    // Unlike FindChild, this lookup sees active objects only; with both switched off it returns
    // null.
    plain->SetActive(false);
    clone->SetActive(false);
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), nullptr);

    // Names around the length the suffix is built in place for, and far past it.
    char filler = 'a';
    // "(Clone)" adds 7 characters, so the full names have 127, 128, 129 and 307: just below, at
    // and just above 128, and far beyond.
    for (std::size_t length : {120u, 121u, 122u, 300u}) {
        // Each length gets its own letter. With one letter for all, the 121 name less its first
        // character would equal the 120 name, and the null check below would find that earlier
        // clone.
        const std::string name(length, filler++);
        GameObject* long_clone = GameObject::Create(name + "(Clone)");
        EXPECT_EQ(CCommonUtil::FindGameObject(name), long_clone) << length;
        EXPECT_EQ(CCommonUtil::FindGameObject(name.substr(1)), nullptr) << length;
    }
}

TEST_F(CommonUtilObjectsTest, ComponentHelpers) {
    GameObject* go = GameObject::Create("holder");
    auto* added = CCommonUtil::GetOrAddComponent<Marker>(go);
    ASSERT_NE(added, nullptr);
    // The second call returns the existing component, so the object still holds just one.
    EXPECT_EQ(CCommonUtil::GetOrAddComponent<Marker>(go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(CCommonUtil::GetOrAddComponent<Marker>(nullptr), nullptr);
    EXPECT_EQ(CCommonUtil::GetComponentSafe<Marker>(go), added);
    EXPECT_EQ(CCommonUtil::GetComponentSafe<Marker>(nullptr), nullptr);

    // This switches the object that holds the component, as activeSelf shows.
    CCommonUtil::SetComponentActive(added, false);
    EXPECT_FALSE(go->activeSelf());
    CCommonUtil::SetComponentActive(nullptr, true);
    CCommonUtil::SetObjectActive(go, true);
    EXPECT_TRUE(go->activeSelf());

    go->transform()->set_localPosition(Vector3(3, 4, 5));
    // Only z changes; x and y keep their 3 and 4.
    CCommonUtil::SetLocalZ(go->transform(), -7);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 4, -7));
    CCommonUtil::SetLocalZ(nullptr, 1);
}

TEST_F(CommonUtilObjectsTest, RecreateMatchingComponentsReplacesTheObjectsComponent) {
    GameObject* templateObject = GameObject::Create("template");
    templateObject->AddComponent<Marker>();
    GameObject* go = GameObject::Create("copy");
    // The 5 marks the old instance. Seeing 0 afterwards proves that it was replaced, not kept.
    go->AddComponent<Marker>()->value = 5;
    CCommonUtil::RecreateMatchingComponents<Marker>(go, templateObject);
    // No frame has passed, yet only one Marker is listed, so the old one does not linger beside
    // the new.
    ASSERT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Marker>()->value, 0);
}

TEST_F(CommonUtilObjectsTest, DestroyObjectWaitsForTheFrameEndUnlessAskedOrMarked) {
    // The Ref turns false once its object is destroyed, so the test can ask about it afterwards
    // without touching a dead object.
    engine::Ref<GameObject> later = GameObject::Create("later");
    CCommonUtil::DestroyObject(later.get());
    EXPECT_TRUE(later);
    Frame();
    EXPECT_FALSE(later);

    engine::Ref<GameObject> now = GameObject::Create("now");
    CCommonUtil::DestroyObject(now.get(), true);
    EXPECT_FALSE(now);

    // A mark on a component under the object is enough.
    engine::Ref<GameObject> marked = GameObject::Create("marked");
    // The mark sits on a child, and no immediate flag is passed below; the whole object must still
    // go at once.
    Child(marked.get(), "part")->AddComponent<CImmediateDestroyMark>();
    CCommonUtil::DestroyObject(marked.get());
    EXPECT_FALSE(marked);

    // A component goes alone, its object stays.
    GameObject* holder = GameObject::Create("holder");
    engine::Ref<Marker> component = holder->AddComponent<Marker>();
    CCommonUtil::DestroyObject(component.get(), true);
    EXPECT_FALSE(component);
    EXPECT_FALSE(holder->IsDestroyed());

    CCommonUtil::DestroyObject(nullptr, true);
    // Four calls count: later, now, marked and component. The null call does not.
    EXPECT_EQ(CCommonUtil::destroyCallCount(), 4u);
}

TEST_F(CommonUtilObjectsTest, EveryFortyNinthDestroySweepsUnusedAssets) {
    // Only the difference from this reading is checked, so sweeps made by earlier tests do not
    // matter.
    const auto before = engine::Resources::unloadUnusedAssetsCount();
    for (int i = 0; i < 48; ++i) CCommonUtil::DestroyObject(GameObject::Create("x"), true);
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before);
    // The 49th call triggers the sweep even though it is a deferred destroy; both kinds count
    // alike.
    CCommonUtil::DestroyObject(GameObject::Create("x"));
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before + 1);
    // Another 49 calls reach 98, the next multiple of 49, and give exactly one more sweep.
    for (int i = 0; i < 49; ++i) CCommonUtil::DestroyObject(GameObject::Create("x"), true);
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before + 2);
}

}  // namespace
