/*
 * Exchanges length-prefixed frames over one TCP socket without a thread of its own. Send queues a
 * finished frame; Tick does the traffic, reading what has arrived through Receive and then writing
 * from the queue through Flush. Received bytes go from Receive to Accept, which gathers them until
 * frames are whole, and on to Deliver, which runs the callback inside the tick. Failures in
 * connecting, reading and writing are caught here, so the owner learns of a lost connection from
 * IsConnected; Tick does not reconnect, which takes another call to Connect.
 */
#include "net/CEventChannel.h"

#include <fmt/format.h>

#include <exception>
#include <limits>
#include <utility>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "net/CPacketCodec.h"

CEventChannel::CEventChannel(std::string host, std::int32_t port, Callback callback)
    : host_(std::move(host)),
      port_(port),
      lastTick_(engine::Time::realtimeSinceStartup()),
      callback_(std::move(callback)) {
    Connect();
}

CEventChannel::~CEventChannel() { Close(); }

void CEventChannel::Connect() {
    if (!enabled_ || host_.empty() || port_ == 0) return;
    try {
        if (port_ < 1 || port_ > std::numeric_limits<std::uint16_t>::max())
            throw engine::ArgumentError(fmt::format("event channel port {} is out of range", port_));
        // The new socket becomes client_ after every step has succeeded, so a throw on the way
        // leaves client_ as it was.
        auto client = std::make_unique<engine::TcpSocket>();
        client->Connect(host_, static_cast<std::uint16_t>(port_));
        client->SetReceiveBufferSize(kSocketReceiveBufferSize);
        client_ = std::move(client);
    } catch (const std::exception& e) {
        if (CScreenLogger* logger = AppGlobals::GetLogger()) logger->AddLine(ELogLevel::Info, e.what());
    }
}

bool CEventChannel::IsConnected() {
    if (!client_ || !client_->Connected()) return false;
    try {
        if (!client_->Poll(0, engine::SelectMode::Read)) return true;
        // Readable with nothing to peek is the peer's close.
        char probe;
        // Peeking leaves the byte in the stream, so the next Receive still gets the start of the
        // frame.
        return client_->Receive(&probe, 1, engine::SocketFlags::Peek) > 0;
    } catch (const std::exception&) {
        return false;
    }
}

void CEventChannel::Send(std::string_view first, std::string_view second, std::string_view payload) {
    if (!IsConnected()) return;
    // The far end reads the length as signed: a longer payload would arrive
    // as a negative length.
    if (payload.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        CScreenLogger::LogError(fmt::format("event channel: a {}-byte payload cannot be framed; not sent",
                                            payload.size()));
        return;
    }
    // The two parts together must fill the two header bytes, because Accept looks for the length
    // at offset 2. With one byte in each and a 5-byte payload, the frame is 2 + 4 + 5 = 11 bytes.
    std::string frame;
    frame.reserve(first.size() + second.size() + kLengthFieldLength + payload.size());
    frame.append(first).append(second);
    CPacketCodec::AppendUInt32(frame, static_cast<std::uint32_t>(payload.size()));
    frame.append(payload);
    outgoing_.push_back(std::move(frame));
}

void CEventChannel::Tick() {
    float now = engine::Time::realtimeSinceStartup();
    if (now - lastTick_ <= kTickInterval) return;
    if (IsConnected()) {
        Receive();
        Flush();
    }
    // Stamped while unconnected too, so the channel is next looked at a full interval later.
    lastTick_ = now;
}

void CEventChannel::Close() {
    if (client_) client_->Close();
}

void CEventChannel::Receive() {
    try {
        // The socket blocks on an empty read, so only what has arrived is read.
        if (client_->Available() <= 0) return;
        std::size_t n = client_->Receive(readBuffer_.data(), readBuffer_.size());
        // An exception from the callback ends in the catch below as well; frames still in
        // incoming_ then wait for the next Deliver and go out ahead of newer ones.
        if (n > 0) Accept(std::string_view(readBuffer_.data(), n));
    } catch (const std::exception&) {
        // The next tick reads again.
    }
}

void CEventChannel::Accept(std::string_view chunk) {
    receiveBuffer_.append(chunk);
    std::size_t head = 0;
    for (;;) {
        const std::size_t remaining = receiveBuffer_.size() - head;
        if (remaining < kFramePrefixLength) break;
        const std::int32_t length =
            CPacketCodec::DecodeInt32(std::string_view(receiveBuffer_).substr(head + kHeaderLength, kLengthFieldLength));
        if (length < 0) {
            // There is no mark to find the next frame by, so nothing after
            // this header can be trusted to start one.
            CScreenLogger::LogWarning(fmt::format("event channel: negative frame length {}; {} bytes dropped",
                                                  length, remaining));
            head = receiveBuffer_.size();
            break;
        }
        // The check above guarantees at least six bytes, so the subtraction cannot wrap. With 9
        // bytes left and a length of 5, 3 < 5 holds and the frame waits for more; a length of 0
        // passes and gives a frame of just the header bytes.
        if (remaining - kFramePrefixLength < static_cast<std::size_t>(length)) break;
        std::string frame;
        frame.reserve(kHeaderLength + static_cast<std::size_t>(length));
        frame.append(receiveBuffer_, head, kHeaderLength);
        frame.append(receiveBuffer_, head + kFramePrefixLength, static_cast<std::size_t>(length));
        incoming_.push_back(std::move(frame));
        head += kFramePrefixLength + static_cast<std::size_t>(length);
    }
    receiveBuffer_.erase(0, head);
    // Runs after the erase, so a callback that throws cannot cause the same bytes to be cut twice.
    Deliver();
}

void CEventChannel::Deliver() {
    // Each frame leaves the list before the callback sees it, so a callback
    // that fails is not handed the same frame again.
    while (!incoming_.empty()) {
        std::string frame = std::move(incoming_.front());
        incoming_.pop_front();
        if (callback_) callback_(frame);
    }
}

void CEventChannel::Flush() {
    if (outgoing_.empty()) return;
    try {
        // Asked again because a callback run by Receive in this same tick may have closed the
        // channel.
        if (!IsConnected() || !client_->Poll(0, engine::SelectMode::Write)) return;
        client_->Send(outgoing_.front());
        // Removed after Send returns, so a throw keeps the frame at the front of the queue.
        outgoing_.pop_front();
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleLog(fmt::format("event channel: write failed: {}", e.what()));
    }
}
