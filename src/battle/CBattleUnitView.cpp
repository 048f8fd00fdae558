/*
 * Spawns one battle figure under the battle root, binds its named child parts and then keeps hp,
 * bars, labels, badges, marks and placement in step with what callers hand in. The constructor
 * runs Build, which lays the parts out around the prefab's own body sprite; AttachModel later
 * replaces that body with a model and lays out again. A change of hp waits in pendingHpChange_
 * until the per-frame Update passes it to SetHp, which also refreshes the slot overlay and side
 * totals and starts the defeated look. Many public operations catch and log their own exceptions,
 * while the small ones without a try block pass them to the caller.
 */
#include "battle/CBattleUnitView.h"

#include <cmath>
#include <stdexcept>

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CFloatingNumberLayer.h"
#include "battle/CModelMotion.h"
#include "battle/figures/CShaderFxPanel.h"
#include "battle/RequirePart.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "data/tables/CModelCodeTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "battle/figures/CAfterimageTrail.h"
#include "battle/figures/CSceneObjectController.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/CUITweenUtil.h"
#include "services/ServerArithmetic.h"
#include "services/TSpawnOptions.h"
#include "toolkit/TweenPosition.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

namespace {

// Looks the controller up afresh on each call and gives null while there is no hub, so callers
// test the result before use.
CBattleController* Controller() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetBattleController() : nullptr;
}

// The engine keeps rotations normalised.
engine::Quaternion Normalised(engine::Quaternion q) {
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // A length near zero would make the divisions below blow up, so such input becomes the
    // identity rotation.
    if (n < 1e-6f) return engine::Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
    return engine::Quaternion(q.x / n, q.y / n, q.z / n, q.w / n);
}

// A bar over a maximum of 0 fills 0.
float Ratio(std::int32_t value, std::int32_t maximum) {
    // Both operands are cast because 30 of 40 as integers would divide to 0 instead of 0.75.
    return maximum == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}

using battle_parts::Require;

// Accepts null, so LayoutParts can hand over optional parts such as the badges without testing
// them first.
void SetLocalY(engine::GameObject* go, float y) {
    if (!go) return;
    engine::Vector3 p = go->transform()->localPosition();
    p.y = y;
    go->transform()->set_localPosition(p);
}

// Item row fields the battle views read.
struct TBattleRowView {
    // RowView fills these by position, so the order here and the order of its initialiser must
    // change together. The fields share one type, so the compiler would not notice two of them
    // swapped.
    std::int32_t itemClass, soundCategory, modeSwitch, baseModel, advancedModel, scalePercent, defaultMotion;
};
TBattleRowView RowView(const CItemRow& row) {
    const TItemRow& d = row.Data();
    return {d.itemClass, d.group, d.battleKind, d.battleValueA, d.battleValueB, d.battleByteA, d.battleByteB};
}

}  // namespace

