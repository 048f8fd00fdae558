// The pointer in UI space, sprite names and sizes, label texts, atlases, window roots for the depth stack, sliders.

#include "services/CCommonUtil.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/media/Camera.h"
#include "engine/platform/Input.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"
#include "toolkit/UIDragObject.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIRoot.h"
#include "toolkit/UISlicedSprite.h"
#include "toolkit/UISlider.h"
#include "toolkit/UISprite.h"

namespace {

// The path of `t` below `root` ("a/b"), empty for the root itself.
std::string RelativePath(const engine::Transform* t, const engine::Transform* root) {
    // Names are collected from the bottom up and then joined in reverse. A transform that is not
    // below root yields its path from the top of its tree.
    std::vector<const engine::Transform*> chain;
    for (; t && t != root; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->gameObject()->name();
    }
    return path;
}

// Fills in atlases by position in the hierarchy: a sprite at "panel/icon" under object takes the
// atlas of the sprite at "panel/icon" under the template. Sprites that already have an atlas, or
// have no counterpart there, stay as they are.
template <class Sprite, class Accept>
void CopyAtlases(engine::GameObject* object, const engine::GameObject* templateObject, Accept accept) {
    if (!object || !templateObject) return;
    for (Sprite* sprite : object->GetComponentsInChildren<Sprite>(true)) {
        if (!accept(sprite) || sprite->atlas()) continue;
        const std::string path = RelativePath(sprite->transform(), object->transform());
        const engine::Transform* at = path.empty() ? templateObject->transform() : templateObject->transform()->Find(path);
        if (!at) continue;
        // The filter applies to the source as well, so a plain sprite does not take its atlas from
        // a sliced one.
        if (Sprite* source = at->gameObject()->GetComponent<Sprite>(); source && accept(source))
            sprite->set_atlas(source->atlasAsset());
    }
}

// A sliced sprite is also a UISprite, so a search for UISprite can return both kinds;
// CopyMissingAtlases uses this to leave the sliced ones to CopyMissingAtlasesAlt.
bool IsSliced(const UISprite* sprite) { return dynamic_cast<const UISlicedSprite*>(sprite) != nullptr; }

void SetNameKeepingZ(UISprite* sprite, std::string_view name) {
    if (!sprite || sprite->IsDestroyed() || name.empty()) return;
    engine::Transform* t = sprite->transform();
    // Depth is read before MakePixelPerfect, which may move the transform, and is put back
    // afterwards. The x and y it settles on are kept.
    const float z = t->localPosition().z;
    sprite->set_spriteName(std::string(name));
    sprite->MakePixelPerfect();
    engine::Vector3 p = t->localPosition();
    p.z = z;
    t->set_localPosition(p);
}

}  // namespace

// Goes from screen pixels to world space through the first dispatcher's camera, then into the
// local space of the enclosing UIRoot, or of the topmost transform if there is none. A missing
// dispatcher or camera gives a zero vector, which looks the same as a pointer at the origin.
engine::Vector3 CCommonUtil::GetMouseLocalPoint() {
    const auto& dispatchers = UICamera::list();
    if (dispatchers.empty() || !dispatchers.front()) return engine::Vector3();
    UICamera* dispatcher = dispatchers.front();
    engine::Camera* camera = dispatcher->GetComponent<engine::Camera>();
    if (!camera) return engine::Vector3();
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    const UIRoot* root = dispatcher->gameObject()->GetComponentInParent<UIRoot>();
    const engine::Transform* space = root ? root->transform() : dispatcher->transform()->root();
    return space->InverseTransformPoint(world);
}

void CCommonUtil::SetSpriteName(UISprite* sprite, std::string_view name) { SetNameKeepingZ(sprite, name); }

void CCommonUtil::SetSpriteNamePixelPerfect(UISlicedSprite* sprite, std::string_view name) {
    SetNameKeepingZ(sprite, name);
}

void CCommonUtil::SetLabelText(UILabel* label, std::string_view text, float dz) {
    if (!label || label->IsDestroyed()) return;
    label->set_text(std::string(text));
    engine::Transform* t = label->transform();
    engine::Vector3 p = t->localPosition();
    // dz is added to the current depth, not set as the depth: two calls with -1 move the label by
    // -2. Pass 0 to change only the text.
    p.z += dz;
    t->set_localPosition(p);
}

