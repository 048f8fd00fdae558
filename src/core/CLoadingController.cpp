/*
 * Keeps the current route and changes it by switching the routes' objects on and off. GoToRoute
 * finds the target, puts the hub in its route-change state, swaps the objects, records the route
 * and tells the listeners, then returns the hub to main play, all in one call. SetRoute only
 * records and tells.
 */
#include "core/CLoadingController.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/World.h"

ENGINE_REGISTER(CLoadingController, ENGINE_METHOD(GoTo));

CLoadingRoute* CLoadingController::GetRoute() const { return route_.get(); }

void CLoadingController::SetRoute(CLoadingRoute* route) {
    route_ = route;
    TellListeners();
}

void CLoadingController::TellListeners() {
    const CLoadingRoute* route = route_.get();
    // A copy held for the whole loop, since listeners get a view of it; no route gives an empty
    // name.
    const std::string name = route ? route->GetName() : std::string();
    for (const RouteListener& listener : listeners_) {
        try {
            listener(name);
        } catch (const std::exception& e) {
            CScreenLogger::LogException(this, e);
        }
    }
}

CLoadingRoute* CLoadingController::FindRoute(std::string_view routeName) {
    engine::World* world = engine::World::Current();
    if (!world || routeName.empty()) return nullptr;
    for (const auto& go : world->objects())
        if (go && !go->IsDestroyed())
            for (CLoadingRoute* r : go->GetComponents<CLoadingRoute>())
                if (r->GetName() == routeName) return r;
    return nullptr;
}

void CLoadingController::GoToRoute(std::string_view routeName, std::string_view text1, std::string_view text2) {
    (void)text1;
    (void)text2;
    // While changing_ is set, a listener that asks for another route is turned away.
    if (routeName.empty() || changing_) return;
    if (CLoadingRoute* current = route_.get(); current && current->GetName() == routeName) return;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->GetGameState() != CManagerHub::kStateMainPlay) return;

    // Looked up before any state changes, so an unknown name leaves the hub and the current route
    // as they were.
    CLoadingRoute* next = FindRoute(routeName);
    if (!next) {
        // Routes that come from bundles are requested here once downloads exist.
        CScreenLogger::LogWarning(fmt::format("route '{}' is not in the scene", routeName));
        return;
    }
    changing_ = true;
    hub->SetGameState(CManagerHub::kStateRouteChange);
    try {
        // Two routes may share one object, which then stays active throughout.
        if (CLoadingRoute* old = route_.get(); old && old->GetObject() != next->GetObject())
            old->GetObject()->SetActive(false);
        next->GetObject()->SetActive(true);
        // Recorded after activation, so an exception from the swap leaves the old route current.
        route_ = next;
        TellListeners();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // Reached after a caught exception too, so the hub does not stay in the route-change state.
    changing_ = false;
    hub->SetGameState(CManagerHub::kStateMainPlay);
}
