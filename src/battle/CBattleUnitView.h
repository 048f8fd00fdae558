#pragma once
// One unit of a server-resolved battle on screen: its figure under the battle
// root, name, bars, value label, badges, status marks, stat arrows and hit
// effects, paired with one slot overlay. It shows what the battle controller
// hands it and never computes a result; Update runs once per frame.
//
// Names the battle controller's steps use for these operations:
//   SetFirstValue -> SetHp          SetSecondValue -> SetValue2
//   SetHudValue1/2 -> SetShownStatA/B   SetAlpha -> SetBodyAlpha
//   SetTargetMark -> SetMarker      SetMarkerA..K -> OnStatus1..11
//   ResetView -> ClearStatusEffects Resume -> RestoreBodyRotation
//   ResetPosition -> ApplyPosition  HideAttachedEffect -> new: hide the
//     attached effect object, attachedEffectId 0 (the controller's issue)
//   SetChargeLevel -> SetAltFrameValue  RefreshMarkers -> RefreshStatArrows
//   UsesAltEffect -> QualifiesForAdvancedModel  TurnAround -> FlipBody
//   ShowStateMarker -> SetStateIconActive  ShowExtraMarker -> SetSecondBadgeActive
//   PlayHitAnimation/PlayHealAnimation -> SetAnimationNameA/B + RestartAnimations
//   ShowStatusVisuals -> SpawnHitEffect  GetModelNumber -> GetModelId
//   LoadModel -> AttachModel         GetName/SetName -> GetNameText/SetNameText
// Fields the controller touches directly, by their accessors here:
//   unitObject, bodyObject, viewSlot, typeId, typeRow (GetItemRow),
//   appearance1 (AppearanceA), hp, maxHp, stateBits (StateFlags),
//   statusBits, markedValue1/2 (StatA/StatB), hitPending (HitAwaited),
//   deferredLifeChange (PendingHpChange), chargeLevel (AltFrameValue),
//   altEffectFlag (MarkByte), attachedEffectId (new, the controller's issue),
//   slotHud (SlotHud).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/TBattleUnit.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"

class CBattleSlotHud;
class CItemRow;
class CSceneObjectController;
class UIAtlas;
class UILabel;
class UISlider;
class UISprite;
class UIWidget;
namespace engine {
class Transform;
}

class CBattleUnitView {
public:
    // Fixed names of the unit prefab and its parts.
    static constexpr std::string_view kUnitPrefabName = "BattleUnit";
    static constexpr std::string_view kObjectNamePrefix = "Unit_";
    static constexpr std::string_view kKind4Part = "boss_";
    static constexpr std::string_view kKind3Part = "summon_";
    static constexpr std::string_view kOtherKindPart = "unit_";
    static constexpr std::string_view kAnchorName = "Anchor";
    static constexpr std::string_view kBodyName = "Body";
    static constexpr std::string_view kMarkerName = "Marker";
    static constexpr std::string_view kNameLabelName = "NameLabel";
    static constexpr std::string_view kValueLabelName = "ValueLabel";
    static constexpr std::string_view kHpBarName = "HpBar";
    static constexpr std::string_view kValue2BarName = "Value2Bar";
    static constexpr std::string_view kBadgeName = "Badge";
    static constexpr std::string_view kBadgeSpriteName = "Badge/BadgeSprite";
    static constexpr std::string_view kSecondBadgeName = "Badge2";
    static constexpr std::string_view kSecondBadgeSpriteName = "Badge2/BadgeSprite";
    static constexpr std::string_view kStateIconName = "StateIcon";
    static constexpr std::string_view kStatusContainerName = "Status";
    static constexpr std::string_view kEffectTemplateName = "HitEffect";
    static constexpr std::string_view kMarkerSprite = "target_mark";
    static constexpr std::string_view kMarkerAltSprite = "target_mark_alt";
    static constexpr std::string_view kForcedModelSprite = "model_body";
    static constexpr std::string_view kValuePrefix = "";
    static constexpr std::string_view kValueSeparator = "/";
    static constexpr std::string_view kNoAtlasText = ": the model sprite has no atlas";
    static constexpr std::string_view kNoEntryBefore = "Battle unit ";
    static constexpr std::string_view kNoEntryAfter = ": the body sprite has no atlas entry";
    static constexpr std::string_view kNoShaderPanelLine = "battle unit revived without shader panel";

