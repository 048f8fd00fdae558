#include "net/CNetClient.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <iterator>

#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "net/CPacketCodec.h"
#include "engine/objects/Time.h"
#include "engine/objects/World.h"

namespace {

constexpr std::string_view kContext = "CNetClient";
// Sent frames whose storage is kept for the next ones.
constexpr std::size_t kSpareFrames = 4;

void XorBytes(char* bytes, std::size_t count, std::uint8_t mask) {
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ mask);
}

}  // namespace

CNetClient::CNetClient(bool threaded, CNetProtocol protocol)
    : threaded_(threaded), protocol_(std::move(protocol)), receiveBuffer_(static_cast<std::size_t>(kInitialReceiveBufferSize)) {
    try {
        socket_.SetLinger(false, 0);
        socket_.SetReceiveBufferSize(kInitialReceiveBufferSize);
        socket_.SetSendBufferSize(kSendBufferSize);
    } catch (const std::exception& e) {
        CScreenLogger::Log(fmt::format("net client: socket options failed: {}", e.what()));
    }
    MakeEndpointText();
    if (threaded_) receiveThread_ = std::thread([this] { ReceiveLoop(); });
}

CNetClient::~CNetClient() {
    running_ = false;
    if (receiveThread_.joinable()) receiveThread_.join();
    if (connectThread_.joinable()) connectThread_.join();
    StopWatch();
    socket_.Close();
}

void CNetClient::SetTarget(std::string host, std::uint16_t port) {
    TLock scope(*this);
    host_ = std::move(host);
    port_ = port;
    targetSet_ = !host_.empty() && port_ != 0;
    MakeEndpointText();
}

void CNetClient::MakeEndpointText() {
    ++*textChanges_;
    endpointText_.clear();
    fmt::format_to(std::back_inserter(endpointText_), "{}{}{}", host_, kEndpointSeparator, port_);
}

void CNetClient::NewSocket() {
    StopWatch();
    watchRefused_ = false;
    socket_ = engine::TcpSocket();
    noDelayKnown_ = false;
    statusQuiet_ = false;
    socket_.SetLinger(false, 0);
}

void CNetClient::Open(std::source_location caller) {
    try {
        if (host_.empty() || IsConnected() || connecting_) return;
        key_ = 0;
        CloseSocket(CScreenLogger::OperationName(std::source_location::current().function_name()) + " < " +
                    CScreenLogger::OperationName(caller.function_name()));
        if (connectThread_.joinable()) connectThread_.join();
        {
            TLock scope(*this);
            NewSocket();
            // A frame cut short by the last connection would swallow the
            // start of the next one's stream.
            receiveAccumulator_.clear();
            receiveHead_ = 0;
            unmaskedEnd_ = 0;
            framesBeforeKey_ = 0;
            keyBoardTaken_ = false;
            streamBroken_ = false;
        }
        connecting_ = true;
        if (!threaded_) ConnectNow();
        else connectThread_ = std::thread([this] { ConnectNow(); });
    } catch (const std::exception& e) {
        if (AppGlobals::IsSceneFlowLogOn()) CScreenLogger::Log(e.what());
    }
}

void CNetClient::ConnectNow() {
    TLock scope(*this);
    if (!threaded_) {
        // Begun here, followed up each frame by AdvanceConnect.
        try {
            connectDeadline_ = engine::Time::realtimeSinceStartup() + connectTimeout_;
            socket_.BeginConnect(host_, port_);
        } catch (const std::exception& e) {
            FailConnect(e);
            return;
        }
        AdvanceConnect();
        return;
    }
    try {
        try {
            socket_.Connect(host_, port_, kThreadedConnectTimeoutMs);
        } catch (const engine::SocketError& e) {
            if (AppGlobals::IsNetLogOn())
                CScreenLogger::ConsoleWarning(fmt::format("connect to {}:{} failed: {}", host_, port_, e.what()));
        }
        if (!socket_.Connected()) socket_.Shutdown(engine::SocketShutdown::Receive);
    } catch (const std::exception&) {
        // Shutting down an unconnected socket fails; nothing more to undo.
    }
    connecting_ = false;
}

