/*
 * Formats the index error's text, such as "index 5 out of range (size 3)".
 */
#include "engine/objects/Errors.h"

#include <fmt/format.h>

namespace engine {

void ThrowIndexOutOfRange(const char* what, std::ptrdiff_t index, std::size_t size) {
    throw IndexOutOfRangeError(fmt::format("{} {} out of range (size {})", what, index, size));
}

}  // namespace engine
