#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/figures/CShaderFxPanel.h"
#include "core/CScreenLogger.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/objects/Random.h"
#include "engine/objects/Transform.h"
#include "support/WorldFixture.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::Vector4;

struct TSpriteSpec {
    float innerHeight = 200.0f;
    float paddingLeft = 0.2f;
    float paddingBottom = 0.1f;
    bool turned = false;
    bool withChild = true;
};

// A figure under a unit: its own panel, the break-up component and a body
// sprite of 100 x 200 whose atlas entry is 200 pixels high with 10 % bottom
// padding (20 pixels, full height 220) and 20 % left padding.
class ShaderFxPanelTest : public testing_support::WorldFixture {
protected:
    ShaderFxPanelTest() {
        CScreenLogger::SetConsoleSink([this](ELogLevel level, std::string_view text) {
            if (level == ELogLevel::Error) reported.emplace_back(text);
        });
    }
    ~ShaderFxPanelTest() override { CScreenLogger::SetConsoleSink(nullptr); }

    CShaderFxPanel* MakeFigure(const TSpriteSpec& spec = {}, bool withPanel = true) {
        unit = GameObject::Create("Unit");
        figure = GameObject::Create("Figure");
        figure->transform()->SetParent(unit->transform(), false);
        figure->transform()->set_localPosition(Vector3(30.0f, 40.0f, 0.0f));
        if (withPanel) figure->AddComponent<UIPanel>();
        if (spec.withChild) {
            auto* body = GameObject::Create(std::string(CShaderFxPanel::kSpriteChildName));
            body->transform()->SetParent(figure->transform(), false);
            body->transform()->set_localScale(Vector3(100.0f, 200.0f, 1.0f));
            if (spec.turned) body->transform()->set_localRotation(engine::Quaternion::Euler(Vector3(0.0f, 180.0f, 0.0f)));
            atlas = std::make_shared<UIAtlas>("Figures");
            atlas->set_spriteMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Diffuse")));
            UIAtlasSprite entry;
            entry.name = "hero";
            entry.outer = engine::Rect(0.0f, 0.0f, 100.0f, spec.innerHeight);
            entry.inner = entry.outer;
            entry.paddingLeft = spec.paddingLeft;
            entry.paddingBottom = spec.paddingBottom;
            atlas->spriteList().push_back(entry);
            sprite = body->AddComponent<UISprite>();
            sprite->set_atlas(atlas);
            sprite->set_spriteName("hero");
        }
        auto* fx = figure->AddComponent<CShaderFxPanel>();
        fx->SetVerticalFactor(0.5f);
        return fx;
    }

    static Vector4 ClipOf(const engine::Ref<GameObject>& piece) { return piece->GetComponent<UIPanel>()->clipRange(); }

    static std::shared_ptr<CTweenArgs> TweenArgsOf(const engine::Ref<GameObject>& piece) {
        auto* tween = piece->GetComponent<CTweenEngine>();
        return tween ? tween->args : nullptr;
    }

    int LivePieces(const CShaderFxPanel& fx) const {
        int live = 0;
        for (const auto& piece : fx.pieces()) live += piece.get() != nullptr;
        return live;
    }

    GameObject* unit = nullptr;
    GameObject* figure = nullptr;
    UISprite* sprite = nullptr;
    std::shared_ptr<UIAtlas> atlas;
    std::vector<std::string> reported;  // errors the component logged
};

