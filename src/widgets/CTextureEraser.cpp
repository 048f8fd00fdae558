/*
 * Rubs out a picture by lowering alpha values in a cloned atlas texture. UseAtlas builds the
 * clones and hands them to the target sprite and its siblings; Tick then finds the brush sprite,
 * and on later frames calls Paint, which maps the pointer into the picture and subtracts the brush
 * there. SpriteTexture refreshes spriteRect_, which the reading, writing and painting methods
 * depend on, so it has to run before that rectangle is used. UI points and spriteRect_ count down
 * from the top while texture rows count up from the bottom, hence the row flips.
 */
#include "widgets/CTextureEraser.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CTextureEraser, ENGINE_METHOD(Tick));

namespace {

// Leaves material and texture unset; UseAtlas fills them with clones, so that edits don't reach
// the source atlas's own texture.
std::shared_ptr<UIAtlas> EraserAtlasCopy(const UIAtlas& source) {
    auto copy = std::make_shared<UIAtlas>(source.name());
    copy->spriteList() = source.spriteList();
    copy->set_coordinates(source.coordinates());
    copy->set_pixelSize(source.pixelSize());
    return copy;
}

engine::Texture2D* MainTexture2D(UISprite* sprite) {
    engine::Material* material = sprite ? sprite->material() : nullptr;
    return material ? dynamic_cast<engine::Texture2D*>(material->mainTexture()) : nullptr;
}

// One axis of the brush cut to the sprite: its start in the sprite (may be
// negative), the part's length and where the part starts in the brush.
struct TBrushSpan {
    int length = 0;
    int brushOffset = 0;
};
// With a brush of 20 and a sprite of 100, start -5 gives length 15 from brush offset 5, and start
// 90 gives length 10 from offset 0.
TBrushSpan CutBrush(int start, int brushSize, int spriteSize) {
    if (start < 0) return {start + brushSize, -start};
    if (start + brushSize > spriteSize) return {spriteSize - start, 0};
    return {brushSize, 0};
}

// Screen pixels to the UI units of the eraser's UI root: y runs down from the top.
engine::Vector3 ToUiUnits(const engine::Vector3& screen, const engine::Transform* uiRoot) {
    // A null root counts as scale 1, so a shallow hierarchy still gets usable coordinates.
    const engine::Vector3 s = uiRoot ? uiRoot->localScale() : engine::Vector3(1, 1, 1);
    // On a screen 720 high, a screen y of 700 becomes 20 at scale 1 and 40 at scale 0.5.
    return {screen.x / s.x, (static_cast<float>(engine::Screen::height()) - screen.y) / s.y, 0.0f};
}

}  // namespace

CTextureEraser::~CTextureEraser() = default;

