/*
 * Plays a game server for one client at a time on its own thread. Run waits in short slices, gives
 * a new connection to OnClient and has ReadFrames cut the received bytes into payloads, which are
 * recorded and answered through the responder. Other threads set it up, send and wait through the
 * public methods, with mutex_ guarding the settings and records and changed_ waking the waiters.
 * Log, ReadFrames and the methods ending in Locked expect the mutex to be held already. Sending a
 * key board changes the mask of the frames after it, so its place among the sends matters.
 */
#include "support/ScriptedGameServer.h"

#include <array>
#include <stdexcept>

#include "net/CNetBoard.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"

namespace testing_support {

namespace {

// Bounds each wait in Run, so a stop request or a new client is noticed after about 20 ms even
// when nothing arrives.
constexpr int kSliceMs = 20;

// XOR undoes itself, so one function both masks and unmasks: 0x41 with mask 0x0F gives 0x4E, and
// the same mask turns that back into 0x41. The range must lie inside the string.
void XorBytes(std::string& bytes, std::size_t from, std::size_t count, std::uint8_t mask) {
    for (std::size_t i = from; i < from + count; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ mask);
}

}  // namespace

// The thread runs as soon as thread_ is initialised and uses the listener and the other state.
// Members are initialised in the order of their declaration, so thread_ has to stay behind all it
// uses.
ScriptedGameServer::ScriptedGameServer(std::uint16_t port, CNetProtocol protocol)
    : protocol_(std::move(protocol)), listener_(port, 4), thread_([this] { Run(); }) {}

ScriptedGameServer::~ScriptedGameServer() {
    {
        // The lock ends before the join. Run needs the mutex to see stopping_, so joining while
        // holding it would never return.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    thread_.join();
}

void ScriptedGameServer::SetKeyBoardOnAccept(std::optional<TKeyBoard> board) {
    std::lock_guard lock(mutex_);
    keyBoardOnAccept_ = std::move(board);
}

void ScriptedGameServer::SetAnswerHeartbeat(bool on) {
    std::lock_guard lock(mutex_);
    answerHeartbeat_ = on;
}

// The responder is called on the server thread with mutex_ held, so it should return its replies
// rather than call back into this object.
void ScriptedGameServer::SetResponder(std::function<std::vector<std::string>(std::string_view payload)> responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
}

void ScriptedGameServer::SetLog(std::function<void(const std::string&)> log) {
    std::lock_guard lock(mutex_);
    log_ = std::move(log);
}

void ScriptedGameServer::Log(const std::string& line) {
    if (log_) log_(line);
}

void ScriptedGameServer::Run() {
    std::array<char, 8192> buffer{};
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        try {
            bool haveClient;
            {
                // client_ keeps its socket after the connection has ended, so the flag is needed
                // too. Without it the loop would go on polling a dead socket.
                std::lock_guard lock(mutex_);
                haveClient = client_.has_value() && !clientClosed_;
            }
            // With a live client this only looks, because the poll below does the waiting. A new
            // connection is taken even then, and it replaces the old one.
            if (auto accepted = listener_.Accept(haveClient ? 0 : kSliceMs)) {
                OnClient(std::move(*accepted));
                continue;
            }
            if (!haveClient) continue;
            // Only this thread replaces the socket, so it can be read unlocked.
            engine::TcpSocket& client = *client_;
            // This wait is in microseconds: 20 ms is passed as 20000. It runs without the mutex,
            // so other threads can send meanwhile.
            if (!client.Poll(kSliceMs * 1000, engine::SelectMode::Read)) continue;
            std::size_t n = client.Receive(buffer.data(), buffer.size());
            std::lock_guard lock(mutex_);
            // A read of zero bytes is how a stream socket reports that the peer closed its side.
            if (n == 0) {
                clientClosed_ = true;
                Log("client closed the connection");
            } else {
                raw_.append(buffer.data(), n);
                unparsed_.append(buffer.data(), n);
                ReadFrames();
            }
            changed_.notify_all();
        } catch (const std::exception& e) {
            // Unwinding has already released a lock taken in the try block, so locking again
            // works. An exception from the socket or the responder ends this connection only, and
            // the loop goes on accepting.
            std::lock_guard lock(mutex_);
            clientClosed_ = true;
            Log(std::string("connection ended: ") + e.what());
            changed_.notify_all();
        }
    }
}

void ScriptedGameServer::OnClient(engine::TcpSocket accepted) {
    std::lock_guard lock(mutex_);
    if (client_) client_->Close();
    client_ = std::move(accepted);
    // Each reply goes out as it is sent: held back for the client's
    // acknowledgement, the replies to one request would reach the client
    // frames apart.
    try {
        client_->SetNoDelay(true);
    } catch (const std::exception& e) {
        Log(std::string("no-delay switch refused: ") + e.what());
    }
    // Leftover bytes and the key belong to the former connection, and key 0 makes the new one
    // start unmasked. received_ and heartbeats_ are kept, so they run on across clients.
    raw_.clear();
    unparsed_.clear();
    key_ = 0;
    clientClosed_ = false;
    ++clients_;
    Log("client connected from " + client_->RemoteEndpoint());
    if (keyBoardOnAccept_) {
        // The board must go first: it leaves in the clear and sets the key that masks the messages
        // after it.
        SendKeyBoardLocked(*keyBoardOnAccept_);
        for (const std::string& payload : afterKeyBoard_) SendLocked(payload);
    }
    changed_.notify_all();
}

// These go out only with the automatic board in OnClient. A later SendKeyBoard does not repeat
// them.
void ScriptedGameServer::SetMessagesAfterKeyBoard(std::vector<std::string> payloads) {
    std::lock_guard lock(mutex_);
    afterKeyBoard_ = std::move(payloads);
}

void ScriptedGameServer::ReadFrames() {
    const std::string_view prefix = protocol_.outgoingPrefix;
    // Mask 0 stands for no masking: the masked form of the mark is then not tried at all.
    const std::uint8_t mask = key_ != 0 ? protocol_.MaskOf(key_) : 0;
    const std::size_t header = protocol_.OutgoingHeaderLength();
    std::size_t at = 0;
    // The position never passes the end of the buffer, so the unsigned subtraction cannot wrap.
    while (unparsed_.size() - at >= header) {
        // The client masks a frame or sends it clear frame by frame; the mark
        // tells which.
        bool masked = false;
        if (unparsed_.compare(at, prefix.size(), prefix) != 0) {
            bool maskedMark = mask != 0;
            for (std::size_t i = 0; maskedMark && i < prefix.size(); ++i)
                maskedMark = (static_cast<std::uint8_t>(unparsed_[at + i]) ^ mask) ==
                             static_cast<std::uint8_t>(prefix[i]);
            if (!maskedMark) {
                Log("frame with a wrong mark dropped");
                at += header;
                continue;
            }
            masked = true;
        }
        // Works on a copy because the payload may not have arrived yet. The buffer has to keep the
        // bytes as received, or the next call would unmask the header twice.
        std::string head = unparsed_.substr(at, header);
        if (masked) XorBytes(head, 0, header, mask);
        std::size_t length = CPacketCodec::DecodeUInt16(std::string_view(head).substr(prefix.size(), 2));
        // The length counts the payload alone. A partial frame stays in the buffer until more
        // bytes come.
        if (unparsed_.size() - at - header < length) break;
        std::string payload = unparsed_.substr(at + header, length);
        if (masked) XorBytes(payload, 0, length, mask);
        at += header + length;
        // An answered heartbeat is not left out of the rest: it still reaches the responder and
        // received_, so WaitForMessages counts it.
        if (payload.size() >= 2 && static_cast<std::uint8_t>(payload[0]) == CNetProtocol::kModuleHeartbeat &&
            static_cast<std::uint8_t>(payload[1]) == CNetProtocol::kCommandHeartbeat && answerHeartbeat_) {
            ++heartbeats_;
            Log("heartbeat answered");
            SendLocked(payload);
        } else if (payload.size() >= 2) {
            Log("received module " + std::to_string(static_cast<std::uint8_t>(payload[0])) + " command " +
                std::to_string(static_cast<std::uint8_t>(payload[1])) + " (" + std::to_string(payload.size()) +
                " bytes)");
        }
        std::vector<std::string> replies;
        if (responder_) replies = responder_(payload);
        // The payload is moved away here, so this has to follow the responder, which reads it
        // through a view.
        received_.push_back({std::move(payload), masked});
        // The replies to one request go out in one write, so they reach the
        // client together however the machine schedules this thread.
        std::string answer;
        for (const std::string& reply : replies) answer += FrameLocked(reply);
        if (!answer.empty()) client_->Send(answer);
    }
    unparsed_.erase(0, at);
}

// client_ is never emptied, so this stays true after the first client has left.
bool ScriptedGameServer::WaitForClient(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return client_.has_value(); });
}

