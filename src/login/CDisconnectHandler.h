#pragma once
// Handles a lost or unusable server connection for the whole game: raises
// the server wait marker, resets what depends on the logged-in player, tries
// to log in again at once and twice more 3 s apart, and when that fails (or
// a message is sent while disconnected) shows text 100003 with a button that
// starts over; an account that cannot log in by itself gets a button that
// returns the game to its start.

#include <cstdint>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "net/CNetListener.h"

class CScreenEffects;
class CWaitIndicator;

class CDisconnectHandler : public engine::MonoBehaviour, public CNetListener {
    ENGINE_COMPONENT(CDisconnectHandler, engine::MonoBehaviour)
public:
    static constexpr std::int32_t kLostText = 100003;
    static constexpr float kRetryInterval = 3.0f;
    static constexpr std::uint8_t kMaxAttempts = 3;
    static constexpr std::int32_t kReturnReason = 3;
    static constexpr std::string_view kLostEventName = "connection_lost";
    static constexpr std::string_view kLostLine = "Connection lost: waiting to log in again";
    static constexpr std::string_view kAttemptLine = "Connection lost: re-login attempt ";
    static constexpr std::string_view kGaveUpLine = "Connection lost: the re-login attempts ran out";

    CDisconnectHandler() = default;
    CDisconnectHandler(const CDisconnectHandler& other);

    void OnConnectionLost() override;
    void OnSendWhileDisconnected() override;
    void OnIdleWhileDisconnected() override;

    bool IsRetryEnabled() const noexcept { return retryEnabled_; }
    void SetRetryEnabled(bool on) noexcept { retryEnabled_ = on; }
    bool IsWaiting() const noexcept { return waitStart_ != 0.0f; }
    void SetWaiting(bool on);
    std::uint8_t GetAttempts() const noexcept { return attempts_; }
    CScreenEffects* GetScreenEffects();
    int GetFadeState();
    void ShowFade(int on);
    CWaitIndicator* GetWaitIndicator();
    void SetServerWait(bool on);
    void BeginRecovery();
    void ResetSessionUI();
    void ArmDisconnect();
    void EndRecovery();
    void Retry();
    void ReturnToStart();

protected:
    void Awake() override;

private:
    bool retryEnabled_ = true;
    float waitStart_ = 0.0f;
    std::uint8_t attempts_ = 0;
    engine::Ref<CScreenEffects> screenEffects_;
    engine::Ref<CWaitIndicator> waitIndicator_;
};
