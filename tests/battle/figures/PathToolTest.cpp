// The clip authoring scene: a tool object with its nodes, a preview figure
// (the actor) and the figure it acts against (the target), no main
// controller and no hub, on the manual clock.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "battle/figures/authoring/CPathNodeLevel.h"
#include "battle/figures/authoring/CPathTool.h"
#include "core/CScreenLogger.h"
#include "engine/gui/GUI.h"
#include "engine/io/Resources.h"
#include "engine/media/Camera.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "support/InputInjector.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The clips the figures need around an authored one.
const char* const kFigureClips = R"(4
[
 {"name":"approach","frameCount":2,"frames":[{"x":0},{"x":0}]},
 {"name":"return","frameCount":2,"frames":[{"speed":5,"anchor":1},{"speed":5,"anchor":1}]},
 {"name":"idle","frameCount":2,"frames":[{"anchor":2,"speed":5,"hold":0.5,"spriteName":"reference"},
                                         {"anchor":2,"speed":5,"hold":0.5,"spriteName":"reference"}]},
 {"name":"replay","frameCount":2,"frames":[{"anchor":2,"speed":5},{"anchor":2,"speed":5}]}
])";

// One node as a test describes it. The constructor's defaults let a test stop after the last value
// it cares about. The three texts come in the order sprite, sound, effect, and as they share a
// type, a swap would compile unnoticed.
struct TNodeSpec {
    TNodeSpec(Vector3 at_, std::int32_t anchor_ = 0, float speed_ = 10.0f, float hold_ = 0.0f, float share_ = 0.0f,
              std::string sprite_ = "pose", std::string sound_ = "", std::string effect_ = "",
              std::int32_t followMode_ = 0, bool shake_ = false)
        : at(at_), anchor(anchor_), speed(speed_), hold(hold_), share(share_), sprite(std::move(sprite_)),
          sound(std::move(sound_)), effect(std::move(effect_)), followMode(followMode_), shake(shake_) {}

    Vector3 at;
    std::int32_t anchor;
    float speed;
    float hold;
    float share;
    std::string sprite;
    std::string sound;
    std::string effect;
    std::int32_t followMode;
    bool shake;
};

class PathToolTest : public testing_support::WorldFixture {
protected:
    // The base fixture has built the world by the time the injector is bound to it. The resource
    // root and the console sink are global, so the old root is kept here for the destructor to put
    // back.
    PathToolTest() : input(*world) {
        savedRoot = engine::Resources::root();
        engine::Resources::SetRoot(dataDir.path());
        CScreenLogger::SetConsoleEnabled(true);
        CScreenLogger::SetConsoleSink([this](ELogLevel, std::string_view text) { console.emplace_back(text); });

        auto* camera = GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        auto* anchor = GameObject::Create("Anchor");
        anchor->transform()->SetParent(camera->transform(), false);
        anchor->AddComponent<UIAnchor>();
        field = GameObject::Create("Field");
        field->transform()->SetParent(anchor->transform(), false);
        // The half scale keeps local and world positions apart: the target's local x of 200 is
        // only 100 from the field's origin in world units. The expected offsets below are all
        // worked out from the local numbers.
        field->transform()->set_localScale(Vector3(0.5f, 0.5f, 1.0f));
        // The table has to exist and hold its rows before Figure() runs, since each figure is
        // handed this pointer directly.
        table = GameObject::Create("Clips")->AddComponent<CClipTable>();
        EXPECT_TRUE(table->LoadFromText(kFigureClips));

        // The order of the entries matters: the preview figure starts on the first one, which the
        // start test checks by name.
        atlas = std::make_shared<UIAtlas>("Poses");
        atlas->spriteList().push_back(Entry("first", 0.0f, 0.0f));
        // The reference pose: 40 x 80 inside, a quarter left and an eighth bottom padding.
        atlas->spriteList().push_back(Entry(std::string(CPathTool::kReferenceSpriteName), 0.25f, 0.125f));
        atlas->spriteList().push_back(Entry("pose", 0.0f, 0.0f));
        atlas->spriteList().push_back(Entry("lean", 0.0625f, 0.0f));

        actor = Figure(std::string(CPathTool::kActorName), Vector3(-200.0f, 0.0f, 0.0f));
        target = Figure(std::string(CPathTool::kTargetName), Vector3(200.0f, 30.0f, 0.0f));
        // The object carries the name that the figure controller has for the tool. The shake test
        // later looks for its tween on this object.
        toolObject = GameObject::Create(std::string(CSceneObjectController::kPathToolObjectName));
        tool = toolObject->AddComponent<CPathTool>();
        tool->SetMarkerAtlas(atlas);
    }
    // The sink holds a pointer to this fixture and writes into its console list, so it is taken
    // away before the members are destroyed.
    ~PathToolTest() override {
        CScreenLogger::SetConsoleSink(nullptr);
        CScreenLogger::SetConsoleEnabled(false);
        engine::Resources::SetRoot(savedRoot);
    }

