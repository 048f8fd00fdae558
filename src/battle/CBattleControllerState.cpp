// The battle controller's state: wake-up, the status handler table, the
// playback hold, the unit bookkeeping, the phases and the frame loop.

#include "battle/CBattleController.h"
#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CFloatingNumberLayer.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/tables/CItemRow.h"
#include "engine/objects/ResetRegistry.h"
#include "battle/figures/CSceneObjectController.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "data/CTextManager.h"

namespace {

// Where the summed amounts of the last action rise, left and right side.
constexpr float kPopupLeftX = -225.0f;
constexpr float kPopupRightX = 208.0f;
constexpr float kPopupY = 114.5f;
constexpr std::int32_t kPopupKind = 1;
constexpr std::int32_t kPopupStyle = 2;
constexpr std::uint16_t kLiveCheckType = 30008;
constexpr std::int32_t kBossLevelText = 1000018;
constexpr std::int32_t kSecondMarkText = 700022;

std::array<CBattleController::StatusHandler, CBattleController::kStatusCount> gStatusHandlers;

}  // namespace

ENGINE_RESET_HOOK("battle status handlers", [] { gStatusHandlers = {}; })

std::array<CBattleController::StatusHandler, CBattleController::kStatusCount>& CBattleController::StatusHandlers() {
    return gStatusHandlers;
}

void CBattleController::Awake() {
    lineupPanel_ = CCommonUtil::GetOrAddComponent<CLineupPanel>(gameObject());
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::BattleController, this);
    BindStatusHandlers();
}

void CBattleController::BindStatusHandlers() {
    // The handlers hold the controller weakly: a table that outlives its
    // controller does nothing.
    engine::Ref<CBattleController> self(this);
    for (int status = 0; status < kStatusCount; ++status) {
        gStatusHandlers[static_cast<std::size_t>(status)] = [self, status](int index, bool on) {
            CBattleController* controller = self.get();
            if (!controller || !controller->HasUnit(index)) return;
            CBattleUnitView* view = controller->GetUnitView(index);
            switch (status) {
            case 0:
                if (CBattleSlotHud* hud = view->GetSlotHud()) hud->OnStatus0(on);
                break;
            case 1: view->OnStatus1(on); break;
            case 2: view->OnStatus2(on); break;
            case 3: view->OnStatus3(on); break;
            case 4: view->OnStatus4(on); break;
            case 5: view->OnStatus5(on); break;
            case 6: view->OnStatus6(on); break;
            case 7: view->OnStatus7(on); break;
            case 8: view->OnStatus8(on); break;
            case 9: view->OnStatus9(on); break;
            case 10: view->OnStatus10(on); break;
            case 11: view->OnStatus11(on); break;
            default: break;
            }
        };
    }
}

std::uint16_t CBattleController::ItemType(const CItemRow* row) noexcept { return row ? row->Data().group : 0; }

std::uint8_t CBattleController::LookFlag(const CItemRow* row) noexcept { return row ? row->Data().itemClass : 0; }

bool CBattleController::HasUnit(int index) const {
    return index >= 0 && index < kViewCount && unitViews_[static_cast<std::size_t>(index)] != nullptr;
}

void CBattleController::SetLineupPanel(CLineupPanel* panel) { lineupPanel_ = panel; }

const TSlotAfterState& CBattleController::GetSlotAfterState(int index) const {
    static const TSlotAfterState kNone{};
    if (index < 0 || index >= kViewCount) return kNone;
    return slotAfterState_[static_cast<std::size_t>(index)];
}

CBattleSlotHud* CBattleController::GetSlotHud(int index) const {
    if (index < 0 || index >= kViewCount) return nullptr;
    return slotHuds_[static_cast<std::size_t>(index)].get();
}

namespace {

bool SideHasLive30008(const std::array<std::unique_ptr<CBattleUnitView>, CBattleController::kViewCount>& views,
                      int first) {
    for (int index = first; index < first + 5; ++index) {
        const CBattleUnitView* view = views[static_cast<std::size_t>(index)].get();
        if (view && CBattleController::ItemType(view->GetItemRow()) == kLiveCheckType && view->GetHp() > 0)
            return true;
    }
    return false;
}

}  // namespace

