/*
 * Puts battle units on a live battle controller and checks what each change of life, status or
 * stats does to the unit's objects, its slot overlay and the side totals. The fixture builds the
 * scene from the hub up, and its placing helper then joins three things per unit: a panel in the
 * scene, a view owned by the controller and an overlay owned by the fixture. Tests change the
 * view, let frames or seconds pass where the effect is timed, and read the result from the widgets
 * themselves. Overlays and views point at each other, so tearing down a view has to clear both
 * ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleSlotPanels.h"
#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "core/CoreFixture.h"
#include "engine/objects/Transform.h"
#include "battle/figures/CSceneObjectController.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowHost.h"

namespace {

// The controller owns the views passed to it, while this class keeps only raw pointers to scene
// objects. Only the overlays in `huds` belong to the fixture itself.
class BattleUnitViewTest : public CoreFixture {
protected:
    // The order matters: FreshController asks the hub for the controller to replace and adds the
    // new one to the hub's own object, so the hub has to exist first. The summary widgets come
    // last because SetTotalsParts takes finished pointers.
    BattleUnitViewTest() {
        MakeMainController();
        engine::GameObject::Create("UI Root")->AddComponent<CWindowHost>();
        hub = MakeHub();
        battle = battle_test::FreshController(hub);
        battle->SetBattleShown(true);
        // The battle screen's side summaries.
        auto* summary = engine::GameObject::Create("Summary");
        leftLabel = Child<UILabel>(summary, "LeftLabel");
        leftBar = Child<UISprite>(summary, "LeftBar");
        rightLabel = Child<UILabel>(summary, "RightLabel");
        rightBar = Child<UISprite>(summary, "RightBar");
        bossName = Child<UILabel>(summary, "BossName");
        // The controller writes to these same five widgets, so a test reads the totals through the
        // fixture's pointers without searching the scene.
        battle->SetTotalsParts(leftLabel, leftBar, rightLabel, rightBar, bossName);
    }

    template <class T>
    static T* Child(engine::GameObject* parent, std::string name) {
        return battle_test::Child<T>(parent, std::move(name));
    }
    static void MakeSlotPanel(int slot) { battle_test::MakeSlotPanel(slot); }

    static TBattleUnit Unit(int slot, int hp, int maxHp) { return battle_test::Unit(slot, hp, maxHp); }

    // A view in its slot of the controller, bound to its own overlay.
    CBattleUnitView* Place(const TBattleUnit& unit) {
        // The raw pointer is taken before the view is moved into the controller; it stays usable
        // for as long as the controller keeps that view.
        auto view = std::make_unique<CBattleUnitView>(unit);
        CBattleUnitView* raw = view.get();
        // The panel must stand in the scene before its overlay is constructed, since an overlay
        // that finds no panel keeps a null root.
        MakeSlotPanel(unit.viewSlot);
        huds.push_back(std::make_unique<CBattleSlotHud>(unit.viewSlot));
        raw->SetSlotHud(huds.back().get());
        // The link is made in both directions: the view needs the overlay to pass changes on, and
        // binding fills the overlay from the view's current values.
        huds.back()->BindUnitView(raw);
        // View slots count from 1 and the controller's places from 0, so slot 7 goes to index 6. A
        // unit without a slot (0) would give -1, so this helper is for units with a slot from 1
        // up.
        battle->SetUnitView(unit.viewSlot - 1, std::move(view));
        return raw;
    }

    // Gives false for a part that is switched off and also for one that is not found. It reads the
    // part's own switch, not whether its parents are on.
    static bool PartActive(const CBattleSlotHud& hud, std::string_view name) {
        engine::GameObject* go = CCommonUtil::FindChild(hud.GetRoot(), name);
        return go && go->activeSelf();
    }

    CManagerHub* hub = nullptr;
    CBattleController* battle = nullptr;
    UILabel* leftLabel = nullptr;
    UISprite* leftBar = nullptr;
    UILabel* rightLabel = nullptr;
    UISprite* rightBar = nullptr;
    UILabel* bossName = nullptr;
    // Filled in the order of placing, so `huds.back()` is the overlay of the unit placed last.
    std::vector<std::unique_ptr<CBattleSlotHud>> huds;
};

// The views here are built directly, without overlay or controller slot, so slots such as 0, 11
// and -2 can be tried. Facing and position are decided apart: slot 11 has no place in the table
// yet is still mirrored, while -2 is not.
TEST_F(BattleUnitViewTest, EachViewSlotStandsAtItsPlaceAndTheRightSideIsMirrored) {
    struct TCase {
        int slot;
        bool explicitPosition;
        engine::Vector3 expected;
        bool mirrored;
    } cases[] = {
        {1, false, {-171.0f, -20.0f, -2.0f}, false},   {2, false, {-197.5f, -77.5f, -4.0f}, false},
        {3, false, {-90.0f, 0.0f, -1.0f}, false},      {4, false, {-110.0f, -57.5f, -3.0f}, false},
        {5, false, {-156.5f, -115.0f, -5.0f}, false},  {6, false, {90.0f, 0.0f, -1.0f}, true},
        {7, false, {110.0f, -57.5f, -3.0f}, true},     {8, false, {156.5f, -115.0f, -5.0f}, true},
        {9, false, {171.0f, -20.0f, -2.0f}, true},     {10, false, {224.5f, -77.5f, -4.0f}, true},
        {0, false, {0.0f, 0.0f, 30.0f}, false},
        // A slot outside the table stands where a unit without slot stands
        // instead of ending the view half built.
        {11, false, {0.0f, 0.0f, 30.0f}, true},        {-2, false, {0.0f, 0.0f, 30.0f}, false},
        {7, true, {12.0f, 34.0f, -1.0f}, true},
    };
    for (const TCase& c : cases) {
        TBattleUnit unit = Unit(c.slot, 10, 10);
        unit.explicitPosition = c.explicitPosition;
        // Set for every case, so the rows without an explicit position also prove that x and y are
        // ignored there. With it, slot 7 stands at 12, 34 and takes depth -1 instead of its table
        // value -3.
        unit.x = 12.0f;
        unit.y = 34.0f;
        CBattleUnitView view(unit);
        ASSERT_NE(view.GetUnitObject(), nullptr) << c.slot;
        const engine::Vector3 p = view.GetUnitObject()->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.slot;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.slot;
        EXPECT_FLOAT_EQ(p.z, c.expected.z) << c.slot;
        EXPECT_EQ(view.GetUnitObject()->transform()->parent(), battle->GetBattleRoot()->transform());
        // This is the y part of a quaternion, not an angle: a half turn about the y axis gives
        // sin(90°) = 1, no turn gives 0. The bound 0.9 leaves room for rounding.
        const float bodyY = view.GetBodyObject()->transform()->localRotation().y;
        if (c.mirrored) EXPECT_GT(bodyY, 0.9f) << c.slot;
        else EXPECT_FLOAT_EQ(bodyY, 0.0f) << c.slot;
        // The name label is the last required part: the view was built whole.
        EXPECT_EQ(view.GetNameText(), unit.name) << c.slot;
        view.Destroy();
    }
}

// Slot 7 starts mirrored, so the first flip must bring y down from about 1. The last check
// compares the component with its sign: a flip ending at -1 would be the same rotation but would
// fail here.
TEST_F(BattleUnitViewTest, FlippingTwiceRestoresTheFirstFacing) {
    CBattleUnitView view(Unit(7, 10, 10));
    const engine::Quaternion first = view.GetBodyObject()->transform()->localRotation();
    view.FlipBody();
    EXPECT_LT(view.GetBodyObject()->transform()->localRotation().y, 0.9f);
    view.FlipBody();
    EXPECT_FLOAT_EQ(view.GetBodyObject()->transform()->localRotation().y, first.y);
}

TEST_F(BattleUnitViewTest, APendingHitLandsAfterOneSecondClampedAtZeroWithAFloatingNumber) {
    CBattleUnitView* view = Place(Unit(7, 30, 100));
    // Setting the pending change is what ends the waiting, so the flag is raised first to make
    // that visible.
    view->SetHitAwaited(true);
    view->SetPendingHpChange(-50);
    EXPECT_FALSE(view->IsHitAwaited());

    CFloatingNumberLayer* layer = hub->GetFloatingNumberLayer();
    ASSERT_NE(layer, nullptr);
    // The battle's frame loop updates its views.
    for (int i = 0; i < 5; ++i) Frame(0.19);
    EXPECT_EQ(view->GetHp(), 30) << "still within the second";
    // Five frames of 0.19 s make 0.95 s, just short of the second; this one brings the total to
    // 1.01 s and the hit lands.
    Frame(0.06);
    EXPECT_EQ(view->GetHp(), 0);
    EXPECT_EQ(view->GetPendingHpChange(), 0);
    ASSERT_EQ(layer->GetCount(), 1u);
    const CFloatingNumber* number = layer->GetNumber(0);
    EXPECT_EQ(number->GetMotionType(), 3);
    EXPECT_EQ(number->GetMode(), 1);
    ASSERT_NE(number->GetRoot(), nullptr);
    EXPECT_EQ(number->GetRoot()->name(), "FloatingNumber0");
    auto* label = CCommonUtil::FindChildComponent<UILabel>(number->GetRoot(), "FloatingNumber0");
    ASSERT_NE(label, nullptr) << "the label in use carries the number's name";
    // The number shows the life really lost, not the damage asked for: 30 - 50 is clamped to 0, so
    // 30 is lost and not 50.
    EXPECT_EQ(label->text(), "-30");

    // Defeat: shown once, the overlay hidden, a later change ignored.
    EXPECT_EQ(view->GetDefeatCount(), 1);
    EXPECT_FALSE(PartActive(*huds.back(), CBattleSlotHud::kFaceName));
    EXPECT_FALSE(PartActive(*huds.back(), CBattleSlotHud::kHpTextName));
    view->SetPendingHpChange(-10);
    EXPECT_EQ(view->GetPendingHpChange(), 0) << "a unit at 0 takes no pending change";
    // Unlike a pending hit, SetHp takes a negative value as it is. Defeat counts on the step from
    // above 0, so moving on from 0 must leave the count at 1.
    view->SetHp(-3);
    EXPECT_EQ(view->GetDefeatCount(), 1) << "0 to -3 does not defeat again";

    // The number fades and goes after its 1.5 s.
    Seconds(1.6);
    EXPECT_EQ(layer->GetCount(), 0u);
}

TEST_F(BattleUnitViewTest, SideTotalsSumHitPointsAndAverageTheRatios) {
    CBattleUnitView* a = Place(Unit(1, 50, 100));
    Place(Unit(2, 10, 40));
    // The value is the one the unit already has; the call is there so that the left totals are
    // read after a life update with both units in place.
    a->SetHp(50);
    EXPECT_EQ(leftLabel->text(), "60");
    // The bar is the mean of each unit's own ratio, (50/100 + 10/40) / 2 = 0.375, and not total
    // life over total maximum, which would be 60/140, about 0.43.
    EXPECT_FLOAT_EQ(leftBar->fillAmount(), 0.375f);

    // A side without units shows 0 and fills 0.
    battle->RefreshRightTotals();
    EXPECT_EQ(rightLabel->text(), "0");
    EXPECT_FLOAT_EQ(rightBar->fillAmount(), 0.0f);

    // A defeated unit below 0 counts with its negative value.
    a->SetHp(-5);
    EXPECT_EQ(leftLabel->text(), "5");
    EXPECT_NEAR(leftBar->fillAmount(), 0.1f, 1e-6f) << "mean of -0.05 and 0.25";
}

// Twice 2147483647 is 4294967294, which a 32-bit signed sum cannot hold, so the totals have to be
// added up in a wider type. The right side checks the same at the negative end.
TEST_F(BattleUnitViewTest, SideTotalsOfTheLargestLivesAreSummedWithoutOverflow) {
    constexpr std::int32_t kMax = 2147483647;
    Place(Unit(1, kMax, kMax));
    Place(Unit(2, kMax, kMax))->SetHp(kMax);
    EXPECT_EQ(leftLabel->text(), "4294967294");
    EXPECT_FLOAT_EQ(leftBar->fillAmount(), 1.0f);
    // The lowest 32-bit value is written as -kMax - 1 because negating kMax stops one short of it.
    Place(Unit(6, -kMax - 1, kMax));
    Place(Unit(7, -kMax - 1, kMax))->SetHp(-kMax - 1);
    EXPECT_EQ(rightLabel->text(), "-4294967296");
}

// With boss mode on, the right side ignores units of other types and does not add up several
// bosses.
TEST_F(BattleUnitViewTest, BossModeShowsTheLastBossUnitOnly) {
    battle->SetBossMode(true);
    battle->SetBossTypeId(301);
    bossName->set_text("before");
    TBattleUnit other = Unit(6, 70, 100);
    other.typeId = 999;
    Place(other);
    battle->RefreshRightTotals();
    EXPECT_EQ(rightLabel->text(), "0");
    // Without a matching unit the life text falls to 0, but the name label is left as it was.
    EXPECT_EQ(bossName->text(), "before");
    Place(Unit(7, 20, 100));
    CBattleUnitView* last = Place(Unit(9, 30, 60));
    last->SetHp(30);
    // Both boss units are present: a sum would show 50 and a mean fill 0.35. The result is slot 9
    // alone, 30 and 30/60.
    EXPECT_EQ(rightLabel->text(), "30");
    EXPECT_FLOAT_EQ(rightBar->fillAmount(), 0.5f);
    EXPECT_EQ(bossName->text(), "Unit9");
}

TEST_F(BattleUnitViewTest, BindingAnOverlayShowsFillsAndTextsAtOnce) {
    CBattleUnitView* view = Place(Unit(3, 30, 120));
    CBattleSlotHud& hud = *huds.back();
    EXPECT_EQ(hud.GetSide(), 1);
    auto* hp = CCommonUtil::FindChildComponent<UISprite>(hud.GetRoot(), CBattleSlotHud::kHpFillName);
    auto* trail = CCommonUtil::FindChildComponent<UISprite>(hud.GetRoot(), CBattleSlotHud::kTrailingFillName);
    auto* text = CCommonUtil::FindChildComponent<UILabel>(hud.GetRoot(), CBattleSlotHud::kHpTextName);
    EXPECT_FLOAT_EQ(hp->fillAmount(), 0.25f);
    // Binding sets the trailing fill straight to 30/120 as well; only later changes make it lag
    // behind.
    EXPECT_FLOAT_EQ(trail->fillAmount(), 0.25f);
    EXPECT_EQ(text->text(), "30/120");
    hud.SetVisible(true);
    EXPECT_FALSE(PartActive(hud, CBattleSlotHud::kLevelLabelName)) << "not a boss";
    view->SetHp(60);
    EXPECT_FLOAT_EQ(hp->fillAmount(), 0.5f);
    EXPECT_EQ(text->text(), "60/120");
    // The trailing fill follows over the next frames.
    for (int i = 0; i < 120; ++i) {
        Frame();
        // The overlay is not stepped by the frame here, so the test moves the trailing fill by
        // hand after each one. It only has to come within 0.01 of the new 60/120.
        hud.UpdateTrailingFill();
    }
    EXPECT_NEAR(trail->fillAmount(), 0.5f, 0.01f);
    // Without a panel in the scene the overlay stays empty and logs its errors.
    CBattleSlotHud missing(4);
    EXPECT_EQ(missing.GetRoot(), nullptr);
    // There is no root to switch, so returning from this call without a crash is the check.
    missing.SetVisible(true);
}

TEST_F(BattleUnitViewTest, TintsAndFreezesFollowTheStatusBitsThatRemain) {
    CBattleUnitView* view = Place(Unit(2, 30, 100));
    auto* body = view->GetBodyObject()->GetComponent<UISprite>();
    auto* soc = view->GetUnitObject()->GetComponent<CSceneObjectController>();
    ASSERT_NE(soc, nullptr);
    // The bits are changed before the callback is called, because the callback works out tint and
    // freeze from the statuses that are still set.
    auto setStatus = [&](int status, bool on) {
        const std::uint32_t mask = CBattleController::kStatusMasks[static_cast<std::size_t>(status)];
        view->SetStatusBits(on ? (view->GetStatusBits() | mask) : (view->GetStatusBits() & ~mask));
        battle->CallStatusCallback(status, 1, on);
    };
    setStatus(3, true);
    EXPECT_FLOAT_EQ(body->color().r, 0.6666667f);
    setStatus(2, true);
    EXPECT_FLOAT_EQ(body->color().r, 1.0f);
    // Green tells the two tints apart: 175/255 is about 0.686 against 0.667 for status 3. Status 2
    // wins while both hold.
    EXPECT_FLOAT_EQ(body->color().g, 175.0f / 255.0f);
    setStatus(2, false);
    EXPECT_FLOAT_EQ(body->color().g, 0.6666667f) << "status 3 still holds";

    setStatus(1, true);
    setStatus(6, true);
    // Frozen by hand, so what follows tests only when the freeze is lifted: not while another
    // freezing status remains.
    soc->SetFrozen(true);
    setStatus(1, false);
    EXPECT_TRUE(soc->GetFrozen()) << "status 6 still freezes";
    setStatus(6, false);
    setStatus(3, false);
    EXPECT_FALSE(soc->GetFrozen());
}

// Arrows compare the current stats with those the unit was built with, 10 and 4: 12 is a rise, 3
// is a fall, and a return to 10 hides the A arrows.
TEST_F(BattleUnitViewTest, StatArrowsShowTheChangeAndStackWhenBothStatsMoved) {
    TBattleUnit unit = Unit(3, 30, 100);
    unit.statA = 10;
    unit.statB = 4;
    CBattleUnitView* view = Place(unit);
    auto arrow = [&](std::string_view name) {
        return CCommonUtil::FindChild(view->GetUnitObject(), "Status/" + std::string(name));
    };
    view->SetStatA(12);
    view->RefreshStatArrows();
    EXPECT_TRUE(arrow("StatAUp")->activeSelf());
    EXPECT_FALSE(arrow("StatADown")->activeSelf());
    EXPECT_FLOAT_EQ(arrow("StatAUp")->transform()->localPosition().y, 0.0f);
    view->SetStatB(3);
    view->RefreshStatArrows();
    EXPECT_TRUE(arrow("StatBDown")->activeSelf());
    EXPECT_FLOAT_EQ(arrow("StatAUp")->transform()->localPosition().y, -10.0f) << "A sits below a shown B arrow";
    view->SetStatA(10);
    view->RefreshStatArrows();
    EXPECT_FALSE(arrow("StatAUp")->activeSelf());
}

TEST_F(BattleUnitViewTest, EachHitRisesAsItsOwnCopyAndTheFinishedOnesGo) {
    CBattleUnitView* view = Place(Unit(4, 30, 100));
    view->SpawnHitEffect();
    Seconds(0.5);
    view->SpawnHitEffect();
    ASSERT_EQ(view->GetHitEffectCount(), 2u);
    EXPECT_TRUE(view->GetHitEffect(0)->activeSelf());
    Seconds(0.6);
    EXPECT_EQ(view->GetHitEffectCount(), 1u) << "the first fade's end removes the copy whose rise ended";
    Seconds(0.6);
    EXPECT_EQ(view->GetHitEffectCount(), 0u);
}

TEST_F(BattleUnitViewTest, RevivalRestoresTheStartValuesAndShowsTheOverlay) {
    TBattleUnit unit = Unit(8, 40, 100);
    unit.value2 = 6;
    CBattleUnitView* view = Place(unit);
    CBattleSlotHud& hud = *huds.back();
    hud.SetVisible(true);
    // Both fields start non-zero, so the zeros read after the defeat come from the defeat itself.
    view->SetStatusBits(0x2 | 0x400);
    view->SetStateFlags(0x1000);
    view->SetHp(0);
    EXPECT_FALSE(PartActive(hud, CBattleSlotHud::kFaceName));
    EXPECT_EQ(view->GetStatusBits(), 0u) << "a defeated unit keeps no statuses";
    EXPECT_EQ(view->GetStateFlags(), 0u);
    // Changed after the defeat, so the 6 read later can only come from the revival. Life likewise
    // returns to the starting 40, not to the maximum of 100.
    view->SetValue2(1);
    view->Revive();
    EXPECT_EQ(view->GetHp(), 40);
    EXPECT_EQ(view->GetValue2(), 6);
    EXPECT_EQ(view->GetMaxHp(), 100);
    EXPECT_TRUE(PartActive(hud, CBattleSlotHud::kFaceName));
    EXPECT_EQ(view->GetUnitObject()->GetComponent<CSceneObjectController>()->GetLastAction(), 1);
}

TEST_F(BattleUnitViewTest, TearingDownReleasesTheOverlayAndReportsOnlyAttachedModels) {
    CBattleUnitView* view = Place(Unit(5, 30, 100));
    CBattleSlotHud& hud = *huds.back();
    // Only the view's scene parts go; the controller still owns the view object, which is why it
    // can be asked for its unit object afterwards. The overlay must drop its pointer to the view.
    view->Destroy();
    EXPECT_EQ(view->GetUnitObject(), nullptr);
    EXPECT_EQ(hud.GetUnitView(), nullptr);
    EXPECT_TRUE(PartActive(hud, CBattleSlotHud::kBackName));
    EXPECT_TRUE(battle->GetLoadedEffectNames().empty());
    EXPECT_TRUE(battle->GetKind4Models().empty());
}

TEST_F(BattleUnitViewTest, AModelThatIsNotThereIsRequestedEveryTimeButRememberedOnce) {
    CBattleUnitView* view = Place(Unit(5, 30, 100));
    view->AttachModel("NoSuchModel");
    view->AttachModel("NoSuchModel");
    // Requests are not merged, so two calls for the same absent model leave two entries, whereas
    // the list of remembered names holds each name once.
    EXPECT_EQ(battle->GetRequestedAssets().size(), 2u);
    EXPECT_FALSE(view->IsModelAttached());
    battle->RememberModel("m1");
    battle->RememberModel("m1");
    EXPECT_EQ(battle->GetLoadedEffectNames().size(), 1u);
}

}  // namespace
