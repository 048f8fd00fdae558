/*
 * Runs web, file and cached-bundle requests from one list of live requests, driven by a frame
 * pump. Construction hands the address to Begin, which fails it, starts a curl transfer or leaves
 * it waiting for a disk read. PumpAll then reads the waiting ones, steps the shared curl multi
 * handle, whose callbacks fill body and headers, settles finished transfers and fails stalled
 * ones. A request that completes or fails goes through Finish, after which the accessors show its
 * result. The list, the multi handle and the time limits are shared without locks, so all calls
 * belong on one thread.
 */
#include "engine/io/WWW.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/bundles/AssetBundle.h"
#include "engine/io/Caching.h"
#include "engine/io/FileIO.h"
#include "engine/io/WWWForm.h"
#include "engine/lib/TextCompare.h"
#include "engine/objects/Debug.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Clock.h"
#include "engine/objects/ResetRegistry.h"
#include "engine/objects/World.h"

namespace engine {

namespace {

// The largest body size we reserve up front on the server's word; a longer
// body still arrives, growing as it comes.
constexpr curl_off_t kMaxReserve = 64 << 20;

// What one request takes of its body in one pump; the rest waits in the
// socket for the next frame, so a large download never stalls a frame.
constexpr std::size_t kBodyBytesPerPump = 256 << 10;

// Process-wide limits, read in StartHttp and not at construction: a cached request that falls back
// to a download takes the values in force at that moment. Transfers already running keep what they
// started with.
double g_connectSeconds = WWW::kDefaultConnectSeconds;
double g_transferSeconds = WWW::kDefaultTransferSeconds;
double g_stallSeconds = WWW::kDefaultStallSeconds;
std::uint64_t g_stallMinBytes = WWW::kDefaultStallMinBytes;
WWW::StartListener g_startListener = nullptr;

}  // namespace

// Only the four limits are listed here; the start listener is not among them.
ENGINE_RESET_SLOTS("web request time limits", g_connectSeconds, g_transferSeconds, g_stallSeconds, g_stallMinBytes)

namespace {

// The accessors return references, so they need lasting empty objects to refer to while a request
// is unfinished or its body is gone.
const std::string kEmpty;
const WWW::Headers kNoHeaders;

// Returns a view into the caller's text, so the result must not outlive it. Line ends are stripped
// only at the back, where curl's header lines carry them.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// For servers (HTTP/2 among them) whose status line carries no reason.
const char* StandardReason(long code) {
    switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // An empty reason makes OnTransferDone report the bare number, for example "418".
    default: return "";
    }
}

// The -1 for a character that is no digit lets callers test both digits before combining them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "file:///a/b%20c" -> "/a/b c". Only the local host is accepted.
bool FilePathOf(std::string_view url, std::string& path, std::string& error) {
    std::string_view rest = url.substr(7);
    std::size_t slash = rest.find('/');
    std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || (!host.empty() && host != "localhost")) {
        error = fmt::format("{} is not a local file address", url);
        return false;
    }
    rest.remove_prefix(slash);
    // Query and fragment are cut before decoding, so an escaped "%3F" or "%23" stays part of the
    // file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    path.clear();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A '%' without two hexadecimal digits after it is copied as it stands, and '+' stays a
        // plus, unlike in form decoding.
        if (rest[i] == '%' && i + 2 < rest.size() && HexDigit(rest[i + 1]) >= 0 &&
            HexDigit(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(rest[i + 1]) * 16 + HexDigit(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return true;
}

// The stall window runs on the world's clock, so a test's manual clock drives it.
double Now() {
    // Without a world, one fallback clock is kept for all calls, so that successive readings can
    // be compared.
    if (World* world = World::Current()) return world->clock().Now();
    static SteadyClock steady;
    return steady.Now();
}

// Ties the order together: curl's global setup comes before the multi handle is made, and the
// handle goes before the global cleanup.
struct CurlGlobal {
    CurlGlobal() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~CurlGlobal() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }
    CURLM* multi = nullptr;
};

// Created on first use. PumpAll returns before reaching this while no request is live, so an idle
// program never sets curl up through the pump.
CURLM* Multi() {
    static CurlGlobal global;
    return global.multi;
}

}  // namespace

// Compares the lower-cased characters in order, so "Content-Type" and "content-type" are one key
// of the map. Only ASCII letters are folded.
bool WWW::HeaderLess::operator()(std::string_view a, std::string_view b) const noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return engine::text::LowerAscii(x) < engine::text::LowerAscii(y);
    });
}

