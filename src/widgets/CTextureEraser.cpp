#include "widgets/CTextureEraser.h"

#include <cmath>

#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CTextureEraser);

namespace {

std::shared_ptr<UIAtlas> EraserAtlasCopy(const UIAtlas& source) {
    auto copy = std::make_shared<UIAtlas>(source.name());
    copy->spriteList() = source.spriteList();
    copy->set_coordinates(source.coordinates());
    copy->set_pixelSize(source.pixelSize());
    return copy;
}

// Screen pixels to the UI units of the eraser's UI root: y runs down from the top.
engine::Vector3 ToUiUnits(const engine::Vector3& screen, const engine::Transform* uiRoot) {
    const engine::Vector3 s = uiRoot ? uiRoot->localScale() : engine::Vector3(1, 1, 1);
    return {screen.x / s.x, (static_cast<float>(engine::Screen::height()) - screen.y) / s.y, 0.0f};
}

}  // namespace

CTextureEraser::~CTextureEraser() = default;

void CTextureEraser::Start() {
    if (engine::GameObject* host = engine::GameObject::Find(kCameraHostName))
        cameraHost_ = engine::Ref<UICamera>(host->GetComponent<UICamera>());
    if (!indicator_)
        if (engine::Transform* parent = transform()->parent())
            if (engine::Transform* child = parent->Find(kIndicatorName)) {
                indicator_ = engine::Ref<UISprite>(child->gameObject()->GetComponent<UISprite>());
                child->gameObject()->SetActive(false);
            }
}

void CTextureEraser::OnDestroy() { DropClones(); }

void CTextureEraser::DropClones() {
    for (auto* asset : {static_cast<engine::Object*>(atlasClone_.get()), static_cast<engine::Object*>(materialClone_.get()),
                        static_cast<engine::Object*>(textureClone_.get())})
        if (asset && !asset->IsDestroyed()) engine::Object::DestroyImmediate(asset);
    atlasClone_.reset();
    materialClone_.reset();
    textureClone_.reset();
}

void CTextureEraser::SetTargetSprite(UISprite* sprite) { targetSprite_ = engine::Ref<UISprite>(sprite); }

UISprite* CTextureEraser::GetTargetSprite() {
    if (!targetSprite_) targetSprite_ = engine::Ref<UISprite>(GetComponent<UISprite>());
    return targetSprite_.get();
}

void CTextureEraser::UseAtlas(std::string_view name) {
    engine::Transform* parent = transform()->parent();
    engine::Transform* picture = parent ? parent->Find(name) : nullptr;
    if (!picture) return;
    // A picture object carries its atlas on its sprite.
    auto* source = picture->gameObject()->GetComponent<UISprite>();
    atlasPrefab_ = source ? source->atlasAsset() : nullptr;
    DropClones();
    if (!atlasPrefab_) return;
    atlasClone_ = EraserAtlasCopy(*atlasPrefab_);
    if (engine::Material* material = atlasPrefab_->spriteMaterial()) {
        materialClone_ = std::make_shared<engine::Material>(*material);
        if (auto* texture = dynamic_cast<engine::Texture2D*>(material->mainTexture()))
            textureClone_ = std::make_shared<engine::Texture2D>(*texture);
    }
    atlasClone_->set_spriteMaterial(materialClone_);
    if (textureClone_) atlasClone_->set_texture(textureClone_);
    auto give = [this](UISprite* sprite) {
        if (!sprite) return;
        sprite->set_atlas(atlasClone_);
        sprite->MarkAsChanged();
    };
    give(GetTargetSprite());
    for (std::string_view sibling : kSiblingNames)
        if (engine::Transform* t = parent->Find(sibling)) give(t->gameObject()->GetComponent<UISprite>());
}

void CTextureEraser::SetSpriteName(std::string_view name) {
    UISprite* sprite = GetTargetSprite();
    if (!sprite) return;
    sprite->set_spriteName(std::string(name));
    sprite->MarkAsChanged();
}

engine::Texture2D* CTextureEraser::SpriteTexture() {
    UISprite* sprite = GetTargetSprite();
    engine::Material* material = sprite ? sprite->material() : nullptr;
    auto* texture = material ? dynamic_cast<engine::Texture2D*>(material->mainTexture()) : nullptr;
    if (texture) spriteRect_ = UIMath::ConvertToPixels(sprite->outerUV(), texture->width(), texture->height(), true);
    return texture;
}

// The sprite's block counted from the texture's bottom row, where the
// texture keeps its pixels.
int CTextureEraser::BlockRow(const engine::Texture2D& texture) const {
    return texture.height() - static_cast<int>(spriteRect_.y + spriteRect_.height);
}

std::vector<engine::Color> CTextureEraser::ReadPixels() {
    engine::Texture2D* texture = SpriteTexture();
    if (!texture) return {};
    return texture->GetPixels(static_cast<int>(spriteRect_.x), BlockRow(*texture), static_cast<int>(spriteRect_.width),
                              static_cast<int>(spriteRect_.height));
}

void CTextureEraser::WritePixels(const std::vector<engine::Color>& colors) {
    engine::Texture2D* texture = SpriteTexture();
    if (!texture) return;
    const int w = static_cast<int>(spriteRect_.width);
    const int h = static_cast<int>(spriteRect_.height);
    if (colors.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
    texture->SetPixels(static_cast<int>(spriteRect_.x), BlockRow(*texture), w, h, colors);
    texture->Apply();
    GetTargetSprite()->MarkAsChanged();
}

void CTextureEraser::SetDimmed(bool dim) {
    UISprite* sprite = GetTargetSprite();
    if (!sprite) return;
    const float v = dim ? 0.0f : 1.0f;
    sprite->set_color(engine::Color(v, v, v, sprite->color().a));
}

float CTextureEraser::GetAlphaUnderPointer() {
    engine::Texture2D* texture = SpriteTexture();
    UICamera* host = cameraHost_.get();
    engine::Camera* camera = host ? host->cachedCamera() : nullptr;
    if (!texture || !camera) return 0.0f;
    const engine::Transform* uiRoot = transform();
    for (int i = 0; i < 3 && uiRoot; ++i) uiRoot = uiRoot->parent();
    const engine::Vector3 touch = ToUiUnits(engine::Input::mousePosition(), uiRoot);
    UISprite* sprite = GetTargetSprite();
    const engine::Vector3 at = ToUiUnits(camera->WorldToScreenPoint(sprite->transform()->position()), uiRoot);
    const int w = static_cast<int>(spriteRect_.width);
    const int h = static_cast<int>(spriteRect_.height);
    const int originX = static_cast<int>(at.x - static_cast<float>(w / 2));
    const int originY = static_cast<int>(at.y - static_cast<float>(h / 2));
    const int localX = static_cast<int>(std::floor(touch.x - static_cast<float>(originX)));
    const int localY = static_cast<int>(std::floor(touch.y - static_cast<float>(originY)));
    if (localX < 0 || localX >= w || localY < 0 || localY >= h) return 0.0f;
    // Texture rows count from the bottom.
    const int x = static_cast<int>(spriteRect_.x) + localX;
    const int y = texture->height() - 1 - (static_cast<int>(spriteRect_.y) + localY);
    return texture->GetPixel(x, y).a;
}
