#include "net/CNetConnection.h"

#include <fmt/format.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <iterator>
#include <limits>
#include <thread>

#include "core/AppGlobals.h"
#include "core/CClientConfig.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/gui/Event.h"
#include "engine/objects/Errors.h"
#include "engine/objects/Time.h"
#include "net/CNetBoard.h"
#include "net/CNetClient.h"
#include "net/CNetDispatcher.h"
#include "net/CNetListener.h"
#include "net/CNetProtocol.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "services/CDrawHelper.h"

ENGINE_REGISTER(CNetConnection, ENGINE_METHOD(Disconnect), ENGINE_METHOD(Close),
                ENGINE_METHOD(ArmTimeoutInvoke));

CNetConnection::CNetConnection() = default;
CNetConnection::CNetConnection(const CNetConnection& other) : engine::MonoBehaviour(other) {}
CNetConnection::~CNetConnection() = default;

CNetConnection* CNetConnection::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetComponent<CNetConnection>() : nullptr;
}

void CNetConnection::Awake() {
    // Its lines are placed by rectangles: no Layout pass to run.
    set_useGUILayout(false);
    CMainController::RegisterPart(CMainController::EPart::Connection, this);
    client_ = std::make_unique<CNetClient>(false);
    client_->KeepTextChangesIn(clientTextChanges_);
    client_->SetConnectTimeout(AppGlobals::GetConfig().connectTimeoutSeconds);
    board_ = std::make_unique<CNetBoard>(client_.get());
    lastHeartbeatSent_ = lastHeartbeatAnswer_ = Now();
}

void CNetConnection::OnDestroy() {
    board_.reset();
    client_.reset();
}

void CNetConnection::SetListener(CNetListener* listener) {
    listener_ = listener;
    auto* component = dynamic_cast<engine::Component*>(listener);
    listenerIsComponent_ = component != nullptr;
    listenerOwner_ = component;
}

CNetListener* CNetConnection::GetListener() const {
    if (listenerIsComponent_ && !listenerOwner_.get()) return nullptr;
    return listener_;
}

bool CNetConnection::Connect(const std::string& host, std::uint16_t port, std::int32_t attempts) {
    try {
        if (host.empty() || !client_) return false;
        std::string target = host;
        if (AppGlobals::IsDeveloperHostOn()) {
            // The developer host is a secret when the configuration gives it as one.
            const CClientConfig& config = AppGlobals::GetConfig();
            std::string_view developer = config.GetSecret(kDeveloperHostSecret);
            if (developer.empty()) developer = config.developerHost;
            if (!developer.empty()) target = std::string(developer);
        }
        // A secret host never reaches the log.
        connectLabel_ = target != host && AppGlobals::GetConfig().HasSecret(kDeveloperHostSecret) &&
                                !AppGlobals::GetConfig().GetSecret(kDeveloperHostSecret).empty()
                            ? std::string("the developer host")
                            : target;
        connected_ = false;
        attemptsWanted_ = 0;
        if (attempts < 1) return false;
        connectHost_ = std::move(target);
        connectPort_ = port;
        attemptsWanted_ = attempts;
        attemptsMade_ = 0;
        return RunConnectAttempts();
    } catch (const std::exception& e) {
        attemptsWanted_ = 0;
        CScreenLogger::LogException(this, e);
        return client_ && client_->IsConnected();
    }
}