// The state of one request. Its address must stay fixed while it lives, because the live list and
// curl both hold raw pointers to it; moving the owning unique_ptr does not change that address.
struct WWW::Impl {
    enum class Source { kHttp, kFile, kCache };
    // A web request goes from waiting to running inside StartHttp. File and cached requests stay
    // waiting until PumpAll calls ReadFromDisk, and Finish is the one place that sets done.
    enum class State { kWaiting, kRunning, kDone };

    std::string url;
    Source source = Source::kHttp;
    State state = State::kWaiting;
    bool throughCache = false;
    int version = 0;

    // Non-null only from StartHttp until ReleaseTransfer; progress, CheckStall and PumpAll test it
    // before asking curl anything.
    CURL* easy = nullptr;
    std::size_t pumpBytes = 0;  // body bytes taken in this pump
    bool paused = false;        // held back until the next pump
    curl_slist* requestHeaders = nullptr;
    // curl is given a pointer to these bytes and makes no copy, so the string must stay unchanged
    // until the transfer is released.
    std::string postData;
    bool post = false;
    // curl writes here during the transfer, so the buffer has to live as long as the handle. It
    // starts zeroed, and an empty first character means curl gave no detail.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    std::uint64_t maxBytes = 0;   // 0: no limit
    std::string overLimit;        // why the body was refused, once it was
    double stallSeconds = 0.0;    // 0: no stall check
    std::uint64_t stallMinBytes = 0;
    double windowStart = 0.0;     // the current stall window, on Now()
    std::uint64_t windowBytes = 0;
    curl_off_t uploaded = 0;      // bytes sent, as last counted

    // Shared because the same string is passed to the bundle loader and to the cache without
    // copying. Dispose resets it, so readers outside the transfer must allow for null.
    std::shared_ptr<std::string> body = std::make_shared<std::string>();
    Headers headers;
    long status = 0;
    std::string reason;
    std::string error;
    std::shared_ptr<AssetBundle> bundle;
    // Set once opening the body has been tried, whatever came of it, so that the body is not
    // parsed again on each assetBundle call.
    bool bundleTried = false;

    // A request may die while running: it must leave the list before PumpAll walks it again, and
    // its handle must leave curl, whose callbacks would otherwise write into freed memory.
    ~Impl() {
        Unregister();
        ReleaseTransfer();
    }

    static std::vector<Impl*>& Live() {
        static std::vector<Impl*> live;
        return live;
    }
    void Register() { Live().push_back(this); }
    void Unregister() {
        auto& live = Live();
        auto it = std::find(live.begin(), live.end(), this);
        if (it != live.end())
            live.erase(it);
    }

    // May be called repeatedly, since each pointer is cleared once freed. The handle leaves the
    // multi handle before its cleanup, and the header list is freed last because curl reads it for
    // as long as the handle exists. Must not run inside a curl callback.
    void ReleaseTransfer() {
        if (easy) {
            curl_multi_remove_handle(Multi(), easy);
            curl_easy_cleanup(easy);
            easy = nullptr;
        }
        if (requestHeaders) {
            curl_slist_free_all(requestHeaders);
            requestHeaders = nullptr;
        }
    }

    // The body received so far is kept, so text() still gives the page a server sent along with an
    // error status.
    void Fail(std::string text) {
        error = std::move(text);
        Finish();
    }
    // Calling it on a finished request changes nothing, which Dispose relies on.
    void Finish() {
        ReleaseTransfer();
        Unregister();
        state = State::kDone;
    }

    // Decides where the bytes come from; called once from the constructors.
    void Begin(const std::map<std::string, std::string>& extraHeaders) {
        // Registered before anything can fail, so every outcome passes through the same
        // Unregister. If StartHttp throws, the destructor of Impl takes the entry off again.
        Register();
        if (g_startListener) g_startListener();
        if (engine::text::StartsWithIgnoreCase(url, "file://")) {
            source = Source::kFile;
        } else if (!engine::text::StartsWithIgnoreCase(url, "http://") &&
                   !engine::text::StartsWithIgnoreCase(url, "https://")) {
            std::string_view scheme(url);
            std::size_t colon = scheme.find(':');
            scheme = colon == std::string_view::npos ? std::string_view() : scheme.substr(0, colon);
            Fail(fmt::format("Unsupported address scheme '{}' in '{}': only http, https and file are "
                             "allowed",
                             scheme, url));
            return;
        }
        // File addresses can be served from the cache too. The request stays waiting, and the next
        // pump does the reading.
        if (throughCache && Caching::IsVersionCached(url, version)) {
            source = Source::kCache;
            return;
        }
        if (source == Source::kHttp)
            StartHttp(extraHeaders);
    }

