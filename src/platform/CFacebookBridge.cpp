/*
 * Drives the social login through callbacks from a shared client. Start only initialises the
 * client and queries the session, while StartLogin and LoginFromButton go on to log in. Query and
 * login answers both arrive in OnResult, which records the status and passes the user id to the
 * scene flow. The client's slot is static and shared by all bridges; the status and the
 * initialised flag belong to each bridge.
 */
#include "platform/CFacebookBridge.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/objects/ResetRegistry.h"
#include "login/CSceneFlow.h"
#include "sdk/LocalSocialLoginClient.h"

ENGINE_REGISTER(CFacebookBridge);

namespace {

std::shared_ptr<sdk::ISocialLoginClient>& SocialClientSlot() {
    static std::shared_ptr<sdk::ISocialLoginClient> client;
    return client;
}

}  // namespace

ENGINE_RESET_HOOK("social login client", [] { CFacebookBridge::SetClient(nullptr); })

sdk::ISocialLoginClient& CFacebookBridge::Client() {
    // The slot is filled on first use, and again after SetClient(nullptr) has emptied it.
    std::shared_ptr<sdk::ISocialLoginClient>& slot = SocialClientSlot();
    if (!slot) slot = std::make_shared<sdk::LocalSocialLoginClient>();
    return *slot;
}

void CFacebookBridge::SetClient(std::shared_ptr<sdk::ISocialLoginClient> client) { SocialClientSlot() = std::move(client); }

// The callbacks hold the bridge weakly: the client may answer after it is gone.
sdk::ISocialLoginClient::ResultCallback CFacebookBridge::ResultHandler() {
    return [self = engine::Ref<CFacebookBridge>(this)](const sdk::TSocialResult& result) {
        // The result is passed by address for the length of this call; OnResult keeps only text
        // built from it, not the pointer.
        if (CFacebookBridge* bridge = self.get()) bridge->OnResult(&result);
    };
}

sdk::ISocialLoginClient::VisibilityCallback CFacebookBridge::VisibilityHandler() {
    return [self = engine::Ref<CFacebookBridge>(this)](bool shown) {
        if (CFacebookBridge* bridge = self.get()) bridge->OnHideGame(shown);
    };
}

// Registering makes this bridge reachable through the main controller.
void CFacebookBridge::Awake() { CMainController::RegisterPart(CMainController::EPart::FacebookBridge, this); }

void CFacebookBridge::Init() {
    try {
        Client().Init(
            [self = engine::Ref<CFacebookBridge>(this)] {
                if (CFacebookBridge* bridge = self.get()) bridge->OnInitComplete();
            },
            VisibilityHandler());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CFacebookBridge::OnInitComplete() {
    CScreenLogger::Log(kInitLine);
    initialised_ = true;
    QuerySession();
}

void CFacebookBridge::OnHideGame(bool gameShown) {
    CScreenLogger::Log(fmt::format("{}{}", kHideGameLine, gameShown ? "True" : "False"));
}

void CFacebookBridge::QuerySession() { Client().QuerySession(ResultHandler()); }

void CFacebookBridge::Login() { Client().Login(kPermissionScope, ResultHandler()); }

void CFacebookBridge::Logout() { Client().Logout(); }

// Serves session queries as well as logins, so a successful query also sends the user id.
// Exceptions are logged here and do not travel back into the client that made the callback.
void CFacebookBridge::OnResult(const sdk::TSocialResult* result) {
    try {
        if (!result) return;
        // A failure ends here: the status takes the error text, and neither the activation nor the
        // user id command follows.
        if (result->error) {
            status_ = std::string(kFailurePrefix) + *result->error;
            return;
        }
        status_ = fmt::format("{}{} bytes", kSuccessPrefix, result->text.size());
        sdk::ISocialLoginClient& client = Client();
        client.ActivateApp(client.AppId());
        CMainController* mc = AppGlobals::GetMainController();
        CSceneFlow* flow = mc ? mc->GetSceneFlow() : nullptr;
        // Without a controller or scene flow the status still says success, but no user id is
        // sent.
        if (!flow) return;
        flow->SendTextCommand(client.UserId());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CFacebookBridge::InitOrLogin() {
    try {
        sdk::ISocialLoginClient& client = Client();
        // The client is asked, not initialised_, because it is shared and another bridge may have
        // requested its initialisation. In that case Init is not called a second time and the
        // login follows at once.
        if (client.IsInitRequested()) {
            OnInitThenLogin();
            return;
        }
        client.Init(
            [self = engine::Ref<CFacebookBridge>(this)] {
                if (CFacebookBridge* bridge = self.get()) bridge->OnInitThenLogin();
            },
            VisibilityHandler());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Differs from OnInitComplete only in the login that follows the session query.
void CFacebookBridge::OnInitThenLogin() {
    CScreenLogger::Log(kInitLine);
    initialised_ = true;
    QuerySession();
    Login();
}

void CFacebookBridge::LoginFromButton() {
    // InitOrLogin logs its own standard exceptions, so the button line is written after such a
    // failure too.
    InitOrLogin();
    CScreenLogger::Log(kButtonLine);
}

void CFacebookBridge::LogResult(const sdk::TSocialResult& result) {
    // The result's text stays out of the log; its outcome is enough.
    CScreenLogger::LogVerbose(fmt::format("{}{}", kResultLine, result.error ? "failed" : "succeeded"));
}
