/*
 * Rubs holes into a sprite by lowering the alpha of its texture where the pointer is dragged.
 * Enabling the component runs Begin, which wires press and release to SetPressed and has
 * PrepareCover put private copies behind the sprite. Each Update goes through Tick, which first
 * makes sure of a collider, then finds the brush, and from then on calls EraseStep. EraseStep
 * keeps the pointer geometry current on its way to the press check and edits pixels only while
 * pressed_ is set. Restore puts the source atlas back before the copies are destroyed.
 */
#include "player/CScratchCover.h"

#include <algorithm>
#include <cmath>

#include "core/AppGlobals.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "toolkit/UIAnchor.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UIButtonMessage.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"

// Begin passes SetPressed to the button messages as a string, so renaming the method means
// changing kPressHandler too.
ENGINE_REGISTER(CScratchCover, ENGINE_METHOD(SetPressed), ENGINE_METHOD(Begin), ENGINE_METHOD(Restore));

namespace {

// The sprite's atlas entry in pixels from the texture's top-left corner.
engine::Rect PixelRect(const UISprite& sprite, const engine::Texture2D& texture) {
    return UIMath::ConvertToPixels(sprite.outerUV(), texture.width(), texture.height(), true);
}

// Leaves out the material and texture, which PrepareCover sets afterwards. The name is kept
// because PrepareCover compares names to see whether a copy still belongs to its source.
std::shared_ptr<UIAtlas> CopyAtlas(const UIAtlas& source) {
    auto copy = std::make_shared<UIAtlas>(source.name());
    copy->spriteList() = source.spriteList();
    copy->set_coordinates(source.coordinates());
    copy->set_pixelSize(source.pixelSize());
    return copy;
}

// Destroys the engine object at once instead of waiting for the last shared owner, so anyone else
// still holding the pointer is left with a destroyed object. An empty pointer is accepted.
template <class T>
void DestroyAsset(std::shared_ptr<T>& asset) {
    if (asset && !asset->IsDestroyed()) engine::Object::DestroyImmediate(asset.get());
    asset.reset();
}

}  // namespace

// Only the brush size is carried over. The atlas, material and texture copies stay with the
// original, otherwise two covers would edit and destroy the same ones; an assigned brush object is
// not carried over either.
CScratchCover::CScratchCover(const CScratchCover& other)
    : MonoBehaviour(other), brushWidth_(other.brushWidth_), brushHeight_(other.brushHeight_) {}

// Looks the sprite up on its own object at first use and keeps it; a failed lookup is tried again
// at the next call.
UISprite* CScratchCover::GetCoverSprite() {
    if (!coverSprite_) coverSprite_ = GetComponent<UISprite>();
    return coverSprite_.get();
}

void CScratchCover::SetCoverSprite(UISprite* sprite) { coverSprite_ = sprite; }

// The picture is a sibling of the cover, so the search goes through the parent; without a parent
// there is none.
UISprite* CScratchCover::FindPicture() const {
    engine::Transform* parent = transform()->parent();
    engine::Transform* child = parent ? parent->Find(kPictureName) : nullptr;
    UISprite* picture = child ? child->gameObject()->GetComponent<UISprite>() : nullptr;
    return picture && picture->atlas() ? picture : nullptr;
}

// Runs at every enabling, so each step has to bear repetition.
void CScratchCover::Begin() {
    if (engine::GameObject* camera = engine::GameObject::Find(kUICameraName))
        uiCamera_ = camera->GetComponent<engine::Camera>();
    // Keeps a second enabling from adding another pair of messages. One message component already
    // on the object is enough to skip both.
    if (!gameObject()->GetComponent(kButtonMessageType)) {
        // Each component answers one trigger, so two are needed: release sends 0 and press sends
        // 1, and SetPressed takes only 1 as pressed.
        auto* release = gameObject()->AddComponent<UIButtonMessage>();
        release->target = gameObject();
        release->functionName = std::string(kPressHandler);
        release->trigger = UIButtonMessage::Trigger::OnRelease;
        release->value = 0;
        auto* press = gameObject()->AddComponent<UIButtonMessage>();
        press->target = gameObject();
        press->functionName = std::string(kPressHandler);
        press->trigger = UIButtonMessage::Trigger::OnPress;
        press->value = 1;
    }
    PrepareCover();
}