    void StartHttp(const std::map<std::string, std::string>& extraHeaders) {
        for (const auto& [name, value] : extraHeaders) {
            // A line break would end the header early and begin another one, and a colon in the
            // name would move the point where name and value are split.
            if (name.find_first_of("\r\n:") != std::string::npos ||
                value.find_first_of("\r\n") != std::string::npos) {
                ReleaseTransfer();
                throw ArgumentError(fmt::format("WWW: the request header '{}' is malformed", name));
            }
            // curl_slist_append copies the text, so the temporary string may go at once.
            requestHeaders = curl_slist_append(requestHeaders, (name + ": " + value).c_str());
        }
        // Large posts should not wait for the server's go-ahead.
        requestHeaders = curl_slist_append(requestHeaders, "Expect:");

        easy = curl_easy_init();
        if (!easy) {
            Fail("Cannot start the request: out of resources");
            return;
        }
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        // PumpAll gets the request back from a finished handle through this pointer.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Redirects are followed, so they need the same scheme list: a redirect to any other
        // scheme ends the transfer with an error.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        // curl takes whole milliseconds: 15.0 seconds becomes 15000, and fractions of a
        // millisecond are dropped.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(g_connectSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(g_transferSeconds * 1000));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, requestHeaders);
        if (post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The explicit size lets a body contain zero bytes; without it curl would measure the
            // data as a C string.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postData.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postData.data());
        }
        // The window opens before the handle is added, so time spent connecting counts towards a
        // stall as well.
        stallSeconds = g_stallSeconds;
        stallMinBytes = g_stallMinBytes;
        windowStart = Now();
        windowBytes = 0;
        uploaded = 0;
        // Adding the handle only queues the transfer; its data moves when PumpAll calls
        // curl_multi_perform.
        CURLMcode added = curl_multi_add_handle(Multi(), easy);
        if (added != CURLM_OK) {
            Fail(fmt::format("Cannot start the request: {}", curl_multi_strerror(added)));
            return;
        }
        state = State::kRunning;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        // The share is tested before the chunk is taken, so a pump can exceed it by part of one
        // chunk. With chunks of 16384 bytes, sixteen fill the 262144 and the seventeenth is held
        // back.
        if (self->pumpBytes >= kBodyBytesPerPump) {
            // curl keeps this chunk and hands it over again once resumed.
            self->paused = true;
            return CURL_WRITEFUNC_PAUSE;
        }
        const std::size_t n = size * count;
        // A body of exactly maxBytes passes. With a limit of 1000 and 900 bytes held, a chunk of
        // 200 is refused whole and the body stays at 900. The reason is only noted here, because
        // the handle cannot be released from inside its own callback; OnTransferDone turns it into
        // the error.
        if (self->maxBytes != 0 && self->body->size() + n > self->maxBytes) {
            self->overLimit = fmt::format("The response from {} passed the limit of {} bytes", self->url,
                                          self->maxBytes);
            return 0;  // curl ends the transfer
        }
        self->body->append(data, n);
        self->pumpBytes += n;
        self->windowBytes += n;
        return n;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<Impl*>(user);
        std::string_view line(data, size * count);
        // Header bytes count as progress too, so a server that is still sending headers is not
        // taken for stalled.
        self->windowBytes += line.size();
        if (engine::text::StartsWithIgnoreCase(line, "HTTP/")) {
            // A new status line (after a redirect or an interim answer)
            // starts the headers afresh.
            self->headers.clear();
            std::string_view status = Trim(line);
            self->headers["STATUS"] = std::string(status);
            // In "HTTP/1.1 404 Not Found" the blanks are at 8 and 12, and the reason is what
            // follows the second. "HTTP/2 200" has only one blank, which leaves the reason empty.
            std::size_t first = status.find(' ');
            std::size_t second = first == std::string_view::npos ? first : status.find(' ', first + 1);
            self->reason = second == std::string_view::npos ? std::string()
                                                            : std::string(Trim(status.substr(second + 1)));
        } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // A repeated header name replaces the earlier value.
            self->headers[std::string(Trim(line.substr(0, colon)))] =
                std::string(Trim(line.substr(colon + 1)));
        } else if (Trim(line).empty()) {
            // The blank line ends the header block, so the announced length is known before any of
            // the body arrives. With no length, or a zero one, there is nothing to check or
            // reserve, and OnBody alone enforces the limit.
            curl_off_t length = -1;
            if (curl_easy_getinfo(self->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK ||
                length <= 0)
                return size * count;
            if (self->maxBytes != 0 && static_cast<std::uint64_t>(length) > self->maxBytes) {
                self->overLimit = fmt::format("The response from {} announces {} bytes, above the limit of {}",
                                              self->url, length, self->maxBytes);
                return 0;  // curl ends the transfer
            }
            self->body->reserve(static_cast<std::size_t>(std::min(length, kMaxReserve)));
        }
        return size * count;
    }