void CNetClient::AdvanceConnect() {
    if (threaded_ || !connecting_) return;
    TLock scope(*this);
    try {
        if (socket_.PollConnect(0)) {
            connecting_ = false;
            return;
        }
        if (engine::Time::realtimeSinceStartup() >= connectDeadline_)
            throw engine::SocketError(fmt::format("Connect to {}:{}", host_, port_), ETIMEDOUT,
                                      fmt::format("no answer in {} s", connectTimeout_));
    } catch (const std::exception& e) {
        FailConnect(e);
    }
}

void CNetClient::FailConnect(const std::exception& error) {
    if (AppGlobals::IsNetLogOn())
        CScreenLogger::ConsoleWarning(fmt::format("connect to {}:{} failed: {}", host_, port_, error.what()));
    // The half-made connection goes with its socket; the next Open makes a new one.
    StopWatch();
    socket_.Close();
    connecting_ = false;
}

bool CNetClient::IsConnected() {
    if (connecting_) AdvanceConnect();
    try {
        TLock scope(*this);
        if (!socket_.Connected()) return false;
        if (!threaded_ && QuietLook(engine::Time::frameCount())) return true;
        const auto [readable, writable] = socket_.PollNow();
        if (!threaded_) {
            readableAtCheck_ = readable;
            quiet_ = !readable && writable && watcher_.watching();
        }
        if (!readable && !writable) return false;
        if (readable) {
            char probe;
            if (socket_.Receive(&probe, 1, engine::SocketFlags::Peek) == 0) return false;
        }
        return true;
    } catch (const std::exception& e) {
        CScreenLogger::ConsoleWarning(fmt::format("net client state: {}", e.what()));
        return false;
    }
}

bool CNetClient::IdleThisFrame(int frame) {
    // What would make the frame do anything is read before the look, so
    // that a busy frame leaves the whole look to its IsConnected.
    if (threaded_ || connecting_ || !quiet_ || keyBoardTaken_ || pendingSendBytes_ != 0 || !received_.empty() ||
        !socket_.Connected())
        return false;
    return QuietLook(frame);
}

bool CNetClient::QuietLook(int frame) {
    if (frame != checkFrame_) NoteFrameStart();
    checkFrame_ = frame;
    // Taken in every look, so the watcher's news is never older than the last look.
    if (!QuietSinceLastLook() || !paced_) return false;
    readableAtCheck_ = false;
    return true;
}

bool CNetClient::QuietSinceLastLook() {
    if (!watcher_.watching()) {
        quiet_ = false;
        if (watchRefused_) return false;
        if (!watcher_.Watch(socket_.NativeHandle())) {
            watchRefused_ = true;
            CScreenLogger::ConsoleWarning("net client: the socket cannot be watched; it is asked every frame");
        }
        return false;
    }
    // Taken before the look that follows, so what comes during it shows next time.
    const std::uint8_t seen = watcher_.Take();
    if (seen == 0) return quiet_;
    quiet_ = false;
    if (seen & CSocketWatcher::kStopped) {
        StopWatch();
        watchRefused_ = true;
        CScreenLogger::ConsoleWarning("net client: the socket's watch ended; it is asked every frame");
    }
    return false;
}

void CNetClient::NoteFrameStart() {
    // The frame's own reading of the steady clock where the world has one
    // (the client's frame clock), so a frame reads the clock once.
    engine::World* world = engine::World::Current();
    const double now = world ? world->FrameSteadySeconds()
                             : std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    paced_ = checkFrame_ >= 0 && now - frameStart_ >= std::chrono::duration<double>(kPacedFrameGap).count();
    frameStart_ = now;
}

void CNetClient::StopWatch() noexcept {
    watcher_.Stop();
    quiet_ = false;
}

void CNetClient::CloseSocket(std::source_location caller) {
    CloseSocket(CScreenLogger::OperationName(caller.function_name()));
}

void CNetClient::CloseSocket(std::string_view callers) {
    bool wasOpen = false;
    {
        TLock scope(*this);
        wasOpen = socket_.Connected() || socket_.Connecting();
        StopWatch();
        if (wasOpen) {
            try {
                socket_.Shutdown(engine::SocketShutdown::Receive);
            } catch (const std::exception&) {
                // The peer may have gone first; closing is all that is left.
            }
            socket_.Close();
        }
        connecting_ = false;
    }
    // A close with no connection up or under way (the one before every
    // connect) closes nothing worth a line.
    if (wasOpen && AppGlobals::IsNetLogOn())
        CScreenLogger::ConsoleLog(fmt::format("net client: socket closed by {}", callers));
}

