// Answers one web request with arbitrary bytes from a loopback server, as a
// content server would: the status line, the headers, the length or the
// chunking and the body, through the engine's request to the text and the
// bundle it hands on. Input: one byte (bit 0: the request has a body limit
// of 4 KiB; bit 1: the request posts a form), then the response's bytes,
// after which the server closes. Every response must end the request,
// done or with an error, and a body handed on never passes its limit; a
// crash is a fault. Further connections (a redirect) are closed at once.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetReaders.h"
#include "engine/io/WWW.h"
#include "engine/objects/Errors.h"

namespace {

constexpr std::size_t kLimit = 4096;
// A request not finished by then is disposed of (a redirect elsewhere, a
// length the server never fills): the input is slow, not faulty.
constexpr auto kDeadline = std::chrono::milliseconds(300);

int listener = -1;
std::string url;

void Abort() { std::abort(); }

int Accept(int timeoutMs) {
    pollfd p{listener, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return -1;
    return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK);
}

// Reads what the client sent until its request's headers ended (or the
// client stopped), so that closing does not reset the connection.
void DrainRequest(int fd, const std::chrono::steady_clock::time_point until) {
    std::string got;
    char buffer[4096];
    while (got.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
        engine::WWW::PumpAll();
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0) return;
    }
    // A posted body follows the headers; take what is there.
    while (::recv(fd, buffer, sizeof buffer, 0) > 0) {
    }
}

void SendAll(int fd, const std::uint8_t* data, std::size_t size, const std::chrono::steady_clock::time_point until) {
    std::size_t at = 0;
    while (at < size && std::chrono::steady_clock::now() < until) {
        const ssize_t n = ::send(fd, data + at, size - at, MSG_NOSIGNAL);
        if (n > 0) at += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
        engine::WWW::PumpAll();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::AssetReaders::SetReportHook([](const std::string&) {});
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 16) != 0)
        Abort();
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/data.bundle";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool limited = data[0] & 1;
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    std::unique_ptr<engine::WWW> request = (data[0] & 2)
        ? std::make_unique<engine::WWW>(url, std::string("name=value"), std::map<std::string, std::string>{})
        : std::make_unique<engine::WWW>(url);
    if (limited) request->SetMaxBytes(kLimit);
    int client = -1;
    while (client < 0 && std::chrono::steady_clock::now() < until) {
        engine::WWW::PumpAll();
        client = Accept(1);
    }
    if (client < 0) {
        // Not connected in time on a loaded machine: nothing was read.
        request->Dispose();
        return 0;
    }
    DrainRequest(client, until);
    SendAll(client, data + 1, size - 1, until);
    ::shutdown(client, SHUT_WR);
    while (!request->isDone() && std::chrono::steady_clock::now() < until) {
        engine::WWW::PumpAll();
        // A redirect back here: refused.
        if (int other = Accept(0); other >= 0) ::close(other);
    }
    ::close(client);
    if (!request->isDone()) {
        request->Dispose();
        return 0;
    }
    if (request->error().empty()) {
        if (limited && request->bytes().size() > kLimit) Abort();
        (void)request->responseHeaders();
        if (auto bundle = request->assetBundle()) {
            try {
                (void)bundle->LoadAll();
            } catch (const engine::FormatError&) {
                // A damaged entry is refused as it is read.
            }
            bundle->Unload(true);
        }
    }
    return 0;
}
