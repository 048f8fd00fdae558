#pragma once
// Animates one battle figure (a toolkit sprite with a shadow under it): the
// idle, replay, return-home and reaction actions, and clips played against a
// target: the clip's frames become a path the figure follows, with sprite
// changes, effects, sounds and the shares of the hit amounts shown on the
// slots as each frame is reached.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/KeptEntries.h"
#include "battle/TTargetResult.h"
#include "battle/figures/CClip.h"
#include "battle/figures/CClipPool.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CClipTable;
class CSceneBuilder;
class UISlider;
class UISprite;
class UIWidget;
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CSceneObjectController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CSceneObjectController, engine::MonoBehaviour)
public:
    using AmountMap = std::map<int, TTargetResult>;
    using VoidCallback = std::function<void()>;

    // States of the figure.
    static constexpr std::int32_t kStateNone = 0;
    static constexpr std::int32_t kStateIdle = 1;
    static constexpr std::int32_t kStateActing = 3;
    static constexpr std::int32_t kStateReplay = 4;
    static constexpr std::int32_t kStateInPlace = 5;
    static constexpr std::int32_t kStateReturning = 6;
    // Action types of ApplyAction.
    static constexpr std::int32_t kActionIdle = 1;
    static constexpr std::int32_t kActionReplay = 4;
    static constexpr std::int32_t kActionReturn = 6;
    static constexpr std::int32_t kActionGain = 9;

    // Fixed names of the clips, children, effects and sprites.
    static constexpr std::string_view kApproachClipName = "approach";
    static constexpr std::string_view kFallbackClipName = "attack";
    static constexpr std::string_view kInPlaceClipName = "in_place";
    static constexpr std::string_view kReturnClipName = "return";
    static constexpr std::string_view kIdleClipName = "idle";
    static constexpr std::string_view kReplayClipName = "replay";
    static constexpr std::string_view kClipNameSeparator = "+";
    static constexpr std::string_view kDefaultLossEffect = "fx_hit";
    static constexpr std::string_view kDefaultGainEffect = "fx_heal";
    static constexpr std::string_view kMainSpriteName = "Body";
    static constexpr std::string_view kShadowName = "Shadow";
    static constexpr std::string_view kStatusWidgetName = "NameLabel";
    static constexpr std::string_view kStatusSliderName = "HpBar";
    static constexpr std::string_view kStatusSpritePath = "Badge";
    static constexpr std::string_view kStatusSpriteName = "BadgeSprite";
    static constexpr std::string_view kKindSpriteName = "model_body";
    static constexpr std::string_view kVariantPrefix = "alt_";
    static constexpr std::string_view kSpecialSpriteName = "special";
    static constexpr std::string_view kBuilderObjectName = "SceneBuilder";
    static constexpr std::string_view kClipTableObjectName = "ClipTable";
    static constexpr std::string_view kPathToolObjectName = "PathTool";
    static constexpr std::string_view kNoClipWarning = "Scene object: there is no clip to play";
    static constexpr std::string_view kNoPathRootWarning =
        "Scene object: there is no toolkit root for the path; the figure's clips end at once";
    static constexpr std::string_view kSpriteDumpSeparator = " | ";
    static constexpr std::string_view kSpriteDumpFrameSeparator = ": ";
    static constexpr std::string_view kVariantSpriteContext = "Scene object: variant sprite";

    CSceneObjectController();
    CSceneObjectController(const CSceneObjectController& other);
    ~CSceneObjectController() override;

    // ---- accessors
    std::int32_t GetKind() const noexcept { return kind_; }
    void SetKind(std::int32_t kind) noexcept { kind_ = kind; }
    std::int32_t GetSide() const noexcept { return side_; }
    void SetSide(std::int32_t side) noexcept { side_ = side; }
    std::int32_t GetReferenceSide() const noexcept { return referenceSide_; }
    void SetReferenceSide(std::int32_t side) noexcept { referenceSide_ = side; }
    float GetSpriteScale() const noexcept { return spriteScale_; }
    void SetSpriteScale(float scale) noexcept { spriteScale_ = scale; }
    bool GetVariantA() const noexcept { return variantA_; }
    // A frozen figure shows the new look at once.
    void SetVariantA(bool on);
    bool GetVariantB() const noexcept { return variantB_; }
    void SetVariantB(bool on);
    bool IsVariant() const noexcept { return variantB_ ? variantB_ : variantA_; }
    const std::string& GetClipName() const noexcept { return clipName_; }
    void SetClipName(std::string name) { clipName_ = std::move(name); }
    bool GetDeferAmounts() const noexcept { return deferAmounts_; }
    void SetDeferAmounts(bool on) noexcept { deferAmounts_ = on; }
    bool GetSpecialSprite() const noexcept { return specialSprite_; }
    void SetSpecialSprite(bool on) noexcept { specialSprite_ = on; }
    bool GetFrozen() const noexcept { return frozen_; }
    void SetFrozen(bool on) noexcept { frozen_ = on; }
    bool GetFreezeRequest() const noexcept { return freezeRequest_; }
    void SetFreezeRequest(bool on) noexcept { freezeRequest_ = on; }
    std::int32_t GetFrameIndex() const noexcept { return frameIndex_; }
    void SetFrameIndex(std::int32_t index) noexcept {
        if (frameIndex_ != index) frameIndex_ = index;
    }
    std::int32_t GetShadowLift() const noexcept { return shadowLift_; }
    void SetShadowLift(std::int32_t lift) noexcept { shadowLift_ = lift; }
    const CClipPtr& GetReturnClip() const noexcept { return returnClip_; }
    // The cached main camera, fetched again when missing or destroyed.
    engine::Camera* GetCamera();

    // ---- set-up and small operations
    void ResolveServices();
    void ResetEffectNames();
    // Stores the clip and triples the speed of each of its frames (only for a
    // clip other than the stored one).
    void SetReturnClip(CClipPtr clip);
    // None, empty and the none-marker set the default name.
    void SetLossEffectName(std::string_view name);
    void SetGainEffectName(std::string_view name);
    const std::string& GetLossEffectName() const noexcept { return lossEffectName_; }
    const std::string& GetGainEffectName() const noexcept { return gainEffectName_; }
    void SetMainSprite(UISprite* sprite);
    UISprite* GetMainSprite() const noexcept { return mainSprite_.get(); }
    void SetHomePosition(float x, float y, float z);
    const engine::Vector3& GetHomePosition() const noexcept { return home_; }
    // The shadow (and the follower) half transparent when on, invisible when off.
    void SetHighlight(bool on);
    void ClearAmounts();
    void DestroyFollower();
    // Stops the figure and forgets its move: its follower is destroyed and
    // everything but its set-up (kind, sides, flags, scales, model code and
    // home) is as in a new figure, which finds its parts, clips, services and
    // effect names again.
    void ResetMove();
    // The clip table and the effect builder the figure uses, when not the
    // scene's or the table registry's (set-up and tests).
    void SetClipTable(CClipTable* table);
    void SetSceneBuilder(CSceneBuilder* builder);

    // ---- actions
    void ApplyAction(engine::GameObject* actor, std::int32_t type);
    void StartIdle(engine::GameObject* actor);
    void OnArrived();

    // ---- clip playback
    void PerformClip(engine::GameObject* actor, engine::GameObject* targetObj, std::string_view clipName,
                     std::string_view extraName, const AmountMap* pendingAmounts, std::int32_t speedMode);
    void PlayClip(engine::GameObject* actor, engine::GameObject* targetObj, const CClipPtr& clip,
                  std::string_view extra, const AmountMap* pendingAmounts, std::int32_t speedMode);
    void PlayClipPlain(engine::GameObject* actor, engine::GameObject* targetObj, const CClipPtr& clip,
                       std::string_view extra);
    // A clip of first's frames then second's (the same frame objects).
    static CClipPtr ConcatClips(const CClip& first, const CClip& second);
    // The same join written into `out`, whose fields it all sets.
    static void JoinClips(CClip& out, const CClip& first, const CClip& second);
    void PrepareToPlay(engine::GameObject* actor, std::string_view extra, std::int32_t speedMode);
    void BuildPath(const CClipPtr& clip, engine::GameObject* actor, engine::GameObject* targetObj);
    static std::vector<engine::Vector3> GetClipPoints(const CClip& clip);
    static void ClipPointsInto(const CClip& clip, std::vector<engine::Vector3>& points);
    void StepMovement(float speed);
    // The toolkit root the path's points are placed in; none (told once) in
    // a world without it, where every clip ends at once.
    engine::Transform* PathRoot();
    void FireFrameEvents();
    void OnClipFinished();
    void RefreshSprite();
    void SyncShadowSprites();

    // ---- state the battle and the tools read
    std::int32_t GetState() const noexcept { return state_; }
    bool IsPlaying() const noexcept { return playing_; }
    bool HasArrived() const noexcept { return arrived_; }
    float GetProgress() const noexcept { return progress_; }
    float GetStepShare() const noexcept { return stepShare_; }
    const std::vector<engine::Vector3>& GetPoints() const noexcept { return points_; }
    const CClipPtr& GetCurrentClip() const noexcept { return currentClip_; }
    const AmountMap& GetAmounts() const noexcept { return amounts_; }
    engine::GameObject* GetFollower() const noexcept { return follower_.get(); }
    engine::GameObject* GetShadowObject() const noexcept { return shadowObject_.get(); }
    std::int32_t GetFollowMode() const noexcept { return followMode_; }
    bool GetApplyCorrection() const noexcept { return applyCorrection_; }
    void SetApplyCorrection(bool on) noexcept { applyCorrection_ = on; }

    void SetHomePosition(const engine::Vector3& p) { SetHomePosition(p.x, p.y, p.z); }
    // Facing flags and the layer flag the views set; kept for the battle.
    bool GetSideFlagA() const noexcept { return sideFlagA_; }
    void SetSideFlagA(bool on) noexcept { sideFlagA_ = on; }
    bool GetSideFlagB() const noexcept { return sideFlagB_; }
    void SetSideFlagB(bool on) noexcept { sideFlagB_ = on; }
    bool GetLayerFlag() const noexcept { return layerFlag_; }
    void SetLayerFlag(bool on) noexcept { layerFlag_ = on; }
    bool GetHighlight() const noexcept { return highlight_; }
    void RestartAnimations() noexcept { ++restarts_; }
    int GetRestartCount() const noexcept { return restarts_; }
    std::int32_t GetModelCode() const noexcept { return modelCode_; }
    void SetModelCode(std::int32_t code) noexcept { modelCode_ = code; }
    // The last action asked of the figure.
    std::int32_t GetLastAction() const noexcept { return lastAction_; }

