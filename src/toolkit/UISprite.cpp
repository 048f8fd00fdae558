/*
 * Holds what a sprite shows and answers questions about its geometry from its atlas entry. Lookups
 * go through atlas(), which first loads a pending path and then hides a destroyed atlas, so they
 * can end in null and the rectangles and border fall back to empty. The setters here call
 * MarkAsChanged only when the stored value really differs.
 */
#include "toolkit/UISprite.h"

#include "engine/io/Resources.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Fields.h"

#include "engine/media/Material.h"
#include "engine/math/Mathf.h"
#include "engine/media/Texture2D.h"
#include "toolkit/UIMath.h"
#include "toolkit/UIAtlas.h"

using namespace engine;

ENGINE_REGISTER(UISprite, ENGINE_METHOD(OnPress));
ENGINE_FIELDS(UISprite, ENGINE_FIELD_AS(spriteName_, "spriteName"), ENGINE_FIELD_AS(atlasPath_, "atlas"));

void UISprite::ResolveAtlasPath() const {
    if (atlasPath_.empty()) return;
    // The path is emptied before the load, so a failing load is tried once and not repeated on
    // each read. An atlas that is already set wins over the path.
    const std::string path = std::move(atlasPath_);
    atlasPath_.clear();
    if (atlas_) return;
    try {
        atlas_ = Resources::Load<UIAtlas>(path);
    } catch (const std::exception&) {
        // A path outside the resources or a malformed atlas names no atlas.
    }
}

UIAtlas* UISprite::atlas() const {
    ResolveAtlasPath();
    UIAtlas* a = atlas_.get();
    return a && !a->IsDestroyed() ? a : nullptr;
}

const std::shared_ptr<UIAtlas>& UISprite::atlasAsset() const {
    ResolveAtlasPath();
    // Unlike atlas(), this hands out the held pointer even when the atlas has been destroyed.
    return atlas_;
}

void UISprite::set_atlas(std::shared_ptr<UIAtlas> atlas) {
    // A pending path has to go too, or the next read after setting null would load the atlas it
    // names.
    atlasPath_.clear();
    if (atlas_ == atlas) return;
    atlas_ = std::move(atlas);
    MarkAsChanged();
}

void UISprite::set_spriteName(std::string value) {
    if (spriteName_ == value) return;
    spriteName_ = std::move(value);
    MarkAsChanged();
}

const UIAtlasSprite* UISprite::GetAtlasSprite() const {
    const UIAtlas* a = atlas();
    return a ? a->GetSprite(spriteName_) : nullptr;
}

void UISprite::set_type(Type value) {
    if (type_ == value) return;
    type_ = value;
    MarkAsChanged();
}

void UISprite::set_fillAmount(float value) {
    // Clamping comes before the comparison, so setting 1.2 on a full sprite changes nothing.
    const float v = Mathf::Clamp01(value);
    if (v == fillAmount_) return;
    fillAmount_ = v;
    MarkAsChanged();
}

void UISprite::set_fillDirection(FillDirection value) {
    if (fillDirection_ == value) return;
    fillDirection_ = value;
    MarkAsChanged();
}

void UISprite::set_invert(bool value) {
    if (invert_ == value) return;
    invert_ = value;
    MarkAsChanged();
}

Texture* UISprite::mainTexture() const { return mainTexture2D(); }

Texture2D* UISprite::mainTexture2D() const {
    const UIAtlas* a = atlas();
    return a ? a->texture() : nullptr;
}

Material* UISprite::material() const {
    const UIAtlas* a = atlas();
    return a ? a->spriteMaterial() : nullptr;
}

namespace {

// Entries are stored in pixels or already in texture coordinates. Only pixels need the texture's
// size, so without a texture they give an empty rectangle.
Rect ToUV(const UIAtlas& atlas, const Rect& r) {
    if (atlas.coordinates() == UIAtlas::Coordinates::TexCoords) return r;
    const Texture2D* tex = atlas.texture();
    if (!tex) return Rect();
    return UIMath::ConvertToTexCoords(r, tex->width(), tex->height());
}

}  // namespace

Rect UISprite::outerUV() const {
    const UIAtlasSprite* s = GetAtlasSprite();
    // A found entry implies a live atlas, so the result of atlas() can be dereferenced here.
    return s ? ToUV(*atlas(), s->outer) : Rect();
}

Rect UISprite::innerUV() const {
    const UIAtlasSprite* s = GetAtlasSprite();
    return s ? ToUV(*atlas(), s->inner) : Rect();
}

Vector4 UISprite::border() const {
    const UIAtlasSprite* s = GetAtlasSprite();
    if (!s) return Vector4();
    const UIAtlas* a = atlas();
    // The border is worked out in pixels with y growing downwards, so the bottom edge is the
    // difference of the yMax values. With outer y from 0 to 32 and inner y from 4 to 26, the
    // bottom is 6 and the top 4. An inner edge lying outside the outer one counts as 0.
    Rect outer = s->outer, inner = s->inner;
    if (a->coordinates() == UIAtlas::Coordinates::TexCoords) {
        const Texture2D* tex = a->texture();
        if (!tex) return Vector4();
        outer = UIMath::ConvertToPixels(outer, tex->width(), tex->height(), true);
        inner = UIMath::ConvertToPixels(inner, tex->width(), tex->height(), true);
    }
    // Pixel rectangles run down from the top-left corner.
    return Vector4(Mathf::Max(0.0f, inner.xMin() - outer.xMin()), Mathf::Max(0.0f, outer.yMax() - inner.yMax()),
                   Mathf::Max(0.0f, outer.xMax() - inner.xMax()), Mathf::Max(0.0f, inner.yMin() - outer.yMin()));
}

void UISprite::MakePixelPerfect() {
    const UIAtlasSprite* s = GetAtlasSprite();
    if (!s || type_ == Type::Sliced || type_ == Type::Tiled) {
        UIWidget::MakePixelPerfect();
        if (s && type_ == Type::Sliced) {
            // Opposite borders must fit side by side: 6 left and 6 right at pixel size 2 need a
            // width of at least 24.
            const Vector4 b = border() * atlas()->pixelSize();
            Transform* t = transform();
            Vector3 size = t->localScale();
            size.x = Mathf::Max(size.x, b.x + b.z);
            size.y = Mathf::Max(size.y, b.y + b.w);
            t->set_localScale(size);
        }
        return;
    }
    const UIAtlas* a = atlas();
    Rect outer = s->outer;
    if (a->coordinates() == UIAtlas::Coordinates::TexCoords) {
        const Texture2D* tex = a->texture();
        if (!tex) {
            UIWidget::MakePixelPerfect();
            return;
        }
        outer = UIMath::ConvertToPixels(outer, tex->width(), tex->height(), true);
    }
    Transform* t = transform();
    const float px = a->pixelSize();
    Vector3 pos = t->localPosition();
    pos.x = Mathf::Round(pos.x);
    pos.y = Mathf::Round(pos.y);
    pos.z = Mathf::Round(pos.z);
    t->set_localPosition(pos);
    // Rounding comes before the pixel size is applied, so an entry 33 wide at pixel size 0.5 gets
    // a scale of 16.5.
    t->set_localScale(Vector3(Mathf::Round(outer.width) * px, Mathf::Round(outer.height) * px, 1.0f));
    MarkAsChanged();
}
