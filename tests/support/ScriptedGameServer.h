#pragma once
// A stand-in game server on a loopback port: accepts the client (a new
// client replaces the old one), reads real frames (its incoming mark is the
// client's outgoing prefix), unmasks them once the key has been exchanged,
// records every payload, and sends framed, masked replies. It can send the
// key board of module 2 command 52 when a client connects and answer the
// heartbeat. Used by the tests and, as a program, by tools/devserver.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/io/TcpListener.h"
#include "engine/io/TcpSocket.h"
#include "net/CNetProtocol.h"

namespace testing_support {

class ScriptedGameServer {
public:
    static constexpr std::chrono::milliseconds kDefaultWait{5000};

    struct TKeyBoard {
        std::uint8_t keyByte = 0x42;
        std::uint8_t selector = 57;  // grid 0, row 5, column 7
        std::string serverText;      // code-page bytes ahead of the board
    };
    struct TReceived {
        std::string payload;
        bool masked = false;
    };

    // Port 0 takes any free port. The protocol's values are the server's
    // side of the ones its client uses.
    explicit ScriptedGameServer(std::uint16_t port = 0, CNetProtocol protocol = CNetProtocol::Current());
    ~ScriptedGameServer();
    ScriptedGameServer(const ScriptedGameServer&) = delete;
    ScriptedGameServer& operator=(const ScriptedGameServer&) = delete;

    std::uint16_t Port() const { return listener_.LocalPort(); }

    // Behaviours, set before the client connects.
    void SetKeyBoardOnAccept(std::optional<TKeyBoard> board);
    void SetAnswerHeartbeat(bool on);
    // Payloads sent, masked, right after the key board on every accept.
    void SetMessagesAfterKeyBoard(std::vector<std::string> payloads);
    // Answers each received payload (on the server's thread) with the
    // payloads it returns, sent in order in one write; the login side's script.
    void SetResponder(std::function<std::vector<std::string>(std::string_view payload)> responder);
    // Sees every line the server would log (the devserver prints them).
    void SetLog(std::function<void(const std::string&)> log);

    bool WaitForClient(std::chrono::milliseconds wait = kDefaultWait);
    // Clients accepted so far.
    int ClientCount() const;
    bool WaitForMessages(std::size_t count, std::chrono::milliseconds wait = kDefaultWait);
    std::vector<TReceived> Received() const;
    // The current client's bytes as they came off the wire.
    std::string RawReceived() const;
    bool WaitForRawBytes(std::size_t count, std::chrono::milliseconds wait = kDefaultWait);
    bool WaitForClientClose(std::chrono::milliseconds wait = kDefaultWait);
    int HeartbeatsAnswered() const;

    // A framed payload, masked once the key is set.
    void Send(std::string_view payload);
    // Bytes exactly as given.
    void SendRaw(std::string_view bytes);
    // The 2/52 message in the clear; every later byte in both directions is masked.
    void SendKeyBoard(const TKeyBoard& board);
    static std::string KeyBoardMessage(const TKeyBoard& board,
                                       const CNetProtocol& protocol = CNetProtocol::Current());
    // An incoming frame (mark, length, payload) in the clear.
    static std::string Frame(std::string_view payload, const CNetProtocol& protocol = CNetProtocol::Current());
    const CNetProtocol& protocol() const noexcept { return protocol_; }
    std::int32_t Key() const;
    void CloseClient();

private:
    void Run();
    void OnClient(engine::TcpSocket accepted);
    void ReadFrames();
    void Log(const std::string& line);
    std::string FrameLocked(std::string_view payload) const;  // masked under the current key
    void SendLocked(std::string_view payload);
    void SendKeyBoardLocked(const TKeyBoard& board);

    const CNetProtocol protocol_;
    engine::TcpListener listener_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<engine::TcpSocket> client_;
    std::string raw_;          // the current client's bytes as received
    std::string unparsed_;     // not yet cut into frames
    std::vector<TReceived> received_;
    std::optional<TKeyBoard> keyBoardOnAccept_;
    std::vector<std::string> afterKeyBoard_;
    bool answerHeartbeat_ = true;
    std::function<void(const std::string&)> log_;
    std::function<std::vector<std::string>(std::string_view)> responder_;
    std::int32_t key_ = 0;
    int clients_ = 0;
    int heartbeats_ = 0;
    bool clientClosed_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace testing_support
