/*
 * Checks how a JSON document becomes a prefab and then a live tree of objects. Two probe
 * components and one derived from them give the documents fields to set, and their field tables
 * tie document keys to members. Most tests pass text through Make, which parses it, keeps the
 * prefab in the fixture and returns a new copy, and then read the copy and the messages logged on
 * the way. Bad field values, unknown component types and dead references are expected as log
 * messages beside a usable tree, while a malformed document is expected to throw FormatError from
 * Prefab::Parse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/ObjectTree.h"
#include "engine/bundles/Prefab.h"
#include "engine/math/Quaternion.h"
#include "engine/io/Resources.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// The values skip 1, so a document's 2 has to be taken as the enumerator's value. Taken as a
// position in the list, it would not give Angry.
enum class Mood { Calm = 0, Angry = 2 };

// Every kind of field a document can set, kept private as a component's own
// data usually is.
class PrefabFieldProbe : public MonoBehaviour {
    ENGINE_COMPONENT(PrefabFieldProbe, MonoBehaviour)
public:
    int count() const { return count_; }
    std::uint8_t small() const { return small_; }
    float speed() const { return speed_; }
    double ratio() const { return ratio_; }
    bool flag() const { return flag_; }
    const std::string& label() const { return label_; }
    Vector2 offset() const { return offset_; }
    Vector3 target() const { return target_; }
    Vector4 clip() const { return clip_; }
    Color tint() const { return tint_; }
    Rect area() const { return area_; }
    Mood mood() const { return mood_; }
    const std::vector<int>& ids() const { return ids_; }
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<Vector3>& points() const { return points_; }

private:
    // The tests on rejected values rely on these starting values: -1, 0, "default" and an empty
    // list show that a bad value left the member untouched. Changing one means changing those
    // checks too.
    int count_ = -1;
    std::uint8_t small_ = 0;
    float speed_ = 0.0f;
    double ratio_ = 0.0;
    bool flag_ = false;
    std::string label_ = "default";
    Vector2 offset_;
    Vector3 target_;
    Vector4 clip_;
    Color tint_;
    Rect area_;
    Mood mood_ = Mood::Calm;
    std::vector<int> ids_;
    std::vector<std::string> names_;
    std::vector<Vector3> points_;
};

// Holds references into its tree and notes what its wake-up saw.
class PrefabLinkProbe : public MonoBehaviour {
    ENGINE_COMPONENT(PrefabLinkProbe, MonoBehaviour)
public:
    Ref<GameObject> other;
    Ref<PrefabFieldProbe> probe;
    Ref<Component> anyComponent;
    std::vector<Ref<GameObject>> list;
    int baseValue = 0;

    // Shared by every link probe and not owned. Null means no logging. A test that points it at a
    // local vector has to set it back to null before that vector goes away.
    static inline std::vector<std::string>* wakeLog = nullptr;
    // Stays false if Awake never ran, as well as when the reference was still empty at that
    // moment.
    bool sawOtherInAwake = false;

protected:
    // Awake reads the reference itself, so the flag tells whether references were filled in before
    // waking, which a check made after Instantiate could not tell.
    void Awake() override {
        sawOtherInAwake = other.get() != nullptr;
        if (wakeLog) wakeLog->push_back("Awake " + name());
    }
    void OnEnable() override {
        if (wakeLog) wakeLog->push_back("OnEnable " + name());
    }
};

// Fields of the base class apply to it.
class PrefabDerivedProbe : public PrefabLinkProbe {
    ENGINE_COMPONENT(PrefabDerivedProbe, PrefabLinkProbe)
public:
    std::string extra;
};

}  // namespace

ENGINE_REGISTER(PrefabFieldProbe);
// The second argument is the key used in documents, so "count" sets count_ and the trailing
// underscore stays out of the JSON.
ENGINE_FIELDS(PrefabFieldProbe, ENGINE_FIELD_AS(count_, "count"), ENGINE_FIELD_AS(small_, "small"),
              ENGINE_FIELD_AS(speed_, "speed"), ENGINE_FIELD_AS(ratio_, "ratio"), ENGINE_FIELD_AS(flag_, "flag"),
              ENGINE_FIELD_AS(label_, "label"), ENGINE_FIELD_AS(offset_, "offset"),
              ENGINE_FIELD_AS(target_, "target"), ENGINE_FIELD_AS(clip_, "clip"), ENGINE_FIELD_AS(tint_, "tint"),
              ENGINE_FIELD_AS(area_, "area"), ENGINE_FIELD_AS(mood_, "mood"), ENGINE_FIELD_AS(ids_, "ids"),
              ENGINE_FIELD_AS(names_, "names"), ENGINE_FIELD_AS(points_, "points"));
ENGINE_REGISTER(PrefabLinkProbe);
// The wake log and the Awake flag are left out, so they are not fields a document can set.
ENGINE_FIELDS(PrefabLinkProbe, ENGINE_FIELD(other), ENGINE_FIELD(probe), ENGINE_FIELD(anyComponent),
              ENGINE_FIELD(list), ENGINE_FIELD(baseValue));
ENGINE_REGISTER(PrefabDerivedProbe);
// Only the class's own member is listed. Keys such as "other" and "baseValue" are found in the
// base class's table.
ENGINE_FIELDS(PrefabDerivedProbe, ENGINE_FIELD(extra));

namespace {

class PrefabTest : public testing_support::WorldFixture {
protected:
    // `name` is the prefab's name: it appears in log messages and names the root when the document
    // gives no name. Another call replaces the stored prefab, so a test that wants a second copy
    // of the same document instantiates `prefab` directly.
    GameObject* Make(const std::string& text, const std::string& name = "Sample") {
        prefab = Prefab::Parse(name, text);
        return Object::Instantiate(prefab.get());
    }

    // A root with one field probe whose fields are `fields`.
    PrefabFieldProbe* ProbeWith(const std::string& fields) {
        // `fields` is pasted in as raw JSON and must bring its own braces, as in {"count": 42}.
        // The text added after it closes the component, the component array and the root object.
        GameObject* go = Make(R"({"components": [{"type": "PrefabFieldProbe", "fields": )" + fields + "}]}");
        return go->GetComponent<PrefabFieldProbe>();
    }

    // Owns the parsed prefab. Instantiate is handed only the raw pointer, so this keeps the prefab
    // alive for further copies.
    std::shared_ptr<Prefab> prefab;
};

TEST_F(PrefabTest, BuildsTheTreeWithTransformsAndComponents) {
    GameObject* root = Make(R"({
        "name": "Window", "layer": 5, "tag": "UI",
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [{"type": "PrefabFieldProbe"}],
        "children": [
            {"name": "Body", "children": [{"name": "Label", "components": [{"type": "PrefabLinkProbe"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "PrefabLinkProbe", "enabled": false}]}
        ]})");

    ASSERT_NE(root, nullptr);
    // Only the root of a copy gets the "(Clone)" suffix; the second copy below shows that Label
    // keeps its plain name.
    EXPECT_EQ(root->name(), "Window(Clone)");
    EXPECT_EQ(root->layer(), 5);
    EXPECT_EQ(root->tag(), "UI");
    EXPECT_TRUE(root->activeInHierarchy());
    EXPECT_EQ(root->transform()->localPosition(), Vector3(1, 2, 3));
    // The document gives rotation as angles in degrees, and the angle read back may differ from 90
    // by up to 0.001.
    EXPECT_NEAR(root->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(root->transform()->localScale(), Vector3(2, 2, 2));
    EXPECT_NE(root->GetComponent<PrefabFieldProbe>(), nullptr);

    ASSERT_EQ(root->transform()->childCount(), 2);
    // The path starts below the transform it is called on, so the root's own name is not part of
    // it.
    Transform* label = root->transform()->Find("Body/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    EXPECT_NE(label->GetComponent<PrefabLinkProbe>(), nullptr);
    // Transform::Find reaches inactive children too, unlike GameObject::Find, which a later test
    // expects to miss an inactive root.
    GameObject* hidden = root->transform()->Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<PrefabLinkProbe>()->enabled());

    // Each instantiation is a tree of its own.
    GameObject* second = Object::Instantiate(prefab.get());
    EXPECT_NE(second, root);
    EXPECT_EQ(second->transform()->Find("Body/Label")->gameObject()->name(), "Label");
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PrefabTest, SetsEveryKindOfField) {
    struct Case {
        const char* fields;
        // The lambdas below take auto&, which binds to a const probe here, so they can call only
        // const getters.
        std::function<bool(const PrefabFieldProbe&)> check;
    };
    const Case cases[] = {
        {R"({"count": 42})", [](auto& p) { return p.count() == 42; }},
        {R"({"count": -7.0})", [](auto& p) { return p.count() == -7; }},
        {R"({"small": 255})", [](auto& p) { return p.small() == 255; }},
        {R"({"speed": 2.5})", [](auto& p) { return p.speed() == 2.5f; }},
        {R"({"speed": 3})", [](auto& p) { return p.speed() == 3.0f; }},
        {R"({"ratio": 0.125})", [](auto& p) { return p.ratio() == 0.125; }},
        {R"({"flag": true})", [](auto& p) { return p.flag(); }},
        {R"({"label": "Start \u00e9"})", [](auto& p) { return p.label() == "Start \xc3\xa9"; }},
        {R"({"offset": [1, -2]})", [](auto& p) { return p.offset() == Vector2(1, -2); }},
        {R"({"target": [1, 2, 3.5]})", [](auto& p) { return p.target() == Vector3(1, 2, 3.5f); }},
        {R"({"clip": [0, 0, 512, 384]})", [](auto& p) { return p.clip() == Vector4(0, 0, 512, 384); }},
        {R"({"tint": [1, 0.5, 0]})", [](auto& p) { return p.tint() == Color(1, 0.5f, 0, 1); }},
        {R"({"tint": [1, 0.5, 0, 0.25]})", [](auto& p) { return p.tint() == Color(1, 0.5f, 0, 0.25f); }},
        {R"({"area": [10, 20, 30, 40]})", [](auto& p) { return p.area() == Rect(10, 20, 30, 40); }},
        {R"({"mood": 2})", [](auto& p) { return p.mood() == Mood::Angry; }},
        {R"({"ids": [3, 1, 2]})", [](auto& p) { return p.ids() == std::vector<int>{3, 1, 2}; }},
        {R"({"ids": []})", [](auto& p) { return p.ids().empty(); }},
        {R"({"names": ["a", "b"]})", [](auto& p) { return p.names() == std::vector<std::string>{"a", "b"}; }},
        {R"({"points": [[1, 2, 3], [4, 5, 6]]})",
         [](auto& p) { return p.points() == std::vector<Vector3>{{1, 2, 3}, {4, 5, 6}}; }},
    };
    for (const Case& c : cases) {
        PrefabFieldProbe* probe = ProbeWith(c.fields);
        ASSERT_NE(probe, nullptr) << c.fields;
        EXPECT_TRUE(c.check(*probe)) << c.fields;
    }
    // Checked once after all cases, so a value that is set correctly but also draws a message
    // still fails the test.
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PrefabTest, ValuesOfTheWrongTypeAreReportedAndSkipped) {
    struct Case {
        const char* fields;
        const char* report;
    };
    // Each report is only a fragment of the expected message. 3000000000 is a whole number but
    // exceeds the largest 32-bit int, 2147483647, so it is reported as out of range and not as a
    // wrong type. 256 and -1 lie one step outside either end of the 8-bit field.
    const Case cases[] = {
        {R"({"count": "ten"})", "field 'count': expects a whole number (int), got string"},
        {R"({"count": 1.5})", "field 'count': expects a whole number"},
        {R"({"count": 3000000000})", "field 'count': 3000000000 is out of range"},
        {R"({"small": 256})", "field 'small': 256 is out of range (0 to 255)"},
        {R"({"small": -1})", "field 'small': -1 is out of range"},
        {R"({"speed": true})", "field 'speed': expects a number, got bool"},
        {R"({"flag": 1})", "field 'flag': expects true or false, got number"},
        {R"({"label": 5})", "field 'label': expects a string, got number"},
        {R"({"target": [1, 2]})", "field 'target': expects an array of 3 numbers, got array"},
        {R"({"target": [1, "2", 3]})", "field 'target': expects an array of 3 numbers"},
        {R"({"tint": {"r": 1}})", "field 'tint': expects an array of 3 or 4 numbers, got object"},
        {R"({"ids": [1, "x"]})", "field 'ids': element 1: expects a whole number (int), got string"},
        {R"({"ids": 4})", "field 'ids': expects an array, got number"},
    };
    for (const Case& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check of a later one.
        logs.clear();
        // A good field beside the bad one is still set.
        std::string fields = std::string(c.fields);
        // Position 1 is just after the opening brace, so {"flag": 1} becomes {"ratio": 0.5,
        // "flag": 1}. The case text must therefore start with the brace and hold at least one
        // field, or the added comma would break the JSON.
        fields.insert(1, R"("ratio": 0.5, )");
        PrefabFieldProbe* probe = ProbeWith(fields);
        ASSERT_NE(probe, nullptr) << c.fields;
        EXPECT_TRUE(Logged(c.report)) << c.fields << " logged " << (logs.empty() ? "nothing" : logs.front());
        // 0.5 has an exact binary form, so comparing with equality is sound.
        EXPECT_EQ(probe->ratio(), 0.5) << c.fields;
        EXPECT_EQ(probe->count(), -1) << c.fields;
        EXPECT_EQ(probe->small(), 0) << c.fields;
        // For [1, "x"] the first element is good, yet the list stays empty: one bad element
        // rejects the whole array, with no partial result.
        EXPECT_TRUE(probe->ids().empty()) << c.fields;
        EXPECT_EQ(probe->label(), "default") << c.fields;
    }
}

TEST_F(PrefabTest, UnknownComponentTypesAndFieldsAreReportedAndSkipped) {
    GameObject* root = Make(R"({"name": "Box", "children": [{"name": "Inner", "components": [
        {"type": "NoSuchComponent", "fields": {"x": 1}},
        {"type": "Transform"},
        {"type": "PrefabFieldProbe", "fields": {"count": 3, "colour": [1, 1, 1]}}]}]})");

    GameObject* inner = root->transform()->Find("Inner")->gameObject();
    // Three entries are listed but only one adds a component. The unknown type is skipped, and the
    // Transform entry does not add a second transform to the one the object already has.
    EXPECT_EQ(inner->components().size(), 2u);  // the transform and the probe
    EXPECT_EQ(inner->GetComponent<PrefabFieldProbe>()->count(), 3);
    // The message locates the object by its path from the root, using the document's names, so
    // there is no "(Clone)" in it.
    EXPECT_TRUE(Logged("warning: prefab 'Sample': object 'Box/Inner': component NoSuchComponent: "
                       "no component class of that name; skipped"));
    EXPECT_TRUE(Logged("component Transform: the transform is given by the object's transform"));
    EXPECT_TRUE(Logged("component PrefabFieldProbe: field 'colour': the class has no such field; skipped"));
    // The reports are warnings: they reach `logs` but must not count as errors.
    EXPECT_TRUE(errors.empty());
}

TEST_F(PrefabTest, ReferencesResolveInsideTheCopy) {
    // References are written as paths. An empty path means the root that holds the component here,
    // and null means an empty reference. For a component field, the path finds the object and the
    // field's type picks the component. The form with "path" and "type" names the component class
    // itself, which matters for Ref<Component>, since the object's transform would fit that type
    // as well.
    GameObject* root = Make(R"({"name": "Panel", "components": [{"type": "PrefabDerivedProbe", "fields": {
            "other": "Body/Label",
            "probe": "Body",
            "anyComponent": {"path": "Body/Label", "type": "PrefabLinkProbe"},
            "list": ["", "Body", null],
            "baseValue": 7,
            "extra": "derived"}}],
        "children": [{"name": "Body", "components": [{"type": "PrefabFieldProbe"}],
                      "children": [{"name": "Label", "components": [{"type": "PrefabLinkProbe"}]}]}]})");

    auto* link = root->GetComponent<PrefabDerivedProbe>();
    ASSERT_NE(link, nullptr);
    GameObject* body = root->transform()->Find("Body")->gameObject();
    GameObject* label = root->transform()->Find("Body/Label")->gameObject();
    EXPECT_EQ(link->other.get(), label);
    EXPECT_EQ(link->probe.get(), body->GetComponent<PrefabFieldProbe>());
    EXPECT_EQ(link->anyComponent.get(), label->GetComponent<PrefabLinkProbe>());
    // The null entry keeps its place in the list, so the size is 3 and not 2.
    ASSERT_EQ(link->list.size(), 3u);
    EXPECT_EQ(link->list[0].get(), root);
    EXPECT_EQ(link->list[1].get(), body);
    EXPECT_EQ(link->list[2].get(), nullptr);
    EXPECT_EQ(link->baseValue, 7);
    EXPECT_EQ(link->extra, "derived");
    EXPECT_TRUE(link->sawOtherInAwake);  // resolved before the tree woke

    GameObject* copy = Object::Instantiate(prefab.get());
    // The expected object is looked up in the second copy. A reference still pointing into the
    // first tree would give that tree's Label and fail.
    EXPECT_EQ(copy->GetComponent<PrefabDerivedProbe>()->other.get(),
              copy->transform()->Find("Body/Label")->gameObject());
    EXPECT_TRUE(logs.empty()) << logs.front();
}

TEST_F(PrefabTest, ReferencesThatFindNothingAreReportedAndLeftEmpty) {
    // The three fields fail in different ways: no object at the path, an object without a
    // PrefabFieldProbe, and a value that is not a path at all.
    GameObject* root = Make(R"({"name": "Panel", "components": [{"type": "PrefabLinkProbe", "fields": {
            "other": "Missing/Child", "probe": "Body", "anyComponent": 3}}],
        "children": [{"name": "Body"}]})");
    auto* link = root->GetComponent<PrefabLinkProbe>();
    EXPECT_EQ(link->other.get(), nullptr);
    EXPECT_EQ(link->probe.get(), nullptr);
    EXPECT_TRUE(Logged("field 'other': no object at 'Missing/Child'; left empty"));
    EXPECT_TRUE(Logged("field 'probe': the object at 'Body' has no component of the field's type"));
    EXPECT_TRUE(Logged("field 'anyComponent': expects a path, got number"));
}

TEST_F(PrefabTest, TheTreeWakesAsOneAfterItIsBuilt) {
    std::vector<std::string> wakes;
    // Set before Make, because the components wake inside Instantiate and would otherwise go
    // unrecorded.
    PrefabLinkProbe::wakeLog = &wakes;
    GameObject* root = Make(R"({"name": "A", "components": [{"type": "PrefabLinkProbe"}], "children": [
        {"name": "B", "components": [{"type": "PrefabLinkProbe"}]},
        {"name": "C", "active": false, "components": [{"type": "PrefabLinkProbe"}]}]})");
    // Cleared while `wakes` still exists, so no probe that wakes later can write to a destroyed
    // vector. The inactive tree built further down is not logged either.
    PrefabLinkProbe::wakeLog = nullptr;
    // A parent comes before its child, and each object finishes Awake and OnEnable before the next
    // one starts. C is inactive, so it gets neither call.
    EXPECT_EQ(wakes, (std::vector<std::string>{"Awake A(Clone)", "OnEnable A(Clone)", "Awake B", "OnEnable B"}));

    Make(R"({"name": "Off", "active": false, "components": [{"type": "PrefabLinkProbe"}]})");
    // The tree was built, but its root is inactive, so searching by name gives null.
    EXPECT_FALSE(GameObject::Find("Off(Clone)"));
    EXPECT_NE(root, nullptr);
}

TEST_F(PrefabTest, InstantiateAtAPlace) {
    prefab = Prefab::Parse("Marker", R"({"transform": {"position": [9, 9, 9]}})");
    // The given place replaces the document's own position: the copy ends up at (1, 2, 3) and not
    // at (9, 9, 9).
    GameObject* go = Object::Instantiate(prefab.get(), Vector3(1, 2, 3), Quaternion::Euler(0, 0, 45));
    EXPECT_EQ(go->name(), "Marker(Clone)");
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(go->transform()->eulerAngles().z, 45.0f, 1e-3f);

    // Through the generic entry point, as an asset loaded by type name arrives.
    Object* asObject = prefab.get();
    // The static type is Object* here, so the call cannot rely on the Prefab type at compile time.
    // The result must still be the built GameObject and not a copy of the prefab.
    Object* copy = Object::Instantiate(asObject);
    ASSERT_NE(dynamic_cast<GameObject*>(copy), nullptr);
    // With no place given, the position from the document applies. The assertion above makes this
    // static_cast valid.
    EXPECT_EQ(static_cast<GameObject*>(copy)->transform()->position(), Vector3(9, 9, 9));
}

TEST_F(PrefabTest, MalformedDocumentsThrowFormatError) {
    struct Case {
        // A std::string and not a char pointer, because the last case builds its text at run time.
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"name": "A", )", "prefab 'Bad': not valid JSON at line 1"},
        {"{\n\"name\": \"A\",\n x}", "prefab 'Bad': not valid JSON at line 3"},
        {"", "not valid JSON"},
        {R"([1, 2])", "prefab 'Bad': an object is a JSON object, not array"},
        {R"({"name": 4})", "name is a string"},
        {R"({"name": "A", "children": {}})", "object 'A': children is an array"},
        {R"({"name": "A", "children": [{"name": "B", "layer": 40}]})", "object 'A/B': layer is a whole number"},
        {R"({"name": "A", "childs": []})", "object 'A': unknown key 'childs'"},
        {R"({"components": [{"fields": {}}]})", "a component has no type"},
        {R"({"components": [{"type": "X", "fields": []}]})", "the fields of X are an object"},
        {R"({"transform": {"position": [1, 2]}})", "transform position is an array of 3 numbers"},
        {R"({"active": "yes"})", "active is true or false"},
        {std::string(300, '[') + std::string(300, ']'), "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            // Parsing alone has to throw; nothing is instantiated. That is also why the
            // unregistered type X does no harm in its case.
            Prefab::Parse("Bad", c.text);
            // Records a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(PrefabTest, ResourcesAndBundlesGivePrefabs) {
    std::filesystem::create_directories(dataDir.path() / "res/UI");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before anything loads it.
    std::ofstream(dataDir.path() / "res/UI/Window.prefab.json")
        << R"({"components": [{"type": "PrefabFieldProbe", "fields": {"count": 5}}]})";
    std::ofstream(dataDir.path() / "res/UI/Tip.prefab") << R"({"name": "TipRoot"})";
    std::ofstream(dataDir.path() / "res/UI/Broken.prefab") << "{";
    // The root is global state. It is set back to an empty path below, so later tests do not
    // search this test's directory.
    Resources::SetRoot(dataDir.path() / "res");

    auto window = Resources::Load<Prefab>("UI/Window");
    ASSERT_NE(window, nullptr);
    // The name is the last part of the path without the .prefab.json ending, and it names the root
    // because the document gives none.
    EXPECT_EQ(window->name(), "Window");
    GameObject* go = Object::Instantiate(window.get());
    EXPECT_EQ(go->name(), "Window(Clone)");
    EXPECT_EQ(go->GetComponent<PrefabFieldProbe>()->count(), 5);
    // A name in the document wins over the file name: Tip.prefab gives "TipRoot(Clone)". The
    // pointer returned by Load lives until the end of the whole expression, so the prefab is still
    // there while it is copied.
    EXPECT_EQ(Object::Instantiate(Resources::Load<Prefab>("UI/Tip").get())->name(), "TipRoot(Clone)");
    // A broken file makes Load throw and not return null, even when no type is asked for.
    EXPECT_THROW(Resources::Load("UI/Broken"), FormatError);
    Resources::SetRoot({});

    BundleWriter writer;
    // The entry carries the prefab type name beside its text, and Load<Prefab> below asks for the
    // entry by name.
    writer.Add("Slot", Prefab::kTypeName, R"({"children": [{"name": "Icon"}]})");
    auto bundle = AssetBundle::LoadFromMemory(writer.Build());
    auto slot = bundle->Load<Prefab>("Slot");
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(Object::Instantiate(slot.get())->transform()->Find("Icon"), nullptr);
}

TEST(Fields, TablesAreFoundThroughTheBaseChain) {
    const ClassInfo& derived = PrefabDerivedProbe::StaticClass();
    ASSERT_NE(Fields::Find(derived, "extra"), nullptr);
    ASSERT_NE(Fields::Find(derived, "baseValue"), nullptr);
    EXPECT_EQ(Fields::Find(derived, "baseValue")->type->kind, FieldKind::Integer);
    // The search goes from a class up to its bases and never down, so the base class does not see
    // a field added by a derived one.
    EXPECT_EQ(Fields::Find(PrefabLinkProbe::StaticClass(), "extra"), nullptr);
    // Own leaves inherited fields out, which leaves just "extra".
    EXPECT_EQ(Fields::Own(derived).size(), 1u);
}

}  // namespace
}  // namespace engine