void CNetClient::Poll() {
    if (threaded_) return;
    if (IsConnected()) Pump(NothingToReadThisFrame());
}

void CNetClient::Poll(bool connected) {
    if (threaded_) return;
    if (connected) Pump(NothingToReadThisFrame());
}

void CNetClient::Pump() { Pump(false); }

void CNetClient::Pump(bool nothingToRead) {
    TLock scope(*this);
    ReceiveAvailable(nothingToRead);
    // A stream found broken has closed the socket; the sends wait for the next connection.
    if (socket_.IsOpen()) FlushSends();
}

bool CNetClient::NothingToReadThisFrame() const {
    return !threaded_ && checkFrame_ == engine::Time::frameCount() && !readableAtCheck_;
}

void CNetClient::ReceiveAvailable(bool nothingToRead) {
    // The frame's readiness check found nothing to read: the socket is not
    // asked again; what arrives since is read in the next frame.
    if (!nothingToRead && socket_.Available() > 0) {
        std::size_t n = socket_.Receive(receiveBuffer_.data(), receiveBuffer_.size());
        if (n > 0) AcceptReceived(std::string_view(receiveBuffer_.data(), n));
        else CutFrames();
    } else {
        CutFrames();
    }
}

void CNetClient::AcceptReceived(std::string_view bytes) {
    TLock scope(*this);
    if (streamBroken_) return;  // until the next Open
    receiveAccumulator_.append(bytes);
    // The socket reads grow with the backlog up to one whole frame, never past it.
    std::size_t backlog = std::min(receiveAccumulator_.size() - receiveHead_, kMaxFrameBytes);
    if (receiveBuffer_.size() < backlog) receiveBuffer_.resize(backlog);
    CutFrames();
}

void CNetClient::UnmaskUpTo(std::size_t end) {
    end = std::min(end, receiveAccumulator_.size());
    if (end <= unmaskedEnd_) return;
    if (std::int32_t key = key_; key != 0)
        XorBytes(receiveAccumulator_.data() + unmaskedEnd_, end - unmaskedEnd_, protocol_.ReceiveMaskOf(key));
    unmaskedEnd_ = end;
}

void CNetClient::CutFrames() {
    // Every complete frame is cut, zero-length ones included (they carry
    // nothing and are skipped), so what stays is less than one frame. Bytes
    // are unmasked only as their frame is cut: the frames after a key board
    // travel under the key it carries, so cutting waits behind a key board
    // until it has been taken and handled.
    if (framesBeforeKey_ == 0) {
        // The frames to cut hold fewer payload bytes than there are bytes
        // left, and each payload kept takes a header and a byte at least.
        const std::size_t uncut = receiveAccumulator_.size() - receiveHead_;
        received_.Reserve(uncut / (kHeaderLength + 1), uncut);
    }
    while (framesBeforeKey_ == 0) {
        std::size_t remaining = receiveAccumulator_.size() - receiveHead_;
        if (remaining < kHeaderLength) break;
        UnmaskUpTo(receiveHead_ + kHeaderLength);
        const char* header = receiveAccumulator_.data() + receiveHead_;
        auto first = static_cast<std::uint8_t>(header[0]);
        auto second = static_cast<std::uint8_t>(header[1]);
        if (first != protocol_.incomingMark[0] || second != protocol_.incomingMark[1]) {
            BreakStream(first, second);
            return;
        }
        std::size_t length = CPacketCodec::DecodeUInt16(std::string_view(header + 2, 2));
        if (remaining - kHeaderLength < length) break;
        UnmaskUpTo(receiveHead_ + kHeaderLength + length);
        header = receiveAccumulator_.data() + receiveHead_;
        if (length > 0) received_.Push(std::string_view(header + kHeaderLength, length));
        receiveHead_ += kHeaderLength + length;
        if (length >= 2 && static_cast<std::uint8_t>(header[kHeaderLength]) == kKeyBoardModule &&
            static_cast<std::uint8_t>(header[kHeaderLength + 1]) == kKeyBoardCommand)
            framesBeforeKey_ = framesTaken_ + received_.size();
    }
    // The cut bytes are let go once they outweigh the rest, so each byte is
    // moved at most about once however slowly a long frame trickles in.
    std::size_t rest = receiveAccumulator_.size() - receiveHead_;
    if (rest == 0) {
        receiveAccumulator_.clear();
        receiveHead_ = 0;
        unmaskedEnd_ = 0;
    } else if (receiveHead_ >= rest) {
        receiveAccumulator_.erase(0, receiveHead_);
        unmaskedEnd_ -= receiveHead_;
        receiveHead_ = 0;
    }
}

