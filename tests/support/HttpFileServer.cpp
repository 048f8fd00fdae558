/*
 * Answers loopback HTTP requests on a background thread while the test thread sets rules per path
 * and reads back what arrived. Both sides meet in the maps of one Impl, under its mutex, keyed by
 * the request's path without its query. A request is recorded first, then waits out its delay, and
 * then the first match answers it: a set status, a set body, the fixed reply to a POST, or a file
 * from the folder. The constructor returns once the loop runs or five seconds have passed; the
 * destructor wakes waiting handlers before it joins the thread.
 */
#include "support/HttpFileServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace testing_support {

struct HttpFileServer::Impl {
    std::filesystem::path folder;
    httplib::Server server;
    std::thread thread;
    int port = 0;

    // Guards stopped and the maps below, which handlers and the test thread share. folder and port
    // need no lock, as both are set before the server thread starts.
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::map<std::string, int> statuses;
    std::map<std::string, std::string> bodies;
    std::map<std::string, std::chrono::milliseconds> delays;
    std::map<std::string, int> counts;
    std::map<std::string, Received> received;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        int status = 0;
        std::chrono::milliseconds delay{0};
        std::optional<std::string> body;
        {
            // The rules are copied out under the lock and the answer is built after it, so a
            // SetStatus or SetBody made while this request waits only affects later ones. The
            // count and the record are in place before the wait, so a test can already see a
            // request that is still being delayed.
            std::unique_lock lock(mutex);
            ++counts[request.path];
            Received& record = received[request.path];
            // Starts from an empty record, so no header or field of an earlier request to this
            // path survives.
            record = Received{};
            record.method = request.method;
            record.body = request.body;
            for (const auto& [name, value] : request.headers) {
                std::string lower = name;
                std::transform(lower.begin(), lower.end(), lower.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                record.headers[lower] = value;
            }
            // Query and form values go in first, then multipart parts; a repeated name keeps the
            // value written last.
            for (const auto& [name, value] : request.params)
                record.fields[name] = value;
            for (const auto& [name, part] : request.files) {
                if (part.filename.empty())
                    record.fields[name] = part.content;
                else
                    record.files[name] = {part.filename, part.content_type, part.content};
            }
            if (auto it = statuses.find(request.path); it != statuses.end())
                status = it->second;
            if (auto it = delays.find(request.path); it != delays.end())
                delay = it->second;
            if (auto it = bodies.find(request.path); it != bodies.end())
                body = it->second;
            // The wait releases the mutex, so other requests and the setters carry on meanwhile.
            // Once stopped is set it returns at once.
            if (delay.count() > 0)
                stopping.wait_for(lock, delay, [this] { return stopped; });
        }
        // 0 means no status was set, so SetStatus(path, 0) brings back the normal answer.
        if (status != 0) {
            response.status = status;
            response.set_content("status " + std::to_string(status), "text/plain");
            return;
        }
        if (body) {
            response.set_content(*body, "application/octet-stream");
            return;
        }
        if (request.method == "POST") {
            response.set_content("ok", "text/plain");
            return;
        }
        ServeFile(request.path, response);
    }

    // "/a/b.txt" is looked up as a/b.txt under the folder. "/" leads to the folder itself, which
    // is not a regular file, so it gives 404, as does ".." anywhere, even in "/a..b".
    void ServeFile(const std::string& path, httplib::Response& response) {
        if (path.find("..") != std::string::npos || path.empty() || path.front() != '/') {
            response.status = 404;
            return;
        }
        std::filesystem::path file = folder / path.substr(1);
        std::ifstream in(file, std::ios::binary);
        if (!std::filesystem::is_regular_file(file) || !in) {
            response.status = 404;
            response.set_content("Not Found", "text/plain");
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        response.set_content(bytes.str(), "application/octet-stream");
    }
};

HttpFileServer::HttpFileServer(std::filesystem::path folder) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::move(folder);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        impl_->Handle(request, response);
    };
    // One request per connection: an idle kept-alive connection would hold
    // the server's stop for its whole keep-alive time-out.
    impl_->server.set_keep_alive_max_count(1);
    impl_->server.Get(".*", handler);
    impl_->server.Post(".*", handler);
    impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
    if (impl_->port <= 0)
        throw std::runtime_error("HttpFileServer: cannot bind a loopback port");
    impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
    // stop() is only heard once the loop runs; a stop before that would hang the join.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpFileServer::~HttpFileServer() {
    {
        // Set under the mutex so that a handler cannot read the flag as false, miss the notify and
        // then sleep out its whole delay, which the join below would have to wait for.
        std::lock_guard lock(impl_->mutex);
        impl_->stopped = true;
    }
    impl_->stopping.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable())
        impl_->thread.join();
}

std::uint16_t HttpFileServer::port() const { return static_cast<std::uint16_t>(impl_->port); }

std::string HttpFileServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + path;
}

void HttpFileServer::SetStatus(const std::string& path, int status) {
    std::lock_guard lock(impl_->mutex);
    impl_->statuses[path] = status;
}

void HttpFileServer::SetBody(const std::string& path, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->bodies[path] = std::move(body);
}

void HttpFileServer::SetDelay(const std::string& path, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[path] = delay;
}

int HttpFileServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->counts.find(path);
    return it == impl_->counts.end() ? 0 : it->second;
}

HttpFileServer::Received HttpFileServer::LastRequest(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->received.find(path);
    return it == impl_->received.end() ? Received{} : it->second;
}

}  // namespace testing_support