// The first sprite in search order whose atlas holds the name decides. The result shares
// ownership, so the atlas outlives the sprite it was found on for as long as the caller keeps it.
std::shared_ptr<UIAtlas> CCommonUtil::FindAtlasWithSprite(const engine::GameObject* object, std::string_view spriteName) {
    if (!object) return nullptr;
    for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true))
        if (const auto& atlas = sprite->atlasAsset(); atlas && !atlas->IsDestroyed() && atlas->GetSprite(spriteName))
            return atlas;
    return nullptr;
}

void CCommonUtil::CopyMissingAtlases(engine::GameObject* object, const engine::GameObject* templateObject) {
    CopyAtlases<UISprite>(object, templateObject, [](const UISprite* s) { return !IsSliced(s); });
}

void CCommonUtil::CopyMissingAtlasesAlt(engine::GameObject* object, const engine::GameObject* templateObject) {
    CopyAtlases<UISlicedSprite>(object, templateObject, [](const UISlicedSprite*) { return true; });
}

void CCommonUtil::ReleaseSpriteAtlases(engine::GameObject* object) {
    if (!object) return;
    // Clears sliced sprites too, since they are UISprites. Afterwards each counts as missing an
    // atlas, so the two copy methods can fill it again.
    for (UISprite* sprite : object->GetComponentsInChildren<UISprite>(true)) sprite->set_atlas(nullptr);
}

void CCommonUtil::AddCollidedChild(engine::GameObject* object, int unused) {
    (void)unused;
    if (!object || object->IsDestroyed()) return;
    // Reuses a drag component already present, so repeated calls do not pile them up.
    GetOrAddComponent<UIDragObject>(object);
    if (engine::Transform* child = object->transform()->Find(kCollidedChildName))
        if (UISprite* sprite = child->gameObject()->GetComponent<UISprite>()) sprite->set_flag(1);
}

// Splits the slider into count equal steps numbered from 0, and returns -1 if there is no slider
// or nothing to divide.
int CCommonUtil::GetSliderStep(const UISlider* slider, int count) {
    if (!slider || count <= 1) return -1;
    const float value = slider->sliderValue();
    // Rounding up puts a boundary value in the lower step: with count 4, 0.5 gives 2 - 1 = 1,
    // while 0.51 gives 3 - 1 = 2. Value 0 would give -1, which the clamp turns into 0.
    const int step = static_cast<int>(std::ceil(value * static_cast<float>(count))) - 1;
    return std::clamp(step, 0, count - 1);
}

void CCommonUtil::SnapSliderThumb(UISlider* slider) {
    if (slider) SnapSliderThumb(slider, slider->sliderValue());
}

// The thumb goes to one of the two ends, never in between: up to and including 0.5 to the start,
// above it to the full length.
void CCommonUtil::SnapSliderThumb(UISlider* slider, float value) {
    if (!slider) return;
    engine::Transform* thumb = slider->thumb.get();
    if (!thumb) return;
    const bool horizontal = slider->direction == UISlider::Direction::Horizontal;
    const float full = horizontal ? slider->fullSize().x : slider->fullSize().y;
    const float offset = value <= 0.5f ? 0.0f : full;
    if (engine::Transform* fg = slider->foreground.get()) {
        // The foreground's position marks the start. With it at x = -100 and a full width of 200,
        // value 0.3 puts the thumb at -100 and 0.8 at 100.
        engine::Vector3 p = fg->localPosition();
        (horizontal ? p.x : p.y) += offset;
        // The point is in the space of the foreground's parent, which need not be the thumb's
        // parent, so it is passed on as a world position.
        thumb->set_position(fg->parent() ? fg->parent()->TransformPoint(p) : p);
    } else {
        // Without a foreground the thumb's own local axis is overwritten with 0 or the full
        // length, and the other coordinates stay.
        engine::Vector3 p = thumb->localPosition();
        (horizontal ? p.x : p.y) = offset;
        thumb->set_localPosition(p);
    }
}
