/*
 * Defines a float colour and a byte colour that convert into each other implicitly. Arithmetic,
 * interpolation and tolerant comparison live on the float type, which does not clamp its channels,
 * so sums may leave [0, 1]. Clamping happens on the way into bytes, where the fraction is lost as
 * well. The byte type compares exactly.
 */
#pragma once
// Colours as the engine keeps them: RGBA floats, nominally in [0, 1], and the
// 8-bit Color32. Equality is approximate, as for Vector4.

#include <cstdint>

#include "engine/objects/Errors.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() noexcept = default;
    constexpr Color(float r_, float g_, float b_, float a_) noexcept : r(r_), g(g_), b(b_), a(a_) {}
    // Without an alpha the colour is opaque, whereas the default constructor gives alpha 0.
    constexpr Color(float r_, float g_, float b_) noexcept : r(r_), g(g_), b(b_), a(1.0f) {}

    float& operator[](int index) {
        switch (index) {
            case 0: return r;
            case 1: return g;
            case 2: return b;
            case 3: return a;
            default: throw IndexOutOfRangeError("Invalid Color index!");
        }
    }
    // Casts const away to share the switch above. Nothing is written, and the result is returned
    // by value, so a const colour stays unchanged.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    // Perceived brightness.
    constexpr float grayscale() const noexcept { return 0.299f * r + 0.587f * g + 0.114f * b; }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) noexcept {
        // Keeps the result between the two ends: t = 2 gives y and t = -1 gives x.
        t = Mathf::Clamp01(t);
        return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
    }

    friend constexpr Color operator+(const Color& x, const Color& y) noexcept {
        return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a);
    }
    friend constexpr Color operator-(const Color& x, const Color& y) noexcept {
        return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a);
    }
    // Works channel by channel, alpha included, so multiplying by white changes nothing.
    friend constexpr Color operator*(const Color& x, const Color& y) noexcept {
        return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a);
    }
    // Alpha is scaled too: opaque white times 0.5 is half-transparent grey, not opaque grey.
    friend constexpr Color operator*(const Color& x, float k) noexcept { return Color(x.r * k, x.g * k, x.b * k, x.a * k); }
    friend constexpr Color operator*(float k, const Color& x) noexcept { return x * k; }
    friend constexpr Color operator/(const Color& x, float k) noexcept { return Color(x.r / k, x.g / k, x.b / k, x.a / k); }
    Color& operator+=(const Color& y) noexcept { return *this = *this + y; }
    Color& operator-=(const Color& y) noexcept { return *this = *this - y; }
    Color& operator*=(const Color& y) noexcept { return *this = *this * y; }
    Color& operator*=(float k) noexcept { return *this = *this * k; }
    // Compares the squared distance over all four channels with about 1e-10, so colours less than
    // roughly 0.00001 apart are equal. One byte step, 1/255 or about 0.0039, is far outside that.
    // A NaN channel makes the comparison false, even against itself. Being tolerant, the relation
    // is not transitive, so it does not suit hashing or keys.
    friend constexpr bool operator==(const Color& x, const Color& y) noexcept {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }

    // Only declared here because Color is still incomplete inside its own body. The definitions
    // below are inline, so the header can be included in many source files.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
    static const Color grey;
    static const Color gray;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Has the same value as a default-constructed Color.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
// The engine's yellow is not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

// A colour with one byte per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() noexcept = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) noexcept
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels are clamped to [0, 1] and scaled to 255 with the fraction cut
    // off (0.999 gives 254), as the engine's conversion does.
    constexpr Color32(const Color& c) noexcept
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    // Dividing by 255 rather than 256 lets a full byte reach exactly 1.0; 128 becomes about 0.502.
    constexpr operator Color() const noexcept { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }

    friend constexpr bool operator==(const Color32&, const Color32&) noexcept = default;

private:
    static constexpr std::uint8_t ToByte(float v) noexcept {
        // NaN clamps to 0 here rather than producing an undefined conversion.
        const float clamped = v >= 0.0f ? (v <= 1.0f ? v : 1.0f) : 0.0f;
        // The clamp above keeps the product within 0 to 255, so the cast stays in range. An input
        // of 0.5 gives 127.5 and is stored as 127.
        return static_cast<std::uint8_t>(clamped * 255.0f);
    }
};

}  // namespace engine