int ScriptedGameServer::ClientCount() const {
    std::lock_guard lock(mutex_);
    return clients_;
}

// Counts from the start of the server, not from the call: to wait for one more message, pass the
// present number plus one.
bool ScriptedGameServer::WaitForMessages(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return received_.size() >= count; });
}

std::vector<ScriptedGameServer::TReceived> ScriptedGameServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::string ScriptedGameServer::RawReceived() const {
    std::lock_guard lock(mutex_);
    return raw_;
}

// The raw bytes are cleared for each new client, so this count covers the current connection only.
bool ScriptedGameServer::WaitForRawBytes(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return raw_.size() >= count; });
}

bool ScriptedGameServer::WaitForClientClose(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return clientClosed_; });
}

int ScriptedGameServer::HeartbeatsAnswered() const {
    std::lock_guard lock(mutex_);
    return heartbeats_;
}

// Builds the clear form: a two-byte mark, a 16-bit length and the payload, so 5 payload bytes make
// a 9-byte frame. The length field holds 65535 at most.
std::string ScriptedGameServer::Frame(std::string_view payload, const CNetProtocol& protocol) {
    std::string frame(reinterpret_cast<const char*>(protocol.incomingMark.data()), 2);
    CPacketCodec::AppendUInt16(frame, static_cast<std::uint16_t>(payload.size()));
    frame.append(payload);
    return frame;
}

