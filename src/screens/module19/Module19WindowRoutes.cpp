// What reaches the module 19 window from outside its controller: the
// bundles it asked for (effect templates, the list atlas, backgrounds), the
// first switch of module 46 (the module 10 button) and the game's reset
// (the list tab back to 1).

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "net/CNetDispatcher.h"
#include "net/CNetRouteTable.h"
#include "screens/module19/CModule19Window.h"

namespace {

constexpr int kModule19BundleRoutesStep = 81;
constexpr int kResetModule19Window = 39;

// Looks the window up anew on each call, so the handlers registered below hold no pointer to a
// window that may not exist yet or any more.
CModule19Window* Module19RoutedWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule19Window() : nullptr;
}

// The window method is a template argument, so each instantiation is a plain function whose
// address can be registered. It passes on only the result's name, and reports false when there is
// no window to take it.
template <void (CModule19Window::*Done)(std::string_view)>
bool Module19BundleDone(const TDownloadResult& result) {
    CModule19Window* window = Module19RoutedWindow();
    if (!window) return false;
    (window->*Done)(result.name);
    return true;
}

// The three routes share one bundle kind, so the route value alone decides which window method
// gets the name.
void AddModule19BundleRoutes(CMainController& mc) {
    CDownloadRouter& router = mc.GetDownloadRouter();
    router.Add(CModule19Window::kBundleKind, CModule19Window::kEffectRoute,
               &Module19BundleDone<&CModule19Window::OnEffectTemplateLoaded>, {});
    router.Add(CModule19Window::kBundleKind, CModule19Window::kListAtlasRoute,
               &Module19BundleDone<&CModule19Window::OnListAtlasLoaded>, {});
    router.Add(CModule19Window::kBundleKind, CModule19Window::kBackgroundRoute,
               &Module19BundleDone<&CModule19Window::CreateBackground>, {});
}

void ResetModule19Window(CMainController&) {
    if (CModule19Window* window = Module19RoutedWindow()) window->ResetListTabOnGameReset();
}

// Only the value 1 shows the button; any other value hides it. The answer is Handled even without
// a window, and the value is not kept here for a window made later.
ERouteResult Module10ButtonSwitch(TRouteInput&, std::int32_t value) {
    if (CModule19Window* window = Module19RoutedWindow())
        window->SetModule10ButtonVisible(value == 1);
    return ERouteResult::Handled;
}

// The array exists for its initializers: setting it up during static initialization makes the
// three registrations. Nothing reads the stored results, hence maybe_unused.
[[maybe_unused]] const bool kModule19WindowRows[] = {
    CMainController::AddStartupStep(
        {kModule19BundleRoutesStep, "module 19 window bundles", &AddModule19BundleRoutes}),
    CMainController::AddResetStep(
        {kResetModule19Window, "module 19 window list tab", &ResetModule19Window}),
    CNetDispatcher::AddFollowUpRow({CNetDispatcher::kFeatureRow, CNetDispatcher::kSwitchesRoute, 1,
                                    "module 19 window's module 10 button", &Module10ButtonSwitch}),
};

}  // namespace
