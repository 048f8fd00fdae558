#pragma once
// A random (version 4) globally unique identifier.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Guid {
public:
    // Drawn from the system's cryptographic random source, so it can serve
    // as a nonce.
    static Guid NewGuid();

    // "D" (default): xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx, lower case;
    // "N": the same 32 digits without dashes. Other formats: FormatError.
    std::string ToString(std::string_view format = "D") const;

    const std::array<std::uint8_t, 16>& Bytes() const noexcept { return bytes_; }
    bool operator==(const Guid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace engine
