/*
 * Shows offers from an external client in a chain of callbacks. ShowOffers connects and sets a
 * user id; once the client confirms it, OnUserBound requests one of two placements, and
 * OnPlacementRequested shows the content if it is ready. Subscribe must come first, since the
 * listener it adds carries the chain from step to step. Each of the two waiting stretches has its
 * own BeginWait, ended by the matching answer or by OnClientFailed.
 */
#include "platform/COfferWall.h"

#include <random>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "engine/lib/DateTime.h"
#include "engine/objects/ResetRegistry.h"
#include "feedback/CWaitIndicator.h"
#include "platform/PaymentClients.h"
#include "platform/PurchaseOrder.h"

ENGINE_REGISTER(COfferWall, ENGINE_METHOD(OnUserBound), ENGINE_METHOD(RequestPlacement));

namespace {

engine::Ref<COfferWall> g_instance;
std::function<int()> g_drawSource;

// Gives a number from 0 to 99, both included, from a newly seeded generator, unless a source has
// been set to supply it.
int Draw() {
    if (g_drawSource) return g_drawSource();
    std::mt19937 generator(PurchaseOrder::GuidSeed());
    return std::uniform_int_distribution<int>(0, 99)(generator);
}

}  // namespace

ENGINE_RESET_HOOK("offer wall instance", [] {
    g_instance = nullptr;
    g_drawSource = nullptr;
})

COfferWall* COfferWall::GetInstance() { return g_instance.get(); }

void COfferWall::SetDrawSource(std::function<int()> source) { g_drawSource = std::move(source); }

// The latest subscriber becomes the instance, even when it was already listening. A listener_ of 0
// means not listening, so repeated calls add just one listener.
void COfferWall::Subscribe() {
    g_instance = this;
    if (listener_ != 0) return;
    // The callbacks hold this reference instead of the raw pointer and do nothing once the wall is
    // gone.
    engine::Ref<COfferWall> self(this);
    sdk::TOfferWallListener listener;
    const auto failed = [self] {
        if (COfferWall* wall = self.get()) wall->OnClientFailed();
    };
    listener.onConnectFailure = failed;
    listener.onUserIdFailure = failed;
    listener.onRequestFailure = [failed](sdk::OfferPlacement) { failed(); };
    listener.onUserIdSet = [self] {
        if (COfferWall* wall = self.get()) wall->OnUserBound();
    };
    listener.onRequestSuccess = [self](sdk::OfferPlacement placement) {
        if (COfferWall* wall = self.get()) wall->OnPlacementRequested(placement);
    };
    listener_ = PaymentClients::OfferWall().AddListener(std::move(listener));
}

void COfferWall::Unsubscribe() {
    // Makes a second call, or one without a Subscribe, do nothing.
    if (listener_ == 0) return;
    PaymentClients::OfferWall().RemoveListener(listener_);
    listener_ = 0;
}

void COfferWall::ShowOffers(std::string_view player, std::string_view group, std::string_view server) {
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    if (!wait) return;
    // The wait begins before the client is called, so an answer that arrives during the call still
    // finds a wait to end.
    wait->BeginWait(this);
    sdk::IOfferWallClient& client = PaymentClients::OfferWall();
    if (!client.IsConnected()) client.Connect();
    // The id joins group, server, player and the local time in that order, so the same player gets
    // a different id when the formatted time changes.
    const std::string userId = std::string(kUserIdPrefix) + std::string(group) + std::string(kSeparator) +
                               std::string(server) + std::string(kSeparator) + std::string(player) +
                               std::string(kSeparator) + engine::DateTime::FormatLocalNow(PurchaseOrder::kDateFormat);
    client.SetUserId(userId);
}

// Ends the wait of ShowOffers before RequestPlacement begins its own, which keeps the calls
// paired.
void COfferWall::OnUserBound() {
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
    RequestPlacement();
}

// True means that a request went out, not that anything was shown; false means there was no
// indicator and no request.
bool COfferWall::RequestPlacement() {
    CWaitIndicator* wait = AppGlobals::GetWaitIndicator();
    if (!wait) return false;
    wait->BeginWait(this);
    sdk::IOfferWallClient& client = PaymentClients::OfferWall();
    // Placements are created once and reused; 0 marks one not yet created.
    if (firstPlacement_ == 0) firstPlacement_ = client.CreatePlacement(kFirstPlacementName);
    if (secondPlacement_ == 0) secondPlacement_ = client.CreatePlacement(kSecondPlacementName);
    // Draws at or above the threshold pick the first placement. If the threshold were 30, the
    // built-in draw would pick it for 30 to 99, 70 times in 100.
    const sdk::OfferPlacement chosen = Draw() >= kFirstPlacementFrom ? firstPlacement_ : secondPlacement_;
    client.RequestContent(chosen);
    return true;
}

void COfferWall::OnPlacementRequested(sdk::OfferPlacement placement) {
    // The wait ends before the readiness check, so a request that brings no content does not leave
    // the game waiting.
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
    sdk::IOfferWallClient& client = PaymentClients::OfferWall();
    if (!client.IsContentReady(placement)) return;
    client.ShowContent(placement);
    CScreenLogger::Log(kShownLine);
}

// Shared by the connection, user id and request failures. It only ends the wait; nothing is
// retried.
void COfferWall::OnClientFailed() {
    if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndWait(this);
}
