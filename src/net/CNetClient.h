#pragma once
// The TCP client of the game connection: connects to the server, cuts the
// incoming byte stream into frames and queues their payloads, frames and
// sends outgoing payloads, and masks the wire bytes once a wire key is set.
// Unthreaded, its owner pumps it once per frame on the main thread; threaded,
// a receive thread pumps it every 100 ms and connecting runs on a thread.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/lib/Monitor.h"
#include "engine/io/TcpSocket.h"
#include "net/CNetProtocol.h"
#include "net/CPayloadQueue.h"
#include "net/CSocketWatcher.h"

// Aligned so that what an idle frame reads sits in its first two cache lines.
class alignas(64) CNetClient {
public:
    static constexpr std::uint8_t kHeaderLength = 4;
    static constexpr std::int32_t kInitialReceiveBufferSize = 8192;
    static constexpr std::int32_t kSendBufferSize = 65536;
    static constexpr int kThreadedConnectTimeoutMs = 500;
    static constexpr int kReceiveLoopIntervalMs = 100;
    // Frames that start at least this far apart in real time count as paced.
    static constexpr std::chrono::milliseconds kPacedFrameGap{8};
    // An unthreaded connect that has not completed in this many seconds of
    // frame time fails; the configuration sets it for the game's connection.
    static constexpr double kDefaultConnectTimeout = 5.0;
    // The largest frame: a header and a payload of the 16-bit length's most.
    static constexpr std::size_t kMaxFrameBytes = kHeaderLength + 0xFFFF;
    // The message that carries the wire key for the frames after it.
    static constexpr std::uint8_t kKeyBoardModule = 2;
    static constexpr std::uint8_t kKeyBoardCommand = 52;

    static constexpr std::string_view kEndpointSeparator = ":";
    static constexpr std::string_view kNotConnectedText = "not connected";
    static constexpr std::string_view kNoRemoteText = "(no remote address)";

    // The protocol's values are the client's own copy, read on the hot paths.
    explicit CNetClient(bool threaded, CNetProtocol protocol = CNetProtocol::Current());
    ~CNetClient();
    CNetClient(const CNetClient&) = delete;
    CNetClient& operator=(const CNetClient&) = delete;

    void SetTarget(std::string host, std::uint16_t port);
    // Connects to the target unless already connected or connecting. The
    // wire key and any partly received frame of the last connection go;
    // frames queued for sending stay and go out after the connect.
    // Unthreaded, the connect never blocks: it is begun here and followed
    // up by every IsConnected until it is made, refused or timed out.
    void Open(std::source_location caller = std::source_location::current());
    // Whether the socket is connected and the peer has not closed it.
    // Unthreaded, in frames paced apart as the client runs them, a watcher
    // thread tells when anything came: while nothing did since a look that
    // found the socket quiet, the answer costs no system call. Frames run
    // back to back ask the socket, so they see bytes the moment they come.
    bool IsConnected();
    // The look of an unthreaded client in a paced frame with nothing to do:
    // true when the socket is connected and quiet since the last look by the
    // watcher's account, and nothing waits to be cut, sent or taken. It then
    // stands for the frame's IsConnected (true) and for its Poll and take,
    // which would find nothing. False: nothing was left undone that the
    // frame's IsConnected does not do as always.
    bool IdleThisFrame(int frame);
    bool IsConnecting() const noexcept { return connecting_; }
    void SetConnectTimeout(double seconds) noexcept { connectTimeout_ = seconds; }
    double connectTimeout() const noexcept { return connectTimeout_; }
    // Closes the socket. With the network log on, the line names the methods
    // that called for it ("CNetClient::Open < CNetConnection::RunConnectAttempts"),
    // so the close before a connect does not read as a lost connection.
    void CloseSocket(std::source_location caller = std::source_location::current());
    void CloseSocket(std::string_view callers);
    // Unthreaded mode: when connected, Pump. Threaded: nothing. A readiness
    // check of this frame that found nothing to read is not repeated.
    void Poll();
    // The same with IsConnected's answer of this frame already known.
    void Poll(bool connected);
    // Receives what is available and sends at most one buffer's worth.
    // Socket errors propagate.
    void Pump();