bool CBattleController::SideOneHasLive30008() const { return SideHasLive30008(unitViews_, 0); }
bool CBattleController::SideTwoHasLive30008() const { return SideHasLive30008(unitViews_, 5); }

void CBattleController::SetPlaybackEnabled(bool resume) {
    const auto note = NoteFigureCall("SetPlaybackEnabled", {TraceText(resume)});
    EndHold(resume);
}

void CBattleController::EndHold(bool resume) {
    try {
        if (resume) {
            --pendingHolds_;
            for (auto& view : unitViews_)
                if (view) view->RestoreBodyRotation();
        }
        if (pendingHolds_ > 0) return;
        if (engine::GameObject* notice = noticeObject_.get(); notice && notice->activeSelf() && resume)
            notice->SetActive(false);
        playEnabled_ = resume;
        if (resume) {
            ApplySceneColor(1.0f, 1.0f, 1.0f, 1.0f);
            idleSeconds_ = 0;
        }
        CManagerHub* hub = AppGlobals::GetHub();
        CFloatingNumberLayer* popups = hub ? hub->GetFloatingNumberLayer() : nullptr;
        if (pendingPopupLeft_ != 0 && popups) popups->Spawn(pendingPopupLeft_, kPopupKind, kPopupStyle, kPopupLeftX, kPopupY);
        if (pendingPopupRight_ != 0 && popups)
            popups->Spawn(pendingPopupRight_, kPopupKind, kPopupStyle, kPopupRightX, kPopupY);
        pendingPopupLeft_ = 0;
        pendingPopupRight_ = 0;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RefreshUnitLook(int index, bool keepBright) {
    const auto note = NoteFigureCall("RefreshUnitLook", {std::to_string(index), TraceText(keepBright)});
    ApplyUnitLook(index, keepBright);
}

void CBattleController::ApplyUnitLook(int index, bool keepBright) {
    if (index < 0 || index >= kViewCount) return;
    CBattleUnitView* view = GetUnitView(index);
    if (!view) return;
    const std::uint32_t state = view->GetStateFlags();
    const bool dimmed = (state & 0x80u) != 0 || (view->GetStatusBits() & 0x10u) != 0;
    if (dimmed)
        view->SetBodyAlpha(0.5f);
    else if (!keepBright)
        view->SetBodyAlpha(1.0f);
    if (ItemType(view->GetItemRow()) == 8) return;
    engine::GameObject* unit = view->GetUnitObject();
    auto* soc = unit ? unit->GetComponent<CSceneObjectController>() : nullptr;
    if (!soc) return;
    const bool lit = (state & 0x8u) != 0 || (state & 0x40u) != 0;
    if (!keepBright)
        soc->SetHighlight(lit);
    else if (lit)
        soc->SetHighlight(true);
}

void CBattleController::StoreUnit(const TBattleUnit& unit) {
    const int s = unit.viewSlot - 1;
    if (s < 0 || s >= kViewCount) {
        CScreenLogger::Log(std::string(kBadSlotText) + std::to_string(unit.viewSlot));
        return;
    }
    SetUnitView(s, std::make_unique<CBattleUnitView>(unit));
    CBattleUnitView* view = GetUnitView(s);
    const std::int32_t h = viewSlotToHud_[static_cast<std::size_t>(s)];
    CBattleSlotHud* hud = GetSlotHud(h - 1);
    if (hud && !hud->GetUnitView()) {
        hud->BindUnitView(view);
        hud->Refresh();
    }
    view->SetSlotHud(hud);
    const bool boss = bossTypeId_ == unit.typeId && h > 5;
    view->SetBoss(boss);
    view->SetBossInBossMode(markBoss_ ? boss : false);
    if (view->IsBoss())
        view->SetNameText(view->GetNameText() +
                          FillPlaceholders(CTextManager::GetText(kBossLevelText), {std::to_string(unit.level)}));
    if (view->IsBossInBossMode()) view->SetNameText(CTextManager::GetText(kSecondMarkText) + view->GetNameText());
    if (hud) hud->SetVisible(true);
    ApplyUnitLook(s, false);
    if (hud) hud->OnStatus0(false);
}
