/*
 * Exercises CCommonUtil broadly: object and component lookup, destruction, caller names, developer
 * endpoints, time, parsing, angles and text cutting. Tests on the CommonUtilTest fixture work in a
 * simulated world, where Frame moves time and completes deferred destruction, and start with
 * cleared globals and reset helper state. Tests on the plain CommonUtil suite need no world and
 * mostly walk through tables of inputs and expected results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/io/Resources.h"
#include "services/CCommonUtil.h"
#include "support/WorldFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A component with nothing but a number, so a test can recognise the instance it changed.
class Marker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(Marker, engine::MonoBehaviour)
public:
    int value = 0;
};
ENGINE_REGISTER(Marker);

class CommonUtilTest : public testing_support::WorldFixture {
protected:
    // Two kinds of state outlive a test: the app globals, which one test fills with a config, and
    // the destroy counter inside CCommonUtil. Without the resets the expected count of 4 and the
    // 49-call rhythm would depend on test order.
    void SetUp() override {
        AppGlobals::Clear();
        CCommonUtil::ResetForTests();
    }
    void TearDown() override { AppGlobals::Clear(); }

    // Creates an object and hangs it under the parent, which must not be null; nested calls build
    // deeper trees.
    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
};

TEST_F(CommonUtilTest, FindChildFollowsPathsAndSeesInactiveChildren) {
    GameObject* root = GameObject::Create("root");
    GameObject* panel = Child(root, "panel");
    GameObject* button = Child(panel, "button");
    // With the panel off, the button below it is inactive in the hierarchy as well; the path
    // lookup must not skip either.
    panel->SetActive(false);
    EXPECT_EQ(CCommonUtil::FindChild(root, "panel/button"), button);
    EXPECT_EQ(CCommonUtil::FindChild(root, "panel"), panel);
    EXPECT_EQ(CCommonUtil::FindChild(root, "missing"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChild(nullptr, "panel"), nullptr);
}

TEST_F(CommonUtilTest, FindChildComponentFallsBackToADescendantOfThatName) {
    GameObject* root = GameObject::Create("root");
    GameObject* direct = Child(root, "icon");  // at the path, without a Marker
    GameObject* deep = Child(Child(root, "group"), "icon");
    // Inactive on purpose: the search through descendants has to include objects that are switched
    // off.
    deep->SetActive(false);
    auto* deepMarker = deep->AddComponent<Marker>();

    // Nothing at the path carries one: the first descendant named so does.
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "icon"), deepMarker);
    // From here on both icons carry a Marker, and the one directly at the path takes precedence
    // over the nested one.
    auto* directMarker = direct->AddComponent<Marker>();
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "icon"), directMarker);
    // A full path still reaches the nested icon although the direct one now matches the bare name.
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "group/icon"), deepMarker);

    // An empty name, a null parent and an unknown name all end in null, so callers need a single
    // check.
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, ""), nullptr);
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(nullptr, "icon"), nullptr);
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "nothing"), nullptr);
    // The parent itself is not among its children.
    root->AddComponent<Marker>();
    EXPECT_EQ(CCommonUtil::FindChildComponent<Marker>(root, "root"), nullptr);
}

TEST_F(CommonUtilTest, FindAncestorNamedFindsTheWindowRootUnderTheContainer) {
    GameObject* container = GameObject::Create("UIRoot");
    GameObject* window = Child(container, "BagWindow");
    GameObject* page = Child(window, "page");
    GameObject* button = Child(page, "button");

    // Starting from a button deep in a window, the answer is the window: the last object before
    // the parent called "UIRoot". Starting from page gives the same, so the depth does not matter.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(button, "UIRoot"), window);
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(page, "UIRoot"), window);
    // No ancestor sits under such a name: the topmost one.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(button, "Elsewhere"), container);
    // Without a parent the object is its own answer.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(container, "UIRoot"), container);
    // Null in, null out.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(nullptr, "UIRoot"), nullptr);
}

TEST_F(CommonUtilTest, FindAncestorNamedGivesUpAfterFiftyLevels) {
    GameObject* top = GameObject::Create("top");
    GameObject* at = top;
    // The vector keeps each object at the index of its depth, so the expected result can be named
    // by depth.
    std::vector<GameObject*> chain{top};
    // Sixty levels are more than the walk climbs. Starting at depth 59 and going up 50 gives depth
    // 9, well short of the top, which shows that the limit ended the walk and not the root.
    for (int i = 0; i < 60; ++i) {
        at = Child(at, ("level" + std::to_string(i)).c_str());
        chain.push_back(at);
    }
    // From the deepest object (chain[60]) the walk starts at its parent
    // chain[59] and climbs 50 levels.
    EXPECT_EQ(CCommonUtil::FindAncestorNamed(chain[60], "nowhere"), chain[9]);
}

TEST_F(CommonUtilTest, FindGameObjectAlsoTriesTheCloneName) {
    GameObject* clone = GameObject::Create("Popup(Clone)");
    // Only the "(Clone)" object exists here, so the plain name must reach it through the second
    // attempt.
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), clone);
    GameObject* plain = GameObject::Create("Popup");
    // With both present the exact match comes first.
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), plain);
    // Both are switched off, so that neither attempt can succeed; inactive objects are not found
    // by this lookup.
    plain->SetActive(false);
    clone->SetActive(false);
    EXPECT_EQ(CCommonUtil::FindGameObject("Popup"), nullptr);
}

TEST_F(CommonUtilTest, ComponentHelpers) {
    GameObject* go = GameObject::Create("holder");
    auto* added = CCommonUtil::GetOrAddComponent<Marker>(go);
    ASSERT_NE(added, nullptr);
    // Calling again must hand back the same component; the count of 1 below rules out a silent
    // duplicate.
    EXPECT_EQ(CCommonUtil::GetOrAddComponent<Marker>(go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(CCommonUtil::GetOrAddComponent<Marker>(nullptr), nullptr);
    EXPECT_EQ(CCommonUtil::GetComponentSafe<Marker>(go), added);
    EXPECT_EQ(CCommonUtil::GetComponentSafe<Marker>(nullptr), nullptr);

    // The component is only the way to its object: what gets switched off is go itself.
    CCommonUtil::SetComponentActive(added, false);
    EXPECT_FALSE(go->activeSelf());
    // Null is accepted and nothing happens, so callers may pass on a failed lookup.
    CCommonUtil::SetComponentActive(nullptr, true);
    CCommonUtil::SetObjectActive(go, true);
    EXPECT_TRUE(go->activeSelf());

    go->transform()->set_localPosition(Vector3(3, 4, 5));
    // Replaces z alone: (3, 4, 5) becomes (3, 4, -7).
    CCommonUtil::SetLocalZ(go->transform(), -7);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(3, 4, -7));
    CCommonUtil::SetLocalZ(nullptr, 1);
}

TEST_F(CommonUtilTest, RecreateMatchingComponentsReplacesTheObjectsComponent) {
    GameObject* templateObject = GameObject::Create("template");
    // The template also carries a Marker, so this type is one that the two objects share.
    templateObject->AddComponent<Marker>();
    GameObject* go = GameObject::Create("copy");
    // Sets a value that a new Marker does not have; after the call it must be gone, because the
    // instance itself was exchanged.
    go->AddComponent<Marker>()->value = 5;
    CCommonUtil::RecreateMatchingComponents<Marker>(go, templateObject);
    ASSERT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(go->GetComponent<Marker>()->value, 0);
}

TEST_F(CommonUtilTest, DestroyObjectWaitsForTheFrameEndUnlessAskedOrMarked) {
    engine::Ref<GameObject> later = GameObject::Create("later");
    CCommonUtil::DestroyObject(later.get());
    // Without the immediate flag the object is still there right after the call and disappears
    // with the next Frame.
    EXPECT_TRUE(later);
    Frame();
    EXPECT_FALSE(later);

    engine::Ref<GameObject> now = GameObject::Create("now");
    // The flag destroys during the call, so no Frame is needed before the check.
    CCommonUtil::DestroyObject(now.get(), true);
    EXPECT_FALSE(now);

    // A mark on a component under the object is enough.
    engine::Ref<GameObject> marked = GameObject::Create("marked");
    // One marked part anywhere below the object makes the ordinary call immediate for the whole of
    // it.
    Child(marked.get(), "part")->AddComponent<CImmediateDestroyMark>();
    CCommonUtil::DestroyObject(marked.get());
    EXPECT_FALSE(marked);

    // A component goes alone, its object stays.
    GameObject* holder = GameObject::Create("holder");
    engine::Ref<Marker> component = holder->AddComponent<Marker>();
    // Given a component, the call removes that component only, which is why holder is checked
    // separately.
    CCommonUtil::DestroyObject(component.get(), true);
    EXPECT_FALSE(component);
    EXPECT_FALSE(holder->IsDestroyed());

    CCommonUtil::DestroyObject(nullptr, true);
    // The null call before this adds nothing to the total; the four real ones do, whether deferred
    // or immediate.
    EXPECT_EQ(CCommonUtil::destroyCallCount(), 4u);
}

TEST_F(CommonUtilTest, EveryFortyNinthDestroySweepsUnusedAssets) {
    // The sweep count is not assumed to start at zero, so the checks compare against this reading.
    const auto before = engine::Resources::unloadUnusedAssetsCount();
    // 48 calls stay one short of the sweep.
    for (int i = 0; i < 48; ++i) CCommonUtil::DestroyObject(GameObject::Create("x"), true);
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before);
    CCommonUtil::DestroyObject(GameObject::Create("x"));
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before + 1);
    // The count goes on from 49 to 98, so the second sweep falls on the last call of this loop.
    for (int i = 0; i < 49; ++i) CCommonUtil::DestroyObject(GameObject::Create("x"), true);
    EXPECT_EQ(engine::Resources::unloadUnusedAssetsCount(), before + 2);
}

// A function of its own gives the helper a known caller; the name reported is that of the function
// containing the call.
std::string NameOfMyCaller() { return CCommonUtil::GetCallerName(); }

TEST_F(CommonUtilTest, GetCallerNameNamesTheCallingFunction) {
    EXPECT_THAT(NameOfMyCaller(), testing::EndsWith("NameOfMyCaller"));
    // The TEST_F macro turns each test into a class named suite_test_Test whose body is the method
    // TestBody, so this is the calling function here. Renaming the suite or the test means
    // changing this text too.
    EXPECT_THAT(CCommonUtil::GetCallerName(),
                testing::EndsWith("CommonUtilTest_GetCallerNameNamesTheCallingFunction_Test::TestBody"));
    // Deeper frames come from the stack when its symbols are there; never empty.
    EXPECT_FALSE(CCommonUtil::GetCallerName(3).empty());
}

TEST_F(CommonUtilTest, DeveloperServerIsAConfiguredEndpoint) {
    CClientConfig config;
    config.developerServers = {"10.0.0.5:7001", "dev.local:7002", "127.0.0.1:7003"};
    AppGlobals::SetConfig(config);
    EXPECT_TRUE(CCommonUtil::IsDeveloperEndpoint("dev.local:7002"));
    // Both halves occur in the list, but in different entries, so comparing host or port alone
    // would wrongly accept it.
    EXPECT_FALSE(CCommonUtil::IsDeveloperEndpoint("dev.local:7001"));
    EXPECT_FALSE(CCommonUtil::IsDeveloperEndpoint(""));
    // The cast supplies the pointer type; a missing connection gives false.
    EXPECT_FALSE(CCommonUtil::IsDeveloperServer(static_cast<CNetConnection*>(nullptr)));
}

TEST_F(CommonUtilTest, TimeHelpersReadRealTimeSinceStartUp) {
    Frame(1.0);
    Frame(1.0);  // real time 2 s
    EXPECT_TRUE(CCommonUtil::IsTimeElapsed(1.0f, 1.0f));
    // 1.5 + 1.0 = 2.5 lies after the current 2 s, while the sum of 2.0 above is just reached and
    // counts.
    EXPECT_FALSE(CCommonUtil::IsTimeElapsed(1.5f, 1.0f));

    float stored = 1.5f;
    // Too early, so the stored time stays 1.5 and the wait continues from there.
    EXPECT_FALSE(CCommonUtil::IntervalElapsed(stored, 1.0f));
    EXPECT_EQ(stored, 1.5f);
    Frame(0.5);
    // 2.5 - 1.5 = 1.0 completes the interval; success also moves the stored time, so the same
    // interval is not reported twice.
    EXPECT_TRUE(CCommonUtil::IntervalElapsed(stored, 1.0f));
    EXPECT_EQ(stored, 2.5f);

    // 7509.75 s in all. Each helper returns its own part, cut to a whole number: 9.75 s gives 9.
    const float t = 2.0f * 3600 + 5 * 60 + 9.75f;
    EXPECT_EQ(CCommonUtil::Hours(t), 2);
    EXPECT_EQ(CCommonUtil::MinutesPart(t), 5);
    EXPECT_EQ(CCommonUtil::SecondsPart(t), 9);
    EXPECT_EQ(CCommonUtil::Hours(3599.0f), 0);
    EXPECT_EQ(CCommonUtil::MinutesPart(3599.0f), 59);
}

TEST(CommonUtil, ParseIntSafeGivesZeroForWhatDoesNotConvert) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Covers the edges: a lone sign, a doubled sign, a sign or space between digits, and both
    // 32-bit limits. One step above the upper limit already gives 0 instead of wrapping round.
    const Case cases[] = {
        {"", 0}, {"+", 0}, {"-", 0}, {"42", 42}, {"-12", -12}, {"+7", 7}, {" 15 ", 15},
        {"1-2", 0}, {"1 2", 0}, {"abc", 0}, {"12a", 0}, {"--1", 0},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", 0}, {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CCommonUtil::ParseIntSafe(c.text), c.value);
    }
}

TEST(CommonUtil, TryParseDigitsAcceptsDigitsOnly) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Signs and spaces are refused here, though leading zeros are fine: "007" gives 7.
    const Case cases[] = {
        {"0", true, 0}, {"17", true, 17}, {"007", true, 7}, {"2147483647", true, 2147483647},
        {"2147483648", true, 0},  // all digits, but too large: 0
        {"", false, 0}, {"-1", false, 0}, {"+1", false, 0}, {"1 ", false, 0}, {"x1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at -99 so that a call which left the output untouched would be noticed; refused
        // text must set it to 0.
        std::int32_t value = -99;
        EXPECT_EQ(CCommonUtil::TryParseDigits(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

TEST(CommonUtil, AngleDegreesRunsFromZeroTo360) {
    using engine::Vector2;
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(1, 0)), 0.0f);
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(0, 1)), 90.0f);
    // The first point is not the origin here: (0, 1) - (1, 1) = (-1, 0) points left, hence 180.
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(1, 1), Vector2(0, 1)), 180.0f);
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(0, -1)), 270.0f);
    // Right and down is -45 degrees, which comes back as 315.
    EXPECT_FLOAT_EQ(CCommonUtil::AngleDegrees(Vector2(0, 0), Vector2(1, -1)), 315.0f);
}

TEST(CommonUtil, TruncateToByteLengthCutsWholeCharacters) {
    struct Case {
        const char* text;
        int maxBytes;
        const char* line;
        const char* rest;
    };
    // "line" is the returned text with its newline, "rest" what stays in the argument. Widths are
    // 2 for a Chinese character and 1 for a letter, so three of them at a limit of 4 leave the
    // third behind.
    const Case cases[] = {
        {"hello", 24, "hello\n", ""},
        {"abcdef", 4, "abcd\n", "ef"},
        {"中文字", 4, "中文\n", "字"},
        {"a中文", 4, "a中\n", "文"},  // 1 + 2, the next would make 5
        {"中", 1, "\n", "中"},        // never split: nothing fits
        {"", 10, "\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        EXPECT_EQ(CCommonUtil::TruncateToByteLength(text, c.maxBytes), c.line);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(CommonUtil, TruncateToByteLengthSplitsALongChatLineInto24ByteLines) {
    std::string text = "今天的活动十点开始大家准时到公会集合OK";  // 18 double-byte + 2
    // Collects lines until the argument is used up; this relies on a limit wide enough for any
    // single character, as 24 is.
    std::vector<std::string> lines;
    while (!text.empty()) lines.push_back(CCommonUtil::TruncateToByteLength(text, 24));
    ASSERT_EQ(lines.size(), 2u);
    // Twelve double-width characters make exactly 24, so the line is full without a gap; the other
    // six and "OK" follow.
    EXPECT_EQ(lines[0], "今天的活动十点开始大家准\n");
    EXPECT_EQ(lines[1], "时到公会集合OK\n");
}

}  // namespace
