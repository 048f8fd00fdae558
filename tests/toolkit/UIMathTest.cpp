/*
 * Checks the conversion of texture rectangles to pixels and the independence of the spring from
 * the frame rate, calling UIMath directly with fixed numbers.
 */
#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "toolkit/UIMath.h"

using namespace engine;

TEST(UIMathTest, ConvertToPixelsRoundsHalvesToEven) {
    struct Case {
        Rect uv;
        int w, h;
        Rect expected;  // x = left, y = top, then width and height
    };
    // Pixels count from the top and uv from the bottom, so the second case has top = (1 − 0.75) ×
    // 32 = 8. The edges are rounded, and the size is the difference between them.
    const Case cases[] = {
        {Rect(0.0f, 0.0f, 1.0f, 1.0f), 64, 64, Rect(0, 0, 64, 64)},
        {Rect(0.25f, 0.5f, 0.25f, 0.25f), 64, 32, Rect(16, 8, 16, 8)},
        // 0.5 × 5 = 2.5 rounds to 2, 0.7 × 5 = 3.5 rounds to 4.
        {Rect(0.5f, 0.0f, 0.2f, 1.0f), 5, 4, Rect(2, 0, 2, 4)},
        // top = (1 − 0.75) × 6 = 1.5 → 2, bottom = (1 − 0.25) × 6 = 4.5 → 4.
        {Rect(0.0f, 0.25f, 1.0f, 0.5f), 4, 6, Rect(0, 2, 4, 2)},
    };
    for (const Case& c : cases) {
        const Rect r = UIMath::ConvertToPixels(c.uv, c.w, c.h, true);
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
    }
    // Without rounding the left edge stays at 0.5 × 5.
    const Rect raw = UIMath::ConvertToPixels(Rect(0.5f, 0.0f, 0.2f, 1.0f), 5, 4, false);
    EXPECT_FLOAT_EQ(raw.x, 2.5f);
}

TEST(UIMathTest, SpringCoversTheSameShareWhateverTheFrameRate) {
    float oneStep = UIMath::SpringLerp(0.0f, 1.0f, 10.0f, 0.1f);
    float many = 0.0f;
    // Ten steps of 0.01 carry on from one another and must land where one step of 0.1 does.
    for (int i = 0; i < 10; ++i) many = UIMath::SpringLerp(many, 1.0f, 10.0f, 0.01f);
    EXPECT_NEAR(oneStep, many, 1e-4f);
    Vector3 v(100, 0, 0);
    // SpringDampen returns the distance to move and also slows v in place.
    const Vector3 moved = UIMath::SpringDampen(v, 9.0f, 1.0f / 60.0f);
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(v.x, 100.0f);
}
