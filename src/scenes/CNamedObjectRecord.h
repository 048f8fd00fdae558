#pragma once
// The state of one scene object that the server's scripted events place and
// animate by name: whether it is shown, the sprite frame it shows, its frame
// animation, its move, its dialogue line and child switches, and the event
// tokens to report when each of them ends. The named-object registry owns
// the records and drives them.

#include <cstdint>
#include <string>
#include <string_view>

#include "assets/sound/CSoundPlayer.h"
#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"

class UISprite;
namespace engine {
class GameObject;
}

class CNamedObjectRecord {
public:
    // Frame names and the sprite child's path: the prefix and a frame number.
    static constexpr std::string_view kFrameFormatPrefix = "Frame";
    static constexpr int kMaxSpriteChild = 99;
    static constexpr float kReleaseAfter = 10.0f;
    static constexpr std::string_view kMissingFrameWarning = ": no atlas holds the frame ";

    static std::string FrameName(int frame);

    std::int32_t mode = 0;
    bool visible = false;
    engine::Ref<engine::GameObject> object;
    std::string objectName;
    std::string frameName;
    engine::Ref<UISprite> sprite;
    TSoundSpec soundSpec;
    bool releaseWhenHidden = false;
    float shownTime = 0.0f;
    bool playing = false;
    float frameTimer = 0.0f;
    float frameRate = 0.0f;
    std::uint8_t firstFrame = 1;
    std::uint8_t lastFrame = 1;
    std::uint8_t currentFrame = 1;
    std::int32_t loopLimit = 0;
    std::int32_t loopsDone = 0;
    std::int32_t loopToken = 0;
    engine::Vector3 moveStart{0, 0, 0};
    engine::Vector3 moveEnd{0, 0, 0};
    float moveDuration = 0.0f;
    std::int32_t moveToken = 0;
    std::int32_t moveDelay = 0;
    bool lineShown = false;
    std::int32_t lineSpeakerId = 0;
    std::int32_t lineId = 0;
    std::int32_t lineToken = 0;
    std::string toggleChildName;
    bool toggleChildState = false;
    std::string hiddenChildName;
    float firstShownTime = 0.0f;

    // An empty name is stored as it is; any other is trimmed.
    void SetFrameName(std::string_view name);
    // The sprite of the first frame child (Frame1 to Frame99) that has one,
    // found once; none without object or sprite.
    UISprite* FindSprite();
    // Shows the named frame on the sprite, taking another atlas of the
    // object's children when the sprite's own lacks it.
    void ApplySpriteName(std::string_view name, bool force);
    void StampShown();
    // Releases a hidden object 10 s of game clock after it was last applied.
    bool CheckExpired(bool unregister);
    void Release(bool unregister);
    void ResetMove();
    void ClearLoop() noexcept {
        loopLimit = 0;
        loopToken = 0;
    }
};