    // Each entry is 40 x 80, with paddings as fractions of that size: 0.25 on the left is 10
    // units, and 0.125 at the bottom is 10 units as well.
    static UIAtlasSprite Entry(std::string name, float left, float bottom) {
        UIAtlasSprite e;
        e.name = std::move(name);
        e.outer = engine::Rect(0.0f, 0.0f, 40.0f, 80.0f);
        e.inner = e.outer;
        e.paddingLeft = left;
        e.paddingBottom = bottom;
        return e;
    }

    // Builds a figure with the children the controller knows by name: main sprite, shadow and
    // status slider. The sprites get no atlas here, so a preview atlas seen later was set by the
    // tool.
    GameObject* Figure(const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetParent(field->transform(), false);
        go->transform()->set_localPosition(at);
        for (std::string_view part : {CSceneObjectController::kMainSpriteName, CSceneObjectController::kShadowName}) {
            auto* child = GameObject::Create(std::string(part));
            child->transform()->SetParent(go->transform(), false);
            child->AddComponent<UISprite>();
        }
        auto* bar = GameObject::Create(std::string(CSceneObjectController::kStatusSliderName));
        bar->transform()->SetParent(go->transform(), false);
        bar->AddComponent<UISlider>()->set_sliderValue(1.0f);
        auto* figure = go->AddComponent<CSceneObjectController>();
        // There is no hub in this scene to supply the table, so it is set by hand. The home
        // position equals the place where the figure stands.
        figure->SetClipTable(table);
        figure->SetHomePosition(at);
        return go;
    }

    // A node of the clip as the designer leaves it in the scene.
    GameObject* Node(const TNodeSpec& spec) {
        // The clip tool's AddNode() gives its nodes CPathNodeLevel, where the base editor's gives
        // CPathNode.
        GameObject* node = tool->AddNode();
        node->transform()->set_localPosition(spec.at);
        auto* s = node->GetComponent<CPathNodeLevel>();
        s->anchor = spec.anchor;
        s->speed = spec.speed;
        s->hold = spec.hold;
        s->share = spec.share;
        s->soundName = spec.sound;
        s->effectName = spec.effect;
        s->followMode = spec.followMode;
        s->shake = spec.shake;
        // The clip takes a frame's sprite name from this child, so it must bear the main sprite's
        // name.
        auto* spriteObject = GameObject::Create(std::string(CPathEditorBase::kMainSpriteName));
        spriteObject->transform()->SetParent(node->transform(), false);
        auto* sprite = spriteObject->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(spec.sprite);
        return node;
    }

