#pragma once
// A scratch-off cover on a UI sprite: while the player presses on it and
// drags, the pixels under a brush shape lose their alpha so that what lies
// beneath shows through. The sprite gets private copies of its atlas, the
// atlas's material and the material's texture, and only the texture copy is
// edited; Restore gives the sprite its shared atlas back and frees the copies.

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
class UISprite;
namespace engine {
class Camera;
class Material;
class Texture2D;
}  // namespace engine

class CScratchCover : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CScratchCover, engine::MonoBehaviour)
public:
    static constexpr std::string_view kUICameraName = "UI Camera";
    static constexpr std::string_view kButtonMessageType = "UIButtonMessage";
    static constexpr std::string_view kPressHandler = "SetPressed";
    static constexpr std::string_view kColliderType = "BoxCollider";
    // The parent's children: the picture beneath the cover and the brush.
    static constexpr std::string_view kPictureName = "Picture";
    static constexpr std::string_view kBrushName = "Brush";
    // Screen positions are divided by the UI root's scale times this.
    static constexpr float kScreenScale = 1.3f;
    // A stroke is taken only after the pointer moved more than this on an axis.
    static constexpr float kStrokeStep = 5.0f;
    static constexpr float kCoverDepth = -0.01f;

    CScratchCover() = default;
    CScratchCover(const CScratchCover& other);

    void Begin();
    void PrepareCover();
    void Tick();
    void EraseStep();
    void SetPressed(std::int32_t value) { pressed_ = value == 1; }
    void Restore();
    UISprite* GetCoverSprite();
    void SetCoverSprite(UISprite* sprite);

    bool IsPressed() const noexcept { return pressed_; }
    UIAtlas* GetSourceAtlas() const noexcept { return sourceAtlas_.get(); }
    const std::shared_ptr<UIAtlas>& GetAtlasCopy() const noexcept { return atlasCopy_; }
    const std::shared_ptr<engine::Material>& GetMaterialCopy() const noexcept { return materialCopy_; }
    const std::shared_ptr<engine::Texture2D>& GetTextureCopy() const noexcept { return textureCopy_; }
    // The brush object, when the brush is not the parent's brush child.
    void SetBrushObject(engine::GameObject* brush) { brushObject_ = brush; }

protected:
    void OnEnable() override { Begin(); }
    void Update() override { Tick(); }

private:
    // The sprite beneath the cover, when it has an atlas; the cover works only over one.
    UISprite* FindPicture() const;
    // Destroys the copies and forgets them.
    void DropCopies();
    // The pointer in scaled, top-down screen units; false without a UI root.
    bool PointerNow(engine::Vector3& pointer, float& sx, float& sy) const;

    engine::Ref<engine::Camera> uiCamera_;
    engine::Ref<engine::GameObject> brushObject_;
    std::int32_t brushWidth_ = 0;
    std::int32_t brushHeight_ = 0;
    std::vector<engine::Color> brushPixels_;
    engine::Vector3 lastStroke_;
    engine::Ref<UISprite> coverSprite_;
    engine::Ref<UISprite> brushSprite_;
    std::shared_ptr<UIAtlas> sourceAtlas_;
    std::shared_ptr<UIAtlas> atlasCopy_;
    std::shared_ptr<engine::Material> materialCopy_;
    std::shared_ptr<engine::Texture2D> textureCopy_;
    bool pressed_ = false;
    engine::Rect coverRect_;
    engine::Rect brushRect_;
    std::int32_t coverWidth_ = 0;
    std::int32_t coverHeight_ = 0;
    engine::Vector3 pointer_;
    engine::Vector3 coverCentre_;
    std::int32_t coverCornerX_ = 0;
    std::int32_t coverCornerY_ = 0;
    engine::Vector2 localPoint_;
    engine::Vector2 texturePoint_;
    std::vector<engine::Color> blockBefore_;
    std::vector<engine::Color> blockAfter_;
};