    // Frames the payload and queues it. It is masked when it goes out, with
    // the key in force then, if `scramble` is set and that key gives a mask.
    // A payload that does not fit the 16-bit length field is refused with
    // an error line.
    void EnqueueSend(std::string_view payload, bool scramble);
    // The oldest received payload, whole; none when nothing is queued.
    std::optional<std::string> DequeueMessage();
    // A dispatch pass's take: every queued payload moves into `batch`
    // (emptied first) under one lock, oldest first; the two swap storage, so
    // a take copies nothing. Until the batch is given
    // back, the frames that arrive queue behind it. A key board in the batch
    // is its last payload: the frames behind it are cut once it is given
    // back as handled.
    void TakeMessages(CPayloadQueue& batch);
    // Ends a take: the first `handled` payloads of the batch are done with;
    // the rest go back to the head of the queue, ahead of what arrived since.
    void ReturnMessages(CPayloadQueue& batch, std::size_t handled);
    // Received bytes as the socket would deliver them: unmasked under the
    // current key, then every complete frame is cut. A frame that does not
    // start with the frame mark means the stream is broken: the connection
    // is closed with an error line and the bytes still uncut are dropped.
    void AcceptReceived(std::string_view bytes);

    const CNetProtocol& protocol() const noexcept { return protocol_; }
    // Takes effect for the bytes cut and frames sent from now on.
    void SetProtocol(CNetProtocol protocol);

    void SetKey(std::int32_t key);
    std::int32_t GetKey() const noexcept { return key_.load(std::memory_order_relaxed); }

    std::string GetEndpointText() const;
    std::string GetStatusText();
    // The endpoint and status texts written into `out`, which is left as it
    // is when it already reads so (a kept buffer, filled without allocating
    // once it is large enough).
    void EndpointTextInto(std::string& out) const;
    void StatusTextInto(std::string& out);
    // The same texts as the client keeps them, valid until it changes them
    // (the status text at the next StatusText, the endpoint at SetTarget):
    // an overlay drawing them each frame copies and compares nothing.
    std::string_view EndpointText() const noexcept { return endpointText_; }
    std::string_view StatusText();
    // Counts the changes of those two texts, so that an overlay can tell an
    // unchanged frame from the count alone.
    std::uint64_t textChanges() const noexcept { return *textChanges_; }
    // Keeps that count in `counter` from now on, going on from the count so
    // far: its owner reads it on its own line in every idle frame. It must
    // outlive the client.
    void KeepTextChangesIn(std::uint64_t& counter) noexcept {
        counter = *textChanges_;
        textChanges_ = &counter;
    }
    std::string GetRemoteAddressText();

    const std::string& host() const noexcept { return host_; }
    std::uint16_t port() const noexcept { return port_; }
    bool threaded() const noexcept { return threaded_; }
    std::size_t QueuedMessageCount();
    std::size_t PendingSendBytes();
    std::size_t ReceiveBufferSize() const noexcept { return receiveBuffer_.size(); }
    // Bytes held for receiving: the receive buffer and the uncut backlog.
    std::size_t ReceiveStorageBytes() const noexcept {
        return receiveBuffer_.capacity() + receiveAccumulator_.capacity();
    }

private:
    // Unthreaded, only the owner's thread touches the client (the watcher
    // thread keeps to its own flag), so only a threaded client locks.
    class TLock {
    public:
        explicit TLock(CNetClient& client) : monitor_(client.threaded_ ? &client.lock_ : nullptr) {
            if (monitor_) monitor_->Enter();
        }
        ~TLock() {
            if (monitor_) monitor_->Exit();
        }
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        engine::Monitor* monitor_;
    };

    struct TPendingFrame {
        std::string bytes;  // clear form; masked as it is taken for sending
        bool scramble = false;
        std::size_t taken = 0;
    };