    // A table text with one row per clip, written as the authoring scene's resource.
    std::string WriteTable(const std::vector<CClip>& clips) {
        std::string rows;
        for (const CClip& c : clips) {
            std::string frames;
            for (const CClipFramePtr& f : c.frames) {
                // The names go into the text unescaped, so a quote or backslash in one would break
                // the row. The two extra values are not written, and a loaded frame has their
                // defaults.
                frames += fmt::format(
                    R"({}{{"x":{},"y":{},"z":{},"speed":{},"hold":{},"share":{},"spriteName":"{}","effectName":"{}",)"
                    R"("followMode":{},"anchor":{},"soundName":"{}","shake":{}}})",
                    frames.empty() ? "" : ",", f->x, f->y, f->z, f->speed, f->hold, f->share, f->spriteName,
                    f->effectName, f->followMode, f->anchor, f->soundName, f->shake);
            }
            rows += fmt::format(
                R"({}{{"name":"{}","secondName":"{}","effectNames":"{}","flash":{},"frameCount":{},"value":{},"frames":[{}]}})",
                rows.empty() ? "" : ",\n", c.name, c.secondName, c.effectNames, c.flash, c.frameCount, c.value, frames);
        }
        // An output stream does not create missing folders, so the folder has to be made first.
        std::filesystem::create_directories(dataDir.path() / "Clips");
        // A table of one row holds that row's object alone.
        const bool one = clips.size() == 1;
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before a test loads it. Each call replaces the file of the one before.
        std::ofstream(dataDir.path() / "Clips" / "authored.txt")
            << clips.size() << "\n" << (one ? "" : "[") << rows << (one ? "" : "]") << "\n";
        // The path is relative to the resource root set in the constructor and leaves out the .txt
        // ending.
        return "Clips/authored";
    }

    // Looks for the text anywhere in a captured console line, so the logger may put more around
    // it. Clear the list first when only new lines should count.
    bool Told(std::string_view text) const {
        for (const std::string& line : console)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    testing_support::InputInjector input;
    std::filesystem::path savedRoot;
    std::vector<std::string> console;
    GameObject* field = nullptr;
    CClipTable* table = nullptr;
    std::shared_ptr<UIAtlas> atlas;
    GameObject* actor = nullptr;
    GameObject* target = nullptr;
    GameObject* toolObject = nullptr;
    CPathTool* tool = nullptr;
};

// The halves go to the even neighbour on both sides of zero: 10.5 to 10, -2.5 to -2 and 11.5 to
// 12. The third node is anchored to the target, so its offset is 212.5 - 200 = 12.5, which becomes
// 12, and 40 - 30 = 10.
TEST_F(PathToolTest, TheClipIsBuiltFromTheNodesWithHalvesRoundedToEven) {
    tool->SetPathName("strike");
    tool->SetPathSecondName("strike_b");
    tool->SetEffectNames("fx_cut;fx_mend");
    tool->SetFlash(true);
    Node({{10.5f, -2.5f, 0.5f}});
    Node({{11.5f, 3.5f, 0.0f}, 0, 5.0f, 0.25f, 30.0f, "lean", "swing", "fx_spark", 1, true});
    // Relative to the target at (200, 30): the offset is what separates them.
    Node({{212.5f, 40.0f, 0.0f}, 1, 10.0f, 0.5f, 70.0f});

    const CClipPtr clip = tool->BuildClip();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "strike");
    EXPECT_EQ(clip->secondName, "strike_b");
    EXPECT_EQ(clip->effectNames, "fx_cut;fx_mend");
    EXPECT_TRUE(clip->flash);
    EXPECT_EQ(clip->frameCount, 3);
    // The clip's value is the path's total time, so it follows the nodes' speeds and holds.
    EXPECT_FLOAT_EQ(clip->value, tool->GetTotalTime());
    ASSERT_EQ(clip->frames.size(), 3u);
    const Vector3 offsets[] = {{10.0f, -2.0f, 0.0f}, {12.0f, 4.0f, 0.0f}, {12.0f, 10.0f, 0.0f}};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(clip->frames[i]->GetOffset(), offsets[i]) << i;
    const CClipFrame& f = *clip->frames[1];
    EXPECT_EQ(f.speed, 5.0f);
    EXPECT_EQ(f.hold, 0.25f);
    EXPECT_EQ(f.share, 30.0f);
    EXPECT_EQ(f.spriteName, "lean");
    EXPECT_EQ(f.soundName, "swing");
    EXPECT_EQ(f.effectName, "fx_spark");
    EXPECT_EQ(f.followMode, 1);
    EXPECT_TRUE(f.shake);
    EXPECT_EQ(clip->frames[2]->anchor, 1);
}