std::string ScriptedGameServer::FrameLocked(std::string_view payload) const {
    std::string frame = Frame(payload, protocol_);
    // The mark and length are masked along with the payload. This direction uses ReceiveMaskOf,
    // while ReadFrames undoes the client's frames with MaskOf.
    if (key_ != 0) XorBytes(frame, 0, frame.size(), protocol_.ReceiveMaskOf(key_));
    return frame;
}

void ScriptedGameServer::SendLocked(std::string_view payload) {
    if (!client_) throw std::runtime_error("ScriptedGameServer: no client to send to");
    client_->Send(FrameLocked(payload));
}

void ScriptedGameServer::Send(std::string_view payload) {
    std::lock_guard lock(mutex_);
    SendLocked(payload);
}

// Adds no mark, length or mask, so a caller can send a frame in pieces or one that is malformed.
void ScriptedGameServer::SendRaw(std::string_view bytes) {
    std::lock_guard lock(mutex_);
    if (!client_) throw std::runtime_error("ScriptedGameServer: no client to send to");
    client_->Send(bytes);
}

std::string ScriptedGameServer::KeyBoardMessage(const TKeyBoard& board, const CNetProtocol& protocol) {
    std::string message;
    message.push_back(static_cast<char>(CNetProtocol::kModuleLogin));
    message.push_back(static_cast<char>(CNetProtocol::kCommandKeyBoard));
    message.push_back(static_cast<char>(board.serverText.size() & 0xFF));
    message.append(board.serverText.substr(0, 255));
    message.append(CNetBoard::BuildBoardBlock(protocol, board.keyByte, board.selector));
    return message;
}

void ScriptedGameServer::SendKeyBoardLocked(const TKeyBoard& board) {
    // The client cannot unmask anything before it has read the board, so the key is cleared for
    // this one frame and set only after the send. With the two swapped, the board itself would go
    // out masked.
    key_ = 0;
    SendLocked(KeyBoardMessage(board, protocol_));
    key_ = CNetBoard::KeyFor(protocol_, board.keyByte);
    Log("key board sent");
}

void ScriptedGameServer::SendKeyBoard(const TKeyBoard& board) {
    std::lock_guard lock(mutex_);
    SendKeyBoardLocked(board);
}

std::int32_t ScriptedGameServer::Key() const {
    std::lock_guard lock(mutex_);
    return key_;
}

void ScriptedGameServer::CloseClient() {
    std::lock_guard lock(mutex_);
    if (client_) {
        // Shuts the connection down but keeps the socket object, since Run may be polling it at
        // this moment without the lock.
        client_->Shutdown(engine::SocketShutdown::Both);
        clientClosed_ = true;
    }
    changed_.notify_all();
}

}  // namespace testing_support
