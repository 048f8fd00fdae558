/*
 * Samples one atlas texel for each block and spreads it over that block in an output texture.
 * Setup finds the target and binds sprite and renderer; after that each frame checks target,
 * sprite and position in turn, and a change leads to Paint. Paint tests for itself whether it can
 * run, so callers need not. The main controller's switch reaches the lenses through a hook that
 * changes only flags, which the next sprite check turns into depth and a repaint.
 */
#include "widgets/CPixelLens.h"

#include <cmath>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/Renderer.h"
#include "engine/media/Texture2D.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "toolkit/UIMath.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CPixelLens, ENGINE_METHOD(Setup), ENGINE_METHOD(Paint));

namespace {

// Without a main controller the switch counts as on.
bool LensSwitchOff() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc && !mc->IsLensSwitchOn();
}

// Every lens of the scene hears of the main controller's switch.
void ToggleEveryLens(bool on) {
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (engine::GameObject* root : world->RootObjects())
        for (CPixelLens* lens : root->GetComponentsInChildren<CPixelLens>(true)) lens->Toggle(on);
}

// The constant exists for its initializer, which registers the hook during static initialization.
[[maybe_unused]] const bool kLensSwitchHook = CMainController::SetLensSwitchHook(&ToggleEveryLens);

// The first sprite below `parent` outside the lens's own subtree.
UISprite* FindTargetSprite(engine::Transform* parent, const engine::GameObject* lens) {
    // Depth first, a child before its own descendants. Skipping the lens keeps its own sprites
    // from becoming the target.
    for (int i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        if (child == lens) continue;
        if (auto* sprite = child->GetComponent<UISprite>()) return sprite;
        if (UISprite* below = FindTargetSprite(child->transform(), lens)) return below;
    }
    return nullptr;
}

}  // namespace

CPixelLens::~CPixelLens() = default;

std::int32_t CPixelLens::GetBlockSize() {
    // 1 becomes 2 and 5 becomes 6; an even size gives Paint a whole half block to reach the
    // centre.
    if (blockSize < 2) blockSize = 2;
    else if (blockSize % 2 != 0) blockSize += 1;
    return blockSize;
}

void CPixelLens::SetSource(UISprite* sprite) {
    if (sprite == source_.get()) return;
    source_ = engine::Ref<UISprite>(sprite);
    Paint();
}

void CPixelLens::Setup() {
    if (LensSwitchOff()) {
        gameObject()->SetActive(false);
        return;
    }
    if (!target) {
        if (engine::Transform* parent = transform()->parent())
            if (UISprite* sprite = FindTargetSprite(parent, gameObject())) {
                target = engine::Ref<engine::GameObject>(sprite->gameObject());
                lastTarget_ = target;
            }
    }
    // BindSource goes first because its Paint creates the output texture that BindRenderer hands
    // to the material. On the first run that Paint stops for want of the frame child, and the
    // first mosaic comes from CheckSprite, whose stored name starts empty.
    BindSource();
    BindRenderer();
}

void CPixelLens::BindSource() {
    engine::GameObject* go = target.get();
    if (!go) return;
    UISprite* sprite = go->GetComponent<UISprite>();
    if (!sprite) {
        engine::Transform* parent = transform()->parent();
        CScreenLogger::LogError((parent ? parent->gameObject()->name() : std::string()) + std::string(kNoSpriteError));
        return;
    }
    if (!source_ || source_.get() != sprite) SetSource(sprite);
}

void CPixelLens::BindRenderer() {
    if (!frameChild_)
        if (engine::Transform* child = transform()->Find(kFrameChildName))
            frameChild_ = engine::Ref<UIWidget>(child->gameObject()->GetComponent<UIWidget>());
    if (!meshFilter_) meshFilter_ = engine::Ref<engine::MeshFilter>(GetComponent<engine::MeshFilter>());
    if (!meshRenderer_) meshRenderer_ = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
    engine::Renderer* renderer = meshRenderer_.get();
    engine::Material* material = renderer ? renderer->material() : nullptr;
    if (material && !material->mainTexture() && output_) material->set_mainTexture(output_);
}

void CPixelLens::OnFrame() {
    CheckTarget();
    CheckSprite();
    CheckMoved();
}

void CPixelLens::CheckTarget() {
    if (target && target.get() != lastTarget_.get()) {
        lastTarget_ = target;
        BindSource();
        BindRenderer();
    }
}

