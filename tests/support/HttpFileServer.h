#pragma once
// An HTTP server on 127.0.0.1 (a free port) serving the files of a folder
// from a background thread. Tests can make a path answer a chosen status or
// wait before answering, count the requests each path received (to prove a
// cached load stayed off the network), and read what the last request to a
// path carried (POST bodies and form fields).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace testing_support {

class HttpFileServer {
public:
    struct FilePart {
        std::string fileName;
        std::string contentType;
        std::string content;
    };
    struct Received {
        std::string method;
        std::string body;
        std::map<std::string, std::string> headers;  // names in lower case
        std::map<std::string, std::string> fields;   // url-encoded or multipart text fields
        std::map<std::string, FilePart> files;        // multipart parts carrying a file name
    };

    explicit HttpFileServer(std::filesystem::path folder);
    ~HttpFileServer();
    HttpFileServer(const HttpFileServer&) = delete;
    HttpFileServer& operator=(const HttpFileServer&) = delete;

    std::uint16_t port() const;
    // "http://127.0.0.1:<port>" followed by `path` (which starts with '/').
    std::string Url(const std::string& path) const;

    // The path answers this status (with the status's text as body) instead of its file.
    void SetStatus(const std::string& path, int status);
    // The path answers this body to every method (a POST too) instead of its file.
    void SetBody(const std::string& path, std::string body);
    // The path waits this long before answering; the server's stop cuts it short.
    void SetDelay(const std::string& path, std::chrono::milliseconds delay);
    // Requests that reached a path (any method).
    int RequestCount(const std::string& path) const;
    // The last request to a path; empty when there was none.
    Received LastRequest(const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace testing_support
