/*
 * Makes 100 identifiers and checks their dashed and undashed text, that none repeats, and that the
 * format "X" is refused with a FormatError.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/objects/Errors.h"
#include "engine/lib/Guid.h"

namespace engine {
namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

TEST(Guid, TextFormsAreVersion4) {
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        Guid guid = Guid::NewGuid();
        std::string d = guid.ToString();
        ASSERT_EQ(d.size(), 36u) << d;
        for (std::size_t k = 0; k < d.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(d[k], '-') << d;
            else
                EXPECT_TRUE(IsLowerHex(d[k])) << d;
        }
        // Index 14 opens the third group and holds the version digit; index 19 opens the fourth,
        // whose top two bits are 10 in binary, which leaves only 8, 9, a or b.
        EXPECT_EQ(d[14], '4') << d;
        EXPECT_NE(std::string("89ab").find(d[19]), std::string::npos) << d;

        std::string n = guid.ToString("N");
        std::string undashed = d;
        std::erase(undashed, '-');
        EXPECT_EQ(n, undashed);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 100u);
    EXPECT_THROW(Guid::NewGuid().ToString("X"), FormatError);
}

}  // namespace
}  // namespace engine
