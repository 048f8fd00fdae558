/*
 * Performs one blocking HTTP request per call on a fresh libcurl handle and returns the reply
 * body, or nothing if setup, a header check or the transfer fails. OnBody fills a sink on Send's
 * stack, which outlives the transfer. The HTTP status is not examined, so a 404 page also comes
 * back as a body.
 */
#include "engine/io/HttpSend.h"

#include <curl/curl.h>

#include <memory>

namespace engine::HttpSend {

namespace {

struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

struct EasyFree {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListFree {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct TSink {
    std::string body;
    std::size_t maxBytes = 0;
};

// With maxBytes 10 and 8 bytes held, a 2-byte chunk fits but a 3-byte one returns 0, and Send then
// discards the partial body.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<TSink*>(user);
    const std::size_t bytes = size * count;
    // Answering fewer bytes than given makes the transfer fail.
    if (sink->body.size() + bytes > sink->maxBytes) return 0;
    sink->body.append(data, bytes);
    return bytes;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

std::optional<std::string> Send(const TRequest& request) {
    static const CurlInit init;
    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    if (!easy) return std::nullopt;
    std::unique_ptr<curl_slist, ListFree> headers;
    for (const auto& [name, value] : request.headers) {
        if (HasLineBreak(name) || HasLineBreak(value)) return std::nullopt;
        const std::string line = name + ": " + value;
        curl_slist* next = curl_slist_append(headers.get(), line.c_str());
        if (!next) return std::nullopt;
        (void)headers.release();
        // The append returns the list's head, usually the pointer already owned, so without the
        // release this reset would free the list just extended.
        headers.reset(next);
    }
    TSink sink;
    sink.maxBytes = request.maxBytes;
    CURL* c = easy.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "POST" || !request.body.empty()) {
        // Selects sending a body; the custom method word stays, so a PUT with a body still goes
        // out as PUT.
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl keeps this pointer without copying; the explicit size lets the body hold zero
        // bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.data());
    }
    if (curl_easy_perform(c) != CURLE_OK) return std::nullopt;
    return std::move(sink.body);
}

}  // namespace engine::HttpSend
