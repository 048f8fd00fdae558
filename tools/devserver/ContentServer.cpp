/*
 * Serves a folder's files over loopback HTTP and answers posted payment orders with signed XML.
 * The constructor registers both handlers, binds the port and only then starts the listening
 * thread, so the port is known when it returns. Handlers run on the HTTP library's threads while
 * the setters run on the caller's, so the state they share is reached under one of two mutexes.
 * The destructor ends the loop and joins the thread before that state goes away.
 */
#include "ContentServer.h"

#include <httplib.h>

#include "platform/WeChatPayBridge.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace devserver {

namespace {

// Reads bytes unchanged, with no newline translation. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

struct ContentServer::Impl {
    std::filesystem::path folder;
    httplib::Server http;
    std::thread thread;
    // Set by the server's thread once its listening loop has returned.
    std::atomic<bool> listenEnded{false};
    int port = 0;
    // Guards the log function, the merchant key and the prepay count. It is not recursive: Log
    // must not be called while it is held, and the log function, which runs under it, must not
    // call SetLog or SetMerchantKey.
    std::mutex logLock;
    std::function<void(const std::string&)> log;
    // The override branch logs while holding this lock, so the order is this one first, then
    // logLock. Taking them the other way round elsewhere could deadlock.
    std::mutex overridesLock;
    std::map<std::string, std::string> overrides;
    std::string merchantKey;
    int prepayCount = 0;

    void Log(const std::string& line) {
        std::lock_guard<std::mutex> guard(logLock);
        if (log) log(line);
    }
};

ContentServer::ContentServer(std::filesystem::path folder, std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    impl_->folder = std::filesystem::weakly_canonical(folder);
    Impl* impl = impl_.get();
    impl->http.Get(R"(/(.*))", [impl](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard<std::mutex> guard(impl->overridesLock);
            // Overrides are looked up before the disk, so one can also answer for a path that has
            // no file. The lock stays held while the body is copied, as the iterator points into
            // the map.
            if (auto it = impl->overrides.find(request.path); it != impl->overrides.end()) {
                impl->Log("content: " + request.path + " (" + std::to_string(it->second.size()) + " bytes, given)");
                response.set_content(it->second, "application/octet-stream");
                return;
            }
        }
        // The leading slash is cut because joining an absolute path would replace the folder:
        // "/linux/text_lines" becomes linux/text_lines below it. Dot segments and symbolic links
        // are resolved before the comparison.
        const std::filesystem::path file = std::filesystem::weakly_canonical(impl->folder / request.path.substr(1));
        const auto rel = file.lexically_relative(impl->folder);
        // A path that resolves outside the folder has a relative form starting with "..", and a
        // directory is no regular file; both get a 404. So does a top-level name that itself
        // begins with two dots.
        if (rel.empty() || rel.native().starts_with("..") || !std::filesystem::is_regular_file(file)) {
            response.status = 404;
            response.set_content("not found", "text/plain");
            impl->Log("content: " + request.path + " 404");
            return;
        }
        std::string body = ReadFile(file);
        impl->Log("content: " + request.path + " (" + std::to_string(body.size()) + " bytes)");
        response.set_content(body, "application/octet-stream");
    });
    impl->http.Post(kUnifiedOrderPath, [impl](const httplib::Request& request, httplib::Response& response) {
        std::string key;
        {
            std::lock_guard<std::mutex> guard(impl->logLock);
            // Copied under the lock so that the signing below runs without it.
            key = impl->merchantKey;
        }
        wechat::WechatPayManager merchant("", "", key);
        const wechat::Reply order = wechat::XMLHelper::Parse(request.body);
        const auto value = [&order](const char* name) {
            const auto it = order.find(name);
            return it == order.end() ? std::string() : it->second;
        };
        wechat::Reply reply;
        // With no merchant key set, or no sign in the request, the order is refused before any
        // sign is computed.
        const bool signedRight = !key.empty() && !value("sign").empty() && merchant.createMd5Sign(order) == value("sign");
        if (signedRight) {
            reply = {{"return_code", "SUCCESS"}, {"result_code", "SUCCESS"}, {"appid", value("appid")},
                     {"mch_id", value("mch_id")}, {"nonce_str", value("nonce_str")}, {"trade_type", "APP"}};
            std::lock_guard<std::mutex> guard(impl->logLock);
            // The count is raised under the lock because orders may be handled on several threads;
            // the first id is "wx1000001".
            reply["prepay_id"] = "wx" + std::to_string(1000000 + ++impl->prepayCount);
        } else {
            reply = {{"return_code", "FAIL"}, {"return_msg", "sign error"}};
        }
        // Signed last, so the sign covers every other field, in failures too. The right side is
        // evaluated first, so the reply has no sign entry yet while it is computed.
        reply["sign"] = merchant.createMd5Sign(reply);
        std::string body = "<xml>\n";
        for (const auto& [name, text] : reply) body += "<" + name + "><![CDATA[" + text + "]]></" + name + ">\n";
        body += "</xml>";
        impl->Log(std::string("content: ") + kUnifiedOrderPath + " answered " + reply["return_code"]);
        response.set_content(body, "text/xml");
    });
    impl->port = port == 0 ? impl->http.bind_to_any_port("127.0.0.1") : (impl->http.bind_to_port("127.0.0.1", port) ? port : -1);
    // No thread has been started at this point, so throwing leaves nothing to join.
    if (impl->port <= 0) throw std::runtime_error("content server cannot listen on port " + std::to_string(port));
    impl->thread = std::thread([impl] {
        impl->http.listen_after_bind();
        impl->listenEnded = true;
    });
}

ContentServer::~ContentServer() {
    // Stopping only ends a listening loop that has begun: a server stopped
    // before its thread got to listening would listen on for good. So the
    // stop waits for the loop to run (or to have ended on its own).
    while (!impl_->listenEnded && !impl_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl_->listenEnded) impl_->http.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void ContentServer::SetMerchantKey(std::string key) {
    std::lock_guard<std::mutex> guard(impl_->logLock);
    impl_->merchantKey = std::move(key);
}

std::uint16_t ContentServer::Port() const { return static_cast<std::uint16_t>(impl_->port); }

std::string ContentServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

// The path must begin with a slash, as request paths do, or it is never matched. A second call for
// the same path replaces the first body.
void ContentServer::SetOverride(std::string path, std::string body) {
    std::lock_guard<std::mutex> guard(impl_->overridesLock);
    impl_->overrides[std::move(path)] = std::move(body);
}

// An empty function turns logging off, since Log tests it before the call.
void ContentServer::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard<std::mutex> guard(impl_->logLock);
    impl_->log = std::move(log);
}

}  // namespace devserver