bool CNetConnection::RunConnectAttempts() {
    for (;;) {
        // Also follows up the attempt under way; a client already connected
        // is kept without a new attempt.
        if (client_->IsConnected()) break;
        if (client_->IsConnecting()) return false;  // the next frames follow it up
        if (attemptsMade_ >= attemptsWanted_) {
            CScreenLogger::LogWarning(fmt::format("net: no connection to {}:{} after {} attempts", connectLabel_,
                                                  connectPort_, attemptsWanted_));
            attemptsWanted_ = 0;
            return false;
        }
        const std::int32_t i = attemptsMade_++;
        client_->SetTarget(connectHost_, connectPort_);
        if (AppGlobals::IsSceneFlowLogOn())
            CScreenLogger::Log(fmt::format("connecting to {}:{}", connectLabel_, connectPort_));
        client_->Open();
        if (i >= 2 && AppGlobals::IsSceneFlowLogOn())
            CScreenLogger::Log(fmt::format("connect attempt at {:.2f} s", engine::Time::realtimeSinceStartup()));
        if (client_->threaded()) std::this_thread::sleep_for(std::chrono::milliseconds(kThreadedConnectWaitMs));
    }
    attemptsWanted_ = 0;
    connected_ = true;
    if (AppGlobals::IsSceneFlowLogOn())
        CScreenLogger::Log(fmt::format("connected to {} at {:.2f} s", connectLabel_, engine::Time::realtimeSinceStartup()));
    answerChecked_ = true;
    timedOut_ = false;
    lastHeartbeatSent_ = Now();
    lastHeartbeatAnswer_ = lastHeartbeatSent_;
    heartbeatDue_ = 0.0;
    return true;
}

bool CNetConnection::IsConnected() { return client_ && client_->IsConnected(); }

std::string CNetConnection::GetRemoteAddress() { return client_ ? client_->GetRemoteAddressText() : std::string(); }

void CNetConnection::WatchState() {
    liveKnown_ = false;
    try {
        if (attemptsWanted_ > 0 && client_) RunConnectAttempts();
        bool now = client_ && client_->IsConnected();
        bool was = connected_;
        // The frame's answer, for the pump and the overlay, until a listener
        // call may change the connection.
        live_ = now;
        liveKnown_ = true;
        liveFrame_ = engine::Time::frameCount();
        if (was && !now) {
            // connected_ stays set until Disconnect or Connect clears it, so
            // this repeats every frame until then.
            if (CNetListener* listener = GetListener()) {
                liveKnown_ = false;
                listener->OnConnectionLost();
            }
            return;
        }
        if (!was && now) {
            connected_ = true;
        } else if (now) {
            // Before its due time the heartbeat would do nothing, whatever its switch says.
            if (const double time = Now(); time >= heartbeatDue_) {
                if (AppGlobals::IsHeartbeatOn()) Heartbeat();
                heartbeatDue_ = NextHeartbeatDue(time);
            }
        } else if (timedOut_) {
            if (CNetListener* listener = GetListener()) {
                LogAnalyticsEvent(kTimeoutReportEvent);
                liveKnown_ = false;
                listener->OnSendWhileDisconnected();
                timedOut_ = false;
                heartbeatDue_ = 0.0;
            }
        }
    } catch (const std::exception& e) {
        liveKnown_ = false;
        CScreenLogger::LogException(this, e);
    }
}

