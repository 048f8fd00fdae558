/*
 * Creates tip objects from a prefab and keeps them in two lists until they finish. ShowTip appends
 * to the queue and leaves the start to AdvanceLists, while ShowAmountTip begins its item at once.
 * Update ticks the queue's head and the amount tips first, then removes what is finished or starts
 * a waiting head. It goes to sleep when both lists are empty, so code that adds an item must call
 * WakeUpdate.
 */
#include "feedback/CTipManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "engine/objects/GameObject.h"
#include "feedback/CTipItem.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"

ENGINE_REGISTER(CTipManager);

CTipManager::CTipManager(const CTipManager& other) : MonoBehaviour(other) {}

void CTipManager::Awake() {
    queue_.clear();
    amountTips_.clear();
    CMainController::RegisterChildPart(CMainController::EPart::TipManager, this);
}

// Returns null when the prefab cannot be made: an exception is logged here, not passed on, and the
// callers then drop the tip.
CTipItem* CTipManager::MakeItem() {
    engine::GameObject* go = nullptr;
    try {
        TSpawnOptions options;
        options.Init(false, 1, kTipDepth, 1, 1);
        go = AppGlobals::InstantiateUI(kTipPrefab, 0, options, false);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        go = nullptr;
    }
    if (!go) return nullptr;
    return go->AddComponent<CTipItem>();
}

void CTipManager::ShowTip(std::string_view text, bool holdDuringBattle) {
    if (text.empty()) return;
    // Compares with the queued tips only; a running amount tip with the same text does not count.
    for (const engine::Ref<CTipItem>& ref : queue_)
        if (const CTipItem* item = ref.get(); item && item->GetText() == text) return;
    CTipItem* item = MakeItem();
    if (!item) return;
    item->SetHoldDuringBattle(holdDuringBattle);
    engine::Ref<CTipItem> self(item);
    item->Setup(text, [self](UITweener* t) {
        if (CTipItem* i = self.get()) i->OnTweenFinished(t);
    });
    queue_.push_back(item);
    WakeUpdate();
}

void CTipManager::ShowTipById(std::int32_t textId) { ShowTip(CTextManager::GetText(textId), false); }

void CTipManager::ShowAmountTip(std::int32_t amount, int pivot, std::string_view name, int fontChoice,
                                const engine::Vector3& position, const engine::Vector3& scale) {
    if (amount == 0) return;
    // A gain is written as name, sign, amount and suffix; a loss is the bare number, so -30 gives
    // "-30" without the name.
    const std::string text =
        amount > 0 ? fmt::format("{}{}{}{}", name, kAmountSign, amount, kAmountSuffix) : fmt::format("{}", amount);
    CTipItem* item = MakeItem();
    if (!item) return;
    item->SetFont(fontChoice);
    engine::Ref<CTipItem> self(item);
    item->Setup(
        text,
        [self](UITweener* t) {
            if (CTipItem* i = self.get()) i->OnTweenFinished(t);
        },
        pivot, position, scale);
    // Listed before Begin, so an item that finishes at once is already there for AdvanceLists to
    // remove.
    amountTips_.push_back(item);
    WakeUpdate();
    item->Begin(CTipItem::kAmountRise);
}

void CTipManager::Update() {
    // Separate try blocks let AdvanceLists run even when a tick throws, so finished tips are still
    // removed.
    try {
        TickItems();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    try {
        AdvanceLists();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    // With no tip showing or waiting there is nothing to tick until the next one.
    if (queue_.empty() && amountTips_.empty()) SleepUpdate(engine::kWakeNone);
}

void CTipManager::TickItems() {
    if (!queue_.empty())
        if (CTipItem* head = queue_.front().get()) head->Tick();
    for (std::size_t i = 0; i < amountTips_.size(); ++i)
        if (CTipItem* item = amountTips_[i].get()) item->Tick();
}

namespace {

bool IsBattleShown() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return false;
    const CBattleController* battle = hub->GetBattleController();
    return battle && battle->IsBattleShown();
}

bool IsFinished(const engine::Ref<CTipItem>& ref) {
    // A lost item or a lost object also counts as finished; otherwise a dead head would block the
    // queue.
    const CTipItem* item = ref.get();
    return !item || !item->GetTipObject() || item->IsDone();
}

}  // namespace

void CTipManager::AdvanceLists() {
    if (!queue_.empty()) {
        if (IsFinished(queue_.front())) {
            RemoveAndDestroy(queue_, 0);
        } else if (CTipItem* head = queue_.front().get(); !head->IsStarted()) {
            // A head held back by a battle also holds up the tips behind it. Removal and start are
            // separate branches, so the next tip begins one update after the last is removed, at
            // the earliest.
            if (!(head->GetHoldDuringBattle() && IsBattleShown())) head->Begin(CTipItem::kFirstRise);
        }
    }
    // Runs from the back because erasing shifts later entries: removing index 1 of 3 moves index 2
    // down, and that one has been visited already.
    for (std::size_t i = amountTips_.size(); i-- > 0;)
        if (IsFinished(amountTips_[i])) RemoveAndDestroy(amountTips_, i);
}

void CTipManager::RemoveAndDestroy(std::vector<engine::Ref<CTipItem>>& list, std::size_t index) {
    if (index >= list.size()) return;
    // The pointer is read before the erase. A null entry is erased too, which lets the loops in
    // OnDestroy end.
    CTipItem* item = list[index].get();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    if (!item) return;
    if (engine::GameObject* go = item->GetTipObject()) CCommonUtil::DestroyObject(go, false);
    else CCommonUtil::DestroyObject(item, false);
}

void CTipManager::OnDestroy() {
    while (!queue_.empty()) RemoveAndDestroy(queue_, 0);
    while (!amountTips_.empty()) RemoveAndDestroy(amountTips_, 0);
}
