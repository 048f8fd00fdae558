// The playback half of the figure's controller: preparing a clip, building
// its path, the per-frame step, the frame events and the end of a clip.

#include <cmath>
#include <exception>
#include <string>

#include "battle/CBattleController.h"
#include "battle/figures/CAfterimageTrail.h"
#include "battle/figures/CClipTable.h"
#include "battle/figures/CSceneObjectController.h"
#include "battle/figures/authoring/CPathTool.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "scenes/CSceneBuilder.h"
#include "services/CCommonUtil.h"
#include "services/ServerArithmetic.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenPaths.h"

namespace {

// An effect or sound name counts only when it is neither empty nor the clip table's none-marker;
// PlayClip falls back to default effects otherwise, and FireFrameEvents plays no sound.
bool Usable(std::string_view name) { return !name.empty() && !CClipTable::IsNoneName(name); }

// The main sprite's atlas holds the picture of that name.
bool AtlasHas(const UISprite* sprite, std::string_view name) {
    // A missing sprite or atlas answers false, so callers can ask before the figure's parts are
    // found.
    const UIAtlas* atlas = sprite ? sprite->atlas() : nullptr;
    return atlas && atlas->GetSprite(name) != nullptr;
}

// The trail component sits on the object that holds the sprite, not on the sprite itself; null
// when the sprite, its parent or the component is missing.
CAfterimageTrail* TrailOf(const UISprite* sprite) {
    if (!sprite) return nullptr;
    engine::Transform* parent = sprite->transform()->parent();
    return parent ? parent->gameObject()->GetComponent<CAfterimageTrail>() : nullptr;
}

}  // namespace

