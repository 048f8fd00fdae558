#pragma once
// Lets the player log in with a social account: initialises the social
// client, sends it one callback-only session query, logs in with a fixed
// permission scope, and hands the account's user id to the login flow, which
// sends it to the game server. The main controller holds the one instance.
// A result's response text may carry the account's token: it is never
// logged, and the status keeps only its size.

#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"
#include "sdk/ISocialLoginClient.h"

class CFacebookBridge : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CFacebookBridge, engine::MonoBehaviour)
public:
    static constexpr std::string_view kPermissionScope = "public_profile";
    static constexpr std::string_view kInitLine = "social login: initialised";
    static constexpr std::string_view kHideGameLine = "social login: game shown ";
    static constexpr std::string_view kButtonLine = "social login: started from the button";
    static constexpr std::string_view kResultLine = "social login: result ";
    static constexpr std::string_view kFailurePrefix = "social login failed: ";
    static constexpr std::string_view kSuccessPrefix = "social login succeeded: ";

    // The social client every bridge talks to; the service stand-in, which
    // answers "not available", unless one is set. None puts it back.
    static sdk::ISocialLoginClient& Client();
    static void SetClient(std::shared_ptr<sdk::ISocialLoginClient> client);

    void Awake() override;
    // The engine's start-up message.
    void Start() override { Init(); }
    void Init();
    void OnInitComplete();
    void OnHideGame(bool gameShown);
    void QuerySession();
    void Login();
    void Logout();
    void OnResult(const sdk::TSocialResult* result);
    void StartLogin() { InitOrLogin(); }
    void InitOrLogin();
    void OnInitThenLogin();
    void LoginFromButton();
    void LogResult(const sdk::TSocialResult& result);

    bool IsInitialised() const noexcept { return initialised_; }
    const std::string& GetStatus() const noexcept { return status_; }

private:
    sdk::ISocialLoginClient::ResultCallback ResultHandler();
    sdk::ISocialLoginClient::VisibilityCallback VisibilityHandler();

    bool initialised_ = false;
    std::string status_;
};
