#pragma once
// A silent mono 8-bit WAVE file of `millis` milliseconds at `rate` samples a
// second, for audio clips put in test bundles and benchmarks.

#include <cstdint>
#include <string>

namespace testing_support {

inline std::string SilentWave(int millis, std::uint32_t rate = 1000) {
    const auto put32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [](std::string& s, std::uint16_t v) {
        s.push_back(static_cast<char>(v & 0xFF));
        s.push_back(static_cast<char>(v >> 8));
    };
    const auto size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(millis) * rate / 1000);
    std::string s = "RIFF";
    put32(s, 4 + 8 + 16 + 8 + size);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);
    put16(s, 1);
    put32(s, rate);
    put32(s, rate);
    put16(s, 1);
    put16(s, 8);
    s += "data";
    put32(s, size);
    s.append(size, '\x80');
    return s;
}

}  // namespace testing_support