void ExpectClip(const Vector4& clip, const Vector4& expected, const std::string& what) {
    EXPECT_NEAR(clip.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(clip.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(clip.z, expected.z, 1e-3f) << what;
    EXPECT_NEAR(clip.w, expected.w, 1e-3f) << what;
}

TEST_F(ShaderFxPanelTest, SplitTilesTheSpriteRowByRowFromTheLowestRowAndHidesTheFigure) {
    CShaderFxPanel* fx = MakeFigure();
    fx->ResetEffects();
    EXPECT_FLOAT_EQ(fx->offsetX(), 10.0f);
    EXPECT_FLOAT_EQ(fx->bottomPad(), 20.0f);
    EXPECT_EQ(fx->fullHeight(), 220);

    fx->Split(4);
    ASSERT_EQ(fx->pieces().size(), 4u);
    EXPECT_FALSE(figure->activeSelf());
    // yBase = 200 / 2 + 0.5 * (20 - 41) = 89.5; cells of 50 x 100.
    const Vector4 expected[] = {{-15.0f, 39.5f, 50.0f, 100.0f},
                                {35.0f, 39.5f, 50.0f, 100.0f},
                                {-15.0f, 139.5f, 50.0f, 100.0f},
                                {35.0f, 139.5f, 50.0f, 100.0f}};
    for (int i = 0; i < 4; ++i) {
        const auto& piece = fx->pieces()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(piece.get());
        ExpectClip(ClipOf(piece), expected[i], "piece " + std::to_string(i));
        EXPECT_EQ(piece->GetComponent<UIPanel>()->clipping(), UIPanel::kAlphaClip);
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_EQ(piece->transform()->parent(), unit->transform());
        EXPECT_EQ(piece->transform()->localPosition(), Vector3(30.0f, 40.0f, 0.0f));
        EXPECT_EQ(piece->transform()->localScale(), Vector3(1.0f, 1.0f, 1.0f));
        // Every piece is a whole copy with its own break-up component.
        EXPECT_NE(piece->GetComponent<CShaderFxPanel>(), nullptr);
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ShaderFxPanelTest, TheMeasurementsPlaceTheSingleCellOfASplit) {
    struct TCase {
        const char* name;
        TSpriteSpec spec;
        Vector4 clip;
    };
    const TCase cases[] = {
        // yBase = 100 + 0.5 * (20 - 41)
        {"padded sprite", {}, {10.0f, 89.5f, 100.0f, 200.0f}},
        // full height 128 corrects by 33: 100 + 0.5 * (0 - 33)
        {"128 pixels high", {128.0f, 0.2f, 0.0f, false, true}, {10.0f, 83.5f, 100.0f, 200.0f}},
        // turned round: the grid shifts the other way
        {"turned round", {200.0f, 0.2f, 0.1f, true, true}, {-10.0f, 89.5f, 100.0f, 200.0f}},
        // no sprite child: nothing measured, an empty cell at 0.5 * (0 - 41)
        {"no sprite child", {200.0f, 0.2f, 0.1f, false, false}, {0.0f, -20.5f, 0.0f, 0.0f}},
    };
    for (const TCase& c : cases) {
        CShaderFxPanel* fx = MakeFigure(c.spec);
        fx->Split(1);
        ASSERT_EQ(fx->pieces().size(), 1u) << c.name;
        ExpectClip(ClipOf(fx->pieces()[0]), c.clip, c.name);
        EXPECT_FALSE(figure->activeSelf()) << c.name;
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ShaderFxPanelTest, ASplitIntoNoPiecesOnlyHidesTheFigure) {
    for (int count : {0, -3}) {
        CShaderFxPanel* fx = MakeFigure();
        fx->Split(count);
        EXPECT_TRUE(fx->pieces().empty()) << count;
        EXPECT_FALSE(figure->activeSelf()) << count;
    }
}

TEST_F(ShaderFxPanelTest, ResetRemovesThePiecesShowsTheFigureAndFixesTheShader) {
    CShaderFxPanel* fx = MakeFigure();
    fx->PlayBurst();
    ASSERT_EQ(fx->pieces().size(), 36u);
    Frame();
    EXPECT_EQ(LivePieces(*fx), 36);

    // A new effect while one runs starts from a reset: the burst's pieces go.
    fx->PlayDrop();
    Frame();
    EXPECT_EQ(fx->pieces().size(), 4u);
    EXPECT_EQ(LivePieces(*fx), 4);

    fx->ResetEffects();
    fx->ResetEffects();
    Frame();
    EXPECT_TRUE(fx->pieces().empty());
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_EQ(unit->transform()->childCount(), 1);
    ASSERT_NE(sprite->material()->shader(), nullptr);
    EXPECT_EQ(sprite->material()->shader()->name(), CShaderFxPanel::kClipShaderName);
    EXPECT_TRUE(reported.empty());
}

// What each effect hands the tween engine for its pieces (figure as above).
TEST_F(ShaderFxPanelTest, EachEffectMovesItsPiecesAsItsTableSays) {
    struct TPieceMove {
        std::size_t index;
        Vector3 offset;
    };
    struct TCase {
        const char* name;
        void (CShaderFxPanel::*play)();
        std::size_t pieces;
        float duration;
        std::optional<float> fade;
        std::optional<CTweenEasing::EaseKind> ease;
        bool delayed;
        std::vector<TPieceMove> moves;
    };
    using E = CTweenEasing::EaseKind;
    const TCase cases[] = {
        // 6 x 6: piece 0 is the lowest left cell, centre (10 + 100/12 * -5, 89.5 + 200/12 * -5).
        {"burst", &CShaderFxPanel::PlayBurst, 36, 4.0f, 0.95f, std::nullopt, false,
         {{0, {10.0f - 500.0f / 12.0f, 89.5f - 1000.0f / 12.0f, 0.0f}}}},
        {"fall", &CShaderFxPanel::PlayFall, 36, 4.0f, std::nullopt, E::ExpoIn, true, {{0, {0.0f, -350.0f, 0.0f}}}},
        // left cells (centre x -15) sink a little, right ones (35) far.
        {"drop", &CShaderFxPanel::PlayDrop, 4, 4.0f, 0.97f, std::nullopt, false,
         {{0, {0.0f, -5.0f, 0.0f}}, {1, {0.0f, -50.0f, 0.0f}}}},
        // the lower row (centre y 39.5 < height 100) slides left, the upper (139.5) right.
        {"shear", &CShaderFxPanel::PlayShear, 4, 4.0f, 0.97f, std::nullopt, false,
         {{0, {-10.0f, -5.0f, 0.0f}}, {3, {10.0f, 5.0f, 0.0f}}}},
        // cells 40 high at y 9.5, 49.5, 89.5: rows 0, 1, 2 shift left, right, left.
        {"row shift", &CShaderFxPanel::PlayRowShift, 25, 4.0f, 0.98f, std::nullopt, false,
         {{0, {-15.0f, 0.0f, 0.0f}}, {5, {15.0f, 0.0f, 0.0f}}, {10, {-15.0f, 0.0f, 0.0f}}}},
        {"fade", &CShaderFxPanel::PlayFade, 1, 4.0f, 0.98f, std::nullopt, false, {{0, {0.0f, 0.0f, 0.0f}}}},
        {"split halves", &CShaderFxPanel::PlaySplitHalves, 2, 2.0f, 0.995f, E::ExpoInOut, false,
         {{0, {-25.0f, -37.5f, 0.0f}}, {1, {0.0f, 0.0f, 0.0f}}}},
    };
    using K = CTweenArgs;
    for (const TCase& c : cases) {
        CShaderFxPanel* fx = MakeFigure();
        (fx->*c.play)();
        ASSERT_EQ(fx->pieces().size(), c.pieces) << c.name;
        EXPECT_FALSE(figure->activeSelf()) << c.name;
        for (const auto& piece : fx->pieces()) {
            auto args = TweenArgsOf(piece);
            ASSERT_TRUE(args) << c.name;
            EXPECT_FLOAT_EQ(*args->Get<float>(K::kDuration), c.duration) << c.name;
            EXPECT_TRUE(*args->Get<bool>(K::kIsLocal)) << c.name;
            EXPECT_EQ(*args->Get<std::string>(K::kCompleteMessage), CShaderFxPanel::kDoneMethod) << c.name;
            EXPECT_EQ(args->Get<engine::Ref<GameObject>>(K::kCompleteMessageTarget)->get(), piece.get()) << c.name;
            if (c.fade) {
                EXPECT_EQ(*args->Get<std::string>(K::kUpdateMessage), CShaderFxPanel::kFadeMethod) << c.name;
                EXPECT_FLOAT_EQ(*args->Get<float>(K::kUpdateMessageParam), *c.fade) << c.name;
            } else {
                EXPECT_FALSE(args->Contains(K::kUpdateMessage)) << c.name;
            }
            if (c.ease) EXPECT_EQ(*args->Get<E>(K::kEase), *c.ease) << c.name;
            else EXPECT_FALSE(args->Contains(K::kEase)) << c.name;
            if (c.delayed) {
                const float delay = *args->Get<float>(K::kDelay);
                EXPECT_GE(delay, 0.001f) << c.name;
                EXPECT_LE(delay, 1.999f) << c.name;
            } else {
                EXPECT_FALSE(args->Contains(K::kDelay)) << c.name;
            }
        }
        for (const TPieceMove& move : c.moves) {
            auto args = TweenArgsOf(fx->pieces().at(move.index));
            const Vector3 target = *args->Get<Vector3>(K::kPosition);
            const Vector3 expected = Vector3(30.0f, 40.0f, 0.0f) + move.offset;
            EXPECT_NEAR(target.x, expected.x, 1e-3f) << c.name << " piece " << move.index;
            EXPECT_NEAR(target.y, expected.y, 1e-3f) << c.name << " piece " << move.index;
            EXPECT_NEAR(target.z, expected.z, 1e-3f) << c.name << " piece " << move.index;
        }
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(ShaderFxPanelTest, TheHalvesClipOneHalfEachWithTheSlantedLine) {
    CShaderFxPanel* fx = MakeFigure();
    fx->PlaySplitHalves();
    ASSERT_EQ(fx->pieces().size(), 2u);
    const int modes[] = {UIPanel::kLowerHalfClip, UIPanel::kUpperHalfClip};
    for (std::size_t h = 0; h < 2; ++h) {
        auto* panel = fx->pieces()[h]->GetComponent<UIPanel>();
        EXPECT_EQ(panel->clipping(), modes[h]);
        EXPECT_FLOAT_EQ(panel->clipParameter(), 0.75f);
        // centre y = 200 * 0.5 / the vertical factor 0.5
        ExpectClip(panel->clipRange(), {10.0f, 200.0f, 100.0f, 200.0f}, "half " + std::to_string(h));
    }
}

TEST_F(ShaderFxPanelTest, HalvesThatCannotBePlacedFadeTheWholeFigureInstead) {
    // No height to halve, and a vertical factor of 0 that would put the line at infinity.
    const std::function<void(CShaderFxPanel*)> setups[] = {
        [](CShaderFxPanel*) {},
        [](CShaderFxPanel* fx) { fx->SetVerticalFactor(0.0f); },
    };
    for (std::size_t i = 0; i < std::size(setups); ++i) {
        TSpriteSpec spec;
        spec.withChild = i != 0;
        CShaderFxPanel* fx = MakeFigure(spec);
        setups[i](fx);
        fx->PlaySplitHalves();
        ASSERT_EQ(fx->pieces().size(), 1u) << i;
        EXPECT_EQ(fx->pieces()[0]->GetComponent<UIPanel>()->clipping(), UIPanel::kAlphaClip) << i;
        EXPECT_TRUE(std::isfinite(ClipOf(fx->pieces()[0]).y)) << i;
    }
}

TEST_F(ShaderFxPanelTest, APieceFadesEveryUpdateAndDestroysItselfWhenItsTweenEnds) {
    CShaderFxPanel* fx = MakeFigure();
    fx->PlayFade();
    ASSERT_EQ(fx->pieces().size(), 1u);
    const engine::Ref<GameObject> piece = fx->pieces()[0];
    Frames(10);
    const float alpha = piece->GetComponent<UIPanel>()->alpha();
    EXPECT_LT(alpha, 0.98f);
    EXPECT_GT(alpha, 0.5f);
    EXPECT_EQ(figure->GetComponent<UIPanel>()->alpha(), 1.0f);

    Seconds(4.2);
    EXPECT_EQ(piece.get(), nullptr);
    // The entry of a destroyed piece stays until the next reset.
    EXPECT_EQ(fx->pieces().size(), 1u);
    EXPECT_FALSE(figure->activeSelf());
    fx->ResetEffects();
    EXPECT_TRUE(fx->pieces().empty());
    EXPECT_TRUE(figure->activeSelf());
    EXPECT_TRUE(reported.empty());
}

TEST_F(ShaderFxPanelTest, AFigureWithoutItsOwnPanelReportsTheFailureAndLeavesNoStrayCopy) {
    CShaderFxPanel* fx = MakeFigure({}, false);
    fx->PlayDrop();
    EXPECT_FALSE(reported.empty());
    // The copy that could not be clipped is gone at once; the figure still stands.
    EXPECT_TRUE(fx->pieces().empty());
    EXPECT_EQ(unit->transform()->childCount(), 1);
    EXPECT_TRUE(figure->activeSelf());
}

TEST_F(ShaderFxPanelTest, TheRandomEffectNeverFalls) {
    for (int seed = 0; seed < 60; ++seed) {
        engine::Random::InitState(seed);
        CShaderFxPanel* fx = MakeFigure();
        fx->PlayRandomEffect();
        ASSERT_FALSE(fx->pieces().empty()) << seed;
        auto args = TweenArgsOf(fx->pieces()[0]);
        ASSERT_TRUE(args) << seed;
        EXPECT_FALSE(args->Contains(CTweenArgs::kDelay)) << seed;
        EXPECT_TRUE(args->Contains(CTweenArgs::kUpdateMessage)) << seed;
    }
}

}  // namespace
