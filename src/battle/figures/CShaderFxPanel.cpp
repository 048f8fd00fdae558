/*
 * Breaks a figure into clipped copies of itself and tweens them apart, fading or falling. An
 * effect first clears the previous pieces and measures the sprite child, then clones the figure,
 * gives each clone's panel a clip rectangle showing one part, and hides the original. The
 * measurements are shared state: the clip rectangles are computed from them, and the travel of a
 * grid piece is in turn read from its rectangle, so measuring, splitting and launching must keep
 * that order. Each tween sends its messages to its own piece, not to the hidden figure. Failures
 * are caught and logged inside the public steps.
 */
#include "battle/figures/CShaderFxPanel.h"

#include <cmath>
#include <exception>
#include <limits>

#include "core/CScreenLogger.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Random.h"
#include "engine/objects/SpareRoom.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "tween/CTweenArgs.h"
#include "tween/CTweenEngine.h"

ENGINE_REGISTER(CShaderFxPanel, ENGINE_METHOD(ReadSprite), ENGINE_METHOD(ResetEffects),
                ENGINE_METHOD(PlayRandomEffect), ENGINE_METHOD(MultiplyAlpha), ENGINE_METHOD(DestroySelf));

namespace {

// A float truncated toward zero into 32 bits; a value that does not fit is an
// overflow, as the engine's checked conversion reports it.
std::int32_t Truncate(float value) {
    // Widening to double matters for the upper limit: 2147483647 is exact in double but not in
    // float. The negated test also rejects NaN, for which both comparisons are false.
    const double t = std::trunc(static_cast<double>(value));
    if (!(t >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          t <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
        throw engine::OverflowError("a measurement does not fit a 32-bit number");
    return static_cast<std::int32_t>(t);
}

UIPanel* RequirePanel(const engine::GameObject* object) {
    UIPanel* panel = object ? object->GetComponent<UIPanel>() : nullptr;
    if (!panel) throw engine::NullReferenceError("the piece has no panel to clip");
    return panel;
}

using Ease = CTweenEasing::EaseKind;

}  // namespace

// Copies the measurements but not pieces_, so a clone made by SpawnPiece does not hold the pieces
// of the figure it came from.
CShaderFxPanel::CShaderFxPanel(const CShaderFxPanel& other)
    : MonoBehaviour(other),
      spriteSize_(other.spriteSize_),
      bottomPad_(other.bottomPad_),
      fullHeight_(other.fullHeight_),
      offsetX_(other.offsetX_),
      verticalFactor_(other.verticalFactor_) {}

CShaderFxPanel::~CShaderFxPanel() { engine::SpareRoom<TPieces>::Keep(pieces_); }

void CShaderFxPanel::Start() { ReadSprite(); }

// Takes the size and height without touching offsetX_ or the material. With no sprite child the
// earlier values stay, whereas ResetEffects puts defaults in their place.
void CShaderFxPanel::ReadSprite() {
    try {
        engine::GameObject* child = CCommonUtil::FindChild(gameObject(), kSpriteChildName);
        if (!child) return;
        spriteSize_ = child->transform()->localScale();
        UISprite* sprite = child->GetComponent<UISprite>();
        if (!sprite) throw engine::NullReferenceError("the sprite child has no sprite");
        if (const UIAtlasSprite* entry = sprite->GetAtlasSprite()) {
            const float h = entry->inner.height;
            bottomPad_ = entry->paddingBottom * h;
            // Paddings act as fractions of the inner height. With an inner height of 64 and 0.5
            // for both top and bottom, bottomPad_ is 32 and fullHeight_ is 64 + 32 + 32 = 128.
            fullHeight_ = Truncate(h + entry->paddingTop * h + entry->paddingBottom * h);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CShaderFxPanel::ResetEffects() {
    try {
        std::size_t removed = 0;
        // One call clears at most kResetRounds entries, and later ones stay in the list. Null
        // entries count as removed too, so they are erased with the rest.
        while (removed < pieces_.size() && removed < static_cast<std::size_t>(kResetRounds)) {
            if (engine::GameObject* piece = pieces_[removed].get()) CCommonUtil::DestroyObject(piece, false);
            ++removed;
        }
        pieces_.erase(pieces_.begin(), pieces_.begin() + static_cast<std::ptrdiff_t>(removed));
        // Split and PlaySplitHalves end by switching the figure off, so it has to be on again
        // before new pieces are cloned from it.
        gameObject()->SetActive(true);

        engine::GameObject* child = CCommonUtil::FindChild(gameObject(), kSpriteChildName);
        if (!child) {
            // A zero size is a usable state: Split then makes cells of zero size, and
            // PlaySplitHalves sees the zero height and plays the fade.
            spriteSize_ = engine::Vector3(0.0f, 0.0f, 0.0f);
            offsetX_ = 0.0f;
            bottomPad_ = 0.0f;
            fullHeight_ = kDefaultFullHeight;
            return;
        }
        spriteSize_ = child->transform()->localScale();
        UISprite* sprite = child->GetComponent<UISprite>();
        if (!sprite) throw engine::NullReferenceError("the sprite child has no sprite");
        engine::Material* material = sprite->material();
        if (!material) throw engine::NullReferenceError("the sprite has no material");
        if (!material->shader() || material->shader()->name() != kClipShaderName)
            material->set_shader(engine::Shader::Find(kClipShaderName));
        if (const UIAtlasSprite* entry = sprite->GetAtlasSprite()) {
            // Uneven side padding moves the visible centre by half the difference. A width of 160
            // with 0.25 left and 0.125 right gives 160 * 0.125 * 0.5 = 10.
            offsetX_ = spriteSize_.x * (entry->paddingLeft - entry->paddingRight) * 0.5f;
            // This is a quaternion component, not an angle: a half turn about the vertical axis
            // gives y = 1. A figure turned that way shows its paddings swapped, so the shift
            // changes sign.
            if (child->transform()->localRotation().y > 0.9f) offsetX_ = -offsetX_;
            const float h = entry->inner.height;
            bottomPad_ = entry->paddingBottom * h;
            fullHeight_ = Truncate(h + entry->paddingTop * h + entry->paddingBottom * h);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Clones the whole figure beside itself. The caller has to set the clip and add the result to
// pieces_; until it is listed there, ResetEffects cannot destroy it.
engine::GameObject* CShaderFxPanel::SpawnPiece() {
    engine::GameObject* self = gameObject();
    engine::GameObject* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(static_cast<engine::Object*>(self)));
    if (!copy) throw engine::InvalidOperationError("the copy of the figure is no scene object");
    engine::Transform* t = copy->transform();
    // The parent comes first because the local scale and position set next are relative to it.
    t->set_parent(self->transform()->parent());
    t->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    t->set_localPosition(self->transform()->localPosition());
    // A copy that cannot be clipped would stand over the figure whole: it goes at once.
    if (!copy->GetComponent<UIPanel>()) {
        CCommonUtil::DestroyObject(copy, true);
        throw engine::NullReferenceError("the figure has no panel of its own to clip its pieces");
    }
    return copy;
}

// Cuts the figure into a grid of count cells, one clone per cell. A count of zero or less leaves
// no new pieces and just hides the figure.
void CShaderFxPanel::Split(std::int32_t count) {
    try {
        ResetEffects();
        if (count <= 0) {
            gameObject()->SetActive(false);
            return;
        }
        const float c = fullHeight_ == 128 ? 33.0f : 41.0f;
        // Vertical centre of the grid. With a height of 128, factor 1, bottomPad_ 32 and
        // fullHeight_ 128, it is 64 + (32 - 33) = 63.
        const float yBase = spriteSize_.y * 0.5f + verticalFactor_ * (bottomPad_ - c);
        // Cells per side. The effects pass 36, 25, 4 or 1, so n is whole and equals k.
        const float n = std::sqrt(static_cast<float>(count));
        const auto k = static_cast<float>(Truncate(n));
        if (pieces_.empty()) engine::SpareRoom<TPieces>::Fill(pieces_, static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            engine::GameObject* copy = SpawnPiece();
            UIPanel* panel = RequirePanel(copy);
            panel->set_clipping(UIPanel::kAlphaClip);
            // Cells run along a row first: with n = 6, piece 8 gets column 2 and row 1.
            const auto col = static_cast<float>(Truncate(std::fmod(static_cast<float>(i), n)));
            const auto row = static_cast<float>(Truncate(static_cast<float>(i) / n));
            // The clip range holds centre x, centre y, width and height. For a width of 120, n = 6
            // and no offset, the centres run from 10 * (1 - 6) = -50 to 10 * (11 - 6) = 50 in
            // steps of 20, the cell width, so neighbours touch without overlapping.
            panel->set_clipRange(engine::Vector4(offsetX_ + spriteSize_.x / (2.0f * n) * (2.0f * col + 1.0f - k),
                                                 yBase + spriteSize_.y / (2.0f * n) * (2.0f * row + 1.0f - k),
                                                 spriteSize_.x / n, spriteSize_.y / n));
            pieces_.emplace_back(copy);
        }
        // Hidden after the last clone is taken. If a clone fails, this is skipped and the figure
        // stays visible.
        gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Chooses how far a piece travels from where its clip rectangle lies, so Split must have set the
// clip before this is called.
engine::Vector3 CShaderFxPanel::OffsetFor(EOffset kind, const engine::GameObject* piece) {
    const engine::Vector4 clip = RequirePanel(piece)->clipRange();
    switch (kind) {
    case EOffset::kClipCentre: return engine::Vector3(clip.x, clip.y, 0.0f);
    case EOffset::kFall: return engine::Vector3(0.0f, -350.0f, 0.0f);
    case EOffset::kDrop:
        // With four pieces and no offset the column centres lie either side of zero, so the left
        // column sinks by 5 and the right by 50.
        if (clip.x < 0.0f) return engine::Vector3(0.0f, -5.0f, 0.0f);
        if (clip.x > 0.0f) return engine::Vector3(0.0f, -50.0f, 0.0f);
        return engine::Vector3(0.0f, 0.0f, 0.0f);
    case EOffset::kShear:
        // Compares the centre with the cell height. For a height of 100 in two rows around a grid
        // centre of 50, the centres are 25 and 75 and the cell height 50: the lower row goes left
        // and down, the upper right and up.
        if (clip.y < clip.w) return engine::Vector3(-10.0f, -5.0f, 0.0f);
        if (clip.y > clip.w) return engine::Vector3(10.0f, 5.0f, 0.0f);
        return engine::Vector3(0.0f, 0.0f, 0.0f);
    case EOffset::kRowShift: {
        // The row of the cell: whole centre over whole height (a zero height is row 0).
        const std::int64_t height = Truncate(clip.w);
        // For a height of 100 in five rows around 50, the centres 10, 30, 50, 70 and 90 over 20
        // give rows 0 to 4. Rows 0, 2 and 4 move left, 1 and 3 right.
        const std::int64_t r = height == 0 ? 0 : Truncate(clip.y) / height;
        return (r + 1) % 2 == 1 ? engine::Vector3(-15.0f, 0.0f, 0.0f) : engine::Vector3(15.0f, 0.0f, 0.0f);
    }
    case EOffset::kNone: break;
    }
    return engine::Vector3(0.0f, 0.0f, 0.0f);
}

void CShaderFxPanel::LaunchPieceTween(engine::GameObject* piece, const engine::Vector3& offset,
                                      const TEffect& effect) {
    using K = CTweenArgs;
    TweenArgsRef args = CTweenArgs::Make(12);
    // The goal is in local coordinates, which kIsLocal must confirm.
    args->Set(K::kPosition, piece->transform()->localPosition() + offset);
    args->Set(K::kIsLocal, true);
    args->Set(K::kDuration, effect.duration);
    // Drawn afresh for each piece, from 0.001 up to about 2, so the pieces do not start together.
    if (effect.randomDelay)
        args->Set(K::kDelay, static_cast<float>(engine::Random::Range(1, 2000)) / 1000.0f);
    if (effect.hasEase) args->Set(K::kEase, static_cast<Ease>(effect.ease));
    const engine::Ref<engine::GameObject> self(piece);
    // Zero means no fading at all, not a factor of zero: no update message is set.
    if (effect.fade != 0.0f) {
        args->Set(K::kUpdateMessage, kFadeMethod);
        args->Set(K::kUpdateMessageTarget, self);
        args->Set(K::kUpdateMessageParam, effect.fade);
    }
    args->Set(K::kCompleteMessage, kDoneMethod);
    args->Set(K::kCompleteMessageTarget, self);
    CTweenEngine::TweenPositionTo(piece, std::move(args));
}

// Split logs its own failures and returns, so the loop still launches whatever pieces were made
// before one. A null entry ends the loop, leaving later pieces without a tween.
void CShaderFxPanel::RunEffect(const TEffect& effect, EOffset offset) {
    try {
        Split(effect.pieces);
        for (const engine::Ref<engine::GameObject>& ref : pieces_) {
            engine::GameObject* piece = ref.get();
            if (!piece) throw engine::NullReferenceError("a piece is gone before its tween");
            LaunchPieceTween(piece, OffsetFor(offset, piece), effect);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The values are piece count, duration, fade factor, whether an ease is set, the ease, and whether
// the start is delayed at random.
void CShaderFxPanel::PlayBurst() { RunEffect({36, 4.0f, 0.95f, false, 0, false}, EOffset::kClipCentre); }
void CShaderFxPanel::PlayFall() {
    RunEffect({36, 4.0f, 0.0f, true, static_cast<std::int32_t>(Ease::ExpoIn), true}, EOffset::kFall);
}
void CShaderFxPanel::PlayDrop() { RunEffect({4, 4.0f, 0.97f, false, 0, false}, EOffset::kDrop); }
void CShaderFxPanel::PlayShear() { RunEffect({4, 4.0f, 0.97f, false, 0, false}, EOffset::kShear); }
void CShaderFxPanel::PlayRowShift() { RunEffect({25, 4.0f, 0.98f, false, 0, false}, EOffset::kRowShift); }
// One piece makes a single cell of the sprite's full size, which stays in place while it fades.
void CShaderFxPanel::PlayFade() { RunEffect({1, 4.0f, 0.98f, false, 0, false}, EOffset::kNone); }

void CShaderFxPanel::PlaySplitHalves() {
    try {
        ResetEffects();
        // The halves are placed by dividing by the vertical factor, so without
        // a height or a factor they cannot be placed: the plain fade stands in.
        if (spriteSize_.y == 0.0f || verticalFactor_ == 0.0f) {
            // PlayFade resets again through Split, which finds the pieces already cleared.
            PlayFade();
            return;
        }
        const TEffect effect{2, 2.0f, 0.995f, true, static_cast<std::int32_t>(Ease::ExpoInOut), false};
        if (pieces_.empty()) engine::SpareRoom<TPieces>::Fill(pieces_, 2);
        for (int half = 0; half < 2; ++half) {
            engine::GameObject* copy = SpawnPiece();
            UIPanel* panel = RequirePanel(copy);
            panel->set_clipping(half == 0 ? UIPanel::kLowerHalfClip : UIPanel::kUpperHalfClip);
            // Both halves get the same full rectangle; the clipping mode decides which half shows.
            panel->set_clipRange(
                engine::Vector4(offsetX_, spriteSize_.y * 0.5f / verticalFactor_, spriteSize_.x, spriteSize_.y));
            panel->SetClipParameter(0.75f);
            // Listed before the launch, so a piece whose tween fails can still be cleared by
            // ResetEffects.
            pieces_.emplace_back(copy);
            LaunchPieceTween(copy, half == 0 ? engine::Vector3(-25.0f, -37.5f, 0.0f) : engine::Vector3(0.0f, 0.0f, 0.0f),
                             effect);
        }
        gameObject()->SetActive(false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CShaderFxPanel::PlayRandomEffect() { PlayPattern(engine::Random::Range(1, 7)); }

// Numbers outside 1 to 5 play the split halves, which is how a roll of 6 reaches them.
void CShaderFxPanel::PlayPattern(std::int32_t pattern) {
    try {
        switch (pattern) {
        case 1: PlayBurst(); break;
        case 2: PlayFade(); break;
        case 3: PlayDrop(); break;
        case 4: PlayShear(); break;
        case 5: PlayRowShift(); break;
        default: PlaySplitHalves(); break;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Repeated calls compound: from an alpha of 1, a factor of 0.95 gives 0.95, then 0.9025. The speed
// of a fade therefore depends on the number of calls.
void CShaderFxPanel::MultiplyAlpha(float factor) {
    try {
        UIPanel* panel = RequirePanel(gameObject());
        panel->set_alpha(panel->alpha() * factor);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// The entry in the pieces_ list of the figure that made this piece is not removed here;
// ResetEffects tests entries for null before destroying them.
void CShaderFxPanel::DestroySelf() {
    try {
        CCommonUtil::DestroyObject(gameObject(), false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
