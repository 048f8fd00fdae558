// Reads arbitrary text as a drive file of the headless driver. Any text gives
// the steps or a runtime_error naming the first line that is not a step; a
// crash or another exception escaping is a fault.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "support/HeadlessDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)testing_support::HeadlessDriver::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        // Refused, with the line named.
    }
    return 0;
}