protected:
    void Update() override;

private:
    bool StatusShown() const;
    void ShowShadowByStatus();
    void ScaleMainSprite();
    void PlaceReaction(std::string_view name);
    engine::Transform* BattleRoot() const;
    void ReplayInPlace(engine::GameObject* actor);
    void ReturnHome(engine::GameObject* actor);
    void PlaceOnPoints(float at);
    // The control points of the path's world points.
    const std::vector<engine::Vector3>& Curve();
    bool HubAndBattle() const;

    float shadowSquash_ = 3.0f;
    AmountMap pendingAmounts_;
    AmountMap amounts_;
    // The entries of every figure's two maps, kept as they are emptied and
    // filled again: one store for all, so that the figures of a battle fill
    // the entries the last battle's figures left.
    static TKeptEntries<AmountMap>& KeptAmounts();
    bool playing_ = false;
    bool applyCorrection_ = false;
    bool arrived_ = false;
    bool selfTarget_ = false;
    std::int32_t kind_ = 0;
    float progress_ = 0.0f;
    float stepShare_ = 0.0f;
    float hold_ = 0.0f;
    engine::Vector3 home_{};
    engine::Vector3 start_{};
    engine::Vector3 shadowOffset_{};
    engine::Vector3 startCorrection_{};
    bool variantA_ = false;
    float spriteScale_ = 1.0f;
    bool variantB_ = false;
    std::string idleSpriteName_;
    std::string clipName_;
    std::string lossEffectName_;
    std::string gainEffectName_;
    std::string clipLossEffect_;
    std::string clipGainEffect_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::GameObject> actorObject_;
    engine::Ref<engine::GameObject> shadowObject_;
    engine::Ref<engine::GameObject> follower_;
    engine::Ref<engine::GameObject> target_;
    engine::Ref<UIWidget> statusWidget_;
    engine::Ref<UISlider> statusSlider_;
    engine::Ref<UISprite> statusSprite_;
    engine::Ref<UISprite> mainSprite_;
    engine::Ref<UISprite> shadowSprite_;
    engine::Ref<UISprite> followerSprite_;
    VoidCallback onFinished_;
    std::int32_t speedMode_ = 0;
    std::int32_t state_ = kStateNone;
    std::int32_t followMode_ = 0;
    CClipPtr approachClip_;
    CClipPtr returnClip_;
    CClipPtr idleClip_;
    CClipPtr replayClip_;
    // Where the clips above and the joined ones are copied to.
    CClipPool clips_;
    engine::Ref<CSceneBuilder> builder_;
    engine::Ref<CClipTable> clipTable_;
    std::int32_t frameIndex_ = 0;
    std::int32_t shadowLift_ = 0;
    std::vector<engine::Vector3> points_;
    CClipPtr currentClip_;
    std::int32_t side_ = 0;
    std::int32_t referenceSide_ = 0;
    bool deferAmounts_ = false;
    // The missing toolkit root is told once per figure.
    bool noPathRootTold_ = false;
    bool specialSprite_ = false;
    bool frozen_ = false;
    bool freezeRequest_ = false;

    // The path's world points and their curve, kept while the points stay
    // the same so that a step allocates nothing.
    std::vector<engine::Vector3> worldPoints_;
    std::vector<engine::Vector3> curvePoints_;
    std::vector<engine::Vector3> curveOf_;
    // The status-only hits of a clip's end, in slot order.
    std::vector<std::pair<int, std::int32_t>> statusHits_;

    bool sideFlagA_ = false;
    bool sideFlagB_ = false;
    bool layerFlag_ = false;
    bool highlight_ = false;
    int restarts_ = 0;
    std::int32_t modelCode_ = 0;
    std::int32_t lastAction_ = 0;
};
