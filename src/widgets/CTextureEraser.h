#pragma once
// Lets the player rub away a picture: the target sprite draws from the
// eraser's own copy of the picture's atlas texture, so the pixels can be
// changed, saved and written back per picture. The owner window chooses the
// picture, switches the sprite's look, dims it and turns erasing on and off.
// joins: CTextureEraser (the strokes: the brush and the per-frame painting)

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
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

protected:
    void Start() override;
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
};