    void ConnectNow();
    void AdvanceConnect();
    void FailConnect(const std::exception& error);
    void BreakStream(std::uint8_t first, std::uint8_t second);
    void ReceiveLoop();
    // Told that the frame's readiness check found nothing, it asks the socket nothing.
    void Pump(bool nothingToRead);
    void ReceiveAvailable(bool nothingToRead);
    // Whether this frame's readiness check (unthreaded) found nothing to read.
    bool NothingToReadThisFrame() const;
    // The look of frame `frame` that trusts the watcher (unthreaded): true
    // when the socket is quiet since the last look and the frame is paced.
    bool QuietLook(int frame);
    // Whether the socket is as the last look found it, quiet, by the
    // watcher's account; starts the watch of a newly connected socket.
    bool QuietSinceLastLook();
    void StopWatch() noexcept;
    // Notes the real time a new frame's first look starts at.
    void NoteFrameStart();
    void CutFrames();
    void UnmaskUpTo(std::size_t end);
    void FlushSends();
    void NewSocket();
    void MakeEndpointText();

    // What an idle frame reads comes first, in the first two cache lines:
    // the flags, the frame's look, what waits to be sent and taken, the
    // watcher and the socket's open and connected flags.
    const bool threaded_;
    std::atomic<bool> connecting_{false};
    bool readableAtCheck_ = false;
    // The watch of the connected socket (unthreaded): quiet_ holds while
    // the last look found nothing to read and sending would not block, and
    // the watcher has seen nothing since. A send asks the system again, as
    // only sending fills the send buffer. Stopped before the socket closes.
    bool quiet_ = false;
    bool watchRefused_ = false;  // the system refused a watch of this socket
    // Whether this frame began paced apart from the last (the watch is
    // trusted only then), and when the last began.
    bool paced_ = false;
    bool keyBoardTaken_ = false;  // the key board left the queue; its key is set by the next take
    bool targetSet_ = false;      // a host and a port other than 0
    // The status text says this socket is connected with nothing available:
    // a frame whose check found nothing to read shows it as it stands.
    bool statusQuiet_ = false;
    // The frame of the last readiness check (unthreaded) and what it found.
    int checkFrame_ = -1;
    double frameStart_ = 0.0;  // the steady clock's seconds
    std::size_t pendingSendBytes_ = 0;  // 0: every queued frame has gone
    CPayloadQueue received_;
    CSocketWatcher watcher_;
    engine::TcpSocket socket_;

    CNetProtocol protocol_;
    std::vector<char> receiveBuffer_;
    std::string receiveAccumulator_;
    std::size_t receiveHead_ = 0;  // bytes of the accumulator already cut
    std::size_t unmaskedEnd_ = 0;  // bytes of the accumulator already unmasked
    // Frames queued (a taken batch's first) up to and including a key board
    // still to be taken; the cutting waits while it is not 0.
    std::size_t framesBeforeKey_ = 0;
    std::size_t framesTaken_ = 0;  // the payloads of a batch taken and not yet given back
    bool streamBroken_ = false;    // a wrong mark was seen; cleared by Open
    // Frames to send from sendHead_ on; the storage is reused once all are sent.
    std::vector<TPendingFrame> sendQueue_;
    std::size_t sendHead_ = 0;
    // The storage of frames sent, kept for the next ones (a few at most).
    std::vector<std::string> spareFrameBytes_;

    std::string host_;
    std::uint16_t port_ = 0;
    bool noDelay_ = false;  // the socket's no-delay switch, once read
    bool noDelayKnown_ = false;
    // The texts the overlay shows, made again only when what they show changes.
    std::string endpointText_;
    std::uint64_t ownTextChanges_ = 0;
    std::uint64_t* textChanges_ = &ownTextChanges_;  // the count, here or where its owner keeps it
    std::string statusText_;
    int shownAvailable_ = 0;
    bool shownNoDelay_ = false;
    bool statusShown_ = false;
    double connectTimeout_ = kDefaultConnectTimeout;
    double connectDeadline_ = 0.0;
    std::atomic<bool> running_{true};
    std::atomic<std::int32_t> key_{0};
    engine::Monitor lock_;
    std::thread receiveThread_;
    std::thread connectThread_;
};