// Each run that gets through makes a new texture copy from the source, so earlier strokes are gone
// afterwards. Without a picture, a sprite or an atlas it returns before any copy is made or freed.
void CScratchCover::PrepareCover() {
    if (!FindPicture()) return;
    UISprite* sprite = GetCoverSprite();
    if (!sprite) return;
    // Begun again while the sprite shows the copy: the shared atlas stays the one to return to.
    if (!atlasCopy_ || sprite->atlasAsset() != atlasCopy_) sourceAtlas_ = sprite->atlasAsset();
    if (!sourceAtlas_) return;
    // A copy with the same name is kept and refitted; a different name means the sprite now uses
    // another atlas, whose sprite list has to be copied anew.
    if (atlasCopy_ && atlasCopy_->name() != sourceAtlas_->name()) DestroyAsset(atlasCopy_);
    // The copies of an earlier preparation are replaced below; they are freed, not left behind.
    DestroyAsset(materialCopy_);
    DestroyAsset(textureCopy_);
    if (!atlasCopy_) atlasCopy_ = CopyAtlas(*sourceAtlas_);

    engine::Material* material = sourceAtlas_->spriteMaterial();
    if (material) {
        materialCopy_ = std::make_shared<engine::Material>(*material);
        // A main texture that is not a two-dimensional texture cannot be erased.
        if (auto* texture = dynamic_cast<engine::Texture2D*>(material->mainTexture()))
            textureCopy_ = std::make_shared<engine::Texture2D>(*texture);
    }
    // A reused atlas copy still refers to the material destroyed above, so this must run even when
    // there is no new material and the pointer is null.
    atlasCopy_->set_spriteMaterial(materialCopy_);
    if (textureCopy_) atlasCopy_->set_texture(textureCopy_);
    sprite->set_atlas(atlasCopy_);
    sprite->MarkAsChanged();
    // Also sets x and y to 0, so any offset the cover had from its parent is lost.
    sprite->transform()->set_localPosition({0.0f, 0.0f, kCoverDepth});
}

void CScratchCover::Tick() {
    // A missing collider is added first, and the rest waits for the next frame.
    if (!gameObject()->GetComponent(kColliderType)) {
        gameObject()->AddComponent<engine::BoxCollider>();
        return;
    }
    if (brushSprite_) {
        EraseStep();
        return;
    }
    UISprite* brush = nullptr;
    // An assigned object takes precedence; if it has no sprite, the brush child is not tried in
    // its place.
    if (engine::GameObject* assigned = brushObject_.get()) {
        brush = assigned->GetComponent<UISprite>();
    } else if (engine::Transform* parent = transform()->parent()) {
        if (engine::Transform* child = parent->Find(kBrushName)) brush = child->gameObject()->GetComponent<UISprite>();
    }
    const engine::Texture2D* brushTexture = brush ? brush->mainTexture2D() : nullptr;
    // Nothing is stored yet, so the search is repeated each frame until the brush has a texture.
    if (!brushTexture) return;
    brushRect_ = PixelRect(*brush, *brushTexture);
    // The size is measured once, when the brush is found. EraseStep reads the rectangle again but
    // goes on using this width and height.
    brushWidth_ = static_cast<std::int32_t>(brushRect_.width);
    brushHeight_ = static_cast<std::int32_t>(brushRect_.height);
    brushPixels_.clear();
    brushSprite_ = brush;
}