    // A transfer that curl reports finished.
    void OnTransferDone(CURLcode result) {
        // Checked first, because refusing data in a callback makes curl report a general write
        // error that would hide the real reason.
        if (!overLimit.empty()) {
            Fail(std::move(overLimit));
            return;
        }
        if (result != CURLE_OK) {
            // The text is copied before Fail, which frees the handle.
            std::string detail = errorBuffer[0] ? std::string(errorBuffer) : curl_easy_strerror(result);
            Fail(fmt::format("{}: {}", curl_easy_strerror(result), detail));
            return;
        }
        // The status must be read while the handle still exists. curl counts a 404 as a successful
        // transfer, so error statuses are sorted out here.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (status >= 400) {
            std::string why = reason.empty() ? StandardReason(status) : reason;
            Fail(why.empty() ? std::to_string(status) : fmt::format("{} {}", status, why));
            return;
        }
        ReleaseTransfer();
        // On false, OpenAndStore has already failed and finished the request.
        if (throughCache && !OpenAndStore())
            return;
        Finish();
    }

    // Reads a file:// address or the cached version, on the first pump.
    // A transfer that took fewer than stallMinBytes in the last window has
    // stalled; true when it failed for that.
    bool CheckStall(double now) {
        if (stallSeconds <= 0.0 || !easy) return false;
        curl_off_t sent = 0;
        // curl reports a running total, so only the growth is added: from 4000 to 6500 adds 2500.
        // Received bytes are counted in the callbacks instead.
        if (curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &sent) == CURLE_OK && sent > uploaded) {
            windowBytes += static_cast<std::uint64_t>(sent - uploaded);
            uploaded = sent;
        }
        if (now < windowStart) windowStart = now;  // another clock took over
        // Windows follow one another and do not slide. With 15 seconds and 1024 bytes, a window
        // that ends with 1023 fails the request, while 1024 opens a new window from zero.
        if (now - windowStart < stallSeconds) return false;
        if (windowBytes < stallMinBytes) {
            Fail(fmt::format("The transfer from {} stalled: {} bytes in {} s, fewer than {}", url, windowBytes,
                             stallSeconds, stallMinBytes));
            return true;
        }
        windowStart = now;
        windowBytes = 0;
        return false;
    }

    // Runs from PumpAll for waiting requests and nearly always finishes them. The exception is a
    // damaged cache entry of a web address, which turns into a running transfer.
    void ReadFromDisk() {
        if (source == Source::kCache) {
            const auto file = Caching::FileFor(url, version);
            try {
                *body = FileIO::ReadAll(file);
                // Setting the bundle here means assetBundle later returns this one without opening
                // the body again. Entries are verified first, so damage shows up while a fresh
                // fetch is still possible.
                bundle = AssetBundle::LoadFromMemory(std::shared_ptr<const std::string>(body));
                bundle->VerifyEntries();
                bundleTried = true;
                Finish();
                return;
            } catch (const std::exception& e) {
                // A damaged or vanished cache file: drop it and fetch afresh.
                Debug::LogWarning(fmt::format("Caching: version {} of {} is damaged in the cache ({}); "
                                              "removed and fetched again",
                                              version, url, e.what()));
                // The bundle was opened on this same string, so it is let go before the string is
                // cleared for the new data.
                bundle.reset();
                Caching::Remove(url, version);
                body->clear();
                if (engine::text::StartsWithIgnoreCase(url, "file://")) {
                    source = Source::kFile;
                } else {
                    source = Source::kHttp;
                    // The request keeps its place in the live list and goes on as a running one.
                    // Cached requests are made without extra headers, so none are lost.
                    StartHttp({});
                    return;
                }
            }
        }
        // Reached for plain file requests and for a file address whose cached copy was just
        // removed.
        std::string path;
        if (!FilePathOf(url, path, error)) {
            Finish();
            return;
        }
        // The size is checked before reading, so an oversized file is never loaded. If the size
        // cannot be found, the read below goes ahead and decides the outcome.
        std::error_code sizeError;
        if (const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
            maxBytes != 0 && !sizeError && size > maxBytes) {
            Fail(fmt::format("The file {} holds {} bytes, above the limit of {}", FileIO::PrintableName(path), size,
                             maxBytes));
            return;
        }
        try {
            *body = FileIO::ReadAll(path);
        } catch (const IOError& e) {
            Fail(e.what());
            return;
        }
        if (throughCache && !OpenAndStore())
            return;
        Finish();
    }

    // For the version cache: the bytes must be a bundle before they are kept.
    bool OpenAndStore() {
        // Returns false only after Fail has finished the request, so callers must just return. On
        // true the request is not yet done, and the caller still has to call Finish.
        try {
            bundle = AssetBundle::LoadFromMemory(std::shared_ptr<const std::string>(body));
        } catch (const FormatError& e) {
            bundleTried = true;
            Fail(fmt::format("The data from {} is not an asset bundle: {}", url, e.what()));
            return false;
        }
        // Only a file whose every entry passes its checksum is kept.
        try {
            bundle->VerifyEntries();
        } catch (const FormatError& e) {
            bundle.reset();
            bundleTried = true;
            Fail(fmt::format("The bundle from {} is damaged: {}", url, e.what()));
            return false;
        }
        bundleTried = true;
        // The bundle is good; a failed write only leaves it uncached.
        Caching::Store(url, version, std::shared_ptr<const std::string>(body));
        return true;
    }
};

