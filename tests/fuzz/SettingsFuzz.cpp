// Reads arbitrary text as the client's configuration or as the protocol
// settings. Input: one byte (bit 0: the protocol settings), then the text.
// Any text gives the settings or a FormatError naming what is wrong; a
// crash or another exception escaping is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/CClientConfig.h"
#include "engine/objects/Errors.h"
#include "net/CNetProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] & 1) {
            const CNetProtocol protocol = CNetProtocol::Parse(text);
            (void)protocol.ReceiveMaskOf(1);
        } else {
            const CClientConfig config = CClientConfig::Parse(text, "/base");
            (void)config.Describe();
        }
    } catch (const engine::FormatError&) {
        // A damaged file is refused with its member named.
    }
    return 0;
}
