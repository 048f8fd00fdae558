/*
 * Checks that Texture2D decodes PNG data, addresses its pixels from the bottom row up, and keeps
 * its state when an image is refused. The images are encoded in memory, so the tests need no
 * files. The same four-pixel image goes through LoadImage directly and through AssetReaders, where
 * failure is an exception rather than a false result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundles/AssetReaders.h"
#include "engine/objects/Errors.h"
#include "engine/media/Texture2D.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace engine;

namespace {

// A PNG of `w` x `h` RGBA pixels given top row first, as image files store them.
std::string MakePng(int w, int h, const std::vector<unsigned char>& rgba) {
    std::string out;
    // The writer hands its output to the callback, which appends to the string passed as context,
    // so it doesn't matter how many pieces arrive. The last argument is the row stride in bytes:
    // four per pixel, no padding.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, w, h, 4, rgba.data(), w * 4);
    return out;
}

// 2 x 2: top row red, transparent; bottom row green, blue at alpha 1/255.
std::string FourPixels() {
    return MakePng(2, 2, {255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 1});
}

TEST(Texture2DTest, DecodedPixelsReadBackBottomRowFirst) {
    Texture2D texture;
    ASSERT_TRUE(texture.LoadImage(FourPixels()));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 2);
    // Row 0 is the bottom one, so the green pixel, stored third in the file, is found at (0, 0).
    EXPECT_EQ(texture.GetPixel(0, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(texture.GetPixel(1, 0), Color(0, 0, 1, 1.0f / 255.0f));
    EXPECT_EQ(texture.GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(texture.GetPixel(1, 1).a, 0.0f);
    EXPECT_GT(texture.GetPixel(1, 0).a, 0.0f);
    const std::vector<Color> all = texture.GetPixels();
    ASSERT_EQ(all.size(), 4u);
    // Index is y * width + x: 1 * 2 + 0 = 2 is the left pixel of the top row.
    EXPECT_EQ(all[2], Color(1, 0, 0, 1));
    // Outside the image the coordinates wrap, or clamp when asked.
    EXPECT_EQ(texture.GetPixel(2, 3), texture.GetPixel(0, 1));
    // Wrapping took (2, 3) to (0, 1). It would take (-5, 9) to the transparent (1, 1), whereas
    // clamping gives the red (0, 1), so the two modes can't be confused here.
    texture.set_wrapMode(TextureWrapMode::Clamp);
    EXPECT_EQ(texture.GetPixel(-5, 9), texture.GetPixel(0, 1));
}

TEST(Texture2DTest, BundlesAndResourcesYieldTexturesForPngFiles) {
    EXPECT_EQ(AssetReaders::TypeForExtension(".PNG"), "Texture2D");
    AssetSource source{"icon", "Texture2D", FourPixels(), nullptr};
    auto asset = AssetReaders::Read(source);
    auto* texture = dynamic_cast<Texture2D*>(asset.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name(), "icon");
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1));

    AssetSource broken{"broken", "Texture2D", "\x89PNG not really", nullptr};
    EXPECT_THROW(AssetReaders::Read(broken), FormatError);
}

TEST(Texture2DTest, BadImagesLeaveTheTextureAsItWas) {
    // A size unlike the 2 x 2 image shows whether a failed load changed anything.
    Texture2D texture(3, 1);
    const std::string png = FourPixels();
    for (const std::string& bad : {std::string(), std::string("GIF89a"), png.substr(0, png.size() / 2)}) {
        EXPECT_FALSE(texture.LoadImage(bad));
        EXPECT_EQ(texture.width(), 3);
    }
    // A header that claims a huge image is refused before decoding.
    std::string forged = png;
    // Bytes 16 to 19 of a PNG hold the width, high byte first, after the signature and the chunk's
    // length and type. Setting the first two makes it 0x7F7F0002, over two billion.
    forged[16] = forged[17] = static_cast<char>(0x7F);
    EXPECT_FALSE(texture.LoadImage(forged));
    EXPECT_EQ(texture.width(), 3);
}

TEST(Texture2DTest, SetPixelsApplyAndResize) {
    Texture2D texture(2, 1);
    texture.SetPixels(std::vector<Color>{Color(1, 1, 1, 0.5f), Color::black});
    texture.SetPixel(1, 0, Color::red);
    texture.Apply();
    EXPECT_EQ(texture.applyCount(), 1);
    // Half has no exact 8-bit form, as 0.5 * 255 is 127.5, so one step of error is allowed.
    EXPECT_NEAR(texture.GetPixel(0, 0).a, 0.5f, 1.0f / 255.0f);
    EXPECT_EQ(texture.GetPixel(1, 0), Color::red);
    EXPECT_THROW(texture.SetPixels(std::vector<Color>{Color::white}), ArgumentError);

    EXPECT_TRUE(texture.Resize(4, 4));
    EXPECT_EQ(texture.width(), 4);
    EXPECT_EQ(texture.GetPixels().size(), 16u);
    EXPECT_FALSE(texture.Resize(0, 4));

    // The second argument gives up read access, so this has to come after the other pixel checks.
    texture.Apply(false, true);
    EXPECT_FALSE(texture.isReadable());
    EXPECT_THROW(texture.GetPixel(0, 0), InvalidOperationError);
}

}  // namespace