// Takes over a request that LoadFromCacheOrDownload has already begun.
WWW::WWW(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WWW::WWW(std::string url) : impl_(std::make_unique<Impl>()) {
    impl_->url = std::move(url);
    impl_->Begin({});
}

WWW::WWW(std::string url, std::string postData, const std::map<std::string, std::string>& headers)
    : impl_(std::make_unique<Impl>()) {
    impl_->url = std::move(url);
    impl_->post = true;
    impl_->postData = std::move(postData);
    impl_->Begin(headers);
}

// Builds on the raw post: the form supplies both the body and the headers describing it.
WWW::WWW(std::string url, const WWWForm& form) : WWW(std::move(url), form.data(), form.headers()) {}

// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
WWW::~WWW() = default;

std::unique_ptr<WWW> WWW::LoadFromCacheOrDownload(std::string url, int version) {
    auto impl = std::make_unique<Impl>();
    impl->url = std::move(url);
    // The flag and the version must be set before Begin, which consults the cache with them.
    impl->throughCache = true;
    impl->version = version;
    impl->Begin({});
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<WWW>(new WWW(std::move(impl)));
}

bool WWW::isDone() const noexcept { return impl_->state == Impl::State::kDone; }

float WWW::progress() const {
    if (impl_->state == Impl::State::kDone)
        return 1.0f;
    // Covers a request still waiting for its disk read, which has no handle to ask.
    if (!impl_->easy)
        return 0.0f;
    curl_off_t total = -1;
    curl_off_t got = 0;
    curl_easy_getinfo(impl_->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    curl_easy_getinfo(impl_->easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
    // An unknown length is reported as -1 and an empty body as 0; neither can serve as a divisor.
    if (total <= 0)
        return 0.0f;
    return std::clamp(static_cast<float>(static_cast<double>(got) / static_cast<double>(total)), 0.0f,
                      1.0f);
}

const std::string& WWW::error() const noexcept { return impl_->error; }

const std::string& WWW::text() const noexcept {
    return impl_->state == Impl::State::kDone && impl_->body ? *impl_->body : kEmpty;
}

const std::string& WWW::bytes() const noexcept { return text(); }

// Hidden until done, because a redirect may still replace the headers collected so far.
const WWW::Headers& WWW::responseHeaders() const noexcept {
    return impl_->state == Impl::State::kDone ? impl_->headers : kNoHeaders;
}

const std::string& WWW::url() const noexcept { return impl_->url; }

std::shared_ptr<AssetBundle> WWW::assetBundle() {
    Impl& impl = *impl_;
    // A body that is no bundle sets the error below, so later calls stop here.
    if (impl.state != Impl::State::kDone || !impl.error.empty())
        return nullptr;
    if (!impl.bundleTried && impl.body) {
        impl.bundleTried = true;
        try {
            impl.bundle = AssetBundle::LoadFromMemory(std::shared_ptr<const std::string>(impl.body));
        } catch (const FormatError& e) {
            impl.error = fmt::format("The data from {} is not an asset bundle: {}", impl.url, e.what());
            return nullptr;
        }
    }
    // The request keeps its pointer after the bundle is unloaded elsewhere, so the state is
    // checked on each call.
    if (impl.bundle && impl.bundle->IsDestroyed())
        return nullptr;
    return impl.bundle;
}

void WWW::Dispose() {
    Impl& impl = *impl_;
    // A request already done keeps its own result; only an unfinished one gets the disposed error.
    if (impl.state != Impl::State::kDone)
        impl.error = kDisposedError;
    impl.Finish();
    // Drops only this request's share of the string, which lives on while another owner holds it.
    // The accessors then return the empty text.
    impl.body.reset();
    impl.bundle.reset();
    // Marks the bundle as tried, so a later assetBundle call returns null.
    impl.bundleTried = true;
    impl.headers.clear();
}

// The order matters: disk reads come first, since a damaged cache entry may start a transfer that
// this same pump then drives, and stalls are checked last, after newly arrived bytes have been
// counted.
void WWW::PumpAll() {
    auto& live = Impl::Live();
    // Disk reads finish their request, which leaves the list.
    for (std::size_t i = 0; i < live.size();) {
        Impl* impl = live[i];
        if (impl->state == Impl::State::kWaiting) {
            impl->ReadFromDisk();
            // A finished request has erased itself and the next one has moved into slot i, so the
            // index advances only if the same request is still there.
            if (i < live.size() && live[i] == impl)
                ++i;
        } else {
            ++i;
        }
    }
    if (live.empty())
        return;
    // Each pump gives every running request a fresh share of body bytes;
    // resuming one may hand it what curl kept back.
    for (std::size_t i = 0; i < live.size(); ++i) {
        Impl* impl = live[i];
        if (impl->state != Impl::State::kRunning || !impl->easy) continue;
        impl->pumpBytes = 0;
        if (impl->paused) {
            // Cleared before resuming, because curl may call OnBody from inside curl_easy_pause,
            // and that call may pause the request again.
            impl->paused = false;
            curl_easy_pause(impl->easy, CURLPAUSE_CONT);
        }
    }
    CURLM* multi = Multi();
    int running = 0;
    // The callbacks run in here. They never finish a request, so the live list does not change
    // during the call.
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Impl* impl = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &impl);
        // Finishing removes the handle from curl, which invalidates the message; its result is
        // therefore passed by value and the message is not used afterwards.
        if (impl)
            impl->OnTransferDone(message->data.result);
    }
    // Failing a stalled transfer takes it off the list.
    const double now = Now();
    for (std::size_t i = 0; i < live.size();) {
        Impl* impl = live[i];
        // On true the request has left the list, so i already points at the next one.
        if (impl->state == Impl::State::kRunning && impl->CheckStall(now)) continue;
        ++i;
    }
}

std::size_t WWW::LiveCount() noexcept { return Impl::Live().size(); }

void WWW::SetStartListener(StartListener listener) noexcept { g_startListener = listener; }

void WWW::SetMaxBytes(std::uint64_t bytes) noexcept { impl_->maxBytes = bytes; }

void WWW::SetStallLimit(double seconds, std::uint64_t minBytes) {
    // Negative seconds become 0, which CheckStall takes as no check.
    g_stallSeconds = std::max(0.0, seconds);
    g_stallMinBytes = minBytes;
}

void WWW::SetTimeouts(double connectSeconds, double transferSeconds) {
    g_connectSeconds = std::max(0.0, connectSeconds);
    g_transferSeconds = std::max(0.0, transferSeconds);
}

}  // namespace engine
