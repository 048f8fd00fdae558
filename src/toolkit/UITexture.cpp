/*
 * Shows a texture without an atlas, taking it from its own reference or else from the material.
 * The setters mark the widget as changed, and MakePixelPerfect sizes it from whichever texture
 * mainTexture finds.
 */
#include "toolkit/UITexture.h"

#include "engine/media/Material.h"
#include "engine/math/Mathf.h"
#include "engine/media/Texture.h"

using namespace engine;

ENGINE_REGISTER(UITexture);

Texture* UITexture::mainTexture() const {
    Texture* t = texture_.get();
    // A destroyed texture counts as none, so the material's texture takes over.
    if (t && !t->IsDestroyed()) return t;
    return material_ ? material_->mainTexture() : nullptr;
}

void UITexture::set_mainTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    MarkAsChanged();
}

void UITexture::set_material(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    MarkAsChanged();
}

void UITexture::set_uvRect(const Rect& value) {
    if (uvRect_ == value) return;
    uvRect_ = value;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    const Texture* tex = mainTexture();
    if (!tex) {
        UIWidget::MakePixelPerfect();
        return;
    }
    Transform* t = transform();
    Vector3 pos = t->localPosition();
    t->set_localPosition(Vector3(Mathf::Round(pos.x), Mathf::Round(pos.y), Mathf::Round(pos.z)));
    // Only the part inside uvRect_ counts: a texture 256 wide with a rectangle 0.5 wide gives a
    // scale of 128.
    t->set_localScale(Vector3(Mathf::Round(tex->width() * uvRect_.width),
                              Mathf::Round(tex->height() * uvRect_.height), 1.0f));
    MarkAsChanged();
}
