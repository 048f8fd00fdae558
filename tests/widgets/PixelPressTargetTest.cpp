// The pixel-accurate press target on a real UI camera: the texel under the
// pointer decides, a transparent press goes on to the neighbours in order,
// and the panel two levels up hears which target took it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "input/PointerFixture.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "widgets/CPixelPressTarget.h"
#include "widgets/CPressPanel.h"
#include "widgets/CWalkingFigure.h"

namespace {

using engine::Vector3;

// A 64 × 64 texture whose pixels have the alpha alphaAt(x, y) (rows bottom-up).
std::shared_ptr<UIAtlas> MakeAtlas(float (*alphaAt)(int, int)) {
    auto tex = std::make_shared<engine::Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, engine::Color(1, 1, 1, alphaAt(x, y)));
    // The one sprite covers the whole texture, so a texel counted within the sprite is the same
    // texel in the texture.
    return UIAtlas::FromDescription("Atlas", R"({"texture":"t","sprites":[{"name":"s","x":0,"y":0,"w":64,"h":64}]})",
                                    tex);
}
// Columns 0 to 31 are clear and 32 to 63 opaque, so the border runs through the target's centre.
float LeftHalfClear(int x, int) { return x < 32 ? 0.0f : 1.0f; }
float AllClear(int, int) { return 0.0f; }
float AllOpaque(int, int) { return 1.0f; }
// The smallest alpha above zero that an 8-bit channel can hold, for testing the limit of what
// counts as transparent.
float Faint(int, int) { return 1.0f / 255.0f; }

class PixelPressTargetTest : public PointerFixture {
protected:
    void SetUp() override {
        engine::GameObject* anchor = engine::GameObject::Create("Anchor");
        anchor->transform()->SetParent(camera->transform(), false);
        anchor->AddComponent<UIAnchor>();
        engine::GameObject* panelObject = engine::GameObject::Create("Picture");
        panel = panelObject->AddComponent<CPressPanel>();
        // In this mode the panel keeps the name of the target that took the press, and the tests
        // read it through GetPressedName. An empty name means that no target took it.
        panel->mode = CPressPanel::kModeNames;
        // Targets go under this group and the group under the panel. A target finds its owner two
        // levels up, so leaving out the group would break the link.
        group = engine::GameObject::Create("Pieces");
        group->transform()->SetParent(panelObject->transform(), false);
    }
    // A 64 × 64 target centred on the screen's centre.
    CPixelPressTarget* MakeTarget(const std::string& name, float (*alphaAt)(int, int)) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(group->transform(), false);
        // The scale equals the texture's size, so one texel is one unit wide.
        go->transform()->set_localScale(Vector3(64, 64, 1));
        auto* sprite = go->AddComponent<UISprite>();
        sprite->set_atlas(MakeAtlas(alphaAt));
        sprite->set_spriteName("s");
        auto* target = go->AddComponent<CPixelPressTarget>();
        target->Name = name;
        return target;
    }
    // The pointer dx, dy screen pixels from the centre, then the press message.
    void PressAt(CPixelPressTarget* target, float dx, float dy) {
        input->MouseMove(At(dx, dy));
        // The frame lets the new pointer position take effect before the press reads it.
        Frame();
        target->OnPressed();
    }
    CPressPanel* panel = nullptr;
    engine::GameObject* group = nullptr;
};

TEST_F(PixelPressTargetTest, StartSetsItsDepthMessageColliderAndOwner) {
    CPixelPressTarget* target = MakeTarget("A", AllOpaque);
    // Owner, Sprite, depth and collider are set when the target starts, so a frame has to pass
    // before they are read.
    Frame();
    EXPECT_EQ(target->transform()->localPosition().z, CPixelPressTarget::kLocalZ);
    EXPECT_EQ(target->Owner.get(), panel);
    EXPECT_EQ(target->Sprite.get(), target->GetComponent<UISprite>());
    // The fixture adds neither a message nor a collider; both come with the target.
    const auto* message = target->GetComponent<UIButtonMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->functionName, CPixelPressTarget::kPressMethod);
    EXPECT_EQ(static_cast<int>(message->trigger), 3);
    // The size is in local units: 1 × 1 times the scale of 64 covers the whole 64 × 64 picture.
    EXPECT_EQ(target->GetComponent<engine::BoxCollider>()->size(), Vector3(1, 1, 20));
}

