// The scripted scenes' steps of the main controller's start-up: the routes
// of the object bundles the named-object registry waits for (completion
// code 3) and of the screen effects' picture bundles (code 18), and the
// dialogue text speed setting.

#include "core/AppGlobals.h"
#include "core/CDownloadRouter.h"
#include "core/CMainController.h"
#include "engine/objects/GameObject.h"
#include "scenes/CNamedObjectRegistry.h"
#include "scenes/CScreenEffects.h"
#include "scenes/CTextSpeedSetting.h"

namespace {

constexpr int kSceneBundleRoutesStep = 75;
constexpr int kTextSpeedSettingStep = 78;
constexpr std::int32_t kObjectBundleKind = CMainController::kObjectBundleKind;

// Each route pairs a bundle kind and completion code with a loaded and a failed handler. The
// handlers look their component up when the result arrives, so it need not exist yet when this
// step runs, and they return false when there is none.
void AddSceneBundleRoutes(CMainController& mc) {
    mc.GetDownloadRouter().Add(
        kObjectBundleKind, CNamedObjectRegistry::kBundleCode,
        [](const TDownloadResult& r) {
            CNamedObjectRegistry* registry = CNamedObjectRegistry::Find();
            if (!registry) return false;
            registry->OnObjectBundleLoaded(r.name);
            return true;
        },
        [](const TDownloadResult& r) {
            CNamedObjectRegistry* registry = CNamedObjectRegistry::Find();
            if (!registry) return false;
            registry->OnObjectBundleFailed(r.name);
            return true;
        });
    mc.GetDownloadRouter().Add(
        CScreenEffects::kPictureBundleKind, CScreenEffects::kPictureBundleCode,
        [](const TDownloadResult& r) {
            CScreenEffects* effects = CScreenEffects::Find();
            if (!effects) return false;
            effects->OnPictureBundleLoaded(r.name);
            return true;
        },
        [](const TDownloadResult&) {
            // The failure needs no bundle name, because the effects keep a single pending token
            // and report that one.
            CScreenEffects* effects = CScreenEffects::Find();
            if (!effects) return false;
            effects->OnPictureBundleFailed();
            return true;
        });
}

void AddTextSpeedSetting(CMainController& mc) {
    // A setting already on the controller's object is kept; a second one would load and save the
    // same preferences key.
    if (!mc.GetComponent<CTextSpeedSetting>()) mc.gameObject()->AddComponent<CTextSpeedSetting>();
}

// The array exists for its initialisers: they register both steps during static initialisation,
// and its values are not read.
[[maybe_unused]] const bool kSteps[] = {
    CMainController::AddStartupStep({kSceneBundleRoutesStep, "scene bundle routes", &AddSceneBundleRoutes}),
    CMainController::AddStartupStep({kTextSpeedSettingStep, "text speed setting", &AddTextSpeedSetting}),
};

}  // namespace
