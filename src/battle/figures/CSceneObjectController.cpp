/*
 * Drives one battle figure through idling, replaying a reaction and returning home.
 * ResolveServices finds the effect builder and the clip table and takes the figure's own clips; it
 * must run again after ResetMove, which lets all of these go. ApplyAction then starts a move by
 * action type: the move sets state_ and onFinished_, prepares the figure and builds a path from
 * its clip. OnArrived ends a move, puts the figure at home_ and, depending on state_ and
 * selfTarget_, lets the battle's playback go on. Effect names last for one reaction and then fall
 * back to the defaults.
 */
#include "battle/figures/CSceneObjectController.h"

#include <cmath>
#include <exception>

#include "battle/CBattleController.h"
#include "battle/figures/CAfterimageTrail.h"
#include "battle/figures/CClipTable.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/media/Camera.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneBuilder.h"
#include "services/CCommonUtil.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CSceneObjectController);

namespace {

bool Usable(std::string_view name) { return !name.empty() && !CClipTable::IsNoneName(name); }

// Effect names pass between clips and the builder, so both must use the same word for no effect; a
// change to one constant alone stops the build.
static_assert(CClipTable::kNoneName == CSceneBuilder::kNoneMarkerName,
              "clips and effects mean the same name by \"no effect\"");

}  // namespace

CSceneObjectController::CSceneObjectController() : currentClip_(std::make_shared<CClip>()) {}

// A copy keeps the figure's set-up, not the objects and clip of a move.
CSceneObjectController::CSceneObjectController(const CSceneObjectController& other)
    : MonoBehaviour(other), shadowSquash_(other.shadowSquash_), applyCorrection_(other.applyCorrection_),
      kind_(other.kind_), variantA_(other.variantA_), spriteScale_(other.spriteScale_), variantB_(other.variantB_),
      lossEffectName_(other.lossEffectName_), gainEffectName_(other.gainEffectName_), shadowLift_(other.shadowLift_),
      currentClip_(std::make_shared<CClip>()), side_(other.side_), referenceSide_(other.referenceSide_),
      sideFlagA_(other.sideFlagA_), sideFlagB_(other.sideFlagB_), layerFlag_(other.layerFlag_),
      modelCode_(other.modelCode_) {}

CSceneObjectController::~CSceneObjectController() { ClearAmounts(); }

TKeptEntries<CSceneObjectController::AmountMap>& CSceneObjectController::KeptAmounts() {
    // Never destroyed: figures may go after the end of main.
    static auto* const kept = new TKeptEntries<AmountMap>();
    // One store serves all figures, so what a figure gives back when it is reset or destroyed does
    // not depend on that figure's life.
    return *kept;
}

void CSceneObjectController::SetVariantA(bool on) {
    variantA_ = on;
    // The sprite is refreshed here only while the figure is frozen; otherwise the new value is
    // just stored.
    if (frozen_) RefreshSprite();
}

void CSceneObjectController::SetVariantB(bool on) {
    variantB_ = on;
    if (frozen_) RefreshSprite();
}

engine::Camera* CSceneObjectController::GetCamera() {
    // The camera is looked up on first use and again once the kept reference reads as null, for
    // example after ResetMove.
    if (!camera_.get()) camera_ = AppGlobals::GetMainCamera();
    return camera_.get();
}

void CSceneObjectController::SetClipTable(CClipTable* table) { clipTable_ = table; }

void CSceneObjectController::SetSceneBuilder(CSceneBuilder* builder) { builder_ = builder; }

engine::Transform* CSceneObjectController::BattleRoot() const {
    CManagerHub* hub = AppGlobals::GetHub();
    CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
    engine::GameObject* root = battle ? battle->GetBattleRoot() : nullptr;
    // Null when the hub, the battle controller or its root is missing, so callers must be ready
    // for a null parent.
    return root ? root->transform() : nullptr;
}

bool CSceneObjectController::HubAndBattle() const {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub && hub->GetBattleController();
}

