#pragma once
// One piece of the picture puzzle: follows the pointer's hold and release,
// and on a release asks the game whether it lies inside its own cell, where
// it then snaps and stays.

#include <string>

#include "engine/objects/MonoBehaviour.h"

class CMiniGameE;
class UISprite;

class CJigsawPiece : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CJigsawPiece, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPlaceSound = "arcade_tick";

    // The game whose board the piece belongs to (the game deals it).
    void SetGame(CMiniGameE* game);
    // The prefab's press events: the piece comes to the front, and a tick.
    void Lift();
    void PressSound();
    // Removes what makes the piece draggable and animates its presses.
    void Freeze();
    bool IsPlaced() const noexcept { return !game_; }
    const std::string& GetPictureName() const noexcept { return pictureName_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Drop();

    engine::Ref<CMiniGameE> game_;
    std::string pictureName_;
    float baseZ_ = 0.0f;
    int baseDepth_ = 0;
    engine::Ref<UISprite> sprite_;
    bool dragging_ = false;
};