// Fetches the clip by name and hands it to PlayClip. A frozen figure ignores the request before
// any field changes, and errors are logged here rather than passed to the caller.
void CSceneObjectController::PerformClip(engine::GameObject* actor, engine::GameObject* targetObj,
                                         std::string_view clipName, std::string_view extraName,
                                         const AmountMap* pendingAmounts, std::int32_t speedMode) {
    try {
        if (frozen_) return;
        if (!clipTable_.get()) ResolveServices();
        selfTarget_ = actor == targetObj;
        CClipTable* table = clipTable_.get();
        if (!table) throw engine::NullReferenceError("Scene object: there is no clip table");
        // Taken anew for each clip, because PlayClip overwrites the first and last offsets and the
        // speeds of the approach frames to suit the present target.
        approachClip_ = clips_.Take(*table, kApproachClipName);
        CClipPtr clip = clips_.Take(*table, clipName);
        // An unknown name plays the fallback clip instead; if that is missing too, PlayClip raises
        // the error.
        if (!clip) clip = clips_.Take(*table, kFallbackClipName);
        PlayClip(actor, targetObj, clip, extraName, pendingAmounts, speedMode);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CSceneObjectController::PlayClipPlain(engine::GameObject* actor, engine::GameObject* targetObj,
                                           const CClipPtr& clip, std::string_view extra) {
    // An empty map means no amounts to show, and speed mode 1 leaves the step undoubled, since
    // StepMovement doubles it for mode 2 alone.
    const AmountMap none;
    PlayClip(actor, targetObj, clip, extra, &none, 1);
}

// Starts a clip in a fixed order: amounts and state, effect names, the approach joined in front,
// PrepareToPlay, then BuildPath. From there Update drives the figure through StepMovement until
// onFinished_ runs. An in-place clip skips the approach.
void CSceneObjectController::PlayClip(engine::GameObject* actor, engine::GameObject* targetObj,
                                      const CClipPtr& clip, std::string_view extra,
                                      const AmountMap* pendingAmounts, std::int32_t speedMode) {
    try {
        target_ = targetObj;
        // The amounts are copied into the figure's own map, so the caller's map need not outlive
        // this call.
        if (pendingAmounts) KeptAmounts().Assign(pendingAmounts_, *pendingAmounts);
        else KeptAmounts().Empty(pendingAmounts_);
        state_ = kStateActing;
        if (!clip) throw engine::NullReferenceError("Scene object: there is no clip to play");
        clipName_ = clip->name;

        // A clip naming a single effect uses it for losses and gains alike; a second name, where
        // given, is the one for gains.
        const CClip::TEffectNames names = clip->SplitEffectNames();
        std::string lossName = names.first;
        std::string gainName = names.hasSecond ? names.second : names.first;
        // The names go to the target's controller and are also kept here, because FireFrameEvents
        // and OnClipFinished pass this figure's copies along with the amounts.
        if (CSceneObjectController* other = targetObj ? targetObj->GetComponent<CSceneObjectController>() : nullptr) {
            if (!Usable(lossName)) lossName = kDefaultLossEffect;
            if (!Usable(gainName)) gainName = kDefaultGainEffect;
            other->SetLossEffectName(lossName);
            other->SetGainEffectName(gainName);
            clipLossEffect_ = lossName;
            clipGainEffect_ = gainName;
        }
        if (HubAndBattle() && clip->flash) AppGlobals::GetHub()->GetBattleController()->FadeSceneColor(1, 0, 0, 1);

        if (!actor) throw engine::NullReferenceError("Scene object: there is no figure to move");
        CClipPtr combined;
        if (clipName_ == kInPlaceClipName) {
            selfTarget_ = false;
            OnArrived();
            state_ = kStateInPlace;
            const engine::Vector3 here = actor->transform()->localPosition();
            // Each frame gets the same offset, so the clip changes pictures and fires events
            // without travelling. The own anchor makes BuildPath use that offset, and in this
            // state it does not flip its x.
            for (const CClipFramePtr& frame : clip->frames) {
                if (!frame) continue;
                frame->SetOffset(here.x, here.y, here.z);
                frame->anchor = CClipFrame::kAnchorOwn;
            }
        } else if (!clip->frames.empty()) {
            if (!approachClip_) throw engine::NullReferenceError("Scene object: there is no approach clip");
            if (!targetObj) throw engine::NullReferenceError("Scene object: there is no target to approach");
            CClip& approach = *approachClip_;
            const CClipFrame& clipFirst = *engine::At(clip->frames, 0, "clip frame");
            // The approach starts from the figure's position relative to the target. Its x is
            // forced negative here, whichever side the figure stands on; BuildPath decides on the
            // mirroring later.
            const engine::Vector3 d = actor->transform()->localPosition() - targetObj->transform()->localPosition();
            CClipFrame& a0 = *engine::At(approach.frames, 0, "approach frame");
            a0.SetOffset(-std::fabs(d.x), d.y, d.z);
            a0.extraA = 0;
            a0.extraB = 0;
            a0.followMode = 0;
            // The last approach frame takes over the offset, extras and anchor of the clip's first
            // frame, so the two parts meet at one point without a jump.
            CClipFrame& aLast = *approach.frames.back();
            aLast.SetOffset(clipFirst.x, clipFirst.y, clipFirst.z);
            aLast.extraA = clipFirst.extraA;
            aLast.extraB = clipFirst.extraB;
            aLast.anchor = clipFirst.anchor;
            aLast.followMode = 0;
            // Long approaches are slowed in proportion to their length. With the clip starting at
            // x 640 and home at 0, k is 2.5 and the speed drops from 40 to 16; up to a distance of
            // 256 it stays 40.
            const float k = std::fabs(clipFirst.x - home_.x) / 256.0f;
            for (const CClipFramePtr& frame : approach.frames) {
                if (!frame) continue;
                frame->speed = 40.0f;
                if (k > 1.0f) frame->speed /= k;
            }
            combined = clips_.Join(approach, *clip);
        }

        // Must come after state_ is set, since the follower is made for states other than idle,
        // and before BuildPath, which reads start_ and the status parts found here.
        PrepareToPlay(actor, extra, speedMode);
        if (clip->frames.empty() || !PathRoot()) {
            // Nothing to show, or nowhere to show it: the clip ends at once and
            // its amounts are settled, instead of leaving the battle waiting
            // on the figure. Settling goes by the way home even in place.
            if (state_ == kStateInPlace) state_ = kStateActing;
            BuildPath(combined ? combined : clip, actor, targetObj);
            onFinished_ = [this] { OnClipFinished(); };
            playing_ = false;
            OnClipFinished();
            return;
        }
        if (state_ == kStateInPlace) {
            BuildPath(clip, actor, targetObj);
        } else {
            BuildPath(combined, actor, targetObj);
            // Kind 3 leaves a trail while it moves; a figure without the trail component just
            // plays the clip.
            if (kind_ == 3)
                if (CAfterimageTrail* trail = TrailOf(mainSprite_.get())) trail->Start();
        }
        onFinished_ = [this] { OnClipFinished(); };
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The result shares its frame objects with both inputs, so a later change to a frame shows in the
// source clip as well.
CClipPtr CSceneObjectController::ConcatClips(const CClip& first, const CClip& second) {
    auto out = std::make_shared<CClip>();
    JoinClips(*out, first, second);
    return out;
}

// Joins names and frames, giving for example "approach+attack". Effect names, flash and value are
// reset rather than merged; PlayClip reads the first two from the single clip. `out` must be
// neither `first` nor `second`, because its frame list is cleared before theirs are copied.
void CSceneObjectController::JoinClips(CClip& out, const CClip& first, const CClip& second) {
    out.name.assign(first.name).append(kClipNameSeparator).append(second.name);
    out.secondName.assign(first.secondName).append(kClipNameSeparator).append(second.secondName);
    out.effectNames.clear();
    out.flash = false;
    out.value = 0.0f;
    // When the second clip begins at the figure's current place, there is nothing to approach: the
    // first clip's frames get the same anchor, and BuildPath then puts them all where the figure
    // stands. This changes the frames of `first` itself, despite the const reference, because they
    // are held by pointer.
    if (second.frameCount >= 1 && !second.frames.empty() && second.frames[0] &&
        second.frames[0]->anchor == CClipFrame::kAnchorCurrent)
        for (const CClipFramePtr& frame : first.frames)
            if (frame) frame->anchor = CClipFrame::kAnchorCurrent;
    out.frames.clear();
    out.frames.reserve(first.frames.size() + second.frames.size());
    out.frames.insert(out.frames.end(), first.frames.begin(), first.frames.end());
    out.frames.insert(out.frames.end(), second.frames.begin(), second.frames.end());
    // The joined clip counts the frames it holds, so that copies of it and
    // the checks on its first frame see them.
    out.frameCount = static_cast<std::int32_t>(out.frames.size());
}

// Resets the playback counters and finds the parts the clip needs. Parts already found are kept,
// so the lookups run again only for missing ones. The name label, bar and badge may be absent, but
// a missing main sprite or shadow is an error.
void CSceneObjectController::PrepareToPlay(engine::GameObject* actor, std::string_view extra,
                                           std::int32_t speedMode) {
    (void)extra;
    try {
        if (!actor) throw engine::NullReferenceError("Scene object: there is no figure to prepare");
        if (!statusWidget_.get()) statusWidget_ = CCommonUtil::FindChildComponent<UIWidget>(actor, kStatusWidgetName);
        if (!statusSlider_.get()) statusSlider_ = CCommonUtil::FindChildComponent<UISlider>(actor, kStatusSliderName);
        if (!statusSprite_.get())
            statusSprite_ = CCommonUtil::FindChildComponent<UISprite>(CCommonUtil::FindChild(actor, kStatusSpritePath),
                                                                      kStatusSpriteName);
        arrived_ = false;
        playing_ = true;
        // Frame 0 with a hold of zero makes the first StepMovement count the hold down at once and
        // fire frame 0's events before the figure moves.
        frameIndex_ = 0;
        progress_ = 0.0f;
        hold_ = 0.0f;
        actorObject_ = actor;
        if (!mainSprite_.get()) {
            UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(actor, kMainSpriteName);
            if (!sprite) throw engine::NullReferenceError("Scene object: the figure has no sprite");
            mainSprite_ = sprite;
            // The sprite's name is remembered when the sprite is first found, before any clip has
            // changed it through this controller.
            idleSpriteName_ = sprite->spriteName();
        }
        if (!shadowObject_.get()) {
            UISprite* shadow = CCommonUtil::FindChildComponent<UISprite>(actor, kShadowName);
            if (!shadow) throw engine::NullReferenceError("Scene object: the figure has no shadow");
            shadowObject_ = shadow->gameObject();
            shadow->MakePixelPerfect();
            shadow->set_color(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
        }
        engine::GameObject* shadow = shadowObject_.get();
        // Relative to the figure, as the shadow is its child; Update adds it to the figure's
        // position to place the follower.
        shadowOffset_ = shadow->transform()->localPosition();
        // During a move the real shadow is hidden and a copy stands in for it. The copy is a
        // sibling of the figure, so it can stay on the ground while the figure rises. With the
        // figure at (100, 50, 0) and the shadow at (0, -20, 1), the copy starts at (100, 30, 1).
        if (!follower_.get() && state_ != kStateIdle) {
            shadow->SetActive(false);
            engine::GameObject* copy = engine::Object::Instantiate(shadow);
            copy->transform()->SetParent(actor->transform()->parent(), false);
            if (UISprite* sprite = copy->GetComponent<UISprite>()) sprite->MakePixelPerfect();
            copy->transform()->set_localPosition(actor->transform()->localPosition() + shadowOffset_);
            copy->SetActive(true);
            follower_ = copy;
        }
        // A copy of the pending amounts in kept entries.
        KeptAmounts().Assign(amounts_, pendingAmounts_);
        // The position before the move: BuildPath measures the start correction from it, and its z
        // is put back when the clip ends.
        start_ = actor->transform()->localPosition();
        speedMode_ = speedMode;
        followMode_ = 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

std::vector<engine::Vector3> CSceneObjectController::GetClipPoints(const CClip& clip) {
    std::vector<engine::Vector3> points;
    ClipPointsInto(clip, points);
    return points;
}

// Gives `points` exactly as many entries as the clip has frames, reusing its storage. Update and
// StepMovement index both lists with the same frameIndex_, so the sizes must agree.
void CSceneObjectController::ClipPointsInto(const CClip& clip, std::vector<engine::Vector3>& points) {
    points.assign(clip.frames.size(), engine::Vector3());
    std::size_t next = 0;
    for (const CClipFramePtr& frame : clip.frames)
        if (frame) points[next++] = frame->GetOffset();
}

// Turns the clip's frame offsets into points for the figure to follow, according to each frame's
// anchor, then works out the start correction and the share of the path per frame. The side, kind
// and state must be set beforehand, since they decide which x offsets are mirrored.
void CSceneObjectController::BuildPath(const CClipPtr& clip, engine::GameObject* actor, engine::GameObject* targetObj) {
    try {
        if (!clip) throw engine::NullReferenceError("Scene object: there is no clip for the path");
        engine::GameObject* widget = statusWidget_.get() ? statusWidget_->gameObject() : nullptr;
        engine::GameObject* sprite = statusSprite_.get() ? statusSprite_->gameObject() : nullptr;
        // The status parts are shown while the figure stays in its place and hidden while it
        // travels; StatusShown has the last word on the name label.
        if (state_ == kStateIdle || state_ == kStateReplay || state_ == kStateInPlace) {
            CCommonUtil::SetObjectActive(widget, true);
            CCommonUtil::SetObjectActive(sprite, true);
            if (widget) widget->SetActive(StatusShown());
        } else {
            CCommonUtil::SetObjectActive(widget, false);
            CCommonUtil::SetObjectActive(sprite, false);
        }
        const std::vector<CClipFramePtr>& frames = clip->frames;
        followMode_ = !frames.empty() && frames[0] ? frames[0]->followMode : 0;
        ClipPointsInto(*clip, points_);
        const engine::Vector3 own = transform()->localPosition();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const CClipFrame* frame = frames[i].get();
            if (!frame) continue;
            engine::Vector3 p = points_[i];
            // Offsets count half in x and y but fully in z: (80, 40, -1) becomes (40, 20, -1).
            p = engine::Vector3(p.x * 0.5f, p.y * 0.5f, p.z);
            switch (frame->anchor) {
                // The frame's offset is ignored; the point is where this object stands as the path
                // is built.
                case CClipFrame::kAnchorCurrent:
                    points_[i] = own;
                    break;
                // The point lies beside the target, with `m` the offset mirrored in x. On the way
                // home the mirror is used when the figure is right of the target. Kinds 2 and 4 do
                // the same unless both sides are equal, and other kinds mirror on side 0 or 1 with
                // reference side 0. For a target at x 200 and a frame x of 80, the plain point is
                // at 240 and the mirrored one at 160.
                case CClipFrame::kAnchorTarget: {
                    if (!actor || !targetObj) throw engine::NullReferenceError("Scene object: no figure or target");
                    const engine::Vector3 m(-frame->x * 0.5f, frame->y * 0.5f, frame->z);
                    const bool rightOfTarget = actor->transform()->localPosition().x > targetObj->transform()->localPosition().x;
                    engine::Vector3 v = p;
                    if (state_ == kStateReturning) v = rightOfTarget ? m : p;
                    else if (kind_ == 2 || kind_ == 4) v = side_ == referenceSide_ ? p : (rightOfTarget ? m : p);
                    else v = (side_ != 0 && side_ != 1) || referenceSide_ != 0 ? p : m;
                    points_[i] = targetObj->transform()->localPosition() + v;
                    break;
                }
                case CClipFrame::kAnchorOwn:
                    // Outside an in-place clip, kinds 2 and 4 always flip x. Other kinds flip it
                    // on the way home if on side 1, and otherwise on side 0 or 1 when the
                    // reference side is 0.
                    if (state_ != kStateInPlace) {
                        bool negate;
                        if (state_ == kStateReturning || kind_ == 2 || kind_ == 4) negate = kind_ == 2 || kind_ == 4 || side_ == 1;
                        else negate = (side_ == 0 || side_ == 1) && referenceSide_ == 0;
                        if (negate) p.x = -p.x;
                    }
                    points_[i] = p;
                    break;
                default:
                    points_[i] = p;
                    break;
            }
        }
        currentClip_ = clip;
        // Kind 3 is left out here; RefreshSprite sizes it at each frame event.
        if (kind_ != 3)
            if (UISprite* main = mainSprite_.get()) {
                main->MakePixelPerfect();
                ScaleMainSprite();
            }
        engine::Transform* root = points_.empty() ? nullptr : PathRoot();
        if (root) {
            worldPoints_.resize(points_.size());
            for (std::size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = root->TransformPoint(points_[i]);
            engine::Vector3 first = worldPoints_[0];
            // The curve's own start is used for two or more points; a single point has no curve
            // and is taken as it is.
            if (worldPoints_.size() >= 2) first = CTweenPaths::InterpolatePath(Curve(), 0.0f);
            startCorrection_ = start_ - first;
        } else {
            startCorrection_ = engine::Vector3();
        }
        // One frame has no segment to share out: its point is reached at once.
        const std::size_t count = frames.size();
        // Five frames give a share of 0.25, so frame 2 counts as reached once progress is 0.5. The
        // speeds set how fast progress grows, not where the frames lie on it.
        stepShare_ = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 1.0f;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Runs the figure for one tick: a pending freeze, the clip's step, the follower, and the idle
// action when nothing else is going on.
void CSceneObjectController::Update() {
    try {
        if (!frozen_) {
            // A freeze request waits for the idle state, so it does not cut off an act under way.
            // The rest of this update still runs; the figure stops from the next one.
            if (state_ == kStateIdle && freezeRequest_) {
                frozen_ = true;
                freezeRequest_ = false;
            }
            if (playing_) {
                // Speed stays zero once the index is past the last frame. StepMovement must still
                // be called then, because it counts down the last hold and reports the end.
                float speed = 0.0f;
                const std::size_t index = static_cast<std::size_t>(frameIndex_);
                if (frameIndex_ >= 0 && index < points_.size() && currentClip_ && index < currentClip_->frames.size())
                    if (const CClipFrame* frame = currentClip_->frames[index].get()) speed = frame->speed;
                StepMovement(speed);
            }
            engine::GameObject* follower = follower_.get();
            engine::GameObject* moved = actorObject_.get();
            if (follower && moved && state_ != kStateIdle) {
                const engine::Vector3 at = moved->transform()->localPosition();
                engine::Transform* ft = follower->transform();
                // In mode 0 the follower keeps its offset to the figure, rising and falling with
                // it.
                if (followMode_ == 0) {
                    ft->set_localPosition(at + shadowOffset_);
                } else if (followMode_ == 1) {
                    // In mode 1 the follower tracks x but stays low: its y can be lowered, never
                    // raised. At y 30 with an offset of -20, a figure rising to 120 leaves it at
                    // 30, while one sinking to 40 pulls it down to 20.
                    engine::Vector3 f = ft->localPosition();
                    const float ground = at.y + shadowOffset_.y;
                    f.x = at.x;
                    f.z = at.z + 1.0f;
                    if (f.y > ground) f.y = ground;
                    ft->set_localPosition(f);
                }
            }
            // This is how a new or reset figure starts to idle without being told to.
            if (!playing_ && state_ == kStateNone) ApplyAction(gameObject(), kActionIdle);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Outside the frozen check and the try block, so the shadow keeps matching the sprite on a
    // frozen figure and after an error.
    SyncShadowSprites();
}

// Expects worldPoints_ to be filled for this step. `at` is the share of the whole path, from 0 to
// 1; a single point is set directly because there is nothing to interpolate.
void CSceneObjectController::PlaceOnPoints(float at) {
    engine::GameObject* moved = actorObject_.get();
    if (!moved) throw engine::NullReferenceError("Scene object: there is no figure on the path");
    if (worldPoints_.size() == 1) {
        moved->transform()->set_position(worldPoints_[0]);
        return;
    }
    moved->transform()->set_position(CTweenPaths::InterpolatePath(Curve(), at));
}

// Compares by value, so the curve is also rebuilt when the root moves and the world points shift
// with it. The returned reference is to kept storage that a later rebuild overwrites.
const std::vector<engine::Vector3>& CSceneObjectController::Curve() {
    // Rebuilt only when its points changed, into the kept storage.
    if (curveOf_ != worldPoints_) {
        CTweenPaths::BuildControlPoints(worldPoints_, curvePoints_);
        curveOf_ = worldPoints_;
    }
    return curvePoints_;
}

// Alternates between waiting and moving, told apart by the sign of hold_. When a wait runs out,
// the events of frameIndex_ fire and the figure sets off for that frame's point; on reaching it,
// the frame's hold starts and the index goes up. A frame's picture and amounts therefore appear as
// its segment begins, after the previous frame's hold.
void CSceneObjectController::StepMovement(float speed) {
    try {
        const float dt = engine::Time::deltaTime();
        if (hold_ >= 0.0f) {
            hold_ -= dt;
            if (hold_ > 0.0f) return;
            // An index equal to the number of points means the last frame's hold has just run out,
            // so the clip is over.
            if (static_cast<std::size_t>(frameIndex_) < points_.size()) {
                FireFrameEvents();
            } else {
                playing_ = false;
                if (onFinished_) {
                    // Called through a copy, since the callback may start another move that
                    // replaces onFinished_ while it is still running. For the same reason playing_
                    // is cleared before the call, not after it.
                    VoidCallback finished = onFinished_;
                    finished();
                }
            }
            return;
        }
        if (progress_ < 1.0f) {
            // Progress is a share of the whole path. At speed 40 a tick of 0.02 s adds 0.048, or
            // 0.096 in speed mode 2, so the full path takes about 0.42 s in the normal mode, holds
            // aside.
            float step = dt * speed * 60.0f / 1000.0f;
            if (speedMode_ == 2) step *= 2.0f;
            progress_ += step;
        }
        if (progress_ >= 1.0f) {
            progress_ = 1.0f;
            hold_ = 0.0f;
        }
        engine::Transform* root = PathRoot();
        if (!root) {
            // The way home or an idle loop cannot move either: a way home ends
            // at once, an idle figure stands.
            if (state_ == kStateIdle) return;
            playing_ = false;
            if (onFinished_) {
                VoidCallback finished = onFinished_;
                finished();
            }
            return;
        }
        // Converted again at each step, so the path follows the root if it moves or is scaled
        // during the clip.
        worldPoints_.resize(points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) worldPoints_[i] = root->TransformPoint(points_[i]);
        engine::GameObject* moved = actorObject_.get();
        if (state_ != kStateIdle && !points_.empty()) PlaceOnPoints(progress_);
        if (!moved) return;
        engine::Transform* mt = moved->transform();
        if (applyCorrection_) mt->set_localPosition(mt->localPosition() + startCorrection_);
        const CClipFrame* frame = nullptr;
        const auto index = static_cast<std::size_t>(frameIndex_);
        if (currentClip_ && index < currentClip_->frames.size()) frame = currentClip_->frames[index].get();
        engine::GameObject* target = target_.get();
        // While heading for a frame with an anchor below 2, the figure takes the target's z less
        // 2, so a target at z 5 gives 3. Without another figure as target, for kind 4 and for
        // other anchors it keeps its starting z.
        if (target && target != moved && kind_ != 4 && frame && frame->anchor < 2)
            CCommonUtil::SetLocalZ(mt, target->transform()->localPosition().z - 2.0f);
        else
            CCommonUtil::SetLocalZ(mt, start_.z);
        // At most one frame is reached per step, even if progress has jumped past several, so that
        // each gets its own hold and events.
        if (frame && progress_ >= stepShare_ * static_cast<float>(frameIndex_)) {
            hold_ = frame->hold;
            // Follow modes other than 0 and 1 are treated as 1, the two cases Update handles.
            followMode_ = frame->followMode == 0 || frame->followMode == 1 ? frame->followMode : 1;
            ++frameIndex_;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

engine::Transform* CSceneObjectController::PathRoot() {
    engine::Transform* root = AppGlobals::GetUIAnchorTransform();
    if (!root && !noPathRootTold_) {
        // The flag is set before logging, since this is asked at each step and would otherwise
        // repeat the warning.
        noPathRootTold_ = true;
        CScreenLogger::LogWarning(kNoPathRootWarning);
    }
    return root;
}

// Shows what the frame at frameIndex_ brings: its picture, effect, share of the amounts, sound and
// shake. StepMovement calls it while the index is still within the path.
void CSceneObjectController::FireFrameEvents() {
    try {
        if (!currentClip_) {
            CScreenLogger::LogWarning(kNoClipWarning);
            return;
        }
        RefreshSprite();
        const bool base = kind_ == 2 || kind_ == 4 || side_ == 1;
        // On different sides the base value decides. On the same side kind 4 stays mirrored and
        // kind 2 is not, while for other kinds the base is reversed: side 1 is plain and side 0
        // mirrored.
        const bool mirrored = side_ != referenceSide_ ? base : (base != (kind_ != 4));
        const CClipFrame& f = *engine::At(currentClip_->frames, frameIndex_, "clip frame");
        // Without a builder the frame still shows its amounts.
        if (!f.effectName.empty())
            if (CSceneBuilder* builder = builder_.get()) {
                const engine::Vector3 at = transform()->localPosition();
                builder->PlaceNamedObject(f.effectName, mirrored, BattleRoot(), at.x, at.y, at.z);
            }
        const bool withHub = AppGlobals::GetHub() != nullptr;
        CBattleController* battle = withHub ? AppGlobals::GetHub()->GetBattleController() : nullptr;
        // The share is applied in double precision: in float 30 % of -100
        // truncates to -29 and leaves a stray -1 for the clip's end.
        const double share = deferAmounts_ ? 0.0 : static_cast<double>(f.share) * 0.01;
        // Shares are taken from the full pending amount, while amounts_ holds what is still to be
        // shown. For -100 with shares of 30, 30 and 50, the slot shows -30, -30 and then -40, the
        // last cut to what is left. With deferred amounts the share is zero and everything waits
        // for OnClipFinished.
        for (const auto& [slot, pending] : pendingAmounts_) {
            auto it = amounts_.find(slot);
            if (it == amounts_.end())
                throw engine::IndexOutOfRangeError("Scene object: no amount is left for slot " + std::to_string(slot));
            TTargetResult& left = it->second;
            if (left.amount == 0) continue;
            std::int32_t d = server_math::Clamp32(share * static_cast<double>(pending.amount));
            // Widened to 64 bits because the absolute value of the lowest 32-bit integer does not
            // fit in 32 bits.
            if (std::abs(std::int64_t{left.amount}) < std::abs(std::int64_t{d})) {
                d = left.amount;
                left.Clear();
            } else {
                left.amount = server_math::Sub(left.amount, d);
                // A slot with an amount to show is no longer status-only, so OnClipFinished gives
                // it no separate status hit.
                left.statusOnly = false;
            }
            if (d != 0 && battle) battle->ApplyLifeChange(slot, d, d < 0 ? clipLossEffect_ : clipGainEffect_);
        }
        if (withHub) {
            if (Usable(f.soundName)) AppGlobals::PlaySound(f.soundName, false);
            if (f.shake && battle) battle->ShakeRoot();
        } else if (engine::GameObject* toolObject = engine::GameObject::Find(kPathToolObjectName)) {
            // The authoring scene: its clip tool shows the hits and shakes.
            if (auto* tool = toolObject->GetComponent<CPathTool>()) {
                if (f.share != 0.0f) tool->MarkHit();
                if (f.shake) tool->Shake();
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Ends the clip: settles what the frames did not show and sends the figure home. An in-place clip
// drops its follower and reports to the battle itself instead.
void CSceneObjectController::OnClipFinished() {
    try {
        CCommonUtil::SetLocalZ(actorObject_.get() ? actorObject_->transform() : nullptr, start_.z);
        // Deferral holds for one clip; the next must ask for it again.
        deferAmounts_ = false;
        if (state_ == kStateInPlace) {
            ShowShadowByStatus();
            if (engine::GameObject* follower = follower_.get()) {
                CCommonUtil::DestroyObject(follower, false);
                follower_ = nullptr;
            }
            // No way home follows to report the act's end: the battle would
            // otherwise wait on this figure until its watchdog gives up.
            if (HubAndBattle()) AppGlobals::GetHub()->GetBattleController()->SetPlaybackEnabled(true);
            return;
        }
        if (HubAndBattle()) {
            CBattleController* battle = AppGlobals::GetHub()->GetBattleController();
            // Shares adding up to less than 100, or amounts cut off by rounding, leave a rest that
            // is applied here. With 30 and 30 of -100 shown, the remaining -40 goes out now. Slots
            // with nothing left get their pending state and look refreshed instead.
            for (const auto& [slot, record] : amounts_) {
                if (record.amount != 0) {
                    battle->ApplyLifeChange(slot, record.amount, record.amount < 0 ? clipLossEffect_ : clipGainEffect_);
                } else {
                    battle->RevealPendingState(slot);
                    battle->RefreshUnitLook(slot, false);
                }
            }
            // Taken first, as a status hit may change the amounts, into the
            // kept list (held apart while it is read, in case a hit comes back here).
            std::vector<std::pair<int, std::int32_t>> hits;
            hits.swap(statusHits_);
            hits.clear();
            for (const auto& [slot, record] : amounts_)
                if (record.statusOnly) hits.emplace_back(slot, record.amount);
            for (const auto& [slot, amount] : hits) {
                // The slot joins the skip list before its hit is applied, so the battle already
                // finds it there during the call.
                battle->GetSkipTargets().push_back(slot);
                battle->ApplyStatusHit(slot, amount, clipLossEffect_);
            }
            // Emptied and swapped back so the next clip reuses the storage.
            hits.clear();
            statusHits_.swap(hits);
        }
        // Also reached without a hub or battle, so the figure goes home even where no amounts can
        // be settled.
        ApplyAction(actorObject_.get(), kActionReturn);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Sets the picture for the current frame. Kinds 3 and 4 have one fixed picture, with a prefixed
// variant; other kinds take the frame's sprite name, which the special sprite and then the variant
// may replace.
void CSceneObjectController::RefreshSprite() {
    UISprite* sprite = mainSprite_.get();
    if (!sprite) return;
    const UIAtlas* atlas = sprite->atlas();
    // An atlas with a single picture leaves nothing to choose, so the name is not touched.
    const bool pictures = atlas && atlas->spriteList().size() > 1;
    if (kind_ == 3 || kind_ == 4) {
        std::string name(kKindSpriteName);
        if (variantA_ || variantB_) name = std::string(kVariantPrefix) + name;
        bool changed = false;
        if (pictures && sprite->spriteName() != name) {
            sprite->set_spriteName(name);
            changed = true;
        }
        // Kind 3 is resized at each call because BuildPath does not do it; kind 4 is resized only
        // after a change of picture and without the figure's scale.
        if (kind_ == 3) {
            sprite->MakePixelPerfect();
            ScaleMainSprite();
        } else if (changed) {
            sprite->MakePixelPerfect();
        }
        return;
    }
    if (!pictures) return;
    try {
        const CClipFrame& frame = *engine::At(currentClip_->frames, frameIndex_, "clip frame");
        std::string name = frame.spriteName;
        // The special picture wins over the frame's own, but only if the atlas holds it; otherwise
        // the frame's name stands.
        if (specialSprite_ && AtlasHas(sprite, kSpecialSpriteName)) name = kSpecialSpriteName;
        sprite->set_spriteName(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        // With the debug flag set, one line lists the parent's name, the clip's two names, its
        // frame count and each frame's sprite, to show which clip lacked the wanted frame.
        if (AppGlobals::DebugFlag != 0) {
            std::string line;
            engine::Transform* parent = transform()->parent();
            line.append(parent ? parent->gameObject()->name() : std::string());
            if (currentClip_) {
                line.append(kSpriteDumpSeparator).append(currentClip_->name);
                line.append(kSpriteDumpSeparator).append(currentClip_->secondName);
                line.append(kSpriteDumpSeparator).append(std::to_string(currentClip_->frameCount));
                for (std::size_t i = 0; i < currentClip_->frames.size(); ++i) {
                    line.append(kSpriteDumpSeparator).append(std::to_string(i)).append(kSpriteDumpFrameSeparator);
                    if (currentClip_->frames[i]) line.append(currentClip_->frames[i]->spriteName);
                }
            }
            engine::Debug::LogError(line);
        }
    }
    try {
        if (variantA_ || variantB_) {
            // Built from the name just set, so "hit" becomes "alt_hit". Without such a picture in
            // the atlas the plain one stays.
            const std::string variant = std::string(kVariantPrefix) + sprite->spriteName();
            if (AtlasHas(sprite, variant)) sprite->set_spriteName(variant);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kVariantSpriteContext, e);
    }
    // The size is brought to that of the new picture first, then the figure's scale is applied to
    // it.
    sprite->MakePixelPerfect();
    ScaleMainSprite();
}

// Makes the shadow and the follower copy the main sprite's picture, rotation and scale, flattened
// by shadowSquash_, which must not be zero. It runs at each update, so changes to the main sprite
// need no call of their own.
void CSceneObjectController::SyncShadowSprites() {
    try {
        UISprite* main = mainSprite_.get();
        if (!main) return;
        if (!shadowSprite_.get())
            if (engine::GameObject* shadow = shadowObject_.get()) shadowSprite_ = shadow->GetComponent<UISprite>();
        if (!followerSprite_.get())
            if (engine::GameObject* follower = follower_.get()) followerSprite_ = follower->GetComponent<UISprite>();
        engine::Transform* mt = main->transform();
        const engine::Vector3 mainPos = mt->localPosition();
        const engine::Vector3 mainScale = mt->localScale();
        for (UISprite* sprite : {shadowSprite_.get(), followerSprite_.get()}) {
            if (!sprite) continue;
            // Atlas and name are assigned only when they differ, which spares the sprites a
            // needless change at each update.
            if (sprite->atlasAsset() != main->atlasAsset()) sprite->set_atlas(main->atlasAsset());
            if (sprite->spriteName() != main->spriteName()) sprite->set_spriteName(main->spriteName());
            engine::Transform* st = sprite->transform();
            // Only the real shadow is placed here; Update positions the follower. With the main
            // sprite at (10, 60), a lift of 4 and a squash of 3, the shadow goes to x 5 and y 14,
            // keeping its own z.
            if (sprite == shadowSprite_.get())
                st->set_localPosition(engine::Vector3(mainPos.x * 0.5f,
                                                      static_cast<float>(shadowLift_) + mainPos.y * 0.5f / shadowSquash_,
                                                      st->localPosition().z));
            sprite->set_pivot(UIWidget::Pivot::Bottom);
            st->set_localRotation(mt->localRotation());
            sprite->MakePixelPerfect();
            // Set last, after MakePixelPerfect, so that the flattened scale is the one that
            // remains: a main scale of (90, 120) gives (90, 40) with a squash of 3.
            st->set_localScale(engine::Vector3(mainScale.x, mainScale.y / shadowSquash_, mainScale.z));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
