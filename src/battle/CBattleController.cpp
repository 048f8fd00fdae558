/*
 * Serves the unit views: it holds them by slot index, turns their hit points into the side totals,
 * requests model bundles and passes status changes to a handler table. The totals widgets come
 * from SetTotalsParts and are tested before each use, so a refresh may run while they are unset.
 * The totals refreshes and RequestModel log standard exceptions instead of letting them reach the
 * caller.
 */
#include "battle/CBattleController.h"

#include <algorithm>

#include "battle/CBattleSlotHud.h"
#include "battle/CBattleUnitView.h"
#include "battle/CLineupPanel.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/io/Resources.h"
#include "engine/objects/Fields.h"
#include "battle/figures/CSceneObjectController.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"

ENGINE_REGISTER(CBattleController, ENGINE_METHOD(ButtonClicked), ENGINE_METHOD(HandOffModule19Value),
                ENGINE_METHOD(AutoCloseResult));
ENGINE_FIELDS(CBattleController, ENGINE_FIELD_AS(showResultGroupB_, "showResultGroupB"));

// Defined here, where the view and overlay types are complete, because the unique_ptr members need
// that to delete them.
CBattleController::CBattleController() = default;
// Copies the base part only; views, queues and widget references start from their member defaults,
// as the unique_ptr members cannot be copied.
CBattleController::CBattleController(const CBattleController& other) : MonoBehaviour(other) {}
CBattleController::~CBattleController() = default;

bool CBattleController::IsBattleShown() const {
    engine::GameObject* root = battleRoot_.get();
    return root && root->activeSelf();
}

CBattleUnitView* CBattleController::GetUnitView(int index) const {
    if (index < 0 || index >= kViewCount) return nullptr;
    return unitViews_[static_cast<std::size_t>(index)].get();
}

void CBattleController::SetShowIds(bool value) {
    for (const std::unique_ptr<CBattleUnitView>& view : unitViews_)
        if (view) view->SetShowIds(value);
    if (summonView_) summonView_->SetShowIds(value);
}

void CBattleController::SetUnitView(int index, std::unique_ptr<CBattleUnitView> view) {
    if (index < 0 || index >= kViewCount) return;
    auto& slot = unitViews_[static_cast<std::size_t>(index)];
    // Tear-down runs only while the old view still has its unit object; the assignment then frees
    // the view in either case. A null view empties the slot.
    if (slot && slot->GetUnitObject()) slot->Destroy();
    slot = std::move(view);
}

void CBattleController::SetTotalsParts(UILabel* leftLabel, UISprite* leftBar, UILabel* rightLabel, UISprite* rightBar,
                                       UILabel* bossName) {
    leftTotalLabel_ = leftLabel;
    leftTotalBar_ = leftBar;
    rightTotalLabel_ = rightLabel;
    rightTotalBar_ = rightBar;
    bossNameLabel_ = bossName;
}

namespace {

// Sum of hit points and mean of the ratios over one side's views; a side
// without units has mean 0.
struct TSideTotal {
    std::int64_t sum = 0;
    float mean = 0.0f;
};

template <class Views>
TSideTotal SumSide(const Views& views, bool right) {
    TSideTotal total;
    float ratios = 0.0f;
    int count = 0;
    for (const auto& view : views) {
        // Slots up to 5 count as left and higher ones as right: slot 6 is skipped when right is
        // false.
        if (!view || (view->GetViewSlot() > 5) != right) continue;
        const std::int32_t maximum = view->GetMaxHp();
        // Each unit weighs the same whatever its size: 50/100 and 300/300 give (0.5 + 1) / 2 =
        // 0.75, not 350/400. A zero maximum adds 0 but still counts as a unit.
        ratios += maximum == 0 ? 0.0f : static_cast<float>(view->GetHp()) / static_cast<float>(maximum);
        ++count;
        total.sum += view->GetHp();  // ten 32-bit lives fit in 64 bits
    }
    total.mean = count == 0 ? 0.0f : ratios / static_cast<float>(count);
    return total;
}

}  // namespace

void CBattleController::RefreshLeftTotals() {
    try {
        const TSideTotal total = SumSide(unitViews_, false);
        if (UILabel* label = leftTotalLabel_.get()) label->set_text(std::to_string(total.sum));
        if (UISprite* bar = leftTotalBar_.get()) bar->set_fillAmount(total.mean);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::RefreshRightTotals() {
    try {
        float ratio = 0.0f;
        std::int64_t shown = 0;
        if (markBoss_) {
            for (const auto& view : unitViews_) {
                // Boss mode shows one unit instead of a sum. If several views match, the last in
                // index order wins; if none does, the total and bar show 0 and the name label
                // keeps its text.
                if (!view || view->GetViewSlot() <= 5 || view->GetTypeId() != bossTypeId_) continue;
                const std::int32_t maximum = view->GetMaxHp();
                ratio = maximum == 0 ? 0.0f : static_cast<float>(view->GetHp()) / static_cast<float>(maximum);
                shown = view->GetHp();
                if (UILabel* name = bossNameLabel_.get()) name->set_text(view->GetNameText());
            }
        } else {
            const TSideTotal total = SumSide(unitViews_, true);
            ratio = total.mean;
            shown = total.sum;
        }
        if (UILabel* label = rightTotalLabel_.get()) label->set_text(std::to_string(shown));
        if (UISprite* bar = rightTotalBar_.get()) bar->set_fillAmount(ratio);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

namespace {
void AddOnce(std::vector<std::string>& list, std::string_view name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}
}  // namespace

void CBattleController::RememberKind4Model(std::string_view name) { AddOnce(kind4Models_, name); }
void CBattleController::RememberModel(std::string_view name) { AddOnce(loadedEffectNames_, name); }

void CBattleController::RequestModel(std::string_view name) {
    try {
        // The prefab is loaded only to learn whether it is available, and the result is not kept,
        // hence the unloading that follows.
        if (AppGlobals::LoadPrefab(name)) {
            engine::Resources::UnloadUnusedAssets();
            return;
        }
        // Listed before the request goes out, so the name stays listed even if RequestBundle
        // throws.
        requestedAssets_.emplace_back(name);
        AppGlobals::RequestBundle(name, kModelBundleKind, true, kModelBundleParam, true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CBattleController::CallStatusCallback(int status, int index, bool on) {
    if (status < 0 || status >= kStatusCount) return;
    // Calling an empty std::function would throw, so a status with no bound handler is skipped.
    // The index goes to the handler unchecked.
    if (const StatusHandler& handler = StatusHandlers()[static_cast<std::size_t>(status)]) handler(index, on);
}

void CBattleController::CallAllStatusCallbacks(int index, bool on) {
    for (int status = 0; status < kStatusCount; ++status) CallStatusCallback(status, index, on);
}

void CBattleController::ReapplyStateFlags() {
    // Empty slots and views without an item row are passed over; the others get their own stored
    // flags applied again.
    for (int index = 0; index < kViewCount; ++index)
        if (CBattleUnitView* view = GetUnitView(index); view && view->GetItemRow())
            ApplyStateFlags(index, view->GetStateFlags());
}

void CBattleController::RefreshAllStatArrows() {
    for (int index = 0; index < kViewCount; ++index)
        if (CBattleUnitView* view = GetUnitView(index)) view->RefreshStatArrows();
}

void CBattleController::StopBattleSound() {
    // The name is kept after the stop, so a later call asks for the same sound to stop again.
    if (!battleSoundName_.empty()) AppGlobals::StopSound(battleSoundName_);
}
