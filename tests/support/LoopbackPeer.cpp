#include "support/LoopbackPeer.h"

#include <array>

namespace testing_support {

namespace {
// How often the background thread looks at the stop flag.
constexpr int kSliceMs = 20;
}  // namespace

LoopbackPeer::LoopbackPeer() : listener_(0, 4), thread_([this] { Run(); }) {}

LoopbackPeer::~LoopbackPeer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

void LoopbackPeer::Run() {
    engine::TcpSocket* client = nullptr;
    try {
        while (!client) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
            }
            if (auto accepted = listener_.Accept(kSliceMs)) {
                std::lock_guard lock(mutex_);
                client_ = std::move(*accepted);
                client = &*client_;
                changed_.notify_all();
            }
        }
        std::array<char, 4096> buffer{};
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_)
                    return;
            }
            if (!client->Poll(kSliceMs * 1000, engine::SelectMode::Read))
                continue;
            std::size_t n = client->Receive(buffer.data(), buffer.size());
            std::lock_guard lock(mutex_);
            if (n == 0)
                clientClosed_ = true;
            else
                received_.append(buffer.data(), n);
            changed_.notify_all();
            if (n == 0)
                return;
        }
    } catch (const engine::SocketError&) {
        // A reset by the client ends the recording like a close does.
        std::lock_guard lock(mutex_);
        clientClosed_ = true;
        changed_.notify_all();
    }
}

bool LoopbackPeer::WaitForClient(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return client_.has_value(); });
}

bool LoopbackPeer::WaitForBytes(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return received_.size() >= count; });
}

bool LoopbackPeer::WaitForClientClose(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return clientClosed_; });
}

std::string LoopbackPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

engine::TcpSocket& LoopbackPeer::Client() {
    if (!WaitForClient())
        throw std::runtime_error("LoopbackPeer: no client connected");
    std::lock_guard lock(mutex_);
    // Set once by the background thread and never replaced.
    return *client_;
}

void LoopbackPeer::Send(std::string_view bytes) {
    Client().Send(bytes);
}

void LoopbackPeer::CloseClient() {
    // Shutdown, not Close: the background thread may be polling this socket.
    Client().Shutdown(engine::SocketShutdown::Both);
}

}  // namespace testing_support