void CTextureEraser::Start() {
    // Without the host the camera stays unset: Paint then throws, while GetAlphaUnderPointer
    // returns 0.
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

// The assets are destroyed through the raw pointers before the shared pointers let go of them.
// Null or already destroyed assets are skipped, so repeated calls do no harm.
void CTextureEraser::DropClones() {
    for (auto* asset : {static_cast<engine::Object*>(atlasClone_.get()), static_cast<engine::Object*>(materialClone_.get()),
                        static_cast<engine::Object*>(textureClone_.get())})
        if (asset && !asset->IsDestroyed()) engine::Object::DestroyImmediate(asset);
    atlasClone_.reset();
    materialClone_.reset();
    textureClone_.reset();
}

// Set the target before UseAtlas, which gives the clone to the target of that moment. Null brings
// back the fallback to the object's own sprite.
void CTextureEraser::SetTargetSprite(UISprite* sprite) { targetSprite_ = engine::Ref<UISprite>(sprite); }

UISprite* CTextureEraser::GetTargetSprite() {
    if (!targetSprite_) targetSprite_ = engine::Ref<UISprite>(GetComponent<UISprite>());
    return targetSprite_.get();
}

void CTextureEraser::UseAtlas(std::string_view name) {
    engine::Transform* parent = transform()->parent();
    engine::Transform* picture = parent ? parent->Find(name) : nullptr;
    // An unknown picture name keeps the present clones and sprites as they are.
    if (!picture) return;
    // A picture object carries its atlas on its sprite.
    auto* source = picture->gameObject()->GetComponent<UISprite>();
    atlasPrefab_ = source ? source->atlasAsset() : nullptr;
    DropClones();
    if (!atlasPrefab_) return;
    atlasClone_ = EraserAtlasCopy(*atlasPrefab_);
    if (engine::Material* material = atlasPrefab_->spriteMaterial()) {
        materialClone_ = std::make_shared<engine::Material>(*material);
        // A main texture of another type gets no clone; the atlas then keeps what the material
        // copy brings.
        if (auto* texture = dynamic_cast<engine::Texture2D*>(material->mainTexture()))
            textureClone_ = std::make_shared<engine::Texture2D>(*texture);
    }
    atlasClone_->set_spriteMaterial(materialClone_);
    if (textureClone_) atlasClone_->set_texture(textureClone_);
    // Target and siblings share one clone, so a stroke shows in each sprite that draws the erased
    // pixels.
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

// Also recomputes spriteRect_ in top-down texture pixels. On null the rectangle keeps its former
// value, so callers return before reading it.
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
    // In a texture 1024 high, a rectangle with y 100 and height 200 starts at row 1024 - 300 =
    // 724.
    return texture.height() - static_cast<int>(spriteRect_.y + spriteRect_.height);
}

// Uses the same block and pixel order as WritePixels, so a saved result can be handed back
// unchanged. Without a texture the result is empty.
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
    // Exact black is also the lock that Paint tests for; a dark grey would not stop erasing. The
    // alpha is kept.
    const float v = dim ? 0.0f : 1.0f;
    sprite->set_color(engine::Color(v, v, v, sprite->color().a));
}

float CTextureEraser::GetAlphaUnderPointer() {
    engine::Texture2D* texture = SpriteTexture();
    UICamera* host = cameraHost_.get();
    engine::Camera* camera = host ? host->cachedCamera() : nullptr;
    if (!texture || !camera) return 0.0f;
    const engine::Transform* uiRoot = transform();
    // The UI root is taken to be three levels above the eraser; moving the object in the hierarchy
    // changes the scale used for the pointer.
    for (int i = 0; i < 3 && uiRoot; ++i) uiRoot = uiRoot->parent();
    const engine::Vector3 touch = ToUiUnits(engine::Input::mousePosition(), uiRoot);
    UISprite* sprite = GetTargetSprite();
    const engine::Vector3 at = ToUiUnits(camera->WorldToScreenPoint(sprite->transform()->position()), uiRoot);
    const int w = static_cast<int>(spriteRect_.width);
    const int h = static_cast<int>(spriteRect_.height);
    // The sprite's position is its centre, so half the size leads to the top left corner: centre
    // 300 and width 101 give 300 - 50 = 250.
    const int originX = static_cast<int>(at.x - static_cast<float>(w / 2));
    const int originY = static_cast<int>(at.y - static_cast<float>(h / 2));
    // Floor rather than a plain cast: a cast would turn -0.4 into 0 and count a point just outside
    // as inside.
    const int localX = static_cast<int>(std::floor(touch.x - static_cast<float>(originX)));
    const int localY = static_cast<int>(std::floor(touch.y - static_cast<float>(originY)));
    if (localX < 0 || localX >= w || localY < 0 || localY >= h) return 0.0f;
    // Texture rows count from the bottom.
    const int x = static_cast<int>(spriteRect_.x) + localX;
    // With texture height 1024, block y 100 and localY 0 this is row 923, the top row of the
    // block.
    const int y = texture->height() - 1 - (static_cast<int>(spriteRect_.y) + localY);
    return texture->GetPixel(x, y).a;
}

