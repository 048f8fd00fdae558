#pragma once
// A blocking HTTP request, as a platform's synchronous URL request gives it
// to native code: sent at once on the calling thread, answered or failed
// within the time-out. Certificates and host names of HTTPS addresses are
// always checked; only http and https addresses are taken.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine::HttpSend {

struct TRequest {
    std::string url;
    std::string method = "GET";
    std::string body;
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 5.0;
    // A longer answer fails the request.
    std::size_t maxBytes = 1u << 20;
};

// The answer's body whatever its status; none when no answer came (no
// connection, a time-out, a refused certificate, an answer over maxBytes,
// a header holding a line break).
std::optional<std::string> Send(const TRequest& request);

}  // namespace engine::HttpSend