void CNetClient::BreakStream(std::uint8_t first, std::uint8_t second) {
    // Past a wrong mark no frame boundary can be trusted again: the rest of
    // the stream is dropped and the connection-loss path takes over.
    CScreenLogger::LogError(fmt::format(
        "net client: broken stream from {}:{}: a frame starts {:02X} {:02X} instead of {:02X} {:02X}; "
        "connection closed",
        host_, port_, first, second, protocol_.incomingMark[0], protocol_.incomingMark[1]));
    std::string().swap(receiveAccumulator_);
    receiveHead_ = 0;
    unmaskedEnd_ = 0;
    streamBroken_ = true;
    StopWatch();
    if (socket_.Connected()) {
        try {
            socket_.Shutdown(engine::SocketShutdown::Both);
        } catch (const std::exception&) {
            // The peer may have gone already; closing is what matters.
        }
    }
    socket_.Close();
}

void CNetClient::EnqueueSend(std::string_view payload, bool scramble) {
    try {
        if (payload.size() > CNetProtocol::kMaxPayload) {
            CScreenLogger::LogError(fmt::format("net client: a {}-byte payload cannot be framed; not sent",
                                                payload.size()));
            return;
        }
        TPendingFrame frame;
        frame.scramble = scramble;
        TLock scope(*this);
        if (!spareFrameBytes_.empty()) {
            frame.bytes = std::move(spareFrameBytes_.back());
            spareFrameBytes_.pop_back();
            frame.bytes.clear();
        }
        frame.bytes.reserve(protocol_.OutgoingHeaderLength() + payload.size());
        frame.bytes.append(protocol_.outgoingPrefix);
        CPacketCodec::AppendUInt16(frame.bytes, static_cast<std::uint16_t>(payload.size()));
        frame.bytes.append(payload);
        pendingSendBytes_ += frame.bytes.size();
        sendQueue_.push_back(std::move(frame));
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
    }
}

void CNetClient::FlushSends() {
    if (sendHead_ == sendQueue_.size()) return;
    // One pump sends at most one receive buffer's worth; each frame is masked
    // with the key of this moment, so frames queued across a reconnect
    // follow the new connection's key.
    std::size_t capacity = receiveBuffer_.size();
    std::size_t filled = 0;
    const std::int32_t key = key_;
    const std::uint8_t mask = key != 0 ? protocol_.MaskOf(key) : 0;
    while (filled < capacity && sendHead_ < sendQueue_.size()) {
        TPendingFrame& frame = sendQueue_[sendHead_];
        std::size_t n = std::min(capacity - filled, frame.bytes.size() - frame.taken);
        std::copy_n(frame.bytes.data() + frame.taken, n, receiveBuffer_.data() + filled);
        if (frame.scramble && mask != 0) XorBytes(receiveBuffer_.data() + filled, n, mask);
        frame.taken += n;
        filled += n;
        if (frame.taken == frame.bytes.size()) {
            if (spareFrameBytes_.size() < kSpareFrames) spareFrameBytes_.push_back(std::move(frame.bytes));
            ++sendHead_;
        }
    }
    if (sendHead_ == sendQueue_.size()) {
        sendQueue_.clear();
        sendHead_ = 0;
    }
    pendingSendBytes_ -= filled;
    quiet_ = false;
    std::size_t offset = 0;
    while (offset < filled) offset += socket_.Send(receiveBuffer_.data() + offset, filled - offset);
}

