#pragma once
// The stand-in bundle server: serves a content folder over HTTP on a
// loopback port from a background thread, each file as it is on disk. It
// also stands in for the payment merchant service's unified order.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace devserver {

class ContentServer {
public:
    ContentServer(std::filesystem::path folder, std::uint16_t port);
    ~ContentServer();
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    std::uint16_t Port() const;
    std::string BaseAddress() const;
    void SetLog(std::function<void(const std::string&)> log);
    // Serves `body` for that request path (e.g. "/linux/text_lines") in place
    // of the folder's file. Set before the first request.
    void SetOverride(std::string path, std::string body);
    // The stand-in merchant service: POST kUnifiedOrderPath answers a
    // unified order signed under this merchant key (a correctly signed
    // request gets a prepay id, any other a failure).
    void SetMerchantKey(std::string key);
    static constexpr const char* kUnifiedOrderPath = "/pay/unifiedorder";

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