    // The marks of statuses 1 to 11 and the four stat arrows, by index.
    static constexpr int kStatusMarkCount = 11;
    static constexpr int kStatAUp = 11, kStatADown = 12, kStatBUp = 13, kStatBDown = 14;
    static constexpr int kMarkCount = 15;
    static constexpr std::array<std::string_view, kMarkCount> kMarkNames = {
        "Status1", "Status2", "Status3", "Status4", "Status5",  "Status6",  "Status7", "Status8",
        "Status9", "Status10", "Status11", "StatAUp", "StatADown", "StatBUp", "StatBDown"};
    // Statuses 1, 3, 6 and 9 freeze the figure.
    static constexpr std::uint32_t kFreezeMask = 0x48a;

    static constexpr std::array<engine::Vector3, 10> kSlotPositions = {
        engine::Vector3(-171.0f, -20.0f, -2.0f),   engine::Vector3(-197.5f, -77.5f, -4.0f),
        engine::Vector3(-90.0f, 0.0f, -1.0f),      engine::Vector3(-110.0f, -57.5f, -3.0f),
        engine::Vector3(-156.5f, -115.0f, -5.0f),  engine::Vector3(90.0f, 0.0f, -1.0f),
        engine::Vector3(110.0f, -57.5f, -3.0f),    engine::Vector3(156.5f, -115.0f, -5.0f),
        engine::Vector3(171.0f, -20.0f, -2.0f),    engine::Vector3(224.5f, -77.5f, -4.0f)};
    static constexpr engine::Vector3 kNoSlotPosition{0.0f, 0.0f, 30.0f};

    explicit CBattleUnitView(TBattleUnit unit);
    CBattleUnitView(const CBattleUnitView&) = delete;
    CBattleUnitView& operator=(const CBattleUnitView&) = delete;

    void AttachModel(std::string_view modelName);
    void LayoutParts(std::string_view modelName);
    void Destroy();
    // A view used again and again (the battle's summoned figure):
    // KeepBuiltState notes every part as built; Park stops the figure, puts
    // every part back as it was built and hides the view; Unpark shows it
    // again. A parked view allocates nothing to be used again.
    void KeepBuiltState();
    void Park();
    void Unpark();
    bool IsParked() const noexcept { return parked_; }
    static engine::GameObject* SpawnUnder(std::string_view prefabName, engine::Transform* parent, bool registerFlag);

    // Values and bars.
    void SetHp(std::int32_t value);
    void SetValue2(std::int32_t value);
    void SetMaxHp(std::int32_t value);
    float RefreshHpBar();
    float RefreshValue2Bar();
    void SetPendingHpChange(std::int32_t change);
    void Update();

    // Labels, badges and markers.
    void SetNameText(std::string text);
    std::string GetNameText() const;
    void ShowValueLabel();
    void HideValueLabel();
    void ShowBadge(std::uint16_t number, std::uint16_t picture);
    void HideBadge();
    bool IsBadgeShown() const;
    void SetSecondBadgeActive(bool on);
    void SetMarker(bool shown, bool alternate);

    // Placement and facing.
    void ApplyPosition();
    void MoveTo(float x, float y);
    void FlipBody();
    void RestoreBodyRotation();

    // Pass-throughs to the unit object's scene-object controller.
    void SetAnimationNameA(std::string name);
    void SetAnimationNameB(std::string name);
    void RestartAnimations();
    void SetAltFrameValue(std::int32_t value);

    std::int32_t GetModelId() const;
    bool QualifiesForAdvancedModel() const;

