#pragma once
// An HTTP request as the engine gives it to game code: started on
// construction, driven by WWW::PumpAll once a frame on the main thread, and
// polled through isDone/progress/error. No thread is visible to game code.
// "file://" addresses read from disk on the first pump. A request may be
// destroyed at any time, running or not.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AssetBundle;
class WWWForm;

class WWW {
public:
    // Header names compare without regard to case.
    struct HeaderLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const noexcept;
    };
    using Headers = std::map<std::string, std::string, HeaderLess>;

    static constexpr double kDefaultConnectSeconds = 15.0;
    static constexpr double kDefaultTransferSeconds = 120.0;
    // A transfer that receives (or sends) fewer than kDefaultStallMinBytes in
    // any window of kDefaultStallSeconds has stalled and fails.
    static constexpr double kDefaultStallSeconds = 15.0;
    static constexpr std::uint64_t kDefaultStallMinBytes = 1024;

    // GET.
    explicit WWW(std::string url);
    // POST of raw bytes, with extra request headers. Throws ArgumentError for
    // a header holding a line break.
    WWW(std::string url, std::string postData, const std::map<std::string, std::string>& headers = {});
    // POST of a form (url-encoded or multipart, as the form says).
    WWW(std::string url, const WWWForm& form);
    ~WWW();
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // A bundle through the version cache: a cached version loads from disk
    // on the next pump; otherwise it is downloaded, checked to be a bundle,
    // stored (replacing older versions of the address) and then done.
    static std::unique_ptr<WWW> LoadFromCacheOrDownload(std::string url, int version);

    bool isDone() const noexcept;
    // 0..1; 1 once done. Without a known length it stays 0 until done.
    float progress() const;
    // Empty when fine. "404 Not Found" for an HTTP error status; the cause
    // for a failed connection, a time-out or an unreadable file.
    const std::string& error() const noexcept;
    // The response body (empty until done).
    const std::string& text() const noexcept;
    const std::string& bytes() const noexcept;
    // The response's headers, plus "STATUS" holding the status line.
    const Headers& responseHeaders() const noexcept;
    // The body opened as a bundle, the same one on every call; null until
    // done, after an error, or when the body is not a bundle (which sets the
    // error). Null again once the bundle was unloaded.
    std::shared_ptr<AssetBundle> assetBundle();
    const std::string& url() const noexcept;

    // The largest body this request takes; 0 (the default) means no limit.
    // A response announcing a longer body, or passing the limit as it
    // arrives, fails at once. Set it before the first pump.
    void SetMaxBytes(std::uint64_t bytes) noexcept;

    // Cancels a running transfer (the request is then done, with an error)
    // and frees the response; a bundle already handed out stays usable.
    void Dispose();

    // Drives every live request without blocking; the world calls it once a frame.
    static void PumpAll();
    // The requests the pump still drives: while there are none it has nothing to do.
    static std::size_t LiveCount() noexcept;
    // Told each time a request starts, so that whoever pumps can wake for it;
    // one listener, none (nullptr) by default.
    using StartListener = void (*)();
    static void SetStartListener(StartListener listener) noexcept;
    // For requests started from now on; 0 means no limit.
    static void SetTimeouts(double connectSeconds, double transferSeconds);
    // For requests started from now on; 0 seconds turns the stall check off.
    // The window is measured on the current world's clock.
    static void SetStallLimit(double seconds, std::uint64_t minBytes);

    static constexpr const char* kDisposedError = "The request was disposed before it finished";

private:
    struct Impl;
    explicit WWW(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