// A failure inside Build is logged and not passed on. The view then exists with whatever members
// were set up to that point, so callers can meet null part references.
CBattleUnitView::CBattleUnitView(TBattleUnit unit) {
    try {
        Build(unit);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// The steps depend on each other: position and parts come first, then the facing, then
// LayoutParts, and last the scene controller settings. If the prefab cannot be spawned, Build
// returns at once and the value fields keep their defaults.
void CBattleUnitView::Build(const TBattleUnit& unit) {
    CBattleController* controller = Controller();
    engine::GameObject* root = controller ? controller->GetBattleRoot() : nullptr;
    engine::GameObject* go = SpawnUnder(kUnitPrefabName, root ? root->transform() : nullptr, true);
    unitObject_ = go;
    if (!go) return;
    // The box is 136 high and its centre is raised by 60. With a prefab centre at y 0 it reaches
    // from -8 to 128, so it covers the figure above its foot point.
    if (auto* box = go->GetComponent<engine::BoxCollider>()) {
        box->set_size(engine::Vector3(64.0f, 136.0f, 0.1f));
        box->set_center(box->center() + engine::Vector3(0.0f, 60.0f, 0.0f));
    }
    if (auto* panel = go->GetComponent<UIPanel>()) {
        // Both hooks hold a raw this pointer, so the view must stay alive for as long as the panel
        // can call them.
        panel->SetCallbackHook4([this] { ShowValueLabel(); });
        panel->SetCallbackHook5([this] { HideValueLabel(); });
    }
    if (auto* anchor = CCommonUtil::FindChildComponent<UISprite>(go, kAnchorName)) anchorObject_ = anchor->gameObject();
    fallbackModelId_ = 0;
    typeId_ = unit.typeId;
    // Kind 4 with type id 120 gives the object name "Unit_boss_120"; kind 3 gives
    // "Unit_summon_120", and other kinds "Unit_unit_120".
    const std::string_view kindPart = unit.kind == 4 ? kKind4Part : unit.kind == 3 ? kKind3Part : kOtherKindPart;
    go->set_name(std::string(kObjectNamePrefix) + std::string(kindPart) + std::to_string(unit.typeId));

    level_ = unit.level;
    const CItemTable* table = CTableRegistry::GetItemTable();
    itemRow_ = table ? table->GetRow(unit.typeId) : nullptr;
    viewSlot_ = unit.viewSlot;
    kind_ = unit.kind;

    // An explicit position wins over the slot. Otherwise slots 1 to 10 map to table indexes 0 to
    // 9, so slot 6 takes index 5 and stands at (90, 0, -1).
    if (unit.explicitPosition) {
        homePosition_ = engine::Vector3(unit.x, unit.y, -1.0f);
    } else if (viewSlot_ == 0) {
        homePosition_ = kNoSlotPosition;
    } else if (viewSlot_ >= 1 && viewSlot_ <= 10) {
        homePosition_ = kSlotPositions[static_cast<std::size_t>(viewSlot_ - 1)];
    } else {
        // A slot the table does not know would leave the unit half built:
        // it stands where a unit without slot stands.
        CScreenLogger::LogWarning("CBattleUnitView: view slot " + std::to_string(viewSlot_) + " is outside 1 to 10");
        homePosition_ = kNoSlotPosition;
    }
    currentPosition_ = homePosition_;
    ApplyPosition();

    if (auto* body = CCommonUtil::FindChildComponent<UISprite>(go, kBodyName)) bodyObject_ = body->gameObject();
    nameLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kNameLabelName);
    // A name sent with the unit has priority; the item table's name is used when that one is
    // empty.
    std::string name = unit.name;
    if (name.empty() && itemRow_) name = itemRow_->Data().name;
    Require(nameLabel_, kNameLabelName)->set_text(name);

    maxHp_ = unit.maxHp;
    // The start values are copies of the first hp and second value. SetHp and SetValue2 leave them
    // alone, so they still tell what the unit began with.
    hp_ = unit.hp;
    startHp_ = unit.hp;
    maxValue2_ = unit.maxValue2;
    value2_ = unit.value2;
    startValue2_ = unit.value2;
    hpBar_ = CCommonUtil::FindChildComponent<UISlider>(go, kHpBarName);
    Require(hpBar_, kHpBarName)->set_sliderValue(Ratio(hp_, maxHp_));
    hpBar_->gameObject()->SetActive(false);
    value2Bar_ = CCommonUtil::FindChildComponent<UISlider>(go, kValue2BarName);
    Require(value2Bar_, kValue2BarName)->set_sliderValue(Ratio(value2_, maxValue2_));
    value2Bar_->gameObject()->SetActive(false);

    if (auto* marker = CCommonUtil::FindChildComponent<UISprite>(go, kMarkerName)) markerObject_ = marker->gameObject();
    valueLabel_ = CCommonUtil::FindChildComponent<UILabel>(go, kValueLabelName);
    UILabel* valueLabel = Require(valueLabel_, kValueLabelName);
    valueLabel->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, -20.0f));
    valueLabel->gameObject()->SetActive(false);

    recordValueA_ = unit.recordValueA;
    recordValueB_ = unit.recordValueB;
    appearanceA_ = unit.appearanceA;
    appearanceB_ = unit.appearanceB;
    stateFlags_ = unit.stateFlags;

    if (engine::GameObject* badge = CCommonUtil::FindChild(go, kBadgeName)) {
        badgeObject_ = badge;
        badgeSprite_ = CCommonUtil::FindChildComponent<UISprite>(go, kBadgeSpriteName);
        badge->SetActive(false);
    }
    if (engine::GameObject* badge = CCommonUtil::FindChild(go, kSecondBadgeName)) {
        secondBadgeObject_ = badge;
        secondBadgeSprite_ = CCommonUtil::FindChildComponent<UISprite>(go, kSecondBadgeSpriteName);
        badge->SetActive(false);
    }
    stateIcon_ = CCommonUtil::FindChildComponent<UISprite>(go, kStateIconName);
    if (UISprite* icon = stateIcon_.get()) icon->gameObject()->SetActive(false);
    if (engine::GameObject* container = CCommonUtil::FindChild(go, kStatusContainerName)) {
        statusContainer_ = container;
        for (int i = 0; i < kMarkCount; ++i) {
            marks_[static_cast<std::size_t>(i)] =
                CCommonUtil::FindChildComponent<UISprite>(container, kMarkNames[static_cast<std::size_t>(i)]);
            // Index 10 is the mark of status 11, which is left to the OnStatus11 call after the
            // loop.
            if (i != 10) ShowMark(i, false);
        }
        OnStatus11(false);
    }
    effectTemplate_ = CCommonUtil::FindChildComponent<UISprite>(go, kEffectTemplateName);
    if (UISprite* effect = effectTemplate_.get()) effect->gameObject()->SetActive(false);

    engine::GameObject* body = Require(bodyObject_, kBodyName);
    // Slots above 5 stand on the right and have the body turned. The stat arrows and the mark of
    // status 10 change sides with it: a mark at x 12 moves to x -12. This negates the present
    // value, so running it twice would undo it.
    if (RightSide()) {
        const engine::Quaternion r = go->transform()->localRotation();
        body->transform()->set_localRotation(Normalised(engine::Quaternion(r.x, 180.0f, r.z, r.w)));
        for (int i : {kStatAUp, kStatADown, kStatBUp, kStatBDown, 9}) {
            if (UISprite* mark = marks_[static_cast<std::size_t>(i)].get()) {
                engine::Vector3 p = mark->transform()->localPosition();
                p.x = -p.x;
                mark->transform()->set_localPosition(p);
            }
        }
    }
    // Saved after the turn, so RestoreBodyRotation returns to the facing of the unit's side and
    // not to the prefab's.
    bodyRotation_ = body->transform()->localRotation();

    // The base, current and shown figures start equal.
    baseStatA_ = statA_ = shownStatA_ = unit.statA;
    baseStatB_ = statB_ = shownStatB_ = unit.statB;
    if (kind_ == 4) nameLabel_->set_color(engine::Color(226.0f / 255.0f, 136.0f / 255.0f, 51.0f / 255.0f, 1.0f));

    engine::GameObject* marker = Require(markerObject_, kMarkerName);
    CCommonUtil::SetSpriteName(marker->GetComponent<UISprite>(), kMarkerSprite);
    // No model name is known yet, so the prefab's own body is measured and the model code becomes
    // 0. This call also adds the scene controller if the prefab has none, so it has to come before
    // the SceneController lookup below.
    LayoutParts("");
    marker->SetActive(false);
    valueLabel->set_text("");

    if (CSceneObjectController* soc = SceneController()) {
        std::int32_t mode = 0;
        // The mode is 0 for kind 1 or without an item row. Otherwise it is 3 if modeSwitch is 1
        // and 1 if not, plus one for kind 4: kind 4 with modeSwitch 1 gives 4, kind 3 with
        // modeSwitch 0 gives 1. AttachModel and FlipBody treat modes 3 and 4 specially.
        if (kind_ != 1 && itemRow_) mode = (RowView(*itemRow_).modeSwitch == 1 ? 3 : 1) + (kind_ == 4 ? 1 : 0);
        soc->SetKind(mode);
        // The two side flags are opposites, so exactly one of them is set; slot 0 counts as not
        // right.
        soc->SetSideFlagA(RightSide());
        soc->SetSideFlagB(!RightSide());
    }
}

