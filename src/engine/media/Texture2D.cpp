/*
 * Decodes, stores and samples images held as a flat array of 8-bit colours. Static registration
 * connects the image file extensions to a reader that calls LoadImage. Pixel access first checks
 * that the texture is readable, then maps coordinates through Index, which applies the wrap mode.
 * Apply can drop the pixels for good, after which LoadImage is the one call here that makes the
 * texture readable again.
 */
#include "engine/media/Texture2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Equal to Texture2D::kMaxSize, so the decoder and the class share one limit; it must be defined
// before the include to take effect.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

// Clamps first because converting an out-of-range float to a byte is undefined. Adding 0.5 rounds
// to nearest: 0.5 gives 127.5, then 128.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

Color32 ToColor32(const Color& c) { return Color32(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }

// Needs a positive size. With size 4, Clamp turns -1 into 0 and 5 into 3, while Repeat turns them
// into 3 and 1.
int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    int r = v % size;
    // C++ remainders keep the sign of the dividend, so a negative one is shifted into range.
    return r < 0 ? r + size : r;
}

// The initialiser is run for its side effect: it registers the reader and its extensions during
// static initialisation.
const bool registered = [] {
    AssetReaders::Register(Texture2D::kTypeName, [](AssetSource& source) -> std::shared_ptr<Object> {
        auto texture = std::make_shared<Texture2D>();
        texture->set_name(std::string(source.name));
        // Turns a false result into an exception, so a bad file does not pass as an empty texture.
        if (!texture->LoadImage(source.bytes))
            throw FormatError(fmt::format("The image '{}' is not a readable PNG or JPEG file", source.name));
        return texture;
    });
    for (const char* extension : {".png", ".jpg", ".jpeg"})
        AssetReaders::RegisterExtension(extension, Texture2D::kTypeName);
    return true;
}();

}  // namespace

Texture2D::Texture2D() = default;

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmap)
    : format_(format), mipmap_(mipmap) {
    // Zero is allowed here and gives a texture without pixels. The check comes before the
    // multiplication and the allocation.
    if (width < 0 || height < 0 || width > kMaxSize || height > kMaxSize)
        throw ArgumentError(fmt::format("Texture size {} x {} is out of range", width, height));
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32());
}

// Counts halvings of the longer side down to 1: 256 x 64 gives 8, so mipmapCount reports 9 with
// the base level.
int Texture2D::MipLevels() const noexcept {
    int levels = 0;
    for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
    return levels;
}

void Texture2D::RequireReadable() const {
    if (!readable_) throw InvalidOperationError(fmt::format("Texture '{}' is not readable", name()));
}

