#pragma once
// Breaks a battle figure's image up when the unit falls: hides the object,
// spawns copies of it ("pieces") that each show one cell of a grid over the
// sprite (or one half of it) through their own panel's clipping, and lets the
// tween engine move and fade every piece until it destroys itself.
// ResetEffects removes the pieces and shows the object again.
//
// Names the unit view's steps use: PlayDefeatEffect -> PlayFade,
// PlayRandomDefeatEffect -> PlayRandomEffect, SetEffectScale -> SetVerticalFactor.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

class CShaderFxPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CShaderFxPanel, engine::MonoBehaviour)
public:
    // The sprite child measured for the grid (the figure's body sprite).
    static constexpr std::string_view kSpriteChildName = "Body";
    // The shader the sprite's material must carry for the clipped pieces.
    static constexpr std::string_view kClipShaderName = "Unlit/Transparent Colored";
    // Method names the pieces' tweens call back on the pieces.
    static constexpr std::string_view kFadeMethod = "MultiplyAlpha";
    static constexpr std::string_view kDoneMethod = "DestroySelf";
    static constexpr std::int32_t kDefaultFullHeight = 256;
    // The reset gives up after this many pieces in one call.
    static constexpr int kResetRounds = 1001;

    CShaderFxPanel() = default;
    // A piece carries the measurements along, never the pieces of its source.
    CShaderFxPanel(const CShaderFxPanel& other);
    // The pieces' list leaves its room to the next figure's.
    ~CShaderFxPanel() override;

    float GetVerticalFactor() const noexcept { return verticalFactor_; }
    void SetVerticalFactor(float value) noexcept { verticalFactor_ = value; }

    void ReadSprite();
    void ResetEffects();
    void Split(std::int32_t count);

    void PlayRandomEffect();
    // The patterns by their number in the random pick: 1 burst, 2 fade,
    // 3 drop, 4 shear, 5 row shift, 6 (and any other) split halves.
    void PlayPattern(std::int32_t pattern);
    void PlayPattern1() { PlayPattern(1); }
    void PlayPattern2() { PlayPattern(2); }
    void PlayPattern3() { PlayPattern(3); }
    void PlayPattern4() { PlayPattern(4); }
    void PlayPattern5() { PlayPattern(5); }
    void PlayPattern6() { PlayPattern(6); }
    void PlayBurst();
    void PlayFade();
    void PlayDrop();
    void PlayShear();
    void PlayRowShift();
    void PlaySplitHalves();
    void PlayFall();

    void MultiplyAlpha(float factor);
    void DestroySelf();

    // What the last measurement and effect left.
    const std::vector<engine::Ref<engine::GameObject>>& pieces() const noexcept { return pieces_; }
    const engine::Vector3& spriteSize() const noexcept { return spriteSize_; }
    float bottomPad() const noexcept { return bottomPad_; }
    std::int32_t fullHeight() const noexcept { return fullHeight_; }
    float offsetX() const noexcept { return offsetX_; }

protected:
    void Start() override;

private:
    // What one effect does to each of its pieces.
    struct TEffect {
        std::int32_t pieces;
        float duration;
        float fade;  // 0: no fading
        bool hasEase;
        std::int32_t ease;
        bool randomDelay;
    };
    enum class EOffset { kClipCentre, kFall, kDrop, kShear, kRowShift, kNone };

    void RunEffect(const TEffect& effect, EOffset offset);
    void LaunchPieceTween(engine::GameObject* piece, const engine::Vector3& offset, const TEffect& effect);
    // The own object's copy under the same parent at the own place; a copy
    // without its own panel is destroyed again and the spawn fails.
    engine::GameObject* SpawnPiece();
    static engine::Vector3 OffsetFor(EOffset kind, const engine::GameObject* piece);

    using TPieces = std::vector<engine::Ref<engine::GameObject>>;
    TPieces pieces_;
    engine::Vector3 spriteSize_{0.0f, 0.0f, 0.0f};
    float bottomPad_ = 0.0f;
    std::int32_t fullHeight_ = kDefaultFullHeight;
    float offsetX_ = 0.0f;
    float verticalFactor_ = 0.0f;
};