// Returns null both when nothing could be instantiated and when an exception was caught. Build
// gives up on null, while AttachModel takes it as a reason to request the model.
engine::GameObject* CBattleUnitView::SpawnUnder(std::string_view prefabName, engine::Transform* parent,
                                                bool registerFlag) {
    try {
        TSpawnOptions options;
        options.Init(true, 1, -1.0f, 0, 1);
        engine::GameObject* go = AppGlobals::InstantiateUI(prefabName, 0, options, registerFlag);
        if (go) {
            go->transform()->SetParent(parent, false);
            // The scale is written after the parent is set, so the object ends at local scale 1
            // whatever the change of parent did to it.
            go->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        }
        return go;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
        return nullptr;
    }
}

// Null before LayoutParts has added the component and again after Destroy, so callers test the
// result.
CSceneObjectController* CBattleUnitView::SceneController() const {
    engine::GameObject* go = unitObject_.get();
    return go ? go->GetComponent<CSceneObjectController>() : nullptr;
}

// Follows bodyObject_, which is the prefab's sprite at first and the model's sprite once
// AttachModel has switched it.
UISprite* CBattleUnitView::BodySprite() const {
    engine::GameObject* body = bodyObject_.get();
    return body ? body->GetComponent<UISprite>() : nullptr;
}

// The index counts from 0, so status n has index n - 1 and the stat arrows follow from 11. It is
// not range checked and must lie in 0 to 14; a mark the prefab lacks is skipped.
void CBattleUnitView::ShowMark(int index, bool on) {
    if (UISprite* mark = marks_[static_cast<std::size_t>(index)].get()) mark->gameObject()->SetActive(on);
}

