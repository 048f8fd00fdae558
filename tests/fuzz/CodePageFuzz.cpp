// Decodes arbitrary bytes as server code-page text and encodes the result
// back: any input must give well-formed UTF-8 and a packet string, never a
// crash or a read past the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/lib/TextEncoding.h"
#include "services/CCodePageConverter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("CLIENT_CONTENT_DIR");
    CCodePageConverter::LoadTables(CCodePageConverter::TablePathIn(dir ? dir : CLIENT_FUZZ_CONTENT_DIR));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = CCodePageConverter::DecodeBytes(std::span<const std::uint8_t>(data, size));
    // Every character read back is a real one.
    std::size_t pos = 0;
    while (pos < text.size()) (void)engine::TextEncoding::NextCodePoint(text, pos);
    const std::string packet = CCodePageConverter::EncodeToPacket(text);
    const int length = CCodePageConverter::GetByteLength(text);
    if (length > 0 && packet.size() != static_cast<std::size_t>(length)) std::abort();
    return 0;
}