    // Statuses (the targets of the controller's status callbacks).
    void OnStatus1(bool on);
    void OnStatus2(bool on);
    void OnStatus3(bool on);
    void OnStatus4(bool on);
    void OnStatus5(bool on);
    void OnStatus6(bool on);
    void OnStatus7(bool on);
    void OnStatus8(bool on);
    void OnStatus9(bool on);
    void OnStatus10(bool on);
    void OnStatus11(bool on);
    void UpdateFreeze(bool on);
    void UpdateTint(bool on);
    void UpdateStatusLayerFlag(bool on);
    void SetBodyAlpha(float alpha);

    // Hits, stats, defeat and revival.
    void SpawnHitEffect();
    void PruneHitEffects();
    void RefreshStatArrows();
    void LayoutStatArrows();
    void ShowDefeated();
    void Revive();
    void OnReviveRequest() { Revive(); }
    void ClearStatusEffects();
    void SetStateIconActive(bool on);

    std::uint32_t GetStateFlags() const noexcept { return stateFlags_; }
    void SetStateFlags(std::uint32_t v) noexcept { stateFlags_ = v; }
    std::uint32_t TestStateFlags(std::uint32_t mask) const noexcept { return stateFlags_ & mask; }
    void ClearStateFlagBits(std::uint32_t mask) noexcept { stateFlags_ &= ~mask; }
    void ClearStateFlags() noexcept { stateFlags_ = 0; }
    std::uint32_t GetStatusBits() const noexcept { return statusBits_; }
    void SetStatusBits(std::uint32_t v) noexcept { statusBits_ = v; }
    std::uint32_t TestStatusBits(std::uint32_t mask) const noexcept { return statusBits_ & mask; }
    void ClearStatusBits() noexcept { statusBits_ = 0; }
    static bool HasAnyBit(std::uint32_t a, std::uint32_t b) noexcept {
        return static_cast<std::int32_t>(a & b) > 0;
    }
    std::int32_t GetStatA() const noexcept { return statA_; }
    void SetStatA(std::int32_t v) noexcept { statA_ = v; }
    std::int32_t GetStatB() const noexcept { return statB_; }
    void SetStatB(std::int32_t v) noexcept { statB_ = v; }
    std::int32_t GetShownStatA() const noexcept { return shownStatA_; }
    std::int32_t GetShownStatB() const noexcept { return shownStatB_; }
    // Both refresh the overlay's debug lines; without overlay they throw.
    void SetShownStatA(std::int32_t v);
    void SetShownStatB(std::int32_t v);