bool CPixelLens::PassesFilter(std::string_view filter, std::string_view spriteName) {
    if (filter.empty()) return true;
    std::size_t tried = 0;
    std::size_t start = 0;
    // Parts are plain substrings: "cat|dog" accepts "big_dog" on the second try. An empty part, as
    // after a trailing separator, matches every name, and parts beyond the limit are not read.
    while (tried < kMaxFilterParts) {
        const std::size_t end = filter.find(kFilterSeparator, start);
        const std::string_view part = filter.substr(start, end == std::string_view::npos ? end : end - start);
        ++tried;
        if (spriteName.find(part) != std::string_view::npos) return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

void CPixelLens::CheckSprite() {
    UISprite* sprite = source_.get();
    if (!sprite || !sprite->material()) return;
    const bool result = PassesFilter(nameFilter, sprite->spriteName());
    bool broughtToFront = false;
    if (result != visible_) {
        visible_ = result;
        engine::Vector3 p = transform()->localPosition();
        p.z = visible_ && enabled_ ? kFrontZ : kBackZ;
        transform()->set_localPosition(p);
        broughtToFront = p.z == kFrontZ;
    }
    // Paint refuses while the lens is hidden, so the output may be stale when it returns to the
    // front; the else keeps a new name from causing two paintings.
    if (sprite->spriteName() != lastSpriteName_) {
        lastSpriteName_ = sprite->spriteName();
        Paint();
    } else if (broughtToFront) {
        Paint();
    }
}

void CPixelLens::CheckMoved() {
    const engine::Vector3 p = transform()->localPosition();
    // Only x and y count, so CheckSprite's depth change is not taken for a move.
    if (p.x == lastX_ && p.y == lastY_) return;
    lastX_ = p.x;
    lastY_ = p.y;
    Paint();
}

void CPixelLens::Toggle(bool on) {
    // The flip is not the new state: it makes visible_ disagree with the filter's answer, so the
    // next CheckSprite writes the depth again with the new enabled_ and paints if the lens comes
    // to the front.
    visible_ = !visible_;
    enabled_ = on;
}

bool CPixelLens::CanPaint() const { return gameObject()->activeInHierarchy() && visible_ && enabled_; }

engine::Texture2D* CPixelLens::Output() {
    if (!output_) {
        const std::int32_t b = GetBlockSize();
        output_ = std::make_shared<engine::Texture2D>(b, b, engine::TextureFormat::RGB24, false);
        // Point filtering keeps the block edges sharp.
        output_->set_filterMode(engine::FilterMode::Point);
        output_->set_wrapMode(engine::TextureWrapMode::Clamp);
    }
    return output_.get();
}

void CPixelLens::Paint() {
    if (LensSwitchOff()) return;
    engine::Texture2D* output = Output();
    UISprite* sprite = source_.get();
    if (!output || !frameChild_ || !sprite || !sprite->material() || !CanPaint()) return;
    auto* atlas = dynamic_cast<engine::Texture2D*>(sprite->material()->mainTexture());
    if (!atlas) return;

    const std::int32_t b = GetBlockSize();
    const std::int32_t w = columns * b;
    const std::int32_t h = rows * b;
    engine::Mesh* mesh = meshFilter_ ? meshFilter_->sharedMesh() : nullptr;
    if (mesh && mesh->name() == kQuadMeshName)
        transform()->set_localScale(engine::Vector3(static_cast<float>(w), 1.0f, static_cast<float>(h)));
    else
        transform()->set_localScale(engine::Vector3(static_cast<float>(columns) * 1.6f, 0.0f,
                                                    static_cast<float>(rows) * 1.6f));

    const engine::Rect rect = UIMath::ConvertToPixels(sprite->outerUV(), atlas->width(), atlas->height(), true);
    const engine::Vector3 p = transform()->localPosition();
    // sx and sy become the sampled area's corner in the atlas, with y counted from the bottom,
    // while rect counts from the top. For position (10, 20) and w = h = 16, ox is 258 and oy 164;
    // with a rect at (0, 100), 384 high, in an atlas 1024 high, sx is 258 and sy is 540 + 204 =
    // 744.
    const float ox = p.x + 256.0f - static_cast<float>(w) / 2.0f;
    const float oy = 192.0f - p.y - static_cast<float>(h) / 2.0f;
    const float sx = rect.x + ox;
    const float sy = (static_cast<float>(atlas->height()) - (rect.y + rect.height)) + (384.0f - oy - static_cast<float>(h));

    if (output->width() != w || output->height() != h) output->Resize(w, h);
    // Odd multiples of half a block are the block centres: 4, 12, 20 for a block of 8.
    const float half = static_cast<float>(b / 2);
    blockColors_.resize(static_cast<std::size_t>(columns * rows));
    for (std::int32_t c = 0; c < columns; ++c)
        for (std::int32_t r = 0; r < rows; ++r)
            blockColors_[static_cast<std::size_t>(c * rows + r)] =
                atlas->GetPixel(static_cast<int>(sx + half * static_cast<float>(2 * c + 1)),
                                static_cast<int>(sy + half * static_cast<float>(2 * r + 1)));
    outputPixels_.resize(static_cast<std::size_t>(w * h));
    // Must use the same column-by-column index as the sampling loop: with 2 rows and a block of 8,
    // pixel (9, 3) lies in column 1, row 0 and reads entry 2.
    for (std::int32_t py = 0; py < h; ++py)
        for (std::int32_t px = 0; px < w; ++px)
            outputPixels_[static_cast<std::size_t>(px + py * w)] =
                blockColors_[static_cast<std::size_t>((px / b) * rows + py / b)];
    output->SetPixels(outputPixels_);
    output->Apply();
    ++paintCount_;
}

void CPixelLens::OnDestroy() {
    lastTarget_ = nullptr;
    // The texture is destroyed while the pointer still holds it, then the pointer is dropped.
    if (output_) {
        engine::Object::DestroyImmediate(output_.get());
        output_.reset();
    }
}
