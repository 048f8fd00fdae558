// The module 19 window's pip row and its pip popup: the row lays out and
// spends pips; the popup pops in, waits for a tap and flies its icon into
// the row, on the manual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../core/CoreFixture.h"
#include "engine/media/Texture2D.h"
#include "screens/module19/CModule19PipPopup.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module19/CPipRow.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "toolkit/TweenPosition.h"
#include "ui/CImageButton.h"

namespace {

// Three spend frames and three burst frames.
std::shared_ptr<UIAtlas> Atlas() {
    // The texture has no meaningful pixels, because the tests read back sprite names and never
    // look at the image.
    auto tex = std::make_shared<engine::Texture2D>(16, 16);
    std::string sprites;
    for (std::string_view prefix : {CPipRow::kSpendFramePrefix, CModule19PipPopup::kBurstFramePrefix})
        for (int i = 1; i <= 3; ++i)
            sprites += (sprites.empty() ? "" : ",") + std::string(R"({"name":")") + std::string(prefix) +
                       std::to_string(i) + R"(","x":0,"y":0,"w":4,"h":4})";
    sprites += R"(,{"name":"pip_full","x":0,"y":0,"w":4,"h":4},{"name":"pip_spent","x":0,"y":0,"w":4,"h":4})";
    return UIAtlas::FromDescription("Pips", R"({"texture":"t","sprites":[)" + sprites + "]}", tex);
}

// Fixture for a row driven directly, with no window or hub. The popup tests derive from it to
// reuse the atlas, the template pip and the marker.
class PipRowTest : public CoreFixture {
protected:
    void SetUp() override {
        atlas = Atlas();
        layout = engine::GameObject::Create("Layout");
        // The parent stands at x 1000 so that local and world positions differ. A result of -273
        // is then local and 727 is world, and a mix-up of the two fails the test.
        layout->transform()->set_localPosition({1000, 0, 0});
        templatePip = Child(layout, "Pip");
        // The click test looks for this button on a pip the row has made, so the template has to
        // carry one.
        templatePip->AddComponent<CImageButton>();
        marker = Child(layout, "Marker");
    }
    engine::GameObject* Child(engine::GameObject* parent, const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Passing false keeps the local position, so a new child sits at its parent's origin
        // instead of holding its old world position.
        go->transform()->SetParent(parent->transform(), false);
        go->AddComponent<UISprite>()->set_atlas(atlas);
        return go;
    }
    // The object must carry a UISprite, since the result is dereferenced unchecked. Everything
    // made through Child has one.
    static std::string Sprite(const engine::GameObject* go) { return go->GetComponent<UISprite>()->spriteName(); }

    std::shared_ptr<UIAtlas> atlas;
    engine::GameObject* layout = nullptr;
    engine::GameObject* templatePip = nullptr;
    engine::GameObject* marker = nullptr;
    CPipRow row;
};