    // Plain accessors.
    engine::GameObject* GetUnitObject() const noexcept { return unitObject_.get(); }
    engine::GameObject* GetBodyObject() const noexcept { return bodyObject_.get(); }
    engine::GameObject* GetModelObject() const noexcept { return modelObject_.get(); }
    std::int32_t GetFallbackModelId() const noexcept { return fallbackModelId_; }
    void SetFallbackModelId(std::int32_t v) noexcept { fallbackModelId_ = v; }
    std::uint16_t GetTypeId() const noexcept { return typeId_; }
    void SetTypeId(std::uint16_t v) noexcept { typeId_ = v; }
    const CItemRow* GetItemRow() const noexcept { return itemRow_; }
    void SetItemRow(const CItemRow* row) noexcept { itemRow_ = row; }
    std::int32_t GetLevel() const noexcept { return level_; }
    void SetLevel(std::int32_t v) noexcept { level_ = v; }
    std::int32_t GetExtraValue() const noexcept { return extraValue_; }
    void SetExtraValue(std::int32_t v) noexcept { extraValue_ = v; }
    std::int32_t GetHp() const noexcept { return hp_; }
    std::int32_t GetMaxHp() const noexcept { return maxHp_; }
    std::int32_t GetStartHp() const noexcept { return startHp_; }
    void SetStartHp(std::int32_t v) noexcept { startHp_ = v; }
    std::int32_t GetValue2() const noexcept { return value2_; }
    std::int32_t GetStartValue2() const noexcept { return startValue2_; }
    void SetStartValue2(std::int32_t v) noexcept { startValue2_ = v; }
    std::int32_t GetMaxValue2() const noexcept { return maxValue2_; }
    void SetMaxValue2(std::int32_t v) noexcept { maxValue2_ = v; }
    std::int32_t GetAuxValue() const noexcept { return auxValue_; }
    void SetAuxValue(std::int32_t v) noexcept { auxValue_ = v; }
    std::uint16_t GetBadgeNumber() const noexcept { return badgeNumber_; }
    std::int32_t GetKind() const noexcept { return kind_; }
    void SetKind(std::int32_t v) noexcept { kind_ = v; }
    std::int32_t GetViewSlot() const noexcept { return viewSlot_; }
    void SetViewSlot(std::int32_t v) noexcept { viewSlot_ = v; }
    std::int32_t GetAuxA() const noexcept { return auxA_; }
    void SetAuxA(std::int32_t v) noexcept { auxA_ = v; }
    std::int32_t GetAuxB() const noexcept { return auxB_; }
    void SetAuxB(std::int32_t v) noexcept { auxB_ = v; }
    std::int32_t GetRecordValueA() const noexcept { return recordValueA_; }
    void SetRecordValueA(std::int32_t v) noexcept { recordValueA_ = v; }
    std::int32_t GetRecordValueB() const noexcept { return recordValueB_; }
    void SetRecordValueB(std::int32_t v) noexcept { recordValueB_ = v; }
    std::uint16_t GetAppearanceA() const noexcept { return appearanceA_; }
    void SetAppearanceA(std::uint16_t v) noexcept { appearanceA_ = v; }
    std::uint16_t GetAppearanceB() const noexcept { return appearanceB_; }
    void SetAppearanceB(std::uint16_t v) noexcept { appearanceB_ = v; }
    CBattleSlotHud* GetSlotHud() const noexcept { return slotHud_; }
    void SetSlotHud(CBattleSlotHud* hud) noexcept { slotHud_ = hud; }
    std::int32_t GetAltFrameValue() const noexcept { return altFrameValue_; }
    std::uint8_t GetMarkByte() const noexcept { return markByte_; }
    void SetMarkByte(std::uint8_t v) noexcept { markByte_ = v; }
    bool IsHitAwaited() const noexcept { return hitAwaited_; }
    void SetHitAwaited(bool on) noexcept { hitAwaited_ = on; }
    std::int32_t GetPendingHpChange() const noexcept { return pendingHpChange_; }
    bool IsBoss() const noexcept { return boss_; }
    // The developer id overlay's switch, told to every view when it changes.
    void SetShowIds(bool value) noexcept { showIds_ = value; }
    bool IsShowingIds() const noexcept { return showIds_; }
    void SetBoss(bool on) noexcept { boss_ = on; }
    bool IsBossInBossMode() const noexcept { return bossInBossMode_; }
    void SetBossInBossMode(bool on) noexcept { bossInBossMode_ = on; }
    bool IsModelAttached() const noexcept { return modelAttached_; }
    bool IsValueLabelShown() const noexcept { return valueLabelShown_; }
    const engine::Vector3& GetHomePosition() const noexcept { return homePosition_; }
    const engine::Vector3& GetCurrentPosition() const noexcept { return currentPosition_; }
    float GetScale() const noexcept { return scale_; }
    float GetBodyAlpha() const noexcept { return bodyAlpha_; }
    std::size_t GetHitEffectCount() const noexcept { return hitEffects_.size(); }
    engine::GameObject* GetHitEffect(std::size_t i) const { return hitEffects_.at(i).get(); }
    // The effect object attached to the unit and the id it was placed for.
    void SetAttachedEffect(engine::GameObject* effect, std::uint16_t id);
    engine::GameObject* GetAttachedEffect() const noexcept { return attachedEffect_.get(); }
    std::uint16_t GetAttachedEffectId() const noexcept { return attachedEffectId_; }
    // Hides the attached effect object; its id becomes 0.
    void HideAttachedEffect();
    // How many times the defeated look was put on.
    int GetDefeatCount() const noexcept { return defeatCount_; }

private:
    // One part's active flag and placement as built.
    struct TBuiltPart {
        engine::Ref<engine::GameObject> object;
        bool active = true;
        engine::Vector3 position{}, scale{};
        engine::Quaternion rotation{};
    };
    // What one widget showed as built (sprite and text for those kinds).
    struct TBuiltWidget {
        engine::Ref<UIWidget> widget;
        engine::Color color{};
        int depth = 0;
        int pivot = 0;
        std::shared_ptr<UIAtlas> atlas;
        std::string spriteName;
        float fillAmount = 1.0f;
        std::string text;
    };
    struct TBuiltSlider {
        engine::Ref<UISlider> slider;
        float value = 0.0f;
    };