// A full round trip: nodes to clip, clip to table text, and text to the nodes of a second tool.
// Positions come back only to the whole unit, while the other settings must return unchanged.
TEST_F(PathToolTest, LoadingTheBuiltClipRestoresTheNodes) {
    tool->SetPathName("strike");
    tool->SetEffectNames("fx_cut");
    const TNodeSpec specs[] = {
        {{-10.5f, 0.0f, 0.0f}, 0, 8.0f, 0.0f, 0.0f, "pose"},
        {{190.0f, 25.5f, 0.0f}, 1, 6.0f, 0.25f, 40.0f, "lean", "swing", "fx_spark", 1, true},
        {{212.0f, 30.0f, 0.0f}, 1, 6.0f, 0.5f, 60.0f, "pose", "", "", 0, false},
    };
    for (const TNodeSpec& s : specs) Node(s);
    const CClipPtr built = tool->BuildClip();
    // A single clip is written without the list brackets, so this test also covers reading that
    // form.
    const std::string path = WriteTable({*built});

    // A second tool starts without nodes, so everything found on it came from the file. Its
    // anchored nodes still find the target in the scene.
    auto* loader = GameObject::Create("Loader")->AddComponent<CPathTool>();
    loader->LoadClips(path);
    EXPECT_EQ(loader->GetPathName(), "strike");
    EXPECT_EQ(loader->GetEffectNames(), "fx_cut");
    const auto& nodes = loader->GetNodes();
    ASSERT_EQ(nodes.size(), 3u);
    // Where the nodes stood, to the whole unit (halves to even), anchored ones back beside the target.
    const Vector3 restored[] = {{-10.0f, 0.0f, 0.0f}, {190.0f, 26.0f, 0.0f}, {212.0f, 30.0f, 0.0f}};
    for (std::size_t i = 0; i < 3; ++i) {
        const TNodeSpec& s = specs[i];
        GameObject* node = nodes[i].get();
        ASSERT_TRUE(node);
        EXPECT_EQ(node->transform()->parent(), loader->transform());
        EXPECT_EQ(node->transform()->localPosition(), restored[i]) << i;
        const auto* level = node->GetComponent<CPathNodeLevel>();
        ASSERT_TRUE(level);
        EXPECT_EQ(level->anchor, s.anchor);
        EXPECT_EQ(level->speed, s.speed);
        EXPECT_EQ(level->hold, s.hold);
        EXPECT_EQ(level->share, s.share);
        EXPECT_EQ(level->soundName, s.sound);
        EXPECT_EQ(level->effectName, s.effect);
        EXPECT_EQ(level->followMode, s.followMode);
        EXPECT_EQ(level->shake, s.shake);
        engine::Transform* spriteChild = node->transform()->Find(CPathEditorBase::kMainSpriteName);
        ASSERT_TRUE(spriteChild);
        auto* sprite = spriteChild->gameObject()->GetComponent<UISprite>();
        EXPECT_EQ(sprite->spriteName(), s.sprite);
        EXPECT_EQ(sprite->atlas(), nullptr) << "the loader has no marker atlas and the editor path holds none";
        // The sprites' depth follows the frame order, from 0.
        EXPECT_EQ(sprite->depth(), static_cast<int>(i));
        EXPECT_EQ(spriteChild->localPosition(), Vector3(0.0f, CPathTool::kSpriteDrop, 0.0f));
    }
    // Built again, the loaded nodes give the same clip.
    const CClipPtr again = loader->BuildClip();
    // The positions are whole numbers by now, so rounding a second time must not move them.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(again->frames[i]->GetOffset(), built->frames[i]->GetOffset()) << i;
}