// Puts the named model under the unit and makes its sprite the new body. If the model cannot be
// spawned, the controller is asked for it and the present body stays in view, so the call has to
// be repeated once the model is there.
void CBattleUnitView::AttachModel(std::string_view modelName) {
    try {
        engine::GameObject* unit = Require(unitObject_, "unit object");
        engine::GameObject* model = SpawnUnder(modelName, unit->transform(), false);
        if (!model) {
            if (CBattleController* controller = Controller()) controller->RequestModel(modelName);
            return;
        }
        modelObject_ = model;
        UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(model, kBodyName);
        if (!sprite) return;
        // The checks for a sprite and an atlas come before the old body is hidden, so a model
        // failing them does not take the visible figure away. modelAttached_ stays as it was in
        // that case.
        if (!sprite->atlas()) {
            CScreenLogger::LogError(std::string(modelName) + std::string(kNoAtlasText));
            return;
        }
        sprite->MakePixelPerfect();
        model->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        auto* fx = model->AddComponent<CShaderFxPanel>();
        auto* motion = model->AddComponent<CModelMotion>();
        if (itemRow_) motion->SetState(RowView(*itemRow_).defaultMotion);

        engine::GameObject* previous = Require(bodyObject_, kBodyName);
        previous->SetActive(false);
        // The new sprite takes over facing and alpha from the old body, so a turn or a fade set
        // before the model arrived is kept.
        sprite->transform()->set_localRotation(previous->transform()->localRotation());
        sprite->set_alpha(bodyAlpha_);
        // From here on BodySprite, LayoutParts and the turning methods work on the model's sprite.
        bodyObject_ = sprite->gameObject();
        modelAttached_ = true;

        CSceneObjectController* soc = SceneController();
        const std::int32_t mode = soc ? soc->GetKind() : 0;
        // Modes 3 and 4 use one fixed sprite name. The size is fitted again after the switch
        // because the scale step below reads it.
        if ((mode == 3 || mode == 4) && sprite->spriteName() != kForcedModelSprite) {
            sprite->set_spriteName(std::string(kForcedModelSprite));
            sprite->MakePixelPerfect();
        }
        // Mode 4 keeps the pixel-perfect size. Otherwise a percentage in the row decides, so 150
        // gives 1.5; with 0 the factor brings the sprite to a height of 64, so a y scale of 128
        // gives 0.5. A y scale of 0 falls back to 1 to avoid the division.
        if (mode == 4) {
            scale_ = 1.0f;
        } else {
            const std::int32_t percent = itemRow_ ? RowView(*itemRow_).scalePercent : 0;
            engine::Vector3 s = sprite->transform()->localScale();
            scale_ = percent != 0 ? static_cast<float>(percent) / 100.0f : (s.y != 0.0f ? 64.0f / s.y : 1.0f);
            sprite->transform()->set_localScale(engine::Vector3(s.x * scale_, s.y * scale_, s.z));
        }
        fx->SetVerticalFactor(scale_);
        if (soc) {
            soc->SetMainSprite(sprite);
            soc->SetSpriteScale(scale_);
        }
        // Must follow the body switch and the scaling, since the layout reads both bodyObject_ and
        // scale_.
        LayoutParts(modelName);
        auto* trail = model->AddComponent<CAfterimageTrail>();
        CBattleController* controller = Controller();
        engine::GameObject* root = controller ? controller->GetBattleRoot() : nullptr;
        trail->SetCloneParent(root ? root->transform() : nullptr);
        // The model can arrive after the unit has fallen. SetHp reacts only to the moment of
        // defeat, so the look is applied here to the new sprite.
        if (hp_ < 1) ShowDefeated();
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Stacks the bar, badges, marks, name and marker above the body by its atlas entry. An empty
// modelName is allowed and gives model code 0. Without an atlas entry it logs and returns before
// anything is moved.
void CBattleUnitView::LayoutParts(std::string_view modelName) {
    engine::GameObject* unit = unitObject_.get();
    if (!unit) return;
    UISprite* body = BodySprite();
    const UIAtlasSprite* entry = body ? body->GetAtlasSprite() : nullptr;
    if (!entry) {
        CScreenLogger::LogError(std::string(kNoEntryBefore) + std::to_string(typeId_) + std::string(kNoEntryAfter));
        return;
    }
    const float h = entry->inner.height;
    const float pt = entry->paddingTop;
    const float pb = entry->paddingBottom;
    const float s = scale_;
    engine::GameObject* anchor = Require(anchorObject_, kAnchorName);
    {
        engine::Vector3 p = anchor->transform()->localPosition();
        anchor->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 1.0f));
        (void)p;
    }
    // With the pivot at the bottom, the body's y is the sprite's lower edge, which the computation
    // of top builds on.
    body->set_pivot(UIWidget::Pivot::Bottom);
    // Adds the trimmed paddings back to the inner height to find the untrimmed one. With height
    // 128 and both paddings 0.5 the sum is 64 + 64 + 128 = 256, so at scale 1 the body's y is -66
    // * 0.5 = -33; another total gives -41.
    const bool full256 = static_cast<std::int32_t>(pb * h + pt * h + h) == 256;
    SetLocalY(body->gameObject(), s * (full256 ? -66.0f : -82.0f) * 0.5f);
    const float anchorY = anchor->transform()->localPosition().y;
    currentPosition_ = homePosition_ - engine::Vector3(0.0f, anchorY, 0.0f);
    ApplyPosition();
    // Continuing that example with the anchor at 0: 128 + 64 - 33 + 10 = 169. The hp bar goes to
    // 169, the first badge to 165.5, the second badge to 164, the name to 175.5 and the marker to
    // 194.
    const float top = anchorY + h * s + pb * h * s + body->transform()->localPosition().y + 10.0f;
    if (UISlider* bar = hpBar_.get()) SetLocalY(bar->gameObject(), top);
    SetLocalY(badgeObject_.get(), top - 3.5f);
    SetLocalY(secondBadgeObject_.get(), top - 5.0f);
    if (UISprite* icon = stateIcon_.get()) SetLocalY(icon->gameObject(), top - 5.0f);
    // These are status numbers, not indexes, hence the subtraction: status 2 uses marks_[1]. The
    // mark of status 10, at index 9, sits a little lower and is placed separately.
    for (int status : {2, 4, 5, 6, 11})
        if (UISprite* mark = marks_[static_cast<std::size_t>(status - 1)].get()) SetLocalY(mark->gameObject(), top - 5.0f);
    if (UISprite* mark = marks_[9].get()) SetLocalY(mark->gameObject(), top - 9.0f);
    UILabel* name = Require(nameLabel_, kNameLabelName);
    SetLocalY(name->gameObject(), Require(hpBar_, kHpBarName)->transform()->localPosition().y + 6.5f);
    SetLocalY(markerObject_.get(), name->transform()->localPosition().y + 18.5f);
    CSceneObjectController* soc = CCommonUtil::GetOrAddComponent<CSceneObjectController>(unit);
    CTableRegistry* tables = CTableRegistry::Get();
    const CModelCodeTable* codes = tables && !modelName.empty() ? tables->GetModelCodeTable() : nullptr;
    soc->SetModelCode(codes ? codes->GetCode(modelName) : 0);
    // The scene controller gets the anchor-corrected position, the same one ApplyPosition writes,
    // so the two agree on where the figure rests.
    soc->SetHomePosition(currentPosition_);
}

