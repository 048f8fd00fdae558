// The module 19 window's objects that come with bundles: which groups the
// list shows on each tab, the tab 3 effect templates, the group icon atlas
// and the background of the selected entry.

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable21.h"
#include "data/tables/CDataTable33.h"
#include "engine/bundles/Prefab.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19Controller.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "screens/module19/Module19WindowChildren.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"

using module19_window::Required;

namespace {

// Decides which groups the list shows and turns bundle names into objects of the window. Effect
// templates are created at once when their asset is at hand and requested otherwise;
// OnEffectTemplateLoaded then finishes the same step, so both ways end in loadedObjects_ under the
// full name. The atlas object stays inactive and lends its atlas to the group icons. A background
// is replaced by name: SetBackground drops the old instance, asks for the bundle if needed, and
// CreateBackground builds the new one from whatever asset can be loaded.
TSpawnOptions Module19EffectOptions() {
    TSpawnOptions options;
    options.Init(true, 1, -1.0f, 0, 1);
    return options;
}

TSpawnOptions Module19AtlasOptions() {
    TSpawnOptions options;
    options.Init(true, 1, 0.0f, 0, 0);
    return options;
}

}  // namespace

// Filters by tab first, then by prerequisite. Without table 21 the kind is 0, which kTab3 and tabs
// 1 and 2 refuse, while any other tab value has no kind filter and lists the group.
bool CModule19Window::IsGroupListed(std::int32_t groupId) const {
    const CDataTable21* table21 = CTableRegistry::GetTable21();
    const std::uint8_t kind = table21 ? table21->Lookup(groupId) : 0;
    switch (listTab_) {
        case kTab3: {
            if (kind != 3) return false;
            const CDataTable33* table33 = CTableRegistry::GetTable33();
            const CDataTable33Row* row = table33 ? table33->FindRowByKey(groupId) : nullptr;
            if (!row) return false;
            // An unlock id of 0 means no condition. Otherwise the entry state must be exactly 2,
            // and without a session the group stays hidden.
            const std::uint16_t unlock = row->Data().word12;
            if (unlock != 0) {
                const CPlayerInfo* player = AppGlobals::GetSession();
                if (!player || player->GetUnlockTree().GetEntryState(unlock) != 2) return false;
            }
            break;
        }
        case 2:
            if (kind < 10) return false;
            break;
        case 1:
            if (kind != 1) return false;
            break;
        default:
            break;
    }
    // No enabled row, or a second key below 1, means no prerequisite. A non-null first also proves
    // that table21 is there, so it is used unchecked below.
    const CDataTable21Row* first = table21 ? table21->FindEnabledRowByKey(groupId) : nullptr;
    if (!first || first->Data().secondKey < 1) return true;
    const CDataTable21Row* prerequisite = table21->FindRowByKey(first->Data().secondKey);
    if (!prerequisite) return true;
    CManagerHub* hub = AppGlobals::GetHub();
    const CModule19Controller* controller = hub ? hub->GetModule19Controller() : nullptr;
    // The test is on the prerequisite row's group, not its key. Without a hub or controller the
    // group is left out.
    return controller && controller->IsGroupComplete(prerequisite->Data().group);
}

void CModule19Window::PreloadEntryEffects(std::int32_t groupId) {
    const CDataTable33* table33 = CTableRegistry::GetTable33();
    const CDataTable33Row& row =
        Required(table33 ? table33->FindRowByKey(groupId) : nullptr, "table 33 row");
    // Suffixes start at 1 and include the maximum: a maximum of 3 gives the names ending in 1, 2
    // and 3.
    for (std::int32_t i = 1; i <= row.Data().maximum; ++i) {
        const std::string name =
            row.Data().bundleName + std::string(kEffectSeparator) + std::to_string(i);
        if (loadedObjects_.contains(name)) continue;
        engine::GameObject* object =
            AppGlobals::InstantiateUI(name, 0, Module19EffectOptions(), false);
        if (!object) {
            // The name stays out of loadedObjects_ until its object exists, so a later preload
            // tries it again.
            AppGlobals::RequestBundle(name, kBundleKind, true, kEffectRoute, true);
            continue;
        }
        object->SetActive(false);
        loadedObjects_.try_emplace(name, object);
    }
}