TEST_F(PipRowTest, ShowLaysThePipsOutThirtyApartWithTheFirstOnesFull) {
    row.Init(templatePip, marker);
    EXPECT_FALSE(templatePip->activeSelf());
    EXPECT_FALSE(marker->activeSelf());
    row.Show(5, 2);
    ASSERT_EQ(row.GetPips().size(), 5u);
    // Local x starts at -303 and grows by 30 a pip, so index 4 is at -303 + 4 * 30 = -183.
    const float xs[] = {-303, -273, -243, -213, -183};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* pip = row.GetPips()[i].get();
        EXPECT_TRUE(pip->activeSelf());
        EXPECT_EQ(pip->transform()->parent(), layout->transform());
        EXPECT_EQ(pip->transform()->localPosition(), engine::Vector3(xs[i], -200, 0));
        EXPECT_EQ(Sprite(pip), i < 2 ? CPipRow::kFullSprite : CPipRow::kSpentSprite);
    }

    engine::GameObject* fifth = row.GetPips()[4].get();
    // Index 2 was spent under the previous Show(5, 2), so finding it full proves that pips already
    // made are repainted. The two beyond the new count are only hidden, which keeps the raw
    // pointer to the fifth valid.
    row.Show(3, 3);
    EXPECT_EQ(row.GetPips().size(), 5u) << "the surplus is kept";
    EXPECT_FALSE(fifth->activeSelf());
    EXPECT_EQ(Sprite(row.GetPips()[2].get()), CPipRow::kFullSprite);
    row.Show(5, 0);
    EXPECT_EQ(row.GetPips()[4].get(), fifth) << "and reused";
    EXPECT_TRUE(fifth->activeSelf());

    int clicks = 0;
    // The handler is set after the pips exist, so it has to reach pips made earlier. The one
    // clicked is spent, because the last Show asked for no full ones.
    row.SetClickHandler([&] { ++clicks; });
    row.GetPips()[3]->GetComponent<CImageButton>()->GetClickAction()();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PipRowTest, TakePipLowersTheFullCountToZeroAndGivesThatPipsWorldPosition) {
    row.Init(templatePip, marker);
    row.Show(3, 2);
    // The count drops first and then serves as the index: 2 becomes 1, and index 1 is at local
    // -273, or 727 in the world.
    EXPECT_EQ(row.TakePip(), engine::Vector3(1000 - 273, -200, 0));
    EXPECT_EQ(row.GetFullCount(), 1);
    EXPECT_EQ(row.TakePip(), engine::Vector3(1000 - 303, -200, 0));
    EXPECT_EQ(row.TakePip(), engine::Vector3(1000 - 303, -200, 0)) << "0 stays 0";
    EXPECT_EQ(row.GetFullCount(), 0);
    // This row never had Init or Show, so there is no transform to convert through and the plain
    // local position of index 0 comes back.
    CPipRow empty;
    EXPECT_EQ(empty.TakePip(), engine::Vector3(-303, -200, 0)) << "no pip made: the local position";
}

TEST_F(PipRowTest, TheSpendPlaysAtFiveFramesASecondAtThePipThenCallsBack) {
    row.Init(templatePip, marker);
    row.Show(4, 3);
    // TakePip must come before PlaySpend, which works on the pip at the current full count. Here 3
    // becomes 2, so index 2 at -303 + 60 = -243 is spent.
    row.TakePip();
    int spent = 0;
    row.PlaySpend([&] { ++spent; });
    EXPECT_EQ(Sprite(row.GetPips()[2].get()), CPipRow::kSpentSprite);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(marker->transform()->localPosition(), engine::Vector3(-243, -200, 0));
    // Three frames at 5 a second, then the pass's end: four steps of 0.2 s.
    Seconds(0.75);
    // The pass ends at 4 * 0.2 = 0.8 s. The check at 0.75 s falls just before that and the one at
    // 0.9 s just after it.
    EXPECT_EQ(spent, 0);
    EXPECT_TRUE(marker->activeSelf());
    Seconds(0.15);
    EXPECT_EQ(spent, 1);
    EXPECT_FALSE(marker->activeSelf());
    // A further second would be enough for another whole pass, so the count staying at 1 shows
    // that the animation does not loop.
    Seconds(1.0);
    EXPECT_EQ(spent, 1);
}

TEST_F(PipRowTest, BeforeInitOrWithAMissingObjectShowAndSpendDoNothing) {
    // The first pass has no Init at all, the second an Init without a marker. Both leave the row
    // disabled, and the spend callback is then never called, so a caller cannot rely on it to
    // continue.
    for (bool withTemplate : {false, true}) {
        CPipRow idle;
        if (withTemplate) idle.Init(templatePip, nullptr);
        idle.Show(5, 2);
        int spent = 0;
        idle.PlaySpend([&] { ++spent; });
        Seconds(1.0);
        EXPECT_FALSE(idle.IsEnabled());
        EXPECT_TRUE(idle.GetPips().empty());
        EXPECT_EQ(spent, 0);
    }
    row.Init(templatePip, marker);
    row.Show(2, 2);
    // Show(0, 0) brings the full count to 0 but keeps the two pips hidden, so index 0 would still
    // exist. Clear drops them, and an initialised row then throws where a disabled one does
    // nothing.
    row.Show(0, 0);
    row.Clear();
    EXPECT_THROW(row.PlaySpend({}), std::exception) << "a pip beyond the made ones";
}

}  // namespace