// The model's name is handed to the controller before the objects are destroyed, because it is
// read from the live object. Kind 4 models are remembered separately from the others.
void CBattleUnitView::Destroy() {
    try {
        if (modelAttached_)
            if (engine::GameObject* model = modelObject_.get())
                if (CBattleController* controller = Controller()) {
                    if (kind_ == 4) controller->RememberKind4Model(model->name());
                    else controller->RememberModel(model->name());
                }
        if (CBattleSlotHud* hud = slotHud_) hud->Unbind();
        if (engine::GameObject* unit = unitObject_.get()) AppGlobals::DestroyUIObject(unit, true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
    // Cleared outside the try block, so after a failed teardown too the view no longer offers
    // these objects.
    unitObject_ = nullptr;
    bodyObject_ = nullptr;
}

// Records the hierarchy as it stands at the call, inactive parts included, and replaces an earlier
// record. Parts added later are unknown to it, so call it after the model is attached if Park is
// to restore the model as well.
void CBattleUnitView::KeepBuiltState() {
    builtParts_.clear();
    builtWidgets_.clear();
    builtSliders_.clear();
    engine::GameObject* go = unitObject_.get();
    if (!go) return;
    for (engine::Transform* t : go->GetComponentsInChildren<engine::Transform>(true)) {
        engine::GameObject* part = t->gameObject();
        builtParts_.push_back({part, part->activeSelf(), t->localPosition(), t->localScale(), t->localRotation()});
    }
    for (UIWidget* widget : go->GetComponentsInChildren<UIWidget>(true)) {
        TBuiltWidget& kept = builtWidgets_.emplace_back();
        kept.widget = widget;
        kept.color = widget->color();
        kept.depth = widget->depth();
        kept.pivot = static_cast<int>(widget->pivot());
        if (auto* sprite = dynamic_cast<UISprite*>(widget)) {
            // The record shares ownership of the atlas, so the atlas stays available for restoring
            // even if the sprite is given another one meanwhile.
            kept.atlas = sprite->atlasAsset();
            kept.spriteName = sprite->spriteName();
            kept.fillAmount = sprite->fillAmount();
        }
        if (auto* label = dynamic_cast<UILabel*>(widget)) kept.text = label->text();
    }
    for (UISlider* slider : go->GetComponentsInChildren<UISlider>(true))
        builtSliders_.push_back({slider, slider->sliderValue()});
}

// Parts destroyed since the record are skipped. Most widget and slider values are compared first,
// so setters are not run for something that has not changed.
void CBattleUnitView::RestoreBuiltState() {
    for (const TBuiltPart& part : builtParts_) {
        engine::GameObject* object = part.object.get();
        if (!object) continue;
        engine::Transform* t = object->transform();
        t->set_localPosition(part.position);
        t->set_localRotation(part.rotation);
        t->set_localScale(part.scale);
        // The unit object's own active flag is left out because Park and Unpark control it.
        if (object != unitObject_.get() && object->activeSelf() != part.active) object->SetActive(part.active);
    }
    for (const TBuiltWidget& kept : builtWidgets_) {
        UIWidget* widget = kept.widget.get();
        if (!widget) continue;
        widget->set_color(kept.color);
        if (widget->depth() != kept.depth) widget->set_depth(kept.depth);
        if (static_cast<int>(widget->pivot()) != kept.pivot) widget->set_pivot(kept.pivot);
        if (auto* sprite = dynamic_cast<UISprite*>(widget)) {
            if (sprite->atlasAsset() != kept.atlas) sprite->set_atlas(kept.atlas);
            if (sprite->spriteName() != kept.spriteName) sprite->set_spriteName(kept.spriteName);
            if (sprite->fillAmount() != kept.fillAmount) sprite->set_fillAmount(kept.fillAmount);
        }
        if (auto* label = dynamic_cast<UILabel*>(widget))
            if (label->text() != kept.text) label->set_text(kept.text);
    }
    for (const TBuiltSlider& kept : builtSliders_)
        if (UISlider* slider = kept.slider.get(); slider && slider->sliderValue() != kept.value)
            slider->set_sliderValue(kept.value);
}

// The move is reset before the parts are put back, and hiding comes last. Fields such as hp_,
// statusBits_ and pendingHpChange_ are not in the record and keep their values, so whoever reuses
// the view has to set them.
void CBattleUnitView::Park() {
    try {
        engine::GameObject* go = unitObject_.get();
        if (!go) return;
        if (CSceneObjectController* soc = SceneController()) {
            soc->ResetMove();
            soc->SetHomePosition(currentPosition_);
        }
        RestoreBuiltState();
        go->SetActive(false);
        parked_ = true;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::Unpark() {
    try {
        if (engine::GameObject* go = unitObject_.get()) go->SetActive(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
    // Reset even if showing the object failed, and also when there is no object.
    parked_ = false;
}

// Limits the value to the maximum but not to 0; Update trims losses before calling. The new hp is
// stored first because the bar, the totals and the label text are refreshed after it.
void CBattleUnitView::SetHp(std::int32_t value) {
    try {
        const std::int32_t previous = hp_;
        hp_ = value > maxHp_ ? maxHp_ : value;
        UISlider* bar = Require(hpBar_, kHpBarName);
        bar->set_sliderValue(Ratio(hp_, maxHp_));
        // The fill is read back from the bar, so the overlay shows exactly what the bar holds.
        if (slotHud_) slotHud_->SetHpFill(bar->sliderValue());
        if (CBattleController* controller = Controller()) {
            if (viewSlot_ >= 1 && viewSlot_ <= 5) controller->RefreshLeftTotals();
            else controller->RefreshRightTotals();
        }
        if (valueLabelShown_) Require(valueLabel_, kValueLabelName)->set_text(ValueText());
        // Runs only on the step from at least 1 to 0 or less. Going from 30 to 0 triggers it,
        // while setting 0 again does not repeat the defeated look and the sound.
        if (previous >= 1 && hp_ <= 0) {
            ShowDefeated();
            HideAttachedEffect();
            if (badgeNumber_ != 0) HideBadge();
            if (slotHud_) slotHud_->SetVisible(false);
            if (itemRow_) AppGlobals::PlaySoundForCategory(RowView(*itemRow_).soundCategory);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::SetValue2(std::int32_t value) {
    try {
        value2_ = value;
        UISlider* bar = Require(value2Bar_, kValue2BarName);
        bar->set_sliderValue(Ratio(value2_, maxValue2_));
        if (slotHud_) slotHud_->SetValue2Fill(bar->sliderValue());
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Leaves the bar's fill and hp_ as they are; RefreshHpBar redraws the bar for the new maximum.
void CBattleUnitView::SetMaxHp(std::int32_t value) {
    maxHp_ = value;
    if (slotHud_) slotHud_->RefreshHpText();
}

// Sets the fill from the stored values and returns what the bar then holds. Unlike SetHp it
// touches neither the totals nor the overlay.
float CBattleUnitView::RefreshHpBar() {
    UISlider* bar = Require(hpBar_, kHpBarName);
    bar->set_sliderValue(Ratio(hp_, maxHp_));
    return bar->sliderValue();
}

float CBattleUnitView::RefreshValue2Bar() {
    UISlider* bar = Require(value2Bar_, kValue2BarName);
    bar->set_sliderValue(Ratio(value2_, maxValue2_));
    return bar->sliderValue();
}

// The awaited hit counts as arrived even if the change is 0. A change for a unit without hp is
// dropped, and a new one replaces one still waiting instead of adding to it.
void CBattleUnitView::SetPendingHpChange(std::int32_t change) {
    hitAwaited_ = false;
    if (change != 0 && hp_ > 0) pendingHpChange_ = change;
}

void CBattleUnitView::Update() {
    try {
        // The timer is refilled on frames with nothing pending, so the countdown of one second
        // starts with the first frame that finds a change.
        if (pendingHpChange_ == 0) {
            changeTimer_ = 1.0f;
            return;
        }
        changeTimer_ -= engine::Time::deltaTime();
        if (changeTimer_ > 0.0f) return;
        std::int32_t change = pendingHpChange_;
        // Summed in 64 bits so the test itself cannot overflow. With 20 hp and a change of -50 the
        // change becomes -20, so hp ends at 0 and the floating number shows the loss that really
        // took place.
        if (static_cast<std::int64_t>(hp_) + change < 0) change = server_math::Neg(hp_);
        SetHp(server_math::Add(hp_, change));
        CManagerHub* hub = AppGlobals::GetHub();
        if (CFloatingNumberLayer* layer = hub ? hub->GetFloatingNumberLayer() : nullptr) {
            engine::GameObject* unit = unitObject_.get();
            const engine::Vector3 p = unit ? unit->transform()->localPosition() : engine::Vector3();
            layer->Spawn(change, 3, 1, p.x, p.y);
        }
        pendingHpChange_ = 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::SetNameText(std::string text) { Require(nameLabel_, kNameLabelName)->set_text(std::move(text)); }

std::string CBattleUnitView::GetNameText() const { return Require(nameLabel_, kNameLabelName)->text(); }

std::string CBattleUnitView::ValueText() const {
    return std::string(kValuePrefix) + std::to_string(hp_) + std::string(kValueSeparator) + std::to_string(maxHp_);
}

void CBattleUnitView::ShowValueLabel() {
    try {
        // While this flag is set, SetHp rewrites the label, so the text follows hp as long as it
        // is shown.
        valueLabelShown_ = true;
        Require(valueLabel_, kValueLabelName)->set_text(ValueText());
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::HideValueLabel() {
    try {
        valueLabelShown_ = false;
        Require(valueLabel_, kValueLabelName)->set_text("");
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// The picture number written in decimal is the sprite's name. The badge number is stored last,
// after the badge is on; SetHp reads 0 as no badge when it decides whether to hide one on defeat.
void CBattleUnitView::ShowBadge(std::uint16_t number, std::uint16_t picture) {
    try {
        Require(badgeSprite_, kBadgeSpriteName)->set_spriteName(std::to_string(picture));
        Require(badgeObject_, kBadgeName)->SetActive(true);
        badgeNumber_ = number;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::HideBadge() {
    try {
        Require(badgeObject_, kBadgeName)->SetActive(false);
        badgeNumber_ = 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Asks the object's own active flag and not badgeNumber_.
bool CBattleUnitView::IsBadgeShown() const {
    engine::GameObject* badge = badgeObject_.get();
    return badge && badge->activeSelf();
}

void CBattleUnitView::SetSecondBadgeActive(bool on) {
    try {
        Require(secondBadgeObject_, kSecondBadgeName)->SetActive(on);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

void CBattleUnitView::SetMarker(bool shown, bool alternate) {
    try {
        engine::GameObject* marker = markerObject_.get();
        if (!marker) return;
        // The sprite is chosen before the marker is switched on, so it does not appear with the
        // previous picture.
        CCommonUtil::SetSpriteName(marker->GetComponent<UISprite>(), alternate ? kMarkerAltSprite : kMarkerSprite);
        marker->SetActive(shown);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Puts the unit back at currentPosition_, undoing an earlier MoveTo.
void CBattleUnitView::ApplyPosition() {
    try {
        Require(unitObject_, "unit object")->transform()->set_localPosition(currentPosition_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Moves just the object and leaves currentPosition_ alone, so ApplyPosition can bring it back. The
// present z is kept, which preserves the depth given by the slot.
void CBattleUnitView::MoveTo(float x, float y) {
    engine::Transform* t = Require(unitObject_, "unit object")->transform();
    t->set_localPosition(engine::Vector3(x, y, t->localPosition().z));
}

// Toggles the facing, except in modes 3 and 4, where the figure is never turned here.
void CBattleUnitView::FlipBody() {
    try {
        if (CSceneObjectController* soc = SceneController(); soc && (soc->GetKind() == 3 || soc->GetKind() == 4))
            return;
        const engine::Quaternion r = Require(unitObject_, "unit object")->transform()->localRotation();
        engine::Transform* body = Require(bodyObject_, kBodyName)->transform();
        // The stored rotation is normalised, so its y is near 1 and not 180 after a turn. From a
        // unit rotation of (0, 0, 0, 1), the value (0, 180, 0, 1) becomes about (0, 0.99998, 0,
        // 0.0056); the test against 0.9 recognises that and turns back.
        const float y = body->localRotation().y > 0.9f ? 0.0f : 180.0f;
        body->set_localRotation(Normalised(engine::Quaternion(r.x, y, r.z, r.w)));
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Ends whatever FlipBody did, whether it ran an odd or an even number of times.
void CBattleUnitView::RestoreBodyRotation() {
    try {
        Require(bodyObject_, kBodyName)->transform()->set_localRotation(bodyRotation_);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Name A is the loss effect and name B the gain effect. Setting a name does not call
// RestartAnimations, and without a scene controller these three methods do nothing.
void CBattleUnitView::SetAnimationNameA(std::string name) {
    if (CSceneObjectController* soc = SceneController()) soc->SetLossEffectName(std::move(name));
}
void CBattleUnitView::SetAnimationNameB(std::string name) {
    if (CSceneObjectController* soc = SceneController()) soc->SetGainEffectName(std::move(name));
}
void CBattleUnitView::RestartAnimations() {
    if (CSceneObjectController* soc = SceneController()) soc->RestartAnimations();
}

void CBattleUnitView::SetAltFrameValue(std::int32_t value) {
    try {
        altFrameValue_ = value;
        // The value is stored for each unit, but only sound category 8 shows it: 2 leaves variant
        // A off, 3 switches it on.
        if (itemRow_ && RowView(*itemRow_).soundCategory == 8)
            if (CSceneObjectController* soc = SceneController()) soc->SetVariantA(value > 2);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CBattleUnitView", e);
    }
}

// Needs both the level and the slot. A class outside 1 to 10 has threshold 0. Battle type 4 admits
// slots up to 10, others up to 5, so a unit in slot 7 with enough level qualifies only in type 4.
bool CBattleUnitView::QualifiesForAdvancedModel() const {
    if (!itemRow_) return false;
    const std::int32_t itemClass = RowView(*itemRow_).itemClass;
    const std::int32_t threshold = (itemClass >= 1 && itemClass <= 10) ? CGameFormula::ClassLevelCode(itemClass, 0) : 0;
    CBattleController* controller = Controller();
    const std::int32_t sideLimit = controller && controller->GetBattleType() == 4 ? 10 : 5;
    return level_ >= threshold && viewSlot_ <= sideLimit;
}

// The fallback id serves units without a row or with base model 0. bossInBossMode_ picks the
// advanced model regardless of level and slot.
std::int32_t CBattleUnitView::GetModelId() const {
    if (!itemRow_ || RowView(*itemRow_).baseModel == 0) return fallbackModelId_;
    const TBattleRowView row = RowView(*itemRow_);
    return (bossInBossMode_ || QualifiesForAdvancedModel()) ? row.advancedModel : row.baseModel;
}

// Replaces the reference without hiding the effect held before; a caller that wants it gone calls
// HideAttachedEffect first.
void CBattleUnitView::SetAttachedEffect(engine::GameObject* effect, std::uint16_t id) {
    attachedEffect_ = effect;
    attachedEffectId_ = id;
}

// The object reference is kept, so GetAttachedEffect can still return the hidden object; the id of
// 0 is what tells that none is in use.
void CBattleUnitView::HideAttachedEffect() {
    if (engine::GameObject* effect = attachedEffect_.get()) effect->SetActive(false);
    attachedEffectId_ = 0;
}
