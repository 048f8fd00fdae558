/*
 * Tests the image button in three areas: the per-pixel alpha test that lets a press through clear
 * pixels, the callbacks and state sprites, and the frame animation with its sleeping update.
 * Atlases are generated from a function giving the alpha of each texel, so the expected result at
 * a point can be worked out by hand. The alpha test needs both the button's own flag and a static
 * switch shared by all buttons, so tests that rely on it set both.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/objects/Time.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"

using namespace engine;

namespace {

// Left half of the texture fully transparent, right half opaque.
float LeftHalfClear(int x, int) { return x < 32 ? 0.0f : 1.0f; }

class ImageButtonTest : public UiFixture {
protected:
    // A 64 × 64 image button drawn at world (0, 0) in front of a large target.
    CImageButton* MakeButtonOverBackdrop(const char* spriteName = "face") {
        atlas = MakeAtlas(64, 64, LeftHalfClear,
                          R"([{"name":"face","x":0,"y":0,"w":64,"h":64},
                              {"name":"left","x":0,"y":0,"w":32,"h":64}])");
        MakeTarget("Backdrop", 0, 0, 0, 400, 400);
        // At z -10 the button lies in front of the backdrop at 0 and would take the whole click if
        // its clear pixels did not let it through.
        GameObject* go = MakeTarget("Button", 0, 0, -10, 64, 64);
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(spriteName);
        CImageButton* button = go->AddComponent<CImageButton>();
        // With one name for the three states, hovering or pressing does not change the pixels
        // being tested.
        button->normalSprite = button->hoverSprite = button->pressedSprite = spriteName;
        button->UpdateStateSprite();
        button->SetAlphaTest(true);
        return button;
    }

    // Held by the fixture, so the atlas lasts past the return of the helper that makes it.
    std::shared_ptr<UIAtlas> atlas;
};

TEST_F(ImageButtonTest, APressOnATransparentPixelReachesTheColliderBehindWhileTheSwitchIsOn) {
    MakeCamera();
    CImageButton* button = MakeButtonOverBackdrop();
    Frame();

    struct Case {
        const char* name;
        bool switchOn;
        float x;
        const char* clicked;
        bool opaque;
    };
    // The button spans x -32 to 32, so x -16 falls on column 16, in the clear half, and x 16 on
    // column 48, in the opaque half. With the switch off the same clear column is reported as
    // opaque.
    const Case cases[] = {
        {"transparent, switch on", true, -16, "Backdrop:click", false},
        {"opaque, switch on", true, 16, "Button:click", true},
        {"transparent, switch off", false, -16, "Button:click", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageButton::alphaTestSwitch = c.switchOn;
        UiProbe::log.clear();
        Seconds(1.0);
        Click(At(c.x, 0));
        EXPECT_EQ(Count(c.clicked), 1);
        EXPECT_EQ(UiProbe::log.size(), 3u) << "press, release and click, all to one object";
        EXPECT_EQ(button->GetLastHitOpaque(), c.opaque);
    }
}

// There is no backdrop here: once the button lets the press through, no collider is left under the
// pointer and the fall-through object gets the click.
TEST_F(ImageButtonTest, ATransparentPixelOfTheOnlyColliderGivesTheFallThroughObject) {
    MakeCamera();
    atlas = MakeAtlas(64, 64, LeftHalfClear, R"([{"name":"face","x":0,"y":0,"w":64,"h":64}])");
    GameObject* go = MakeTarget("Button", 0, 0, -10, 64, 64);
    go->AddComponent<UISprite>()->set_atlas(atlas);
    go->GetComponent<UISprite>()->set_spriteName("face");
    CImageButton* button = go->AddComponent<CImageButton>();
    button->normalSprite = button->hoverSprite = button->pressedSprite = "face";
    button->UpdateStateSprite();
    button->SetAlphaTest(true);
    GameObject* fallback = MakeTarget("Fallback", 1000, 1000, 0, 1, 1);
    UICamera::fallThrough = fallback;
    CImageButton::alphaTestSwitch = true;
    Frame();
    Click(At(-16, 0));
    EXPECT_EQ(Count("Fallback:click"), 1);
    EXPECT_EQ(Count("Button:click"), 0);
}

// The alpha function makes columns 0 to 31 opaque and the rest clear. The sprite starts at x -16,
// so x 20 is 36 columns in, past its width of 32; a lookup without a bounds check would read the
// clear column 36 and call the point transparent. At x -40 the column would be -24, outside the
// texture.
TEST_F(ImageButtonTest, APointOutsideTheSpriteIsNotTransparentEvenWhereTheAtlasIs) {
    // "left" covers only the clear columns; its right neighbour in the atlas is opaque,
    // and to its left lies the texture's edge.
    atlas = MakeAtlas(64, 64, [](int x, int) { return x < 32 ? 1.0f : 0.0f; },
                      R"([{"name":"left","x":0,"y":0,"w":32,"h":64},{"name":"right","x":32,"y":0,"w":32,"h":64}])");
    CUICamera* camera = MakeCamera();
    GameObject* go = GameObject::Create("Button");
    go->AddComponent<UISprite>()->set_atlas(atlas);
    go->GetComponent<UISprite>()->set_spriteName("left");
    CImageButton* button = go->AddComponent<CImageButton>();
    button->SetAlphaTest(true);
    CImageButton::alphaTestSwitch = true;
    Frame();
    Camera* cam = camera->cachedCamera();

    struct Case {
        float x, y;
        bool transparent;
    };
    // The sprite spans world x -16..16, y -32..32; every texel of it is opaque.
    const Case cases[] = {{0, 0, false}, {20, 0, false}, {-40, 0, false}, {0, 40, false}, {0, -40, false}};
    for (const Case& c : cases) {
        input->MouseMove(At(c.x, c.y));
        Frame();
        EXPECT_EQ(button->IsTransparentAt(cam), c.transparent) << c.x << "," << c.y;
    }
    // A failed test switches itself off and then answers false, which would let the loop above
    // pass without testing anything.
    EXPECT_TRUE(button->IsAlphaTestOn()) << "no failure on the way";
    // The counter-check: the same button and pointer now fall on column 32 + 16 = 48, which is
    // clear, so the answer can also be true.
    go->GetComponent<UISprite>()->set_spriteName("right");
    input->MouseMove(At(0, 0));
    Frame();
    EXPECT_TRUE(button->IsTransparentAt(cam)) << "inside a clear sprite";
}

TEST_F(ImageButtonTest, AnAlphaOfOneStepIsVisibleAndAFailedTestSwitchesTheButtonOff) {
    // 1/255 is the smallest alpha above zero that eight bits can hold, and it already counts as
    // visible.
    atlas = MakeAtlas(8, 8, [](int, int) { return 1.0f / 255.0f; }, R"([{"name":"s","x":0,"y":0,"w":8,"h":8}])");
    CUICamera* camera = MakeCamera();
    GameObject* go = GameObject::Create("Button");
    go->AddComponent<UISprite>()->set_atlas(atlas);
    go->GetComponent<UISprite>()->set_spriteName("s");
    CImageButton* button = go->AddComponent<CImageButton>();
    button->SetAlphaTest(true);
    CImageButton::alphaTestSwitch = true;
    input->MouseMove(At(0, 0));
    Frame();
    EXPECT_FALSE(button->IsTransparentAt(camera->cachedCamera()));

    // Without a camera the test cannot run: reported once, then the button is left out.
    EXPECT_FALSE(button->IsTransparentAt(nullptr));
    EXPECT_TRUE(ConsoleHas("pixel test of Button"));
    EXPECT_FALSE(button->IsAlphaTestOn());
    // Emptied so that a second report would show up in the check below.
    console.clear();
    EXPECT_FALSE(button->IsTransparentAt(nullptr));
    EXPECT_TRUE(console.empty());
}

// The four sprites share the same pixels, since only the name that the button picks matters here.
TEST_F(ImageButtonTest, CallbacksRunInOrderWithTheIdAndStateSpritesFollowTheCollider) {
    MakeCamera();
    atlas = MakeAtlas(8, 8, [](int, int) { return 1.0f; }, R"([{"name":"n","x":0,"y":0,"w":8,"h":8},
        {"name":"h","x":0,"y":0,"w":8,"h":8},{"name":"p","x":0,"y":0,"w":8,"h":8},
        {"name":"d","x":0,"y":0,"w":8,"h":8}])");
    GameObject* go = MakeTarget("Button", 0, 0, 0, 64, 64);
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    CImageButton* button = go->AddComponent<CImageButton>();
    button->normalSprite = "n";
    button->hoverSprite = "h";
    button->pressedSprite = "p";
    button->disabledSprite = "d";
    button->id = 7;
    std::vector<std::string> calls;
    button->SetClickAction([&] { calls.push_back("action"); });
    button->SetClickCallback([&] { calls.push_back("callback"); });
    button->SetOnClick([&](int id) { calls.push_back("handler " + std::to_string(id)); });
    button->SetPressAction([&] { calls.push_back("press"); });
    button->SetOnPress([&](int id) { calls.push_back("press " + std::to_string(id)); });
    Frame();

    Click(At(0, 0));
    // The press handlers run twice, once for the press and once for the release, and the click
    // handlers follow after both.
    const std::vector<std::string> expected = {"press", "press 7", "press", "press 7", "action", "callback",
                                               "handler 7"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(sprite->spriteName(), "n") << "the release shows the normal name";

    // The selection stays on through the disabling and enabling below, and the pointer still rests
    // on the button after the click.
    button->SetSelected(true);
    EXPECT_EQ(sprite->spriteName(), "p");
    button->SetEnabled(false);
    EXPECT_EQ(sprite->spriteName(), "d");
    EXPECT_FALSE(button->IsEnabled());
    button->SetEnabled(true);
    EXPECT_EQ(sprite->spriteName(), "h") << "highlighted wins over selected";
}

TEST_F(ImageButtonTest, TheHoverAnimationAdvancesBeforeItShowsAndStopsAfterItsPasses) {
    atlas = MakeAtlas(8, 8, [](int, int) { return 1.0f; }, R"([{"name":"f3","x":0,"y":0,"w":8,"h":8},
        {"name":"f1","x":0,"y":0,"w":8,"h":8},{"name":"f2","x":0,"y":0,"w":8,"h":8},
        {"name":"other","x":0,"y":0,"w":8,"h":8}])");
    GameObject* go = GameObject::Create("Button");
    UISprite* sprite = go->AddComponent<UISprite>();
    sprite->set_atlas(atlas);
    CImageButton* button = go->AddComponent<CImageButton>();
    button->SetAnimate(true);
    button->SetFramesPerSecond(10);
    button->SetFramePrefix("f");
    Frame();
    // The frames are sorted by name, not kept in atlas order, and "other" is left out because it
    // lacks the prefix.
    EXPECT_EQ(button->GetFrames(), (std::vector<std::string>{"f1", "f2", "f3"}));

    button->SetPlaying(true);
    std::vector<std::string> shown;
    // At 10 frames a second a frame lasts 0.1 s, so a single tick of 0.07 s is too short and the
    // second one brings the first change. The 40 ticks make 2.8 s, time for many passes, so a list
    // that ends after three names shows that the animation stopped.
    for (int i = 0; i < 40; ++i) {
        Frame(0.07);
        // Only changes are recorded, so ticks that leave the sprite alone add nothing.
        if (shown.empty() || shown.back() != sprite->spriteName()) shown.push_back(sprite->spriteName());
    }
    // The empty name is the sprite before the animation touches it. The index moves from f1 to f2
    // before anything is shown, so f1 does not appear in the single pass.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "f2", "f3"}));
    EXPECT_EQ(button->GetLoopsDone(), 1);
}

TEST_F(ImageButtonTest, TheButtonSleepsWhileNotAnimatingAndWhatStartsAnAnimationShowsItsFrameInThatFrame) {
    MakeCamera();
    atlas = MakeAtlas(8, 8, [](int, int) { return 1.0f; }, R"([{"name":"f1","x":0,"y":0,"w":8,"h":8},
        {"name":"f2","x":0,"y":0,"w":8,"h":8},{"name":"f3","x":0,"y":0,"w":8,"h":8}])");
    using Step = std::function<void(CImageButton&)>;
    // Switches the animation on and finds its frames, but does not play it, so the button has no
    // reason to stay awake.
    const Step ready = [](CImageButton& b) {
        b.SetAnimate(true);
        b.SetFramePrefix("f");
    };
    struct Case {
        const char* name;
        Step before;  // leaves the button with nothing to animate
        Step start;
        const char* shows;
    };
    const Case cases[] = {
        {"played", ready, [](CImageButton& b) { b.SetPlaying(true); }, "f2"},
        {"hovered", ready, [&](CImageButton&) { input->MouseMove(At(0, 0)); }, "f2"},
        {"animation switched on", [](CImageButton& b) { b.SetFramePrefix("f"); b.SetPlaying(true); },
         [](CImageButton& b) { b.SetAnimate(true); }, "f2"},
        {"frames found", [](CImageButton& b) { b.SetAnimate(true); b.SetFramePrefix("none"); b.SetPlaying(true); },
         [](CImageButton& b) { b.SetFramePrefix("f"); }, "f2"},
        {"another pass after the last",
         [&](CImageButton& b) {
             ready(b);
             b.SetPlaying(true);
             // Four ticks of 0.07 s outlast the three frames of 0.05 s each, so the single pass is
             // over and the button can sleep before the loop count is raised.
             Frames(4, 0.07);
         },
         [](CImageButton& b) { b.SetLoopCount(2); }, "f1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "hovered" case leaves the pointer over the button's place, so it is moved away
        // before a new button is made there.
        input->MouseMove(At(300, 300));
        GameObject* go = MakeTarget("Button", 0, 0, -10, 64, 64);
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(atlas);
        CImageButton* button = go->AddComponent<CImageButton>();
        button->SetFramesPerSecond(20);
        Frame();
        c.before(*button);
        Frames(2);
        EXPECT_TRUE(button->updateAsleep());
        // Set by hand to a name that no case expects, so the name checked below must have been
        // written by the animation.
        sprite->set_spriteName("f3");
        c.start(*button);
        // One tick of 0.07 s is longer than the 0.05 s a frame lasts at 20 a second, so the button
        // must wake and advance within this frame.
        Frame(0.07);
        EXPECT_EQ(sprite->spriteName(), c.shows);
        EXPECT_FALSE(button->updateAsleep());
        // Destroyed at once, so the next case's button is the only one at this spot.
        Object::DestroyImmediate(go);
    }
}

}  // namespace
