#include <gtest/gtest.h>

#include <vector>

#include "engine/objects/Errors.h"
#include "engine/objects/Object.h"

namespace engine {
namespace {

TEST(Errors, CheckedAccessAndNarrowing) {
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(At(v, 2), 3);
    EXPECT_THROW(At(v, 3), IndexOutOfRangeError);
    EXPECT_THROW(At(v, -1), IndexOutOfRangeError);
    EXPECT_EQ(CheckedCast<std::uint8_t>(255), 255);
    EXPECT_THROW(CheckedCast<std::uint8_t>(256), OverflowError);
    EXPECT_THROW(CheckedCast<std::uint16_t>(-1), OverflowError);
    EXPECT_THROW(CheckedCast<std::int8_t>(200u), OverflowError);
}

TEST(Ref, ReadsNullOnceTheObjectIsGone) {
    Ref<Object> kept;
    {
        Object o("thing");
        kept = &o;
        EXPECT_EQ(kept->name(), "thing");
    }
    EXPECT_FALSE(kept);
    EXPECT_THROW(kept->name(), NullReferenceError);
}

}  // namespace
}  // namespace engine