bool CSceneObjectController::StatusShown() const {
    const UISlider* slider = statusSlider_.get();
    // A figure without a slider counts as shown; with one, the shadow is hidden only at a value of
    // exactly 0.
    return !slider || slider->sliderValue() != 0.0f;
}

void CSceneObjectController::ShowShadowByStatus() {
    if (engine::GameObject* shadow = shadowObject_.get()) shadow->SetActive(StatusShown());
}

void CSceneObjectController::ScaleMainSprite() {
    UISprite* sprite = mainSprite_.get();
    if (!sprite) return;
    engine::Transform* t = sprite->transform();
    const engine::Vector3 s = t->localScale();
    // The factor multiplies the present scale, so calls add up: with a factor of 1.5, a scale of 1
    // becomes 1.5 and then 2.25 unless something sets it back in between. The z scale stays as it
    // is.
    t->set_localScale(engine::Vector3(s.x * spriteScale_, s.y * spriteScale_, s.z));
}

void CSceneObjectController::ResolveServices() {
    try {
        // A reference that is already set wins, then the object found by name in the scene, then
        // the hub's. Only the one found in the scene is loaded here; the hub's is taken as it is.
        if (!builder_.get()) {
            if (engine::GameObject* holder = engine::GameObject::Find(kBuilderObjectName))
                if (CSceneBuilder* builder = holder->GetComponent<CSceneBuilder>()) {
                    builder_ = builder;
                    builder->Load();
                }
        }
        if (!clipTable_.get()) {
            if (engine::GameObject* holder = engine::GameObject::Find(kClipTableObjectName))
                if (CClipTable* table = holder->GetComponent<CClipTable>()) {
                    clipTable_ = table;
                    table->Load();
                }
        }
        if (!builder_.get()) builder_ = CManagerHub::GetSceneBuilder();
        if (!clipTable_.get()) clipTable_ = CManagerHub::GetClipTable();
        CClipTable* table = clipTable_.get();
        // The throw is caught and logged below, so without a table the clips, the effect names and
        // the flags that follow keep their present values.
        if (!table) throw engine::NullReferenceError("Scene object: there is no clip table");
        approachClip_ = clips_.Take(*table, kApproachClipName);
        // This goes through the setter because it also raises the clip's speeds.
        SetReturnClip(clips_.Take(*table, kReturnClipName));
        idleClip_ = clips_.Take(*table, kIdleClipName);
        replayClip_ = clips_.Take(*table, kReplayClipName);
        ResetEffectNames();
        deferAmounts_ = false;
        specialSprite_ = false;
        frozen_ = false;
        freezeRequest_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::ResetEffectNames() {
    lossEffectName_ = kDefaultLossEffect;
    gainEffectName_ = kDefaultGainEffect;
}

void CSceneObjectController::SetReturnClip(CClipPtr clip) {
    // Setting the same clip again must not speed it up again: a frame speed of 4 becomes 12, and
    // without this test a second call would make it 36. The speeds change in the clip's own
    // frames, so the clip passed in must not be a stored table row.
    if (clip == returnClip_) return;
    returnClip_ = std::move(clip);
    if (!returnClip_) return;
    for (const CClipFramePtr& frame : returnClip_->frames)
        if (frame) frame->speed *= 3.0f;
}

void CSceneObjectController::SetLossEffectName(std::string_view name) {
    lossEffectName_ = Usable(name) ? name : kDefaultLossEffect;
}

void CSceneObjectController::SetGainEffectName(std::string_view name) {
    gainEffectName_ = Usable(name) ? name : kDefaultGainEffect;
}

void CSceneObjectController::SetMainSprite(UISprite* sprite) {
    mainSprite_ = sprite;
    // The picture the sprite shows at this moment is the one OnArrived puts back, so the sprite
    // has to be set while it shows the idle picture.
    idleSpriteName_ = sprite ? sprite->spriteName() : std::string();
}

void CSceneObjectController::SetHomePosition(float x, float y, float z) {
    start_ = engine::Vector3(x, y, z);
    home_ = start_;
}

void CSceneObjectController::SetHighlight(bool on) {
    highlight_ = on;
    try {
        float alpha = on ? 0.5f : 0.0f;
        if (engine::GameObject* shadow = shadowObject_.get())
            if (UISprite* sprite = shadow->GetComponent<UISprite>()) {
                sprite->set_alpha(alpha);
                // The value is read back so that the follower gets the alpha the shadow's sprite
                // reports, not just the one asked for.
                alpha = sprite->alpha();
            }
        if (engine::GameObject* follower = follower_.get())
            if (UISprite* sprite = follower->GetComponent<UISprite>()) sprite->set_alpha(alpha);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::ClearAmounts() {
    KeptAmounts().Empty(pendingAmounts_);
    KeptAmounts().Empty(amounts_);
}

void CSceneObjectController::DestroyFollower() {
    if (engine::GameObject* follower = follower_.get()) CCommonUtil::DestroyObject(follower, false);
}

void CSceneObjectController::ResetMove() {
    // The follower is destroyed while follower_ still refers to it; once the reference is cleared
    // below, this figure could no longer reach the object.
    DestroyFollower();
    KeptAmounts().Empty(pendingAmounts_);
    KeptAmounts().Empty(amounts_);
    playing_ = false;
    arrived_ = false;
    selfTarget_ = false;
    progress_ = 0.0f;
    stepShare_ = 0.0f;
    hold_ = 0.0f;
    shadowOffset_ = engine::Vector3();
    startCorrection_ = engine::Vector3();
    idleSpriteName_.clear();
    clipName_.clear();
    clipLossEffect_.clear();
    clipGainEffect_.clear();
    // These stay empty, not default, until ResolveServices or a setter fills them.
    lossEffectName_.clear();
    gainEffectName_.clear();
    camera_ = nullptr;
    actorObject_ = nullptr;
    shadowObject_ = nullptr;
    follower_ = nullptr;
    target_ = nullptr;
    statusWidget_ = nullptr;
    statusSlider_ = nullptr;
    statusSprite_ = nullptr;
    mainSprite_ = nullptr;
    shadowSprite_ = nullptr;
    followerSprite_ = nullptr;
    onFinished_ = nullptr;
    speedMode_ = 0;
    state_ = kStateNone;
    followMode_ = 0;
    // With these references gone, the pool can hand the clips out again, also to the TakeEmpty
    // call further down. That is why they are released before it.
    approachClip_.reset();
    returnClip_.reset();
    idleClip_.reset();
    replayClip_.reset();
    builder_ = nullptr;
    clipTable_ = nullptr;
    frameIndex_ = 0;
    points_.clear();
    // A new figure's clip is an empty one of its own.
    if (!currentClip_ || currentClip_.use_count() != 1 || !currentClip_->frames.empty() || !currentClip_->name.empty())
        currentClip_ = clips_.TakeEmpty();
    deferAmounts_ = false;
    noPathRootTold_ = false;
    specialSprite_ = false;
    frozen_ = false;
    freezeRequest_ = false;
    worldPoints_.clear();
    curvePoints_.clear();
    curveOf_.clear();
    statusHits_.clear();
    highlight_ = false;
    restarts_ = 0;
    lastAction_ = 0;
}

// A reaction effect at the figure, a little in front of it; the right side
// attaches the loss effect to the figure when its entry says so.
void CSceneObjectController::PlaceReaction(std::string_view name) {
    CSceneBuilder* builder = builder_.get();
    if (!builder) return;
    const bool attach =
        side_ == 1 && Usable(lossEffectName_) && builder->TryGetEntry(lossEffectName_).GetAttachFlag();
    const engine::Vector3 at = transform()->localPosition() + engine::Vector3(0.0f, 0.0f, 5.5f);
    builder->PlaceNamedObject(name, attach, BattleRoot(), at.x, at.y, at.z);
}

void CSceneObjectController::ApplyAction(engine::GameObject* actor, std::int32_t type) {
    // Recorded before any test, so it also holds types that a frozen figure ignores or that the
    // switch does not know.
    lastAction_ = type;
    try {
        // A frozen figure shows its reaction effects but starts no move: idle and return requests
        // end here without effect.
        if (frozen_) {
            if (type == kActionGain) PlaceReaction(gainEffectName_);
            if (type == kActionReplay) PlaceReaction(lossEffectName_);
            if (type == kActionGain || type == kActionReplay) ResetEffectNames();
            return;
        }
        switch (type) {
            case kActionIdle:
                // A figure that is already idling is left alone, since StartIdle would take its
                // present position as the new home.
                if (state_ != kStateIdle) StartIdle(actor);
                break;
            case kActionReplay:
                // The motion plays only out of idling, so it does not break into a return or a
                // replay under way; the effect below appears in either case.
                if (state_ == kStateIdle) ReplayInPlace(actor);
                PlaceReaction(lossEffectName_);
                ResetEffectNames();
                break;
            case kActionReturn:
                ReturnHome(actor);
                break;
            case kActionGain:
                PlaceReaction(gainEffectName_);
                ResetEffectNames();
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::ReplayInPlace(engine::GameObject* actor) {
    // A failed replay still lets the reaction show.
    try {
        if (AppGlobals::GetHub())
            if (CClipTable* table = clipTable_.get())
                if (CClipPtr fresh = clips_.Take(*table, kReplayClipName)) replayClip_ = std::move(fresh);
        // The catch in this method keeps this error from ApplyAction, which then still places the
        // loss effect.
        if (!replayClip_) throw engine::NullReferenceError("Scene object: there is no replay clip");
        clipName_ = replayClip_->name;
        onFinished_ = [this] { OnArrived(); };
        state_ = kStateReplay;
        if (engine::GameObject* follower = follower_.get()) {
            engine::Object::Destroy(follower);
            ShowShadowByStatus();
        }
        PrepareToPlay(actor, {}, speedMode_);
        UISprite* sprite = mainSprite_.get();
        // A sprite with a rotation y above 0.9 counts as turned, and the clip's x is mirrored for
        // it: 20 becomes -20. The flip changes the frames in place, so a new copy is taken above;
        // flipping a used one would bring back 20.
        const bool turned = sprite && sprite->transform()->localRotation().y > 0.9f;
        for (const CClipFramePtr& frame : replayClip_->frames) {
            if (!frame) continue;
            // The actor is also passed as the target below, so these points refer to the figure
            // itself.
            frame->anchor = CClipFrame::kAnchorTarget;
            if (turned) frame->x = -frame->x;
        }
        BuildPath(replayClip_, actor, actor);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::ReturnHome(engine::GameObject* actor) {
    engine::GameObject* moved = actorObject_.get();
    if (!moved) return;
    const engine::Vector3 pos = moved->transform()->localPosition();
    // Within 2 units on both axes there is no move to play. The state is still set first, because
    // OnArrived reads it to let the battle go on: from (101.5, 48.5) to a home at (100, 50) the
    // figure is simply put there.
    if (std::fabs(pos.x - home_.x) <= 2.0f && std::fabs(pos.y - home_.y) <= 2.0f) {
        state_ = kStateReturning;
        OnArrived();
        return;
    }
    if (!returnClip_)
        if (CClipTable* table = clipTable_.get()) SetReturnClip(clips_.Take(*table, kReturnClipName));
    if (!returnClip_) throw engine::NullReferenceError("Scene object: there is no return clip");
    // The offsets and follow modes are rewritten on each return, so one kept clip serves from
    // wherever the figure stands.
    CClip& clip = *returnClip_;
    clipName_ = clip.name;
    const engine::Vector3 d = home_ - pos;
    const auto n = static_cast<std::int32_t>(clip.frames.size());
    // In a clip of one frame, first and last are the same object; the last is written later, so
    // the frame leads home.
    CClipFrame& first = *engine::At(clip.frames, 0, "return clip frame");
    first.SetOffset(0.0f, 0.0f, 0.0f);
    first.followMode = 1;
    CClipFrame& last = *engine::At(clip.frames, n - 1, "return clip frame");
    last.SetOffset(d.x, d.y, 0.0f);
    last.followMode = 1;
    if (n >= 3) {
        const float steps = static_cast<float>(n - 1);
        // The height of the arc's top, 145 above the larger end. For a rise of 55 over five
        // frames, a is 200 and the heights run 0, 100, 200, 127.5 and 55, so the arc meets the
        // last frame's offset.
        const float a = std::fabs(d.y) + 145.0f;
        const bool rising = 0.0f < d.y;
        for (std::int32_t i = 1; i <= n - 2; ++i) {
            CClipFrame* frame = clip.frames[static_cast<std::size_t>(i)].get();
            if (!frame) continue;
            const float t = static_cast<float>(i) / steps;
            // Kind 4 lets the ground follower track the figure; for the others it stays on the
            // ground while the figure rises.
            frame->followMode = kind_ == 4 ? 0 : 1;
            float y;
            // Kind 4 goes in a straight line: with d.y at 80 and four steps, the middle frames get
            // 20, 40 and 60.
            if (kind_ == 4) y = d.y / steps * static_cast<float>(i);
            else if (rising) y = t <= 0.5f ? 2.0f * t * a : a + 145.0f * (1.0f - 2.0f * t);
            else y = t <= 0.5f ? a - 145.0f * (1.0f - 2.0f * t) : a * (2.0f - 2.0f * t);
            frame->SetOffset(d.x / steps * static_cast<float>(i), y, 0.0f);
        }
    }
    onFinished_ = [this] { OnArrived(); };
    state_ = kStateReturning;
    PrepareToPlay(actor, {}, speedMode_);
    BuildPath(returnClip_, actor, actor);
}

void CSceneObjectController::StartIdle(engine::GameObject* actor) {
    try {
        if (CClipTable* table = clipTable_.get()) idleClip_ = clips_.Take(*table, kIdleClipName);
        if (!idleClip_) return;
        clipName_ = idleClip_->name;
        onFinished_ = [this] { OnArrived(); };
        if (!actor) throw engine::NullReferenceError("Scene object: there is no figure to idle");
        // Idling makes the present position the home, the place OnArrived and later returns bring
        // the figure back to. A figure moved on purpose therefore keeps its new place once it
        // idles there.
        home_ = actor->transform()->localPosition();
        state_ = kStateIdle;
        if (engine::GameObject* follower = follower_.get()) {
            engine::Object::Destroy(follower);
            // The shadow comes back as the follower goes, unless the status slider stands at 0.
            ShowShadowByStatus();
        }
        PrepareToPlay(actor, {}, speedMode_);
        BuildPath(idleClip_, actor, actor);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::OnArrived() {
    try {
        arrived_ = true;
        target_ = nullptr;
        // The idle picture is put back after any move but idling; kind 3 keeps the picture it has.
        if (state_ != kStateIdle && kind_ != 3)
            if (UISprite* sprite = mainSprite_.get()) {
                sprite->set_spriteName(idleSpriteName_);
                sprite->MakePixelPerfect();
                // The factor is applied after MakePixelPerfect, so that the sizing to the picture
                // does not come on top of it.
                ScaleMainSprite();
            }
        if (engine::GameObject* follower = follower_.get()) {
            CCommonUtil::DestroyObject(follower, false);
            follower_ = nullptr;
        }
        ShowShadowByStatus();
        followMode_ = 0;
        // The figure is set on home_ exactly, which also removes the small distance ReturnHome
        // accepts as arrived.
        if (engine::GameObject* moved = actorObject_.get()) moved->transform()->set_localPosition(home_);
        // The battle waits for each actor once: a figure that acted on itself
        // and came home reports once, not once for each reason.
        if (HubAndBattle() && (state_ == kStateReturning || selfTarget_))
            AppGlobals::GetHub()->GetBattleController()->SetPlaybackEnabled(true);
        selfTarget_ = false;
        // Cleared only after the tests above, which need to know which move has ended.
        state_ = kStateNone;
        if (kind_ == 3)
            if (UISprite* sprite = mainSprite_.get())
                if (engine::Transform* parent = sprite->transform()->parent())
                    if (auto* trail = parent->gameObject()->GetComponent<CAfterimageTrail>()) trail->Stop();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