std::optional<std::string> CNetClient::DequeueMessage() {
    try {
        TLock scope(*this);
        if (keyBoardTaken_) {
            // The key board taken last time has been handled: its key is in
            // force, so the bytes behind it can be cut now.
            keyBoardTaken_ = false;
            CutFrames();
        }
        if (received_.empty()) return std::nullopt;
        std::string payload(received_.Front());
        received_.DropFront(1);
        if (framesBeforeKey_ > 0 && --framesBeforeKey_ == 0) keyBoardTaken_ = true;
        return payload;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(kContext, e);
        return std::nullopt;
    }
}

void CNetClient::TakeMessages(CPayloadQueue& batch) {
    batch.clear();
    TLock scope(*this);
    if (keyBoardTaken_) {
        keyBoardTaken_ = false;
        CutFrames();
    }
    batch.swap(received_);
    framesTaken_ = batch.size();
}

void CNetClient::ReturnMessages(CPayloadQueue& batch, std::size_t handled) {
    handled = std::min(handled, batch.size());
    TLock scope(*this);
    framesTaken_ = 0;
    if (framesBeforeKey_ > 0) {
        if (handled >= framesBeforeKey_) {
            // The key board has been handled: its key is in force for the next cut.
            framesBeforeKey_ = 0;
            keyBoardTaken_ = true;
        } else {
            framesBeforeKey_ -= handled;
        }
    }
    if (handled < batch.size()) {
        // The rest of the batch goes back ahead of what arrived meanwhile.
        batch.DropFront(handled);
        batch.Append(received_);
        batch.swap(received_);
    }
    batch.clear();
}

void CNetClient::SetKey(std::int32_t key) { key_ = key; }

void CNetClient::SetProtocol(CNetProtocol protocol) {
    TLock scope(*this);
    protocol_ = std::move(protocol);
    // The bytes still uncut are read against the new mark by the next pump.
    quiet_ = false;
}

std::string CNetClient::GetEndpointText() const {
    std::string text;
    EndpointTextInto(text);
    return text;
}

std::string CNetClient::GetStatusText() {
    std::string text;
    StatusTextInto(text);
    return text;
}

void CNetClient::EndpointTextInto(std::string& out) const {
    if (out != endpointText_) out.assign(endpointText_);
}

void CNetClient::StatusTextInto(std::string& out) {
    const std::string_view text = StatusText();
    if (out != text) out.assign(text);
}

std::string_view CNetClient::StatusText() {
    if (!targetSet_ || !socket_.IsOpen() || !socket_.Connected()) return kNotConnectedText;
    if (statusQuiet_ && NothingToReadThisFrame()) return statusText_;
    TLock scope(*this);
    // The no-delay switch is only ever the socket's own: read once a socket.
    if (!noDelayKnown_) {
        noDelay_ = socket_.NoDelay();
        noDelayKnown_ = true;
    }
    // Nothing readable at the frame's readiness check: nothing is available.
    const int available = NothingToReadThisFrame() ? 0 : socket_.Available();
    if (!statusShown_ || available != shownAvailable_ || noDelay_ != shownNoDelay_) {
        ++*textChanges_;
        statusText_.clear();
        fmt::format_to(std::back_inserter(statusText_), "connected: {}\navailable: {}\nno delay: {}", true,
                       available, noDelay_);
        statusShown_ = true;
        shownAvailable_ = available;
        shownNoDelay_ = noDelay_;
    }
    statusQuiet_ = available == 0;
    return statusText_;
}

std::string CNetClient::GetRemoteAddressText() {
    if (IsConnected()) return socket_.RemoteAddress();
    return std::string(kNoRemoteText);
}

std::size_t CNetClient::QueuedMessageCount() {
    TLock scope(*this);
    return received_.size();
}

std::size_t CNetClient::PendingSendBytes() {
    TLock scope(*this);
    return pendingSendBytes_;
}

void CNetClient::ReceiveLoop() {
    while (running_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kReceiveLoopIntervalMs));
        if (!running_) break;
        try {
            if (IsConnected()) Pump();
        } catch (const std::exception& e) {
            CScreenLogger::LogException(kContext, e);
        }
    }
}
