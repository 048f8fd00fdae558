#pragma once
// An image with its RGBA pixels kept in memory, rows from the bottom up
// (pixel (0, 0) is the bottom-left). Images decode from PNG or JPEG bytes;
// bundles and resources yield them for ".png" and ".jpg" files.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/media/Texture.h"

namespace engine {

enum class TextureFormat {
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    RGB565 = 7,
};

class Texture2D : public Texture {
public:
    static constexpr const char* kTypeName = "Texture2D";
    // Decoded images larger than this on either side are refused.
    static constexpr int kMaxSize = 8192;

    Texture2D();
    Texture2D(int width, int height, TextureFormat format = TextureFormat::ARGB32, bool mipmap = true);

    int width() const noexcept override { return width_; }
    int height() const noexcept override { return height_; }
    TextureFormat format() const noexcept { return format_; }
    int mipmapCount() const noexcept { return mipmap_ ? 1 + MipLevels() : 1; }
    // Pixels can be read and written until Apply is asked to drop them.
    bool isReadable() const noexcept { return readable_; }

    // Outside the image the coordinates wrap or clamp by the wrap mode.
    // Reading or writing an unreadable texture throws InvalidOperationError.
    Color GetPixel(int x, int y) const;
    Color GetPixelBilinear(float u, float v) const;
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    std::vector<Color32> GetPixels32() const;
    void SetPixel(int x, int y, const Color& color);
    // The whole image; the count must be width × height (ArgumentError).
    void SetPixels(std::span<const Color> colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);
    // Hands the pixels to the (absent) GPU; counts uploads.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
    int applyCount() const noexcept { return applyCount_; }
    // New size, every pixel cleared; false for a non-positive size.
    bool Resize(int width, int height);
    bool Resize(int width, int height, TextureFormat format, bool hasMipMap);
    // Replaces size and pixels with the decoded image; false (the texture
    // unchanged) when the bytes are no PNG or JPEG image.
    bool LoadImage(std::string_view bytes);

    const char* TypeName() const noexcept override { return kTypeName; }

private:
    void RequireReadable() const;
    std::size_t Index(int x, int y) const;
    int MipLevels() const noexcept;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::ARGB32;
    bool mipmap_ = true;
    bool readable_ = true;
    int applyCount_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine
