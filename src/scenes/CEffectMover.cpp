/*
 * Runs one sprite along a node path, driven by repeated calls of Tick. Configure must come first:
 * it builds the components and two parallel lists, nodes_ with the node settings and path_ with
 * the matching points for the tween engine. Arm then lets Tick count the delay down and call
 * Begin, after which Step raises progress_ from 0 to 1 and hands nodes it passes to NodeReached,
 * which sets the next speed and pause. Finish sends the object back and either calls Begin again
 * or marks the element finished.
 */
#include "scenes/CEffectMover.h"

#include <fmt/format.h>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"
#include "engine/objects/Debug.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Time.h"
#include "engine/objects/Transform.h"
#include "scenes/CEffectNodeMarker.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEasing.h"
#include "tween/CTweenEngine.h"
#include "ui/CSpriteFrameAnim.h"

ENGINE_REGISTER(CEffectMover, ENGINE_METHOD(ArmOnce), ENGINE_METHOD(DropGhost));

bool CEffectMover::InBattle() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub && hub->GetBattleController();
}

// Falls back to a component lookup when the cached reference gives null. The result can still be
// null, so callers test it.
UISprite* CEffectMover::Sprite() const {
    if (UISprite* sprite = sprite_.get()) return sprite;
    return GetComponent<UISprite>();
}

CSpriteFrameAnim* CEffectMover::Anim() const {
    if (CSpriteFrameAnim* anim = anim_.get()) return anim;
    return GetComponent<CSpriteFrameAnim>();
}