void CModule19Window::OnEffectTemplateLoaded(std::string_view name) {
    engine::GameObject* object = AppGlobals::InstantiateUI(name, 0, Module19EffectOptions(), false);
    if (!object) return;
    object->SetActive(false);
    // The name may have been filled in since the request. The first object is kept and the new one
    // destroyed, or it would stay behind inactive with nothing referring to it.
    if (!loadedObjects_.try_emplace(std::string(name), object).second)
        AppGlobals::DestroyUIObject(object, true);
}

bool CModule19Window::HasLoadedObject(std::string_view name) const {
    return loadedObjects_.contains(name);
}

void CModule19Window::OnListAtlasLoaded(std::string_view name) {
    // The window may have closed while the bundle was loading; then there are no icons to serve
    // and the bundle is released.
    if (!GetRoot()) {
        CMainController* mc = AppGlobals::GetMainController();
        if (CBundleCache* cache = mc ? mc->GetBundleCache() : nullptr) cache->UnloadBundle(name);
        return;
    }
    listAtlasObject_ = AppGlobals::InstantiateUI(name, 1, Module19AtlasOptions(), false);
    WakeUpdate();
    engine::GameObject* atlas = listAtlasObject_.get();
    listAtlasSprite_ = atlas ? atlas->GetComponent<UISprite>() : nullptr;
    CCommonUtil::SetObjectActive(atlas, false);
    UISprite* source = listAtlasSprite_.get();
    if (!source) return;
    // Entries and the header built before the atlas arrived get it now.
    for (const TObjectRef& entry : groupEntries_)
        if (UISprite* icon = Part<UISprite>(entry.get(), kGroupIconName)) {
            icon->set_atlas(source->atlasAsset());
            icon->MarkAsChanged();
        }
    if (UISprite* icon = Part<UISprite>(groupHeader_.get(), kGroupIconName)) {
        icon->set_atlas(source->atlasAsset());
        icon->MarkAsChanged();
    }
}

void CModule19Window::SetBackground(std::string_view name) {
    if (engine::GameObject* current = background_.get()) {
        // The comparison works because CreateBackground names the instance after its bundle. The
        // same name just shows it again, and an empty name leaves no background.
        if (current->name() == name) {
            SetBackgroundVisible(true);
            return;
        }
        DestroyBackground();
    }
    if (name.empty()) return;
    // The bundle is asked for whenever this background's own asset is not
    // at hand, whatever asset an earlier background left behind.
    std::int32_t source = 0;
    const bool held = backgroundAsset_ && backgroundAssetName_ == name;
    if (!held && !AppGlobals::LoadUIAsset(name, true, false, source))
        AppGlobals::RequestBundle(name, kBundleKind, true, kBackgroundRoute, true);
    CreateBackground(name);
}

void CModule19Window::CreateBackground(std::string_view name) {
    std::int32_t source = 0;
    std::shared_ptr<engine::Prefab> asset = AppGlobals::LoadUIAsset(name, true, false, source);
    if (!asset) return;
    // Asset and name are stored together, since SetBackground trusts the held asset only when its
    // name matches too.
    backgroundAsset_ = asset;
    backgroundAssetName_ = std::string(name);
    engine::GameObject* instance = asset->Instantiate();
    if (!instance) return;
    // A later arrival replaces the instance an earlier one made.
    DestroyBackground();
    background_ = instance;
    instance->set_name(std::string(name));
    // Read before the parent changes and written back after, so the instance keeps the prefab's
    // local placement under the root.
    const engine::Vector3 place = instance->transform()->localPosition();
    const engine::Vector3 scale = instance->transform()->localScale();
    if (engine::GameObject* root = GetRoot())
        instance->transform()->SetParent(root->transform(), false);
    instance->transform()->set_localPosition(place);
    instance->transform()->set_localScale(scale);
}

void CModule19Window::SetBackgroundVisible(bool show) {
    if (engine::GameObject* current = background_.get()) current->SetActive(show);
}
