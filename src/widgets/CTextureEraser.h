#pragma once
// Lets the player rub away a picture: the target sprite draws from the
// eraser's own copy of the picture's atlas texture, so the pixels can be
// changed, saved and written back per picture. The owner window chooses the
// picture, switches the sprite's look, dims it and turns erasing on and off.
// While erasing is on and the eraser is active, each pointer move of more
// than 5 UI units lowers the alpha of the picture's pixels under the brush
// (the brush sprite's alpha is its shape).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/objects/MonoBehaviour.h"

class UIAtlas;
class UICamera;
class UISprite;
namespace engine {
class Material;
class Texture2D;
}  // namespace engine

class CTextureEraser : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTextureEraser, engine::MonoBehaviour)
public:
    static constexpr std::string_view kCameraHostName = "UI Camera";
    static constexpr std::string_view kIndicatorName = "EraserIndicator";
    static constexpr std::string_view kBrushName = "EraserBrush";
    // A stroke step needs a pointer move of more than this, in UI units.
    static constexpr float kStepDistance = 5.0f;

    // Optional: the object whose sprite is the brush; else the parent's
    // child of the brush's name.
    engine::Ref<engine::GameObject> brushObject;
    // The two sibling sprites that draw from the same copy as the target.
    static constexpr std::string_view kSiblingNames[] = {"PictureShade", "PictureFrame"};

    ~CTextureEraser() override;

    void SetTargetSprite(UISprite* sprite);
    // The set sprite, else the sprite of the eraser's own object.
    UISprite* GetTargetSprite();
    // Erasing is on exactly for the value 1.
    void SetEraseEnabled(std::int32_t value) noexcept { eraseEnabled_ = value == 1; }
    bool IsEraseEnabled() const noexcept { return eraseEnabled_; }
    void SetActive(bool value) noexcept { active_ = value; }
    bool IsActive() const noexcept { return active_; }

    // Shows the picture of the parent's child `name` from a fresh editable
    // copy of its atlas texture.
    void UseAtlas(std::string_view name);
    void SetSpriteName(std::string_view name);
    // The target sprite's block of the edited texture.
    std::vector<engine::Color> ReadPixels();
    // Written back only when the count is the block's width × height.
    void WritePixels(const std::vector<engine::Color>& colors);
    // Black keeps the picture from being erased; white again otherwise.
    void SetDimmed(bool dim);
    // The alpha of the edited texture's pixel under the pointer; 0 outside
    // the picture or without one.
    float GetAlphaUnderPointer();

    UIAtlas* GetAtlasClone() const noexcept { return atlasClone_.get(); }
    engine::Texture2D* GetTextureClone() const noexcept { return textureClone_.get(); }

    UISprite* GetBrushSprite() const { return brushSprite_.get(); }
    // The touched point in texture pixels (top-down), as the last frame found it.
    const engine::Vector2& GetTexPoint() const noexcept { return texPoint_; }

    // Once a frame: the brush is found first, then each frame paints; the
    // indicator shows while the eraser is active.
    void Tick();
    // One stroke step under the pointer. A missing target sprite or camera
    // host, or a picture that is no Texture2D, raises a null-reference error.
    void Paint();

protected:
    void Start() override;
    void Update() override { Tick(); }
    void OnDestroy() override;

private:
    engine::Texture2D* SpriteTexture();
    int BlockRow(const engine::Texture2D& texture) const;
    void DropClones();

    engine::Ref<UICamera> cameraHost_;
    engine::Ref<UISprite> targetSprite_;
    engine::Ref<UISprite> indicator_;
    std::shared_ptr<UIAtlas> atlasPrefab_;
    std::shared_ptr<UIAtlas> atlasClone_;
    std::shared_ptr<engine::Material> materialClone_;
    std::shared_ptr<engine::Texture2D> textureClone_;
    bool eraseEnabled_ = false;
    bool active_ = false;
    engine::Rect spriteRect_;
    engine::Ref<UISprite> brushSprite_;
    engine::Rect brushRect_;
    int brushWidth_ = 0;
    int brushHeight_ = 0;
    std::vector<engine::Color> brushPixels_;
    std::vector<engine::Color> beforeBlock_;
    std::vector<engine::Color> work_;
    engine::Vector3 lastPaint_;
    engine::Vector2 texPoint_;
};
