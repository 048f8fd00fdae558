#pragma once
// A lens that shows, on its own mesh, a coarse mosaic of the atlas area of
// a source sprite lying under it: one atlas pixel at the centre of every
// block, painted into a texture of its own. It repaints only when the
// target, the sprite, the name filter's answer or its own position changes.
// The main controller's lens switch turns every lens on or off.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/objects/MonoBehaviour.h"

class UISprite;
class UIWidget;
namespace engine {
class MeshFilter;
class Renderer;
class Texture2D;
}  // namespace engine

class CPixelLens : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CPixelLens, engine::MonoBehaviour)
public:
    static constexpr std::string_view kFrameChildName = "Frame";
    // A mesh of this name is a unit quad scaled to the mosaic's pixel size.
    static constexpr std::string_view kQuadMeshName = "LensQuad";
    static constexpr char kFilterSeparator = '|';
    static constexpr std::size_t kMaxFilterParts = 19;
    static constexpr std::int32_t kDefaultBlockSize = 8;
    static constexpr float kFrontZ = -0.5f;
    static constexpr float kBackZ = 10.0f;
    static constexpr std::string_view kNoSpriteError = ": the lens target has no sprite";

    engine::Ref<engine::GameObject> target;
    std::string nameFilter;
    std::int32_t blockSize = kDefaultBlockSize;
    std::int32_t columns = 1;
    std::int32_t rows = 1;

    ~CPixelLens() override;

    UISprite* GetSource() const noexcept { return source_.get(); }
    void SetSource(UISprite* sprite);
    // `blockSize` made even and at least 2, and stored so.
    std::int32_t GetBlockSize();
    std::int32_t GetHalfBlock() { return GetBlockSize() / 2; }
    std::int32_t GetScreenColumns() { return 512 / GetBlockSize(); }
    std::int32_t GetScreenRows() { return 384 / GetBlockSize(); }
    std::int32_t GetColumns() const noexcept { return columns; }
    std::int32_t GetRows() const noexcept { return rows; }
    void ResetBlockSize() noexcept { blockSize = kDefaultBlockSize; }

    void Setup();
    void OnFrame();
    // The main controller's lens switch changed.
    void Toggle(bool on);
    bool CanPaint() const;
    void Paint();

    bool IsLensEnabled() const noexcept { return enabled_; }
    bool IsVisible() const noexcept { return visible_; }
    engine::Texture2D* GetOutput() const noexcept { return output_.get(); }
    // Paintings so far (each one writes the whole output).
    std::int32_t GetPaintCount() const noexcept { return paintCount_; }
    // Whether the sprite name holds one of the filter's first parts (any
    // name without a filter).
    static bool PassesFilter(std::string_view filter, std::string_view spriteName);

protected:
    void Start() override { Setup(); }
    void Update() override { OnFrame(); }
    void OnDestroy() override;

private:
    void BindSource();
    void BindRenderer();
    void CheckTarget();
    void CheckSprite();
    void CheckMoved();
    engine::Texture2D* Output();

    engine::Ref<UISprite> source_;
    engine::Ref<engine::Renderer> meshRenderer_;
    engine::Ref<engine::MeshFilter> meshFilter_;
    engine::Ref<UIWidget> frameChild_;
    std::shared_ptr<engine::Texture2D> output_;
    engine::Ref<engine::GameObject> lastTarget_;
    std::string lastSpriteName_;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    bool enabled_ = true;
    bool visible_ = true;
    std::int32_t paintCount_ = 0;
    std::vector<engine::Color> blockColors_;
    std::vector<engine::Color> outputPixels_;
};