// The search repeats each frame until a usable brush turns up, and the frame that finds it does
// not paint yet.
void CTextureEraser::Tick() {
    if (!brushSprite_) {
        UISprite* brush = nullptr;
        // A set brushObject wins even when it has no sprite; the parent's child is then not tried.
        if (engine::GameObject* object = brushObject.get()) {
            brush = object->GetComponent<UISprite>();
        } else if (engine::Transform* parent = transform()->parent()) {
            if (engine::Transform* child = parent->Find(kBrushName)) brush = child->gameObject()->GetComponent<UISprite>();
        }
        // A brush is accepted only with a readable Texture2D, since Paint takes the stroke's shape
        // from its pixels.
        if (engine::Texture2D* texture = MainTexture2D(brush)) {
            brushSprite_ = engine::Ref<UISprite>(brush);
            brush->MarkAsChanged();
            brushRect_ = UIMath::ConvertToPixels(brush->outerUV(), texture->width(), texture->height(), true);
            brushWidth_ = static_cast<int>(brushRect_.width);
            brushHeight_ = static_cast<int>(brushRect_.height);
            brushPixels_.clear();
        }
    } else {
        Paint();
    }
    if (UISprite* indicator = indicator_.get()) indicator->gameObject()->SetActive(active_);
}

// Works in two stages: it locates the pointer in the picture and stores texPoint_, then erases if
// allowed. Inactive or dimmed, it returns before either.
void CTextureEraser::Paint() {
    if (!active_) return;
    UISprite* sprite = GetTargetSprite();
    if (!sprite) throw engine::NullReferenceError("texture eraser: no target sprite");
    const engine::Color tint = sprite->color();
    if (tint.r == 0.0f && tint.g == 0.0f && tint.b == 0.0f) return;  // dimmed
    engine::Texture2D* texture = SpriteTexture();
    if (!texture) throw engine::NullReferenceError("texture eraser: the picture is no Texture2D");
    const int spriteWidth = static_cast<int>(spriteRect_.width);
    const int spriteHeight = static_cast<int>(spriteRect_.height);
    UICamera* host = cameraHost_.get();
    engine::Camera* camera = host ? host->cachedCamera() : nullptr;
    if (!camera) throw engine::NullReferenceError("texture eraser: no camera host");
    const engine::Transform* uiRoot = transform();
    for (int i = 0; i < 3 && uiRoot; ++i) uiRoot = uiRoot->parent();
    const engine::Vector3 touch = ToUiUnits(engine::Input::mousePosition(), uiRoot);
    const engine::Vector3 at = ToUiUnits(camera->WorldToScreenPoint(sprite->transform()->position()), uiRoot);

    // The atlas entry's empty margins move the drawn picture off its centre.
    float left = 0, right = 0, top = 0, bottom = 0;
    if (const UIAtlas* atlas = sprite->atlas())
        if (const UIAtlasSprite* entry = atlas->GetSprite(sprite->spriteName())) {
            left = entry->paddingLeft;
            right = entry->paddingRight;
            top = entry->paddingTop;
            bottom = entry->paddingBottom;
        }
    const engine::Vector3 scale = sprite->transform()->localScale();
    const float kx = static_cast<float>(engine::Mathf::RoundToInt(std::fabs(scale.x)));
    const float ky = static_cast<float>(engine::Mathf::RoundToInt(std::fabs(scale.y)));
    // Equal margins cancel out. With 0 on the left, 0.1 on the right and a scale of 200, the
    // offset is 10 and the origin moves 10 units left. The absolute scale gives a mirrored sprite
    // the same size.
    const float offsetX = (right - left) * kx * 0.5f;
    const float offsetY = (bottom - top) * ky * 0.5f;
    const int originX = static_cast<int>(at.x - static_cast<float>(spriteWidth / 2) - offsetX);
    const int originY = static_cast<int>(at.y - static_cast<float>(spriteHeight / 2) - offsetY);
    const float localX = touch.x - static_cast<float>(originX);
    const float localY = touch.y - static_cast<float>(originY);
    texPoint_ = engine::Vector2(spriteRect_.x + localX, spriteRect_.y + localY);

    // Tested after texPoint_ is stored, so the touched point stays current while erasing is off.
    if (!eraseEnabled_) return;
    // Each axis is compared by itself: a move of 4 and 4 paints nothing although it is longer than
    // 5, and neither does a move of exactly 5.
    if (!(std::fabs(touch.x - lastPaint_.x) > kStepDistance || std::fabs(touch.y - lastPaint_.y) > kStepDistance))
        return;
    const int px = static_cast<int>(localX);
    const int py = static_cast<int>(localY);
    // The cast turns both -0.9 and 0.9 into 0, so starting at 1 rejects points just outside, at
    // the cost of the first column and row.
    if (px < 1 || px >= spriteWidth || py < 1 || py >= spriteHeight) return;

    const int bx = static_cast<int>(localX - static_cast<float>(brushWidth_ / 2));
    const int by = static_cast<int>(localY - static_cast<float>(brushHeight_ / 2));
    const TBrushSpan cutX = CutBrush(bx, brushWidth_, spriteWidth);
    const TBrushSpan cutY = CutBrush(by, brushHeight_, spriteHeight);
    const int width = cutX.length;
    const int height = cutY.length;
    // A brush rectangle without area ends here, before an empty block is requested.
    if (width <= 0 || height <= 0) return;
    // A negative start becomes 0 because CutBrush has already taken that part off the length. For
    // the row, texture height 1024, block y 100, by 20 and height 30 give 1024 - 150 = 874.
    const int destX = static_cast<int>(spriteRect_.x) + (bx < 0 ? 0 : bx);
    // Texture rows count from the bottom.
    const int destRow = static_cast<int>(static_cast<float>(texture->height()) -
                                         (static_cast<float>(by < 0 ? 0 : by) + spriteRect_.y + static_cast<float>(height)));

    UISprite* brush = brushSprite_.get();
    if (engine::Texture2D* brushTexture = MainTexture2D(brush)) {
        brushRect_ = UIMath::ConvertToPixels(brush->outerUV(), brushTexture->width(), brushTexture->height(), true);
        // The offsets skip the brush part that hangs over the left or top edge, so brush and
        // picture blocks match pixel for pixel.
        brushPixels_ = brushTexture->GetPixels(
            static_cast<int>(brushRect_.x + static_cast<float>(cutX.brushOffset)),
            static_cast<int>(static_cast<float>(brushTexture->height()) -
                             (brushRect_.y + static_cast<float>(cutY.brushOffset) + static_cast<float>(height))),
            width, height);
    }
    beforeBlock_ = texture->GetPixels(destX, destRow, width, height);
    work_ = beforeBlock_;
    // The block's last pixel is left as it was.
    const std::size_t count = std::min(brushPixels_.size(), work_.size());
    // Writing i + 1 < count, not i < count - 1, keeps a count of 0 from wrapping round in the
    // unsigned type.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        // A brush alpha of 1 leaves the pixel alone and 0 clears it. Picture 0.8 under brush 0.7
        // becomes 0.5; picture 0.2 would fall to -0.1 and is held at 0. Colours stay, and
        // overlapping strokes add up.
        const float alpha = beforeBlock_[i].a - (1.0f - brushPixels_[i].a);
        work_[i].a = alpha <= 0.0f ? 0.0f : alpha;
    }
    texture->SetPixels(destX, destRow, width, height, work_);
    texture->Apply();
    sprite->MarkAsChanged();
    // Stored only after a stroke was written, so small moves accumulate: two moves of 3 along one
    // axis make 6 and paint.
    lastPaint_ = touch;
}
