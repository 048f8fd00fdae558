#pragma once
// An item's large picture. Attached, it stands under its scene object and
// follows presses on it (its drag value is not 0 while it is held);
// detached, it stands alone until its owner destroys it.

#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CItemPicture : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CItemPicture, engine::MonoBehaviour)
public:
    // The scene object the pictures stand under, when the scene has one.
    static constexpr std::string_view kStageName = "ItemPictureStage";
    static constexpr std::string_view kPressMethod = "OnPicturePress";
    static constexpr std::string_view kReleaseMethod = "OnPictureRelease";

    // Not 0 while the picture is held.
    float dragValue = 0.0f;

    void Attach();
    void Detach();
    bool IsAttached() const noexcept { return attached_; }
    void OnPicturePress() { dragValue = 1.0f; }
    void OnPictureRelease() { dragValue = 0.0f; }

private:
    bool attached_ = false;
};