    void Build(const TBattleUnit& unit);
    void RestoreBuiltState();
    CSceneObjectController* SceneController() const;
    UISprite* BodySprite() const;
    void ShowMark(int index, bool on);
    void MotionStatus(bool on, std::int32_t state, int markIndex);
    std::string ValueText() const;
    bool RightSide() const noexcept { return viewSlot_ > 5; }

    engine::Ref<engine::GameObject> modelObject_;
    engine::Ref<engine::GameObject> unitObject_;
    engine::Ref<engine::GameObject> bodyObject_;
    engine::Ref<engine::GameObject> anchorObject_;
    engine::Ref<engine::GameObject> markerObject_;
    engine::Ref<engine::GameObject> badgeObject_;
    engine::Ref<engine::GameObject> secondBadgeObject_;
    engine::Ref<engine::GameObject> statusContainer_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> valueLabel_;
    engine::Ref<UISlider> hpBar_;
    engine::Ref<UISlider> value2Bar_;
    engine::Ref<UISprite> badgeSprite_;
    engine::Ref<UISprite> secondBadgeSprite_;
    engine::Ref<UISprite> stateIcon_;
    std::array<engine::Ref<UISprite>, kMarkCount> marks_{};
    engine::Ref<UISprite> effectTemplate_;
    std::int32_t maxHp_ = 100, hp_ = 100, startHp_ = 100;
    std::int32_t maxValue2_ = 100, value2_ = 100, startValue2_ = 100;
    std::int32_t auxValue_ = 0;
    std::uint16_t badgeNumber_ = 0;
    bool modelAttached_ = false;
    bool valueLabelShown_ = false;
    engine::Vector3 currentPosition_{};
    engine::Vector3 homePosition_{};
    float scale_ = 1.0f;
    std::int32_t baseStatA_ = 0, baseStatB_ = 0, statA_ = 0, statB_ = 0, shownStatA_ = 0, shownStatB_ = 0;
    std::uint32_t stateFlags_ = 0, statusBits_ = 0;
    float bodyAlpha_ = 1.0f;
    bool hitAwaited_ = false;
    std::int32_t pendingHpChange_ = 0;
    float changeTimer_ = 1.0f;
    bool bossInBossMode_ = false, boss_ = false;
    bool showIds_ = false;
    engine::Quaternion bodyRotation_{};
    std::vector<engine::Ref<engine::GameObject>> hitEffects_;
    std::int32_t altFrameValue_ = 0;
    std::int32_t fallbackModelId_ = 0;
    std::uint16_t typeId_ = 0;
    const CItemRow* itemRow_ = nullptr;
    std::int32_t level_ = 0;
    std::int32_t extraValue_ = 0;
    std::int32_t kind_ = 0;
    std::int32_t viewSlot_ = 0;
    std::int32_t auxA_ = 0, auxB_ = 0;
    std::vector<TBuiltPart> builtParts_;
    std::vector<TBuiltWidget> builtWidgets_;
    std::vector<TBuiltSlider> builtSliders_;
    bool parked_ = false;
    std::int32_t recordValueA_ = 0, recordValueB_ = 0;
    std::uint16_t appearanceA_ = 0, appearanceB_ = 0;
    CBattleSlotHud* slotHud_ = nullptr;
    std::uint8_t markByte_ = 0;
    int defeatCount_ = 0;
    engine::Ref<engine::GameObject> attachedEffect_;
    std::uint16_t attachedEffectId_ = 0;
};
