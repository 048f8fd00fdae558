// The module 19 window's four state flags and what they tell the automatic
// mode and the side button; the encounter with another player during a run,
// with its model and request; and the hooks through which the account
// settings restart the automatic mode.

#include <string>

#include "assets/CAccountSettings.h"
#include "assets/CDownloadManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Transform.h"
#include "features/module19/CModule19AutoTrigger.h"
#include "features/module19/CModule19Controller.h"
#include "feedback/CTipManager.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "screens/group/CGroupWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/Module19WindowChildren.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CPrefabSpawnEntry.h"
#include "widgets/CPrefabSpawner.h"

using module19_window::Later;
using module19_window::ObjectOf;
using module19_window::RequireController;
using module19_window::Required;

namespace {
void Module19MenuVisible(bool shown) {
    CManagerHub* hub = AppGlobals::GetHub();
    if (CMainWindow* main = hub ? hub->GetMainWindow() : nullptr) main->SetMenuVisible(shown);
}

constexpr std::string_view kBadgeCountName = "Count";
constexpr std::string_view kBadgeSpriteName = "Sprite";
constexpr std::string_view kBadgePendingSprite = "badge_pending";
constexpr std::string_view kBadgePlainSprite = "badge_plain";
}  // namespace

// ---- the four flags

void CModule19Window::SetEntryButtonsShown(bool shown) {
    if (entryButtonsShown_ == shown) return;
    entryButtonsShown_ = shown;
    NotifyAutoTrigger(3);
}

void CModule19Window::SetEncounterShown(bool shown) {
    if (encounterShown_ == shown) return;
    encounterShown_ = shown;
    SetFirstPanelFlag(shown ? 1 : 0);
    NotifyAutoTrigger(4);
}

void CModule19Window::SetResultShown(bool shown) {
    if (resultShown_ == shown) return;
    resultShown_ = shown;
    SetSecondPanelFlag(shown ? 1 : 0);
    NotifyAutoTrigger(5);
}

void CModule19Window::SetMenuShown(bool shown) {
    if (menuShown_ == shown) return;
    menuShown_ = shown;
    SetThirdPanelFlag(shown ? 1 : 0);
}

void CModule19Window::NotifyAutoTrigger(std::int32_t kind) {
    CModule19AutoTrigger* trigger = GetAutoTrigger();
    switch (kind) {
        case 3:
            trigger->ShowUseButton(entryButtonsShown_);
            break;
        case 4:
            trigger->ShowUseButton(!encounterShown_);
            break;
        case 5:
            trigger->ShowUseButton(!resultShown_);
            break;
        case 10:
            if (module19_window::AutoMode()) {
                trigger->ShowStopButton(true);
                trigger->ShowUseButtonGroup(false);
                trigger->TryTrigger(this);
            } else {
                trigger->ShowUseButtonGroup(true);
                trigger->ShowStopButton(false);
            }
            break;
        default:
            break;
    }
}

void CModule19Window::RefreshSideButtonB() {
    CImageButton* second = sideButtonB_.get();
    if (!second) return;
    if (const CAccountSettings* data = AppGlobals::GetAccountSettings()) {
        const engine::GameObject* first = ObjectOf(sideButton_);
        second->gameObject()->SetActive(data->IsAutoMode() && first && first->activeSelf());
    }
    engine::GameObject* object = second->gameObject();
    UIPanel* badge = Part<UIPanel>(object, kSideButtonName);
    if (!badge) return;
    const std::int32_t n = CGroupWindow::CountGroupNotices(1);
    CCommonUtil::SetObjectActive(badge->gameObject(), n > 0);
    if (UILabel* count = Part<UILabel>(badge->gameObject(), kBadgeCountName))
        count->set_text(std::to_string(n > 0 ? 1 : n));
    if (UISprite* sprite = Part<UISprite>(object, kBadgeSpriteName))
        sprite->set_spriteName(std::string(CGroupWindow::GetGroupNoticeState(1) == 2 ? kBadgePendingSprite
                                                                                     : kBadgePlainSprite));
}

// ---- encounter

void CModule19Window::BeginEncounter(std::int32_t playerId, std::int16_t unitId, std::string name,
                                     std::string text) {
    ApplyPendingCounterText();
    encounterPlayerId_ = playerId;
    encounterUnitId_ = unitId;
    encounterName_ = std::move(name);
    encounterText_ = std::move(text);
    if (transitionEnabled_)
        PlayTransitionThen(kActionEncounter);
    else
        ShowEncounter();
}

