#include "engine/lib/Guid.h"

#include <openssl/rand.h>

#include "engine/objects/Errors.h"

namespace engine {

Guid Guid::NewGuid() {
    Guid guid;
    if (RAND_bytes(guid.bytes_.data(), static_cast<int>(guid.bytes_.size())) != 1)
        throw InvalidOperationError("Guid.NewGuid: the random source failed");
    guid.bytes_[6] = static_cast<std::uint8_t>((guid.bytes_[6] & 0x0F) | 0x40);  // version 4
    guid.bytes_[8] = static_cast<std::uint8_t>((guid.bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string Guid::ToString(std::string_view format) const {
    bool dashes;
    if (format.empty() || format == "D" || format == "d")
        dashes = true;
    else if (format == "N" || format == "n")
        dashes = false;
    else
        throw FormatError("Guid.ToString: unknown format \"" + std::string(format) + "\"");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (dashes && (i == 4 || i == 6 || i == 8 || i == 10))
            out.push_back('-');
        out.push_back(kDigits[bytes_[i] >> 4]);
        out.push_back(kDigits[bytes_[i] & 0x0F]);
    }
    return out;
}

}  // namespace engine
