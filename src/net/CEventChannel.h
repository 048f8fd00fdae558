#pragma once
// The event engine's own TCP channel beside the game connection: it sends
// text frames with a 32-bit length and hands every received frame to a
// callback. Frames both ways are two header bytes, the payload length as a
// signed 32-bit little-endian value, then the payload. Main thread only;
// the owner ticks it from its update.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/TcpSocket.h"

class CEventChannel {
public:
    using Callback = std::function<void(const std::string& frame)>;

    static constexpr std::size_t kHeaderLength = 2;
    static constexpr std::size_t kLengthFieldLength = 4;
    static constexpr std::size_t kFramePrefixLength = kHeaderLength + kLengthFieldLength;
    static constexpr std::size_t kReadSize = 8192;
    static constexpr int kSocketReceiveBufferSize = 8192;
    // Receiving and sending happen at most this often (seconds).
    static constexpr float kTickInterval = 0.15f;

    // Stores the target and connects at once.
    CEventChannel(std::string host, std::int32_t port, Callback callback);
    ~CEventChannel();
    CEventChannel(const CEventChannel&) = delete;
    CEventChannel& operator=(const CEventChannel&) = delete;

    // Connects while enabled to a non-empty host and a port other than 0; a
    // failure is logged and leaves the channel unconnected.
    void Connect();
    bool IsConnected();
    // Queues first + second + payload length + payload; dropped while not connected.
    void Send(std::string_view first, std::string_view second, std::string_view payload);
    // Every kTickInterval seconds, while connected: receive, then write one queued frame.
    void Tick();
    void Close();

    // Received bytes as the socket would deliver them: appended, cut into
    // frames, and every whole frame handed to the callback (its two header
    // bytes and payload, without the length). A negative length cannot
    // start a frame: the bytes still buffered are dropped with a warning.
    void Accept(std::string_view chunk);

    const std::string& host() const noexcept { return host_; }
    std::int32_t port() const noexcept { return port_; }
    bool enabled() const noexcept { return enabled_; }
    void set_enabled(bool on) noexcept { enabled_ = on; }
    // Bytes received and not yet cut into frames.
    const std::string& receiveBuffer() const noexcept { return receiveBuffer_; }
    std::size_t OutgoingCount() const noexcept { return outgoing_.size(); }

private:
    void Receive();
    void Flush();
    void Deliver();

    std::string host_;
    std::int32_t port_ = 0;
    bool enabled_ = true;
    float lastTick_ = 0.0f;
    std::string receiveBuffer_;
    std::unique_ptr<engine::TcpSocket> client_;
    std::deque<std::string> incoming_;
    std::deque<std::string> outgoing_;
    Callback callback_;
    std::array<char, kReadSize> readBuffer_{};
};