void CEffectMover::Configure(const TEffectElement& element, engine::Transform* parent, bool mirror,
                             const engine::Vector3& position) {
    try {
        engine::Transform* own = transform();
        own->SetParent(parent, false);
        parentRef_ = parent;
        gameObject()->set_name(std::string(kObjectPrefix) + element.animNamePrefix);
        own->set_localPosition(position);
        startPosition_ = own->localPosition();
        leaveGhost_ = element.leaveGhost != 0;
        delay_ = element.delay;

        const bool inBattle = InBattle();
        // Outside a battle the mover brings its own sprite, transparent until Begin shows it; in a
        // battle it uses a sprite already on the object, if there is one.
        if (!inBattle) {
            UISprite* sprite = gameObject()->AddComponent<UISprite>();
            sprite->set_alpha(0.0f);
        }
        if (UISprite* sprite = GetComponent<UISprite>()) sprite_ = sprite;
        anim_ = gameObject()->AddComponent<CSpriteFrameAnim>();
        gameObject()->AddComponent<CEffectNodeMarker>();

        nodes_.clear();
        for (const TEffectNode& node : element.nodes) {
            // Caught per node, so one that fails is logged and left out while the others keep
            // their order.
            try {
                TEffectNode placed = node;
                // Node x and y are halved, z is not. With a start x of 100, a relative node x of
                // 40 lands at 120, or at 80 when mirrored; a node that is not relative lands at 20
                // and ignores the mirroring.
                const float x = node.position.x * 0.5f;
                const float y = node.position.y * 0.5f;
                if (node.relative == 1) {
                    placed.position = TEffectVec3{mirror ? startPosition_.x - x : startPosition_.x + x,
                                                  startPosition_.y + y, startPosition_.z + node.position.z};
                } else {
                    placed.position = TEffectVec3{x, y, node.position.z};
                }
                nodes_.push_back(std::move(placed));
            } catch (const std::exception& e) {
                CScreenLogger::LogException(this, e);
            }
        }

        if (!inBattle) {
            // Atlas names come from a downloaded table: only plain names are loaded.
            std::shared_ptr<UIAtlas> atlas;
            // A refused name leaves atlas null and so takes the same fallback as a failed load.
            if (AppGlobals::IsSafeBundleName(element.atlasName))
                atlas = engine::Resources::Load<UIAtlas>(std::string(kAtlasPrefix) + element.atlasName +
                                                         std::string(kAtlasSuffix));
            if (UISprite* sprite = Sprite()) {
                if (!atlas) {
                    atlas = engine::Resources::Load<UIAtlas>(kFallbackAtlas);
                    if (AppGlobals::DebugFlag) engine::Debug::Log(kAtlasMissingLine);
                }
                sprite->set_atlas(atlas);
            }
        }
        if (UISprite* sprite = Sprite()) {
            sprite->set_spriteName(element.spriteName);
            sprite->MarkAsChanged();
            if (delay_ > 0.0f) sprite->set_alpha(0.0f);
        }
        if (element.faceBack != 0) {
            const engine::Quaternion q = own->localRotation();
            own->set_localRotation(engine::Quaternion(0.0f, 180.0f, 0.0f, q.w));
        }
        if (mirror && element.keepFacing == 0) {
            const engine::Quaternion q = own->localRotation();
            own->set_localRotation(q.y == 180.0f ? engine::Quaternion(0.0f, 0.0f, 0.0f, q.w)
                                                 : engine::Quaternion(0.0f, 180.0f, 0.0f, q.w));
        }

        // Built from nodes_, so both lists share length and index, which NodeReached relies on.
        // The points are converted once, here; without an anchor the local positions are used as
        // they are.
        path_.clear();
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        for (const TEffectNode& node : nodes_) {
            const engine::Vector3 local = node.position.ToVector();
            path_.push_back(anchor ? anchor->TransformPoint(local) : local);
        }

        // Kept as the base rate: Step doubles this value, not the animation's current one, so the
        // doubling cannot build up.
        framesPerSecond_ = element.framesPerSecond;
        if (CSpriteFrameAnim* anim = Anim()) {
            anim->SetFramesPerSecond(framesPerSecond_);
            anim->SetNamePrefix(element.animNamePrefix);
            anim->SetScaleX(element.scale);
            anim->SetScaleY(element.scale);
            anim->SetRangeMode(element.rangeMode != 0);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CEffectMover::ResetCounters() noexcept {
    started_ = false;
    nodeCount_ = 0;
    nextNode_ = 0;
    progress_ = 0.0f;
    step_ = 0.0f;
}

void CEffectMover::Arm(bool loop) {
    armed_ = true;
    loop_ = loop;
    if (loop) {
        transform()->set_localPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
        startPosition_ = transform()->localPosition();
    }
}

void CEffectMover::Tick() {
    try {
        if (armed_) {
            // Begin comes on a later tick than the one that uses up the delay. A delay of 0.05
            // with frame times of 0.02 is at -0.01 after three ticks, and the fourth begins.
            if (delay_ > 0.0f) {
                delay_ -= engine::Time::deltaTime();
            } else {
                Begin();
                // Cleared only after Begin returns, so a Begin that throws is tried again on the
                // next tick.
                armed_ = false;
            }
        }
        if (started_) {
            // A wait_ below 0 means the pause has run out, and it stays below 0 while the segment
            // runs. At exactly 0, as on a first run, steps go on until a node sets waiting_.
            if (wait_ < 0.0f) {
                waiting_ = false;
                Step();
            } else if (waiting_) {
                wait_ -= engine::Time::deltaTime();
            } else {
                Step();
            }
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CEffectMover::Begin() {
    transform()->set_localPosition(startPosition_);
    nodeCount_ = static_cast<std::int32_t>(path_.size());
    // A path of fewer than two nodes (a damaged or hand-edited table) has
    // no segment to run: the element ends where it starts.
    if (nodeCount_ < 2) {
        CScreenLogger::LogWarning(fmt::format("{}{}{}", kShortPathBefore, gameObject()->name(), kShortPathAfter));
        ResetCounters();
        finished_ = true;
        gameObject()->SetActive(false);
        return;
    }
    // The share of progress between two neighbouring nodes, the same whatever their distance: five
    // nodes give 0.25. The check above keeps the divisor from being 0.
    step_ = 1.0f / static_cast<float>(nodeCount_ - 1);
    if (UISprite* sprite = Sprite()) {
        sprite->MarkAsChanged();
        sprite->set_alpha(1.0f);
    }
    if (CSpriteFrameAnim* anim = Anim()) {
        engine::Vector3 scale = transform()->localScale();
        scale.x *= anim->GetScaleX();
        scale.y *= anim->GetScaleY();
        transform()->set_localScale(scale);
        anim->Restart(anim->GetRepeat());
    }
    started_ = true;
    CTweenEngine::PlaceOnPath(gameObject(), path_, 0.0f);
}

void CEffectMover::Step() {
    // Tested before moving, so a pause set by the last node passes before the end.
    if (progress_ >= 1.0f) {
        Finish();
        return;
    }
    CEffectNodeMarker* marker = GetComponent<CEffectNodeMarker>();
    float v = marker ? marker->speed : 0.0f;
    CSpriteFrameAnim* anim = Anim();
    CManagerHub* hub = AppGlobals::GetHub();
    if (CBattleController* battle = hub ? hub->GetBattleController() : nullptr) {
        if (battle->GetPlaybackMode() == 2) {
            v *= 2.0f;
            if (anim) anim->SetFramesPerSecond(2 * framesPerSecond_);
        } else if (anim) {
            anim->SetFramesPerSecond(framesPerSecond_);
        }
    }
    // Progress grows per step, not per second: a speed of 20 adds 0.02, so a whole path at that
    // speed takes about 50 steps, or 25 when doubled. A node that starts a segment needs a
    // positive speed, or progress stops growing.
    const float next = progress_ + v / 1000.0f;
    CTweenEngine::PlaceOnPath(gameObject(), path_, next);
    progress_ = next;
    // Three nodes have their marks at 0, 0.5 and 1. Node 0 is due on the first step, which gives
    // the marker its first speed. One node at most is handled per step.
    if (progress_ >= step_ * static_cast<float>(nextNode_)) {
        NodeReached(nextNode_);
        ++nextNode_;
    }
}

void CEffectMover::NodeReached(std::int32_t index) {
    CEffectNodeMarker* marker = GetComponent<CEffectNodeMarker>();
    if (!marker) return;
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) return;
    const TEffectNode& node = nodes_[static_cast<std::size_t>(index)];
    marker->speed = node.speed;
    // Added, not assigned, so the overshoot below 0 comes off the next pause: -0.01 plus 0.5
    // leaves 0.49 to wait.
    wait_ += node.wait;
    CMainController* main = AppGlobals::GetMainController();
    if (main && main->GetSoundManager() && !node.sound.empty()) AppGlobals::PlaySound(node.sound, false);
    waiting_ = true;
}

void CEffectMover::Finish() {
    using K = CTweenArgs;
    CTweenEngine::TweenPositionTo(
        gameObject(), CTweenEngine::MakeArgs(K::kPosition, startPosition_, K::kEase,
                                             static_cast<CTweenEasing::EaseKind>(kEndTweenEase), K::kDuration,
                                             kEndTweenTime, K::kIsLocal, true));
    // Must come before Begin, which sets nodeCount_, step_ and started_ for the next round.
    ResetCounters();
    if (loop_) {
        Begin();
    } else {
        finished_ = true;
        gameObject()->SetActive(false);
    }
}

// Leaves a still copy of the sprite under the same parent, at most once: leaveGhost_ is cleared
// after a copy, after a failure, and when the parent is gone or inactive. A mover that has no
// parent returns with the flag still set.
void CEffectMover::DropGhost() {
    if (!leaveGhost_ || !gameObject() || !transform()->parent()) return;
    engine::Transform* parent = parentRef_.get();
    if (!parent || !parent->gameObject()->activeInHierarchy()) {
        leaveGhost_ = false;
        return;
    }
    engine::GameObject* ghost = nullptr;
    try {
        ghost = engine::GameObject::Create(std::string(kGhostName));
        ghost->transform()->SetParent(parent, false);
        ghost->transform()->set_localPosition(transform()->localPosition());
        ghost->transform()->set_localRotation(transform()->localRotation());
        UISprite* copy = ghost->AddComponent<UISprite>();
        if (UISprite* sprite = Sprite()) {
            copy->set_atlas(sprite->atlasAsset());
            copy->set_spriteName(sprite->spriteName());
        }
        ghost->transform()->set_localScale(transform()->localScale());
        leaveGhost_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogWarning(fmt::format("{}{}{}", kGhostFailedText, e.what(), kGhostSeparator));
        AppGlobals::DestroyUIObject(ghost, false);
        leaveGhost_ = false;
    }
}