TEST_F(PixelPressTargetTest, TheTexelUnderThePointerDecides) {
    // The test samples halfway between the pointer and the target's centre:
    // a pointer 20 pixels off the centre reads the texel 10 pixels off.
    struct Case {
        const char* what;
        float (*alpha)(int, int);
        float dx;
        bool hit;
    };
    // A pointer at 20 reads column 32 + 10 = 42, which is opaque, and one at -20 reads column 22,
    // which is clear. Alpha has no threshold other than 0: 1/255 is a hit.
    const Case cases[] = {
        {"opaque right half", LeftHalfClear, 20, true},
        {"transparent left half", LeftHalfClear, -20, false},
        {"1/255 counts as opaque", Faint, 0, true},
        {"exactly 0 is transparent", AllClear, 0, false},
    };
    for (const Case& c : cases) {
        CPixelPressTarget* target = MakeTarget(c.what, c.alpha);
        Frame();
        input->MouseMove(At(c.dx, 0));
        Frame();
        EXPECT_EQ(target->HitTest(), c.hit) << c.what;
        // Each case's target lies on the same spot, so the old one is switched off before the next
        // is made.
        target->gameObject()->SetActive(false);
    }
}

TEST_F(PixelPressTargetTest, ASpriteWithoutAReadableTextureNeverTakesAPress) {
    CPixelPressTarget* target = MakeTarget("A", AllOpaque);
    Frame();
    // The second argument of Apply gives up the readable copy of the pixels. The texture is fully
    // opaque, so the missing hit can only come from its being unreadable.
    target->Sprite.get()->mainTexture2D()->Apply(false, true);
    PressAt(target, 0, 0);
    EXPECT_TRUE(panel->GetPressedName().empty());
}

TEST_F(PixelPressTargetTest, ATransparentPressGoesToTheFirstOpaqueNeighbourInItsBox) {
    CPixelPressTarget* top = MakeTarget("top", LeftHalfClear);
    CPixelPressTarget* clear = MakeTarget("clear", AllClear);
    CPixelPressTarget* under = MakeTarget("under", AllOpaque);
    CPixelPressTarget* elsewhere = MakeTarget("elsewhere", AllOpaque);
    elsewhere->transform()->set_localPosition(Vector3(300, 0, 0));
    Frame();
    top->Neighbour1 = elsewhere;  // opaque, but the pointer is outside its box
    top->Neighbour2 = clear;
    top->Neighbour3 = under;
    // The press at -20 finds column 22 of top clear and goes through the neighbours in order. The
    // first has its box around x = 300, the second is under the pointer but clear, and the third
    // is opaque and takes the press.
    PressAt(top, -20, 0);
    EXPECT_EQ(panel->GetPressedName(), "under");
    PressAt(top, 20, 0);
    EXPECT_EQ(panel->GetPressedName(), "top") << "its own opaque texel comes first";
}

TEST_F(PixelPressTargetTest, AMissingNeighbourEndsTheSearch) {
    CPixelPressTarget* top = MakeTarget("top", LeftHalfClear);
    CPixelPressTarget* clear = MakeTarget("clear", AllClear);
    CPixelPressTarget* under = MakeTarget("under", AllOpaque);
    Frame();
    // Neighbour2 is left empty on purpose. The search ends at that gap and doesn't reach the
    // opaque Neighbour3, so neighbours have to be filled in from the first without holes.
    top->Neighbour1 = clear;
    top->Neighbour3 = under;
    PressAt(top, -20, 0);
    EXPECT_TRUE(panel->GetPressedName().empty());
}

TEST_F(PixelPressTargetTest, APressThroughTheCameraPutsAWalkingFigureUnderThePointer) {
    panel->mode = CPressPanel::kModeFigures;
    engine::GameObject* prefab = engine::GameObject::Create("FigurePrefab");
    engine::GameObject* body = engine::GameObject::Create("Body");
    body->transform()->SetParent(prefab->transform(), false);
    body->AddComponent<UISprite>();
    // The prefab only serves as a template, so it is inactive and doesn't take part in the scene
    // itself.
    prefab->SetActive(false);
    panel->figurePrefab = prefab;
    MakeTarget("top", LeftHalfClear);
    Frame();
    // This press goes the whole way from the pointer through the camera to the target, where the
    // other tests call OnPressed directly. At x = 20 the texel is opaque, so top takes it itself.
    Press(20, 10);
    Release(20, 10);
    EXPECT_EQ(panel->GetFigureCount(), 1);
    ASSERT_EQ(panel->GetComponentsInChildren<CWalkingFigure>().size(), 1u);
    const CWalkingFigure* figure = panel->GetComponentsInChildren<CWalkingFigure>()[0];
    EXPECT_EQ(figure->Kind, 1);
    EXPECT_TRUE(figure->Forward);
    EXPECT_EQ(figure->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
    // The figure stands at the pointer's full offset from the centre, (20, 10), not at the halved
    // offset used for reading the texel.
    EXPECT_NEAR(figure->BasePosition.x, 20.0f, 0.01f);
    EXPECT_NEAR(figure->BasePosition.y, 10.0f, 0.01f);
}

}  // namespace