// The nodes of all rows gather in one list, but their numbering starts again at Frame0 with each
// row. The name, second name and flash are those of the row read last.
TEST_F(PathToolTest, SeveralRowsFollowEachOtherAndTheLastRowNamesThePath) {
    CClip a;
    a.name = "first";
    a.frameCount = 3;
    for (int i = 0; i < 3; ++i) a.frames.push_back(std::make_shared<CClipFrame>());
    CClip b;
    b.name = "second";
    b.secondName = "second_b";
    b.flash = true;
    b.frameCount = 2;
    for (int i = 0; i < 2; ++i) b.frames.push_back(std::make_shared<CClipFrame>());
    // Two clips are written as a bracketed list, the other of the two forms WriteTable() knows.
    tool->LoadClips(WriteTable({a, b}));

    std::vector<std::string> names;
    for (const auto& node : tool->GetNodes()) names.push_back(node->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Frame0", "Frame1", "Frame2", "Frame0", "Frame1"}));
    EXPECT_EQ(tool->GetPathName(), "second");
    EXPECT_EQ(tool->GetPathSecondName(), "second_b");
    EXPECT_TRUE(tool->GetFlash());
    // The log line names the resource without its folder.
    EXPECT_TRUE(Logged(std::string("authored") + std::string(CPathTool::kLoadedText)));
}

// The cases build on each other: the second adds two nodes and takes away the atlas, and the quick
// key afterwards plays those same nodes while the atlas is still gone.
TEST_F(PathToolTest, PlayIsRefusedWithTheReasonWhileTheQuickKeyPlaysAnyway) {
    Frame();  // the tool starts: the actor's sprite takes the marker atlas
    struct TCase {
        const char* name;
        // The set-up is kept as a function and run inside the loop. Done while the table is built,
        // it would already give the first case nodes.
        std::function<void()> setUp;
        std::string_view text;
    };
    const TCase cases[] = {
        {"no nodes", [] {}, CPathTool::kNoNodesText},
        {"no atlas", [this] {
             Node({{-180.0f, 0.0f, 0.0f}});
             Node({{150.0f, 0.0f, 0.0f}});
             actor->transform()->Find(CSceneObjectController::kMainSpriteName)->gameObject()->GetComponent<UISprite>()
                 ->set_atlas(nullptr);
         }, CPathTool::kNoAtlasText},
    };
    for (const TCase& c : cases) {
        c.setUp();
        console.clear();
        // With false the check reports its result only, and the console stays empty. The A key
        // then runs into the same obstacle and gives the reason.
        EXPECT_FALSE(tool->Validate(false)) << c.name;
        EXPECT_FALSE(Told(c.text)) << c.name;
        input.KeyDown(engine::KeyCode::A);
        Frame();
        input.KeyUp(engine::KeyCode::A);
        EXPECT_TRUE(Told(c.text)) << c.name;
        // A refused play must not leave a clip behind.
        EXPECT_EQ(tool->GetClip(), nullptr) << c.name;
    }
    // B skips the checks: the clip plays on the preview figure.
    tool->SetPathName("quick");
    input.KeyDown(engine::KeyCode::B);
    Frame();
    input.KeyUp(engine::KeyCode::B);
    ASSERT_TRUE(tool->GetClip());
    EXPECT_EQ(tool->GetClip()->frames.size(), 2u);
    auto* figure = actor->GetComponent<CSceneObjectController>();
    // The clip carries the path name set just before the key press.
    EXPECT_EQ(figure->GetClipName(), "quick");
    EXPECT_EQ(figure->GetState(), CSceneObjectController::kStateActing);
}

// The second node has a share of 100 and shakes, so arriving there must start the target's
// reaction and move the view.
TEST_F(PathToolTest, PlaySetsTheSidesAndTheClipsHitAndShakeReachTheTargetAndTheView) {
    Node({{-180.0f, 0.0f, 0.0f}, 0, 20.0f});
    Node({{150.0f, 0.0f, 0.0f}, 0, 20.0f, 0.1f, 100.0f, "pose", "", "", 0, true});
    Frame();
    auto* actorFigure = actor->GetComponent<CSceneObjectController>();
    auto* targetFigure = target->GetComponent<CSceneObjectController>();
    EXPECT_EQ(targetFigure->GetSide(), 1);
    // The target is put into its idle state first, so the change to the replay state can only come
    // from the clip that is played next.
    targetFigure->ApplyAction(target, CSceneObjectController::kActionIdle);
    ASSERT_EQ(targetFigure->GetState(), CSceneObjectController::kStateIdle);

    tool->Play();
    // The actor plays from side 0 against side 1, and each figure takes the other's side as its
    // reference.
    EXPECT_EQ(actorFigure->GetSide(), 0);
    EXPECT_EQ(actorFigure->GetReferenceSide(), 1);
    EXPECT_EQ(targetFigure->GetReferenceSide(), 0);
    EXPECT_TRUE(actorFigure->IsPlaying());
    // No tween runs on the tool object before the hit, so the one counted at the end belongs to
    // the shake.
    EXPECT_EQ(CTweenEngine::CountTweens(toolObject), 0);
    bool reacted = false;
    // The loop stops on the frame in which the target reacts, so the shake tween is counted right
    // away. The limit of 600 frames makes a missing hit fail instead of looping for ever.
    for (int i = 0; i < 600 && !reacted; ++i) {
        Frame();
        reacted = targetFigure->GetState() == CSceneObjectController::kStateReplay;
    }
    EXPECT_TRUE(reacted) << "the frame with a share marks the hit on the target";
    // The same frame shakes: the tool's view gets a shake tween.
    EXPECT_EQ(CTweenEngine::CountTweens(toolObject), 1);
}

TEST_F(PathToolTest, StartPreparesTheSceneAndTheButtonSitsCentredAtTheBottom) {
    // The odd width puts the centred button on a half: (1025 - 80) / 2 = 472.5, drawn at 472.
    // Below it 20 units stay free: 768 - 722 - 26.
    engine::Screen::SetResolution(1025, 768);
    GameObject* backdrop = GameObject::Create(std::string(CPathTool::kHiddenObjectName));
    GameObject* node = Node({{0.0f, 0.0f, 0.0f}});
    Node({{10.0f, 0.0f, 0.0f}});
    // The target is given the wrong side on purpose, so that the start has to set it to 1.
    target->GetComponent<CSceneObjectController>()->SetSide(0);
    Frame();
    EXPECT_FALSE(backdrop->activeSelf());
    // The nodes are hidden once the tool starts, so they must be made before that frame.
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(target->GetComponent<CSceneObjectController>()->GetSide(), 1);
    EXPECT_EQ(tool->GetActor(), actor);
    EXPECT_TRUE(tool->GetSwitch(0));
    EXPECT_FALSE(tool->GetSwitch(CPathTool::kShowInfoSwitch));
    EXPECT_EQ(tool->GetPreviewRate(), 0.5f);
    EXPECT_FLOAT_EQ(tool->GetTotalTimeShown(), tool->GetTotalTime());
    auto* preview =
        actor->transform()->Find(CSceneObjectController::kMainSpriteName)->gameObject()->GetComponent<UISprite>();
    EXPECT_EQ(preview->atlas(), atlas.get());
    EXPECT_EQ(preview->spriteName(), "first");

    // Without this flag the test would pass when no button is drawn at all, as the rectangle is
    // checked only on a match.
    bool button = false;
    for (const auto& d : engine::GUI::DrawnThisFrame())
        if (d.text == CPathTool::kPlayCaption) {
            button = true;
            EXPECT_EQ(d.rect, engine::Rect(472.0f, 722.0f, 80.0f, 26.0f));
        }
    EXPECT_TRUE(button);
}

TEST_F(PathToolTest, TheInformationLinesShowTheValuesAndThePreviewMargins) {
    // The speed line shows the settings on the actor, not those of the node, whose speed is 10.
    actor->AddComponent<CPathNodeLevel>()->speed = 7.5f;
    Node({{0.0f, 0.0f, 0.0f}});
    Frame();
    // The start leaves this switch off, so it is turned on before the frame whose drawing is
    // checked.
    tool->SetSwitch(CPathTool::kShowInfoSwitch, true);
    tool->SetDisplayA(1.0f);
    tool->SetDisplayB(2.0f);
    tool->SetDisplayC(3.0f);
    // The idle figure shows the reference pose.
    Frame();
    std::vector<std::pair<std::string, float>> lines;
    for (const auto& d : engine::GUI::DrawnThisFrame())
        if (d.kind == engine::GuiDrawKind::Box) lines.emplace_back(d.text, d.rect.y);
    // The lines are compared in drawing order. The time is 16.666666 / 10 cut to five characters.
    // The margins belong to the reference pose: 0.25 * 40 = 10 on the left and 0.125 * 80 = 10 at
    // the bottom.
    const std::vector<std::pair<std::string, float>> expected = {
        {"B: 2", 20.0f},     {"Speed: 7.5", 50.0f}, {"A: 1", 80.0f},   {"Time: 1.666", 110.0f}, {"C: 3", 140.0f},
        {"Left: 10", 200.0f}, {"Right: 0", 230.0f}, {"Top: 0", 260.0f}, {"Bottom: 10", 290.0f},
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(PathToolTest, SpriteOffsetsAlignEachPoseWithTheReferencePose) {
    GameObject* a = Node({{0.0f, 0.0f, 0.0f}, 0, 1.0f, 0.0f, 0.0f, "pose"});
    GameObject* b = Node({{5.0f, 0.0f, 0.0f}, 0, 1.0f, 0.0f, 0.0f, "lean"});
    GameObject* c = Node({{9.0f, 0.0f, 0.0f}, 0, 1.0f, 0.0f, 0.0f, "unknown"});
    // No preview atlas yet: no offsets.
    EXPECT_EQ(tool->GetSpriteOffset(a), Vector3(0.0f, 0.0f, 0.0f));
    // The first frame starts the tool, which gives the actor's sprite the atlas that the offsets
    // are measured with.
    Frame();
    // (0.25 * 40 - 0) / 2 = 5 and 0.125 * 80 = 10; "lean" (0.0625 * 40 = 2.5): (10 - 2.5) / 2 = 3.75 -> 4.
    EXPECT_EQ(tool->GetSpriteOffset(a), Vector3(5.0f, 10.0f, 0.0f));
    EXPECT_EQ(tool->GetSpriteOffset(b), Vector3(4.0f, 10.0f, 0.0f));
    // A pose missing from the atlas gets no offset, and the log names the node it sits on.
    EXPECT_EQ(tool->GetSpriteOffset(c), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Logged(c->name() + std::string(CPathTool::kNoEntryText)));

    const std::vector<Vector3> points = tool->GetOffsetPoints(1.0f, 0.0f, 0.0f, 2.0f);
    // The pose's own offset is taken off, the shift added and the sum divided: (5 - 4 + 1) / 2 = 1
    // and (0 - 10) / 2 = -5.
    EXPECT_EQ(points[1], Vector3(1.0f, -5.0f, 0.0f));

    // Onto the actor, each shifted by its own offset.
    tool->SnapNodes(1);
    // The old node positions do not count here. The actor stands at (-200, 0), so the results are
    // -200 + 5, -200 + 4 and, for the unknown pose, -200 alone.
    EXPECT_EQ(a->transform()->localPosition(), Vector3(-195.0f, 10.0f, 0.0f));
    EXPECT_EQ(b->transform()->localPosition(), Vector3(-196.0f, 10.0f, 0.0f));
    EXPECT_EQ(c->transform()->localPosition(), Vector3(-200.0f, 0.0f, 0.0f));
}

TEST_F(PathToolTest, NamesAreComparedInOrdinalOrder) {
    // True means that the first name is the greater one, so sorting with this gives descending
    // order. Equal names must give false, as std::sort needs a strict order, and a name is smaller
    // than a longer one that begins with it.
    EXPECT_TRUE(CPathTool::CompareSpritesByName(Entry("b", 0, 0), Entry("a", 0, 0)));
    EXPECT_FALSE(CPathTool::CompareSpritesByName(Entry("a", 0, 0), Entry("a", 0, 0)));
    EXPECT_FALSE(CPathTool::CompareSpritesByName(Entry("a", 0, 0), Entry("ab", 0, 0)));
    CClip x, y;
    x.name = "return";
    y.name = "approach";
    // Clips compare the same way round: "return" comes before "approach".
    EXPECT_TRUE(CPathEditorBase::CompareClipsByName(x, y));
    EXPECT_FALSE(CPathEditorBase::CompareClipsByName(y, x));
}

}  // namespace