bool CScratchCover::PointerNow(engine::Vector3& pointer, float& sx, float& sy) const {
    UIAnchor* anchor = AppGlobals::GetUIAnchor();
    if (!anchor) return false;
    const engine::Vector3 scale = anchor->transform()->localScale();
    sx = scale.x * kScreenScale;
    sy = scale.y * kScreenScale;
    // A zero scale would make the divisions below produce infinite or undefined positions.
    if (sx == 0.0f || sy == 0.0f) return false;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // Input counts y from the bottom, so it is flipped: with a screen height of 800, a mouse y of
    // 200 and sy of 2, the result is 300.
    pointer = {mouse.x / sx, (static_cast<float>(engine::Screen::height()) - mouse.y) / sy, mouse.z};
    return true;
}

void CScratchCover::EraseStep() {
    UISprite* sprite = GetCoverSprite();
    if (!sprite) return;
    const engine::Color tint = sprite->color();
    // A cover tinted pure black is not scratched, whatever its alpha.
    if (tint.r == 0.0f && tint.g == 0.0f && tint.b == 0.0f) return;
    engine::Texture2D* target = sprite->mainTexture2D();
    UISprite* brush = brushSprite_.get();
    engine::Texture2D* brushTexture = brush ? brush->mainTexture2D() : nullptr;
    engine::Camera* camera = uiCamera_.get();
    if (!target || !brushTexture || !camera) return;
    // Only the private copy is ever edited, never the shared sheet (after Restore, say).
    if (target != textureCopy_.get()) return;

    coverRect_ = PixelRect(*sprite, *target);
    coverWidth_ = static_cast<std::int32_t>(coverRect_.width);
    coverHeight_ = static_cast<std::int32_t>(coverRect_.height);
    float sx = 1.0f, sy = 1.0f;
    if (!PointerNow(pointer_, sx, sy)) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(transform()->position());
    // Uses the same scaling and flip as PointerNow, so that the two points can be subtracted.
    coverCentre_ = {screen.x / sx, (static_cast<float>(engine::Screen::height()) - screen.y) / sy, 0.0f};

    float offsetX = 0.0f, offsetY = 0.0f;
    // Padding is a fraction of the sprite's size, and uneven padding moves the visible pixels off
    // the centre. With 0.2 on the right, none on the left and a scale of 100, offsetX is 10 and
    // the corner moves 10 to the left.
    if (const UIAtlasSprite* entry = sprite->atlas()->GetSprite(sprite->spriteName())) {
        const engine::Vector3 scale = sprite->transform()->localScale();
        offsetX = (entry->paddingRight - entry->paddingLeft) * UIMath::RoundHalfEven(std::fabs(scale.x)) * 0.5f;
        offsetY = (entry->paddingBottom - entry->paddingTop) * UIMath::RoundHalfEven(std::fabs(scale.y)) * 0.5f;
    }
    // A centre at 200 and a width of 100 without offset put the corner at 150, so a pointer at 180
    // lies 30 pixels into the cover.
    coverCornerX_ = static_cast<std::int32_t>(coverCentre_.x - static_cast<float>(coverWidth_ / 2) - offsetX);
    coverCornerY_ = static_cast<std::int32_t>(coverCentre_.y - static_cast<float>(coverHeight_ / 2) - offsetY);
    localPoint_ = {pointer_.x - static_cast<float>(coverCornerX_), pointer_.y - static_cast<float>(coverCornerY_)};
    texturePoint_ = {localPoint_.x + coverRect_.x, localPoint_.y + coverRect_.y};

    if (!pressed_) return;
    // Without this, a pointer held still would take away alpha again every frame under
    // half-transparent parts of the brush. Moving far enough on one axis suffices. A new press
    // close to the last stroke is skipped as well.
    if (std::fabs(pointer_.x - lastStroke_.x) <= kStrokeStep && std::fabs(pointer_.y - lastStroke_.y) <= kStrokeStep)
        return;
    const auto localX = static_cast<std::int32_t>(localPoint_.x);
    const auto localY = static_cast<std::int32_t>(localPoint_.y);
    if (localX < 1 || localX >= coverWidth_ || localY < 1 || localY >= coverHeight_) return;

    // The brush block centred on the point, clipped to the cover on every side.
    const std::int32_t startX = localX - brushWidth_ / 2;
    const std::int32_t startY = localY - brushHeight_ / 2;
    // Near the left edge, a brush 20 wide at localX 4 starts at -6, so left is 0, right is 14 and
    // the block is 14 wide.
    const std::int32_t left = std::max(startX, 0);
    const std::int32_t right = std::min(startX + brushWidth_, coverWidth_);
    const std::int32_t top = std::max(startY, 0);
    const std::int32_t bottom = std::min(startY + brushHeight_, coverHeight_);
    const std::int32_t blockWidth = right - left;
    const std::int32_t blockHeight = bottom - top;
    if (blockWidth <= 0 || blockHeight <= 0) return;
    // The brush columns and rows cut off at the left and top; in the example above, the first 6
    // columns are skipped.
    const std::int32_t brushColumn = left - startX;
    const std::int32_t brushRow = top - startY;
    // Textures count rows from the bottom; the rectangles run down from the top.
    const auto blockX = static_cast<std::int32_t>(coverRect_.x) + left;
    // A texture 256 high with the cover at y 40, top 10 and a block of 20 rows gives 256 - 70 =
    // 186, the block's lowest row.
    const std::int32_t blockY = target->height() - (static_cast<std::int32_t>(coverRect_.y) + top + blockHeight);

    brushRect_ = PixelRect(*brush, *brushTexture);
    const std::int32_t brushX = static_cast<std::int32_t>(brushRect_.x) + brushColumn;
    // The same flip for the brush texture, so both blocks are read upwards from their lowest row
    // and stay aligned.
    const std::int32_t brushY =
        brushTexture->height() - (blockHeight + static_cast<std::int32_t>(brushRect_.y) + brushRow);

    const auto count = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    // The buffers are members so that their memory is reused from stroke to stroke.
    brushPixels_.resize(count);
    blockBefore_.resize(count);
    blockAfter_.resize(count);
    std::size_t i = 0;
    for (std::int32_t y = 0; y < blockHeight; ++y)
        for (std::int32_t x = 0; x < blockWidth; ++x, ++i) {
            brushPixels_[i] = brushTexture->GetPixel(brushX + x, brushY + y);
            blockBefore_[i] = target->GetPixel(blockX + x, blockY + y);
            engine::Color after = blockBefore_[i];
            // The brush works in reverse: alpha 1 leaves the cover alone and alpha 0 clears it. A
            // cover alpha of 0.8 under a brush alpha of 0.25 drops to 0.05; lower results stop at
            // 0. The colour itself stays.
            after.a = std::max(0.0f, after.a - (1.0f - brushPixels_[i].a));
            blockAfter_[i] = after;
        }
    target->SetPixels(blockX, blockY, blockWidth, blockHeight, blockAfter_);
    // SetPixels changes only the texture's data in memory; Apply makes the change visible.
    target->Apply();
    if (atlasCopy_ && textureCopy_.get() == target) atlasCopy_->set_texture(textureCopy_);
    sprite->MarkAsChanged();
    // Recorded only after a real stroke, so small moves add up: a drag of 2 units per frame erases
    // on every third frame.
    PointerNow(lastStroke_, sx, sy);
}

// The sprite must be off the atlas copy before this runs, because the copies are destroyed
// immediately. sourceAtlas_ is kept.
void CScratchCover::DropCopies() {
    DestroyAsset(atlasCopy_);
    DestroyAsset(materialCopy_);
    DestroyAsset(textureCopy_);
}

// Since the source texture was never edited, a later Begin builds new copies and shows the cover
// whole again.
void CScratchCover::Restore() {
    if (!FindPicture()) return;
    if (UISprite* sprite = GetCoverSprite(); sprite && sourceAtlas_) {
        sprite->set_atlas(sourceAtlas_);
        sprite->MarkAsChanged();
    }
    // The copies go with the cover; left alone they would live until some later sweep.
    DropCopies();
    if (engine::Component* collider = gameObject()->GetComponent(kColliderType)) engine::Object::Destroy(collider);
}
