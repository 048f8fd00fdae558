// The battle controller's bundles: a requested background, effect bundle or
// unit model that arrived is put in place; a failed one is forgotten.

#include <algorithm>
#include <string>

#include "assets/COneDownloadRec.h"
#include "battle/CBattleController.h"
#include "battle/CBattleUnitView.h"
#include "core/AppGlobals.h"
#include "core/CScreenLogger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/objects/Transform.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"

namespace {

// Erases the first match only, so a name listed twice needs two calls. The result tells the caller
// whether the name was still pending.
bool Remove(std::vector<std::string>& list, std::string_view name) {
    const auto it = std::find(list.begin(), list.end(), name);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

void CBattleController::OnBundleArrived(const COneDownloadRec& request) {
    try {
        const std::string& name = request.GetName();
        // Taking the name off the list comes first, so an arrival that was never requested, or
        // whose request has already failed, places nothing.
        if (!Remove(requestedAssets_, name)) return;
        if (request.GetKind() == 4) return;
        const bool background = name.find(kBackgroundMarker) != std::string::npos;
        const bool effect = name.find(kEffectMarker) != std::string::npos;
        if (background) ShowBattleScene(name);
        if (effect) RememberModel(name);
        // The `rfind` with position 0 is a "starts with" test. Names caught here never reach the
        // unit loop, where digits in them could match a model id.
        if (background || effect || name.rfind(kNoticePrefix, 0) == 0) return;
        // There is no break after a match, so one arrival serves every unit that shares the model.
        for (auto& view : unitViews_)
            if (view && name.find(std::to_string(view->GetModelId())) != std::string::npos) view->AttachModel(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// An unlisted name changes nothing. Once the name is removed, a later arrival under it is ignored
// until it is requested again.
void CBattleController::OnBundleFailed(const COneDownloadRec& request) { Remove(requestedAssets_, request.GetName()); }

void CBattleController::ShowBattleScene(std::string_view name) {
    try {
        if (engine::GameObject* holder = sceneHolder_.get()) holder->SetActive(false);
        if (engine::GameObject* old = sceneObject_.get()) AppGlobals::DestroyUIObject(old, true);
        // Cleared before the new scene is created, so an exception in between leaves no reference
        // to the destroyed object.
        sceneObject_ = nullptr;
        TSpawnOptions options;
        options.Init(true, 1, -27.0f, 0, 1);
        sceneObject_ = AppGlobals::InstantiateUI(name, 0, options, false);
        engine::GameObject* scene = sceneObject_.get();
        // Without a new scene the holder hidden above is shown again, so the battle still has a
        // background.
        if (!scene) {
            if (engine::GameObject* holder = sceneHolder_.get()) holder->SetActive(true);
            return;
        }
        // Parenting comes before scale and position because both are local values, measured
        // against the parent.
        if (engine::GameObject* root = battleRoot_.get()) scene->transform()->SetParent(root->transform(), false);
        scene->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        if (engine::GameObject* holder = sceneHolder_.get())
            scene->transform()->set_localPosition(holder->transform()->localPosition());
        engine::BoxCollider* box = CCommonUtil::GetOrAddComponent<engine::BoxCollider>(scene);
        // The collider's 512 by 384 matches the scale given to the child below, so both cover the
        // same area.
        box->set_size(engine::Vector3(512.0f, 384.0f, 1.0f));
        if (engine::GameObject* child = CCommonUtil::FindChild(scene, kSceneChildName)) {
            if (UISprite* sprite = child->GetComponent<UISprite>()) sprite->MarkAsChanged();
            child->transform()->set_localScale(engine::Vector3(512.0f, 384.0f, 1.0f));
            child->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 1.0f));
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
