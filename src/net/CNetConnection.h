#pragma once
// The game's one server connection, a component of the main controller's
// object: connects with a number of attempts, watches the socket every
// frame, keeps the heartbeat and declares a time-out when the server stops
// answering, pumps the socket client, dispatches the received messages, and
// is where every feature sends a message.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/gui/GuiReplay.h"
#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Time.h"
#include "net/CPayloadQueue.h"

class CNetBoard;
class CNetClient;
class CNetListener;

class CNetConnection : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CNetConnection, engine::MonoBehaviour)
public:
    // The first 0.015 s of game clock after the first dispatch call are skipped.
    static constexpr float kDispatchStartDelay = 0.015f;
    static constexpr int kMaxMessagesPerPass = 9999;
    // A heartbeat check waits for the seconds part of the elapsed time to pass this.
    static constexpr int kHeartbeatSecondsPart = 10;
    static constexpr int kThreadedConnectWaitMs = 1000;
    // The method the delayed disconnect of a time-out invokes by name.
    static constexpr std::string_view kTimeoutMethod = "Disconnect";
    // The developer overlay: lines from (5, 5), 12 units apart, each over
    // its shadow; the client's status text at its own place.
    static constexpr float kOverlayLeft = 5.0f;
    static constexpr float kOverlayTop = 5.0f;
    static constexpr float kOverlayLineStep = 12.0f;
    static constexpr std::string_view kLiveLabel = "socket connected: ";
    static constexpr std::string_view kFlagLabel = "connection seen: ";
    // The configuration's secret that names the developer host.
    static constexpr std::string_view kDeveloperHostSecret = "developerHost";
    // The analytics events of a heartbeat time-out and of its report.
    static constexpr std::string_view kTimedOutEvent = "connection_timed_out";
    static constexpr std::string_view kTimeoutReportEvent = "connection_timeout_reported";

    CNetConnection();
    // A copy starts unconnected; its wake-up makes its own client.
    CNetConnection(const CNetConnection& other);
    ~CNetConnection() override;

    // The connection component of the main controller's object, or none.
    static CNetConnection* Find();

    // Connects with up to `attempts` attempts, one after the other. None
    // blocks the frame: an attempt the server has not answered yet is
    // followed up by the next frames (true from Connect only when the
    // connection was made at once); each gets the configured connect
    // time-out, and when the last fails a warning names the target.
    bool Connect(const std::string& host, std::uint16_t port, std::int32_t attempts);
    // Attempts of the last Connect still to be made or under way.
    bool IsConnectPending() const noexcept { return attemptsWanted_ > 0; }
    bool IsConnected();
    bool GetConnectedFlag() const noexcept { return connected_; }
    CNetClient* GetClient() const noexcept { return client_.get(); }
    CNetBoard* GetBoard() const noexcept { return board_.get(); }
    std::string GetRemoteAddress();

    void SendPacket(std::string_view message, bool scramble);
    void SendPacketDefault(std::string_view message) { SendPacket(message, true); }
    void Disconnect();
    void Close();
    void ArmTimeoutInvoke();

    // The listener lives outside the connection; a destroyed component
    // listener counts as none.
    void SetListener(CNetListener* listener);
    CNetListener* GetListener() const;
    // Where the connection's analytics events go: the platform side sets it
    // at start-up; none drops them.
    using EventHook = void (*)(std::string_view name);
    static void SetAnalyticsHook(EventHook hook) noexcept { analyticsHook_ = hook; }

    // Takes the received messages out of the client and routes each to its
    // handler, at most kMaxMessagesPerPass a call.
    void ProcessNetMessages();
    // Module 36 command 2: the server answered the heartbeat.
    void OnHeartbeatAnswer() noexcept { lastHeartbeatAnswer_ = Now(); }

    bool IsTimedOut() const noexcept { return timedOut_; }
    bool IsTimeoutArmed() const noexcept { return timeoutArmed_; }
    double GetLastHeartbeatSent() const noexcept { return lastHeartbeatSent_; }
    double GetLastHeartbeatAnswer() const noexcept { return lastHeartbeatAnswer_; }
    float GetDispatchStart() const noexcept { return dispatchStart_; }

    // The per-frame tick: state watch, heartbeat, pump and dispatch.
    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    // The developer overlay, while the scene-flow log and the developer
    // panel are on, on repaint.
    void OnGUI() override;

private:
    // A paced frame with the connection up and nothing come, queued or due:
    // true once the frame's look has been taken, and the frame is done.
    bool IdleFrame();
    void WatchState();
    bool RunConnectAttempts();
    void Heartbeat();
    // The first real time at which Heartbeat could do anything in its
    // present state; before it, neither the heartbeat nor its switch is asked.
    double NextHeartbeatDue(double now) const noexcept;
    // Routes one payload; false when its handler failed (logged).
    bool DispatchMessage(std::string_view message);
    [[gnu::cold]] void LogDispatch(std::string_view message);
    [[gnu::cold]] void ReportDispatchFailure(std::string_view message, const std::exception& e);
    static double Now() noexcept { return engine::Time::realtimeSinceStartup(); }
    static void LogAnalyticsEvent(std::string_view name) {
        if (analyticsHook_) analyticsHook_(name);
    }
    static inline EventHook analyticsHook_ = nullptr;

    // What an idle frame reads comes first. The client counts the changes
    // of its texts here (declared ahead of it, so it outlives the client).
    std::uint64_t clientTextChanges_ = 0;
    std::unique_ptr<CNetClient> client_;
    double heartbeatDue_ = 0.0;  // 0: ask at the next state watch
    float dispatchStart_ = 0.0f;
    // IsConnected's answer of this frame's state watch, while nothing since may have changed it.
    int liveFrame_ = -1;
    std::int32_t attemptsWanted_ = 0;
    bool connected_ = false;
    bool live_ = false;
    bool liveKnown_ = false;
    // What the overlay's sleeping lines were drawn with.
    bool overlayLive_ = false;
    std::uint64_t overlayTextChanges_ = 0;
    // And what the overlay's unchanged frame reads.
    float overlayX_ = 160.0f, overlayY_ = 5.0f;
    float overlayShadowX_ = 161.0f, overlayShadowY_ = 6.0f;
    engine::GuiReplay overlayDrawn_;  // the overlay as drawn, keyed by what it shows
    // The net log's line of the message being routed.
    std::string netLogLine_;
    std::unique_ptr<CNetBoard> board_;
    CPayloadQueue pass_;  // a dispatch pass's payloads, its storage kept between passes
    CNetListener* listener_ = nullptr;
    engine::Ref<engine::Component> listenerOwner_;
    bool listenerIsComponent_ = false;
    bool timeoutArmed_ = false;
    double lastHeartbeatSent_ = 0.0;
    double lastHeartbeatAnswer_ = 0.0;
    bool answerChecked_ = false;
    bool timedOut_ = false;
    double elapsed_ = 0.0;
    std::string connectHost_;
    std::string connectLabel_;  // the host as the log names it
    std::uint16_t connectPort_ = 0;
    std::int32_t attemptsMade_ = 0;
    std::string liveLine_, flagLine_;  // the overlay's kept lines
};