namespace {

class PipPopupTest : public PipRowTest {
protected:
    void SetUp() override {
        PipRowTest::SetUp();
        hub = MakeHub();
        window = engine::GameObject::Create("Module19")->AddComponent<CModule19Window>();
        ASSERT_EQ(hub->GetModule19Window(), window);
        // The window owns its own row, so the fixture's row member stays unused here. With three
        // of five pips full, the first one taken is index 2.
        window->GetPipRow().Init(templatePip, marker);
        window->GetPipRow().Show(5, 3);

        engine::GameObject* root = engine::GameObject::Create("PopupRoot");
        root->SetActive(false);
        icon = Child(root, "Icon");
        burst = Child(root, "Burst");
        backdrop = Child(root, "Backdrop");
        prompt = Child(root, "Prompt");
        tap = Child(root, "TapArea");
        popup = engine::GameObject::Create("PipPopup")->AddComponent<CModule19PipPopup>();
        popup->Attach(root, false);
        ASSERT_EQ(hub->GetPopupPanel(), popup);
    }
    // Sends the click message straight to the tap area, with no pointer input or hit test
    // involved.
    void Tap() { tap->SendMessage("OnClick"); }
    engine::Color PromptColour() const { return prompt->GetComponent<UISprite>()->color(); }

    CManagerHub* hub = nullptr;
    CModule19Window* window = nullptr;
    CModule19PipPopup* popup = nullptr;
    engine::GameObject* icon = nullptr;
    engine::GameObject* burst = nullptr;
    engine::GameObject* backdrop = nullptr;
    engine::GameObject* prompt = nullptr;
    engine::GameObject* tap = nullptr;
};

TEST_F(PipPopupTest, ShowingPopsTheIconInPlaysTheBurstAndBlinksThePromptUntilATap) {
    popup->Show();
    EXPECT_EQ(popup->GetRoot()->transform()->localPosition().z, -70.0f) << "raised: 50 then 20 more";
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kPoppingIn);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
    // The scales the icon takes, one every 0.1 s (a delayed call lands on the frame after its time).
    std::vector<float> scales{icon->transform()->localScale().x};
    double elapsed = 0;
    // The one second limit ends the loop if the state never changes, so the checks below fail
    // instead of the test hanging.
    while (popup->GetState() == CModule19PipPopup::kPoppingIn && elapsed < 1.0) {
        Tap();
        Frame();
        elapsed += kFrame;
        if (icon->transform()->localScale().x != scales.back()) scales.push_back(icon->transform()->localScale().x);
    }
    ASSERT_EQ(scales.size(), 4u);
    const float expected[] = {43.2f, 48.0f, 52.8f, 48.0f};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;
    EXPECT_GE(elapsed, 0.4);
    // Four delayed calls make up the 0.4 s, and the bound leaves each of them two frames of slip.
    EXPECT_LE(elapsed, 0.4 + 8 * kFrame) << "taps while popping in do nothing";
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kAnimating);
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(backdrop->activeSelf());

    // Three burst frames at 12 a second and the pass's end: four steps of 1/12 s.
    elapsed = 0;
    while (popup->GetState() == CModule19PipPopup::kAnimating && elapsed < 1.0) {
        Tap();
        Frame();
        elapsed += kFrame;
    }
    EXPECT_GT(elapsed, 4.0 / 12.0);
    EXPECT_LE(elapsed, 4.0 / 12.0 + 4 * kFrame);
    ASSERT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_TRUE(prompt->activeSelf());

    // The prompt: white 0.5 s, dark 0.3 s, and so on.
    const engine::Color white(1, 1, 1, 1), dark(0.2f, 0.2f, 0.2f, 1);
    EXPECT_EQ(PromptColour(), white);
    // Each pair holds how long the present colour lasts and the colour that follows it. The lower
    // bound gives way by half a frame to absorb rounding in the summed frame times.
    for (const auto& [seconds, colour] : {std::pair{0.5, dark}, std::pair{0.3, white}, std::pair{0.5, dark}}) {
        const engine::Color before = PromptColour();
        elapsed = 0;
        while (PromptColour() == before && elapsed < 1.0) {
            Frame();
            elapsed += kFrame;
        }
        EXPECT_EQ(PromptColour(), colour);
        EXPECT_GE(elapsed, seconds - kFrame / 2);
        EXPECT_LE(elapsed, seconds + 2 * kFrame);
    }
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
}

