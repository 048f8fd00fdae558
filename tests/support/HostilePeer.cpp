#include "support/HostilePeer.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace testing_support {

namespace {
// How often the flooding thread looks at the stop flag.
constexpr int kSliceMs = 20;
constexpr std::size_t kChunk = 4096;
// Loopback connects that still get an answer before the backlog is full.
constexpr int kMaxFillers = 8;
constexpr int kFillerWaitMs = 200;
}  // namespace

HostilePeer HostilePeer::NeverAccepts() {
    // A backlog of 0 keeps one unaccepted connection; once it is taken the
    // system drops every further handshake, so a connect hears nothing.
    auto state = std::make_unique<TState>(0);
    for (int i = 0; i < kMaxFillers; ++i) {
        engine::TcpSocket filler;
        try {
            filler.Connect("127.0.0.1", state->listener.LocalPort(), kFillerWaitMs);
        } catch (const engine::SocketError&) {
            return HostilePeer(std::move(state));  // full: this connect went unanswered
        }
        state->fillers.push_back(std::move(filler));
    }
    throw std::runtime_error("HostilePeer: the listen backlog never filled");
}

HostilePeer HostilePeer::Floods(std::string bytes, std::string first) {
    auto state = std::make_unique<TState>(4);
    state->firstBytes = std::move(first);
    state->floodBytes = std::move(bytes);
    while (!state->floodBytes.empty() && state->floodBytes.size() < kChunk) state->floodBytes += state->floodBytes;
    TState& s = *state;
    s.thread = std::thread([&s] { Flood(s); });
    return HostilePeer(std::move(state));
}

HostilePeer HostilePeer::SendsThenHolds(std::string bytes) { return Floods({}, std::move(bytes)); }

HostilePeer::HostilePeer(HostilePeer&& other) noexcept : state_(std::move(other.state_)) {}

HostilePeer::~HostilePeer() {
    if (!state_) return;
    state_->stopping = true;
    if (state_->thread.joinable()) state_->thread.join();
}

bool HostilePeer::WaitForClient(std::chrono::milliseconds wait) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, wait, [&] { return state_->accepted; });
}

void HostilePeer::Flood(TState& state) {
    try {
        std::optional<engine::TcpSocket> client;
        while (!client) {
            if (state.stopping) return;
            client = state.listener.Accept(kSliceMs);
        }
        {
            std::lock_guard lock(state.mutex);
            state.accepted = true;
        }
        state.changed.notify_all();
        for (std::size_t at = 0; at < state.firstBytes.size() && !state.stopping;) {
            if (!client->Poll(kSliceMs * 1000, engine::SelectMode::Write)) continue;
            const std::size_t n =
                client->Send(state.firstBytes.data() + at, std::min(kChunk, state.firstBytes.size() - at));
            state.sent += n;
            at += n;
        }
        if (state.floodBytes.empty()) {
            while (!state.stopping) std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
            return;
        }
        std::size_t at = 0;
        while (!state.stopping) {
            // Room for at least a chunk once the socket reads writable.
            if (!client->Poll(kSliceMs * 1000, engine::SelectMode::Write)) continue;
            std::size_t n = std::min(kChunk, state.floodBytes.size() - at);
            client->Send(state.floodBytes.data() + at, n);
            state.sent += n;
            at = (at + n) % state.floodBytes.size();
        }
    } catch (const engine::SocketError&) {
        // The client went: the flood is over.
    }
}

}  // namespace testing_support