void CModule19Window::ShowEncounter() {
    SetEncounterShown(true);
    engine::GameObject* root = GetRoot();
    if (!root || !root->activeInHierarchy()) return;
    if (encounterUnitId_ == 0) encounterUnitId_ = kDefaultEncounterUnit;
    const CItemTable* items = &Required(CTableRegistry::GetItemTable(), "item table");
    const CItemRow* row = items->GetRow(static_cast<std::uint16_t>(encounterUnitId_));
    if (!row) {
        RestoreMainMenu();
        return;
    }
    std::string model = row->GetName().empty() ? std::string(kEncounterPlaceholder) : row->GetName();
    model = model.substr(0, model.find(','));
    if (model == kEncounterPlaceholder) model = std::string(kDefaultEncounterModel);
    CManagerHub* hub = AppGlobals::GetHub();
    CPrefabSpawner& spawner = Required(hub ? hub->GetPrefabSpawner() : nullptr, "prefab spawner");
    if (!encounterPrefabName_.empty() && encounterPrefabName_ != model) {
        CMainController* mc = AppGlobals::GetMainController();
        if (CDownloadManager* downloads = mc ? mc->GetDownloadManager() : nullptr)
            downloads->CancelRequest(encounterPrefabName_);
        spawner.Release(encounterPrefabName_);
    }
    encounterPrefabName_ = model;
    spawner.SpawnByRowId(encounterUnitId_, false, true, 0.0f, 0.0f);
    if (CPrefabSpawnEntry* entry = spawner.GetOrCreate(encounterPrefabName_, false)) {
        entry->Z = kEncounterModelZ;
        entry->OnInstance = Later(this, &CModule19Window::AttachEncounterModel);
        CCommonUtil::SetObjectActive(modelHolder_.get(), true);
        AttachEncounterModel();
    }
    if (AppGlobals::DebugFlag != 0 && encounterName_.empty())
        encounterName_ = std::string(kDebugEncounterName) + std::to_string(encounterPlayerId_);
    if (UILabel* label = encounterNameLabel_.get()) label->set_text(encounterName_);
    if (encounterText_.empty()) encounterText_ = AppGlobals::GetText(kTextNoEncounterText);
    if (UILabel* label = encounterTextLabel_.get()) label->set_text(encounterText_);
    if (CImageButton* request = requestButton_.get()) {
        request->gameObject()->SetActive(true);
        request->id = encounterPlayerId_;
        engine::Ref<CModule19Window> self(this);
        request->SetOnClick([self](std::int32_t playerId) {
            if (CModule19Window* window = self.get()) window->SendEncounterRequest(playerId);
        });
    }
    Module19MenuVisible(false);
    if (module19_window::AutoMode()) {
        GetAutoTrigger()->SetCallback(Later(this, &CModule19Window::SendEncounterRequestForCurrent));
        GetAutoTrigger()->OnEvent(this, CModule19AutoTrigger::kEventCallback);
    }
}

void CModule19Window::AttachEncounterModel() {
    CManagerHub* hub = AppGlobals::GetHub();
    CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr;
    CPrefabSpawnEntry* entry = spawner && !encounterPrefabName_.empty()
                                   ? spawner->GetOrCreate(encounterPrefabName_, false)
                                   : nullptr;
    engine::GameObject* holder = modelHolder_.get();
    if (!entry || !holder) return;
    if (engine::GameObject* instance = entry->GetInstance();
        instance && instance->transform()->parent() != holder->transform()) {
        instance->transform()->SetParent(holder->transform(), false);
        instance->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    if (!holder->activeSelf() && CCommonUtil::FindChild(holder, encounterPrefabName_))
        spawner->Release(encounterPrefabName_);
}

void CModule19Window::SendEncounterRequest(std::int32_t playerId) {
    RestoreMainMenu();
    if (CTipManager* tips = AppGlobals::GetMessageUI())
        tips->ShowTip(AppGlobals::GetText(kTextEncounterSent), false);
    std::string message({static_cast<char>(24), static_cast<char>(4)});
    CPacketCodec::AppendUInt32(message, 0);
    CPacketCodec::AppendUInt32(message, static_cast<std::uint32_t>(playerId));
    Required(AppGlobals::GetConnection(), "connection").SendPacketDefault(message);
    if (RequireController().GetStateByte())
        HideSubPanels();
    else if (module19_window::AutoMode())
        GetAutoTrigger()->TryTrigger(this);
}

void CModule19Window::SendEncounterRequestForCurrent() {
    SendEncounterRequest(encounterPlayerId_);
}

void CModule19Window::RequestRefresh(bool autoMode) {
    NotifyAutoTrigger(10);
    if (!autoMode) return;
    const engine::GameObject* proceed = ObjectOf(continueButton_);
    const engine::GameObject* request = ObjectOf(requestButton_);
    if (proceed && proceed->activeSelf()) {
        GetAutoTrigger()->OnEvent(this, CModule19AutoTrigger::kEventValidate);
    } else if (request && request->activeSelf()) {
        GetAutoTrigger()->SetCallback(Later(this, &CModule19Window::SendEncounterRequestForCurrent));
        GetAutoTrigger()->OnEvent(this, CModule19AutoTrigger::kEventCallback);
    }
}