void CNetConnection::Heartbeat() {
    try {
        if (timedOut_) return;
        double now = Now();
        elapsed_ = now - lastHeartbeatSent_;
        // Only the seconds and minutes parts of the elapsed time count, as
        // the server expects: an hour and 30 seconds reads as 30 seconds.
        auto whole = static_cast<std::int64_t>(std::floor(elapsed_));
        int secondsPart = static_cast<int>(whole % 60);
        int minutesPart = static_cast<int>((whole / 60) % 60);
        if (secondsPart <= kHeartbeatSecondsPart) return;
        if (!answerChecked_) {
            if (lastHeartbeatAnswer_ < lastHeartbeatSent_) {
                timedOut_ = true;
                ArmTimeoutInvoke();
                LogAnalyticsEvent(kTimedOutEvent);
            } else {
                answerChecked_ = true;
            }
        }
        if (minutesPart == 0) return;
        std::string message;
        message.push_back(static_cast<char>(CNetProtocol::kModuleHeartbeat));
        message.push_back(static_cast<char>(CNetProtocol::kCommandHeartbeat));
        SendPacket(message, true);
        lastHeartbeatSent_ = now;
        answerChecked_ = false;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

double CNetConnection::NextHeartbeatDue(double now) const noexcept {
    if (timedOut_) return std::numeric_limits<double>::infinity();
    // The first whole second of elapsed time from now on at which Heartbeat
    // acts: a seconds part above 10, and a minutes part other than 0 once
    // the answer is checked (only a send is left then).
    const double elapsed = now - lastHeartbeatSent_;
    std::int64_t whole = elapsed > 0.0 ? static_cast<std::int64_t>(std::floor(elapsed)) : 0;
    if (whole % 60 <= kHeartbeatSecondsPart) whole += kHeartbeatSecondsPart + 1 - whole % 60;
    if (answerChecked_ && (whole / 60) % 60 == 0) whole = (whole / 60 + 1) * 60 + kHeartbeatSecondsPart + 1;
    return lastHeartbeatSent_ + static_cast<double>(whole);
}

bool CNetConnection::IdleFrame() {
    // The connection's own state first: a frame with a connect under way, a
    // first dispatch still to note or a heartbeat due leaves the client unasked.
    if (!connected_ || attemptsWanted_ > 0 || dispatchStart_ == 0.0f || !client_ || Now() >= heartbeatDue_)
        return false;
    const int frame = engine::Time::frameCount();
    if (!client_->IdleThisFrame(frame)) return false;
    live_ = true;
    liveKnown_ = true;
    liveFrame_ = frame;
    return true;
}

void CNetConnection::Update() {
    try {
        // Connected, nothing come, nothing to send, nothing queued, no
        // heartbeat due: the state watch, the pump and the dispatch would
        // all find nothing.
        // An idle frame leaves the overlay's lines as they stand unless the
        // client's texts changed; any other frame may change what they show.
        if (IdleFrame()) {
            if (clientTextChanges_ != overlayTextChanges_ || !overlayLive_) WakeGUI();
            return;
        }
        WakeGUI();
        WatchState();
        if (connected_) {
            try {
                if (liveKnown_) client_->Poll(live_);
                else client_->Poll();
                ProcessNetMessages();
            } catch (const std::exception& e) {
                CScreenLogger::LogException(this, e);
            }
        } else if (CNetListener* listener = GetListener()) {
            listener->OnIdleWhileDisconnected();
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CNetConnection::SendPacket(std::string_view message, bool scramble) {
    CNetListener* listener = GetListener();
    bool connected = client_ && client_->IsConnected();
    if (!connected && listener) {
        listener->OnSendWhileDisconnected();
        return;
    }
    if (!client_) return;
    client_->EnqueueSend(message, scramble);
    if (AppGlobals::DebugFlag && connected)
        if (CMainController* mc = AppGlobals::GetMainController())
            for (std::int32_t i = 0; i < mc->sendRepeatCount; ++i) client_->EnqueueSend(message, scramble);
}

void CNetConnection::Disconnect() {
    if (!client_) throw engine::NullReferenceError("CNetConnection.Disconnect: no client");
    WakeGUI();
    connected_ = false;
    liveKnown_ = false;
    attemptsWanted_ = 0;
    client_->CloseSocket();
    // The login flow's connect state goes back to 0 here once the scene flow exists.
    timeoutArmed_ = false;
    if (client_->threaded()) std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

void CNetConnection::Close() {
    Disconnect();
    board_.reset();
    client_.reset();
}

void CNetConnection::ArmTimeoutInvoke() {
    if (timeoutArmed_) return;
    Invoke(kTimeoutMethod, engine::Time::deltaTime() * 0.5f);
    timeoutArmed_ = true;
}

void CNetConnection::ProcessNetMessages() {
    const float now = AppGlobals::GetGameClock();
    if (dispatchStart_ == 0.0f) dispatchStart_ = now;
    if (dispatchStart_ + kDispatchStartDelay > now) return;
    if (!client_) throw engine::NullReferenceError("CNetConnection.ProcessNetMessages: no client");
    // The payloads are taken together and handled in order; the limit is
    // checked before each, so a full pass leaves the rest queued instead of
    // losing one. A handler's error ends the pass, the rest wait for the next.
    int count = 0;
    bool stop = false;
    while (!stop && count < kMaxMessagesPerPass && client_) {
        client_->TakeMessages(pass_);
        if (pass_.empty()) break;
        std::size_t handled = 0;
        const std::size_t taken = pass_.size();
        for (std::size_t i = 0; i < taken && count < kMaxMessagesPerPass; ++i) {
            const std::string_view message = pass_[i];
            ++handled;
            ++count;
            if (message.empty() || !DispatchMessage(message)) {
                stop = true;
                break;
            }
        }
        if (client_) client_->ReturnMessages(pass_, handled);
    }
}

bool CNetConnection::DispatchMessage(std::string_view message) {
    try {
        // Module and command are read in place; a message of the module
        // alone fails its command's read.
        CPacketReader reader(message, message.size() >= 2 ? 2 : 1);
        if (message.size() < 2) reader.ReadByte();
        if (AppGlobals::IsNetLogOn()) LogDispatch(message);
        CNetDispatcher::Route(*this, reader);
        return true;
    } catch (const std::exception& e) {
        ReportDispatchFailure(message, e);
        return false;
    }
}

void CNetConnection::LogDispatch(std::string_view message) {
    // Written into kept storage: a message logs without allocating.
    netLogLine_.clear();
    fmt::format_to(std::back_inserter(netLogLine_), "net: {} command {}",
                   CNetDispatcher::ModuleName(static_cast<std::uint8_t>(message[0])),
                   static_cast<std::uint8_t>(message[1]));
    CScreenLogger::Log(netLogLine_);
}

void CNetConnection::ReportDispatchFailure(std::string_view message, const std::exception& e) {
    const int command = message.size() >= 2 ? static_cast<std::uint8_t>(message[1]) : -1;
    CScreenLogger::LogError(fmt::format("net dispatch failed: {} command {}: {}",
                                        CNetDispatcher::ModuleName(static_cast<std::uint8_t>(message[0])), command,
                                        CScreenLogger::DescribeException(e)));
}

void CNetConnection::OnGUI() {
    try {
        CMainController* mc = AppGlobals::GetMainController();
        if (!mc) return;
        // Off, it sleeps until the settings change (which wakes the GUI); on,
        // until the update sees a frame that may change its lines.
        if (!mc->sceneFlowLog || !mc->developerPanel) return SleepGUI();
        const engine::Event* event = engine::Event::current();
        if (!event || event->type() != engine::EventType::Repaint) return;
        const bool live =
            client_ && (liveKnown_ && liveFrame_ == engine::Time::frameCount() ? live_ : client_->IsConnected());
        const bool showStatus = client_ && mc->netLog;
        const std::string_view status = showStatus ? client_->StatusText() : std::string_view();
        // The same texts, flags and places draw the same lines as the last frame.
        const auto bits = [](float v) { return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v)); };
        std::uint64_t key = client_ ? client_->textChanges() : 0;
        key = key * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<std::uintptr_t>(status.data());
        key = key * 0x9E3779B97F4A7C15ull ^ (bits(overlayX_) << 32 | bits(overlayY_));
        key = key * 0x9E3779B97F4A7C15ull ^ (bits(overlayShadowX_) << 32 | bits(overlayShadowY_));
        key = key * 0x9E3779B97F4A7C15ull ^ (std::uint64_t{client_ != nullptr} | std::uint64_t{live} << 1 |
                                             std::uint64_t{connected_} << 2 | std::uint64_t{showStatus} << 3);
        overlayTextChanges_ = client_ ? client_->textChanges() : 0;
        overlayLive_ = live;
        if (overlayDrawn_.Unchanged(key)) return SleepGUI();
        float y = kOverlayTop;
        auto line = [&](std::string_view text) {
            CDrawHelper::DrawShadowedText(text, kOverlayLeft, y, 1);
            y += kOverlayLineStep;
        };
        // The lines are kept and formatted again only when what they show
        // changed; the client's own texts are drawn where it keeps them.
        if (client_) line(client_->EndpointText());
        const auto shown = [](std::string& text, std::string_view label, bool value) -> std::string_view {
            const std::string_view word = value ? "true" : "false";
            if (text.size() != label.size() + word.size() || !text.ends_with(word)) {
                text.assign(label);
                text.append(word);
            }
            return text;
        };
        line(shown(liveLine_, kLiveLabel, live));
        line(shown(flagLine_, kFlagLabel, connected_));
        if (showStatus) {
            CDrawHelper::DrawColoredText(status, CDrawHelper::kShadowColour, overlayShadowX_, overlayShadowY_);
            CDrawHelper::DrawColoredText(status, 1, overlayX_, overlayY_);
        }
        overlayDrawn_.Keep();
        SleepGUI();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