// Callers make sure there are pixels first, since a zero width or height would break the wrapping.
// Rows are stored one after another: in a width of 4, (1, 2) is element 9.
std::size_t Texture2D::Index(int x, int y) const {
    const int wx = Wrap(x, width_, wrapMode());
    const int wy = Wrap(y, height_, wrapMode());
    return static_cast<std::size_t>(wy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(wx);
}

Color Texture2D::GetPixel(int x, int y) const {
    RequireReadable();
    // Readable but empty means a zero-sized texture, for which Index has no valid answer.
    if (pixels_.empty()) return Color();
    return pixels_[Index(x, y)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    RequireReadable();
    if (pixels_.empty()) return Color();
    // Pixel centres lie at half steps, hence the 0.5. With width 4, u = 0.5 gives 1.5, an equal
    // blend of columns 1 and 2.
    const float fx = u * static_cast<float>(width_) - 0.5f, fy = v * static_cast<float>(height_) - 0.5f;
    // Floor rather than truncation keeps the weights in range below zero: -0.5 gives column -1 and
    // weight 0.5, and Index then wraps or clamps that column.
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const Color a = Color::Lerp(pixels_[Index(x0, y0)], pixels_[Index(x0 + 1, y0)], tx);
    const Color b = Color::Lerp(pixels_[Index(x0, y0 + 1)], pixels_[Index(x0 + 1, y0 + 1)], tx);
    return Color::Lerp(a, b, ty);
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    RequireReadable();
    // Unlike single pixels, a rectangle is not wrapped; it must lie inside the image. An empty
    // rectangle is accepted and yields no colours.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_)
        throw ArgumentError("Texture rectangle is out of bounds");
    std::vector<Color> out;
    out.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col) out.push_back(pixels_[Index(col, row)]);
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    RequireReadable();
    return pixels_;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    RequireReadable();
    if (pixels_.empty()) return;
    pixels_[Index(x, y)] = ToColor32(color);
}

void Texture2D::SetPixels(std::span<const Color> colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> colors) {
    RequireReadable();
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x + blockWidth > width_ ||
        y + blockHeight > height_)
        throw ArgumentError("Texture rectangle is out of bounds");
    const std::size_t count = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    // Checked before any write, so a wrong count leaves the image untouched.
    if (colors.size() != count)
        throw ArgumentError(fmt::format("SetPixels needs {} colours, got {}", count, colors.size()));
    std::size_t i = 0;
    // Colours run left to right, starting from the block's lowest row: for a 2 x 2 block at (1,
    // 2), colours[2] lands on (1, 3).
    for (int row = y; row < y + blockHeight; ++row)
        for (int col = x; col < x + blockWidth; ++col) pixels_[Index(col, row)] = ToColor32(colors[i++]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    RequireReadable();
    // The copy below writes as many elements as it is given, so the sizes must match.
    if (colors.size() != pixels_.size())
        throw ArgumentError(fmt::format("SetPixels32 needs {} colours, got {}", pixels_.size(), colors.size()));
    std::copy(colors.begin(), colors.end(), pixels_.begin());
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    RequireReadable();
    (void)updateMipmaps;
    ++applyCount_;
    if (makeNoLongerReadable) {
        // Width and height stay as they were, but further pixel access, Resize and another Apply
        // will throw.
        readable_ = false;
        pixels_.clear();
        // Clearing alone would keep the memory; this asks for it to be released.
        pixels_.shrink_to_fit();
    }
}

bool Texture2D::Resize(int width, int height) { return Resize(width, height, format_, mipmap_); }

bool Texture2D::Resize(int width, int height, TextureFormat format, bool hasMipMap) {
    RequireReadable();
    // Reports a bad size by returning false where the constructor throws, and refuses zero as
    // well. Nothing has been changed at this point.
    if (width <= 0 || height <= 0 || width > kMaxSize || height > kMaxSize) return false;
    width_ = width;
    height_ = height;
    format_ = format;
    mipmap_ = hasMipMap;
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32());
    return true;
}

bool Texture2D::LoadImage(std::string_view bytes) {
    // The decoder takes the length as an int, so longer input is refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header first, so that a forged size is refused before anything is allocated for it.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return false;
    if (w <= 0 || h <= 0 || w > kMaxSize || h > kMaxSize) return false;
    // Asks for four channels whatever the file holds, while channels still receives the file's own
    // count. The unique_ptr frees the buffer on each way out.
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(stbi_load_from_memory(data, length, &w, &h, &channels, 4),
                                                      stbi_image_free);
    if (!decoded) return false;
    // The members change from here on, after decoding has succeeded.
    width_ = w;
    height_ = h;
    readable_ = true;
    // Records whether the file had three channels; the stored pixels are four bytes each either
    // way.
    format_ = channels == 3 ? TextureFormat::RGB24 : TextureFormat::ARGB32;
    pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // The file's first row is the top one; the texture's first row is the bottom one.
    for (int row = 0; row < h; ++row) {
        // Flips the rows: with h = 3, texture row 0 reads file row 2.
        const stbi_uc* src = decoded.get() + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w) * 4;
        Color32* dst = pixels_.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int col = 0; col < w; ++col, src += 4) dst[col] = Color32(src[0], src[1], src[2], src[3]);
    }
    return true;
}

}  // namespace engine
