#pragma once
// The hub's route keeper: which route of the game scene is current and the
// change from one route to another, which happens only during main play.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AppGlobals.h"
#include "engine/objects/MonoBehaviour.h"

class CLoadingRoute;

class CLoadingController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLoadingController, engine::MonoBehaviour)
public:
    CLoadingRoute* GetRoute() const;
    // Changes to the named route: nothing for an empty name, the current
    // route or outside main play; the hub is in state 6 while it changes.
    // The two texts travel with the change for the route's owner.
    void GoToRoute(std::string_view routeName, std::string_view text1 = {}, std::string_view text2 = {});
    void GoTo(std::string_view routeName) { GoToRoute(routeName); }
    // No route change under way.
    bool IsIdle() const noexcept { return !changing_; }
    // Makes `route` current without a change (a scene that opens on it).
    void SetRoute(CLoadingRoute* route);

    // The controller's click sound, through the main controller's sound manager.
    static constexpr std::string_view kClickSound = "ui_click";
    void PlayClickSound() { AppGlobals::PlaySound(kClickSound, false); }

    // The layout table has placed the loading screen. Route changes run at
    // once here, so no route step waits for it; the screen is kept.
    void OnScreenPlaced(engine::GameObject* screen) { screen_ = screen; }
    engine::GameObject* GetScreen() const { return screen_.get(); }

    // The route of that name among the scene's objects, active or not.
    static CLoadingRoute* FindRoute(std::string_view routeName);

    // Told the new route's name each time a route becomes current (the
    // layout grid panel selects its layout by it).
    using RouteListener = std::function<void(std::string_view routeName)>;
    void AddRouteListener(RouteListener listener) { listeners_.push_back(std::move(listener)); }

private:
    void TellListeners();

    engine::Ref<CLoadingRoute> route_;
    engine::Ref<engine::GameObject> screen_;
    std::vector<RouteListener> listeners_;
    bool changing_ = false;
};
