// Feeds arbitrary received bytes to the socket client as the socket would
// deliver them, in chunks, and takes the frames out. Input: a key byte (0:
// the stream is in the clear), a chunk-size byte, then the wire bytes.
// Every well-formed frame ahead of the first wrong mark must come out whole
// and in order however the stream is chunked; no frame is ever empty or
// longer than the length field allows; a stream with no wrong mark gives
// exactly its frames and keeps a trailing partial one back.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/CScreenLogger.h"
#include "net/CNetClient.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"

namespace {

struct TExpected {
    std::vector<std::string> frames;
    bool broken = false;  // a wrong mark ends the well-formed part
};

// The frames of a stream in the clear, cut by the wire's rules.
TExpected CutByTheRules(std::string_view clear) {
    TExpected out;
    std::size_t at = 0;
    while (clear.size() - at >= CNetProtocol::kIncomingHeaderLength) {
        if (static_cast<std::uint8_t>(clear[at]) != CNetProtocol::Current().incomingMark[0] ||
            static_cast<std::uint8_t>(clear[at + 1]) != CNetProtocol::Current().incomingMark[1]) {
            out.broken = true;
            break;
        }
        const std::size_t length = CPacketCodec::DecodeUInt16(clear.substr(at + 2, 2));
        if (clear.size() - at - CNetProtocol::kIncomingHeaderLength < length) break;
        if (length > 0) out.frames.emplace_back(clear.substr(at + CNetProtocol::kIncomingHeaderLength, length));
        at += CNetProtocol::kIncomingHeaderLength + length;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CScreenLogger::SetConsoleEnabled(false);
    CScreenLogger::SetConsoleSink([](ELogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t keyByte = data[0];
    const std::size_t chunk = std::size_t{data[1]} + 1;
    const std::string_view wire(reinterpret_cast<const char*>(data) + 2, size - 2);

    std::string clear(wire);
    if (keyByte != 0) {
        const std::uint8_t mask = CNetProtocol::Current().ReceiveMaskOf(keyByte);
        for (char& c : clear) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ mask);
    }
    const TExpected expected = CutByTheRules(clear);

    CNetClient client(false);
    client.SetKey(keyByte);
    for (std::size_t at = 0; at < wire.size(); at += chunk) client.AcceptReceived(wire.substr(at, chunk));
    // Later pumps with nothing new finish any cutting left for them.
    for (std::size_t i = 0; i <= wire.size() / CNetProtocol::kIncomingHeaderLength; ++i) client.AcceptReceived({});

    std::vector<std::string> got;
    std::size_t total = 0;
    while (std::optional<std::string> frame = client.DequeueMessage()) {
        if (frame->empty() || frame->size() > CNetProtocol::kMaxPayload) std::abort();
        total += frame->size() + CNetProtocol::kIncomingHeaderLength;
        got.push_back(std::move(*frame));
    }
    if (total > wire.size()) std::abort();
    if (got.size() < expected.frames.size()) std::abort();
    for (std::size_t i = 0; i < expected.frames.size(); ++i)
        if (got[i] != expected.frames[i]) std::abort();
    if (!expected.broken && got.size() != expected.frames.size()) std::abort();
    return 0;
}