TEST_F(PipPopupTest, ATapFliesTheIconToThePipThenSpendsItAndClosesCancellingTheBlink) {
    popup->Show();
    // Pop-in takes about 0.4 s and the burst about 0.33 s, so one second is enough to reach the
    // waiting state.
    Seconds(1.0);
    ASSERT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
    Tap();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kFlying);
    EXPECT_FALSE(tap->activeSelf());
    EXPECT_EQ(window->GetPipRow().GetFullCount(), 2) << "the pip about to be spent is taken";
    auto* tween = icon->GetComponent<TweenPosition>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->from, engine::Vector3(0, 0, -1));
    // The third pip's world point (1000 - 243, -200) in the icon's parent space (the root at z -70).
    EXPECT_EQ(tween->to, engine::Vector3(1000 - 243, -200, 70));
    // If this tap were accepted, the full count would fall to 1 and the wrong pip would be spent.
    Tap();
    EXPECT_EQ(window->GetPipRow().GetFullCount(), 2) << "a second tap in flight does nothing";

    // The flight is over by now, but the 0.8 s spend is not. The popup closes without waiting for
    // it, and the spend carries on in the window's row.
    Seconds(0.4);
    EXPECT_TRUE(marker->activeSelf()) << "the spend plays at the pip";
    EXPECT_EQ(Sprite(window->GetPipRow().GetPips()[2].get()), CPipRow::kSpentSprite);
    EXPECT_FALSE(popup->IsShown()) << "closed";
    const engine::Color colour = PromptColour();
    // One blink cycle lasts 0.8 s, so two seconds would show a change if a delayed call were still
    // pending.
    Seconds(2.0);
    EXPECT_EQ(PromptColour(), colour) << "the blink was cancelled";
    EXPECT_NE(popup->GetState(), CModule19PipPopup::kWaitingForTap);
}

// The pip charm can pop the popup in over a window whose row shows no pip.
TEST_F(PipPopupTest, WithAnEmptyPipRowATapFliesAndClosesWithNothingSpent) {
    window->GetPipRow().Show(0, 0);
    window->GetPipRow().Clear();
    popup->Show();
    Seconds(1.0);
    ASSERT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
    Tap();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kFlying);
    Seconds(0.4);
    EXPECT_FALSE(popup->IsShown()) << "closed";
    EXPECT_FALSE(marker->activeSelf()) << "no spend played";
    EXPECT_EQ(window->GetPipRow().GetFullCount(), 0);
    // PlaySpend throws on a row without pips, so the console is searched to show that the flight
    // ended without reaching that error.
    for (const std::string& line : console) EXPECT_EQ(line.find("IndexOutOfRange"), std::string::npos) << line;
}

TEST_F(PipPopupTest, WithoutTheModule19WindowATapLeavesThePopupWaiting) {
    // Immediate destruction matters, because the window has to be gone before the popup looks for
    // it on the tap.
    engine::Object::DestroyImmediate(window->gameObject());
    popup->Show();
    Seconds(1.0);
    Tap();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
    EXPECT_TRUE(tap->activeSelf());
}

TEST_F(PipPopupTest, OpeningTwiceLiftsTheRootTwiceAndRestartsThePopInAndResetGoesIdle) {
    popup->Show();
    Seconds(0.25);
    popup->Open();
    // Show left the root at -70, and Open moves it by another 50 from where it stands instead of
    // setting a fixed depth.
    EXPECT_EQ(popup->GetRoot()->transform()->localPosition().z, -120.0f);
    // After 0.25 s the scale had moved on from its first step, so 43.2 again means the pop-in
    // started over.
    EXPECT_NEAR(icon->transform()->localScale().x, 43.2f, 1e-4f);
    popup->Reset();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kIdle);
    Tap();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kIdle);
}

TEST_F(PipPopupTest, TheModule19WindowsReturnToMainPutsAWaitingPopupBackToIdle) {
    popup->Show();
    Seconds(1.0);
    ASSERT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap);
    window->ReturnToMain();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kWaitingForTap) << "without its root the window only waits";
    // Attaching a root is what makes the difference, as the same call then resets the popup
    // through the hub.
    window->Attach(engine::GameObject::Create("Module19Root"), false);
    window->ReturnToMain();
    EXPECT_EQ(popup->GetState(), CModule19PipPopup::kIdle);
}

}  // namespace
