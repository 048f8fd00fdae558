#include "screens/module17/CItemStatComparePanel.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/TItemSlot.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "player/TItemSlotDiff.h"
#include "services/CCommonUtil.h"
#include "services/CGameFormula.h"
#include "services/ServerArithmetic.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowBase.h"
#include "widgets/CLabelGroup.h"

ENGINE_REGISTER(CItemStatComparePanel);

namespace {

// These two are label indexes within a row. The constants after them are row numbers, which start
// at 1 and leave rows_[0] empty.
constexpr std::int32_t kBefore = 1;
constexpr std::int32_t kNow = 2;
constexpr std::int32_t kGainRow = 1;
constexpr std::int32_t kExperienceRow = 2;
constexpr std::int32_t kLevelRow = 3;
constexpr std::int32_t kRankRow = 4;
constexpr std::int32_t kStatARow = 5;
constexpr std::int32_t kStatBRow = 6;
constexpr std::int32_t kStatCRow = 7;

const CItemRow* ItemRow(std::uint16_t id) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items ? items->GetRow(id) : nullptr;
}

// The class is taken from the present item for the earlier rank too, so the two lines of the rank
// row differ by rank alone.
std::int64_t RankCode(const TItemSlot& now, std::uint8_t rank) {
    return CGameFormula::ClassLevelCode(now.GetItemClass(), rank);
}

// The part of a level that `done` experience makes of the step into `level`;
// a level off the cost curve (its step is 0) makes none. `done` is negative
// for experience that fell.
double StepPart(std::int64_t done, std::int32_t level) {
    const std::int32_t step = CGameFormula::StepCost(level);
    // The cast comes before the division to keep the fraction: 150 of a step of 200 gives 0.75,
    // where whole-number division would give 0.
    return step > 0 ? static_cast<double>(done) / step : 0.0;
}

}  // namespace

void CItemStatComparePanel::SetWindow(CWindowBase* window) { window_ = window; }

// A number outside 1 to kRows gives null, and so does a row that was not bound or has been
// dropped. Callers test the pointer and need no range check of their own.
CLabelGroup* CItemStatComparePanel::GetRow(std::int32_t n) const {
    return n >= 1 && n <= kRows ? rows_[static_cast<std::size_t>(n)].get() : nullptr;
}

void CItemStatComparePanel::Bind(CWindowBase* window) {
    window_ = window;
    engine::GameObject* root = window ? window->GetRoot() : nullptr;
    if (!root) {
        CScreenLogger::LogError(kNoRootText);
        return;
    }
    if (!panel_) panel_ = CCommonUtil::FindChildComponent<UIPanel>(root, kPanelName);
    BindRows();
    // The bar hangs under the experience row, so BindRows has to run before this search. It starts
    // full and ShowNow sets the real fraction.
    if (!bar_)
        if (CLabelGroup* row = GetRow(kExperienceRow)) {
            barHolder_ = CCommonUtil::FindChild(row->gameObject(), kBarHolderName);
            if (engine::GameObject* holder = barHolder_.get())
                bar_ = CCommonUtil::FindChildComponent<UISprite>(holder, kBarName);
            if (UISprite* bar = bar_.get()) bar->set_fillAmount(1.0f);
        }
    // The marker stays hidden from here until ShowGain finds a rank rise.
    if (CLabelGroup* row = GetRow(kRankRow)) {
        rankMarker_ = CLabelGroup::FindSprite(row, kRankMarkerName);
        if (UISprite* marker = rankMarker_.get()) marker->gameObject()->SetActive(false);
    }
}

void CItemStatComparePanel::Close() {
    if (UIPanel* panel = panel_.get()) panel->gameObject()->SetActive(false);
}

void CItemStatComparePanel::BindRows() {
    if (rowsBound_) return;
    UIPanel* panel = panel_.get();
    if (!panel) return;
    // Set once the panel is there, so a call made before the panel was found can be repeated and
    // still bind the rows.
    rowsBound_ = true;
    std::int32_t stored = 0;
    for (std::int32_t n = 1; n <= kRows; ++n) {
        engine::GameObject* child = CCommonUtil::FindChild(panel->gameObject(), fmt::format("{}{}", kRowPrefix, n));
        if (!child || child->GetComponent<CLabelGroup>()) continue;
        CLabelGroup* group = child->AddComponent<CLabelGroup>();
        group->Bind();
        group->SetGroupIndex(n);
        rows_[static_cast<std::size_t>(n)] = group;
        ++stored;
    }
    // This is a count of stored rows. The result window loops from 1 up to it, so it serves as the
    // last row number as long as the rows are numbered without gaps.
    rowCount_ = stored;
    if (CLabelGroup* first = GetRow(kGainRow)) {
        const auto& labels = first->GetLabels();
        if (labels.size() > kBefore && labels[kBefore]) fontSame_ = labels[kBefore]->fontAsset();
        if (labels.size() > kNow && labels[kNow]) fontChanged_ = labels[kNow]->fontAsset();
    }
}

// ShowGain goes last because it may drop the third stat's row, which the other two still write to.
void CItemStatComparePanel::ShowComparison(const TItemSlot& before, const TItemSlot& now) {
    ShowBefore(before, now);
    ShowNow(before, now);
    ShowGain(before, now);
}

void CItemStatComparePanel::ShowBefore(const TItemSlot& before, const TItemSlot& now) {
    if (CLabelGroup* row = GetRow(kExperienceRow)) row->SetLineNumber(before.Experience, kBefore);
    if (CLabelGroup* row = GetRow(kLevelRow)) row->SetLineNumber(before.Level, kBefore);
    if (CLabelGroup* row = GetRow(kRankRow)) row->SetLineNumber(RankCode(now, before.Grade), kBefore);
    // Row 5 shows Stat2 and row 6 shows Stat1, against the order of their numbers. ShowNow pairs
    // them the same way, and the two methods must stay in step or a row would compare different
    // stats.
    if (CLabelGroup* row = GetRow(kStatARow)) row->SetLineNumber(before.Stat2, kBefore);
    if (CLabelGroup* row = GetRow(kStatBRow)) row->SetLineNumber(before.Stat1, kBefore);
    if (CLabelGroup* row = GetRow(kStatCRow)) row->SetLineNumber(before.Stat3, kBefore);
}

void CItemStatComparePanel::ShowNow(const TItemSlot& before, const TItemSlot& now) {
    const TItemSlotDiff diff = TItemSlotDiff::Compute(before, now);
    if (!ItemRow(now.ItemId)) return;
    // The formula gives a percentage and the sprite wants a fraction of 1, so 45 percent fills
    // 0.45 of the bar.
    if (UISprite* bar = bar_.get())
        bar->set_fillAmount(CGameFormula::LevelProgressPercent(now.Experience, now.Level, now.GetItemClass()) / 100.0f);
    // `changed` holds for a fall as well as a rise, since the callers test the difference against
    // 0.
    const auto show = [this](std::int32_t n, bool changed, std::int64_t value) {
        SetRowFont(n, changed);
        if (CLabelGroup* row = GetRow(n)) row->SetLineNumber(value, kNow);
    };
    show(kExperienceRow, diff.Experience != 0, now.Experience);
    show(kLevelRow, diff.Level != 0, now.Level);
    if (GetRow(kRankRow)) {
        if (ItemRow(now.ItemId)) show(kRankRow, diff.Grade != 0, RankCode(now, now.Grade));
        else CScreenLogger::LogError(fmt::format("{}{}", kNoItemRowText, now.UniqueId));
    }
    show(kStatARow, diff.Stat2 != 0, now.Stat2);
    show(kStatBRow, diff.Stat1 != 0, now.Stat1);
    show(kStatCRow, diff.Stat3 != 0, now.Stat3);
}

void CItemStatComparePanel::ShowGain(const TItemSlot& before, const TItemSlot& now) {
    if (CLabelGroup* row = GetRow(kGainRow))
        row->SetLine(fmt::format("{}{}", GainPercent(before, now), kPercentSuffix), kBefore);
    const TItemSlotDiff diff = TItemSlotDiff::Compute(before, now);
    if (debugLog) {
        if (diff.Level < 0) CScreenLogger::LogError(kLevelDropText);
        CScreenLogger::Log(fmt::format("{}{}", kProgressLog,
                                       CGameFormula::LevelProgressPercent(now.Experience, now.Level, now.GetItemClass())));
    }
    // Hiding alone would not last, as the windows turn hidden rows on again one by one. With the
    // reference gone too, GetRow gives null and they pass the row over.
    const auto dropStatC = [this] {
        if (CLabelGroup* row = GetRow(kStatCRow)) row->gameObject()->SetActive(false);
        rows_[kStatCRow] = nullptr;
    };
    UISprite* marker = rankMarker_.get();
    if (diff.Grade <= 0) {
        if (marker) marker->gameObject()->SetActive(false);
        dropStatC();
        return;
    }
    if (marker) marker->gameObject()->SetActive(true);
    const CItemRow* row = ItemRow(now.ItemId);
    // After a rank rise the third stat row stays if the item's row flag is 1. Otherwise it has
    // just been dropped and the next line finds no row to show.
    if (!row || row->GetRowFlag() != 1) dropStatC();
    if (CLabelGroup* statC = GetRow(kStatCRow)) statC->gameObject()->SetActive(true);
}

std::int32_t CItemStatComparePanel::GainPercent(const TItemSlot& before, const TItemSlot& now) const {
    const std::int32_t r = before.Level;
    const std::int32_t i = now.Level;
    double total = 0.0;
    if (r < i) {
        // Differences of unsigned experience values are taken wide: an
        // experience below its level's cost gives a negative part, not a wrap.
        const std::int64_t toNext = server_math::SubWide(CGameFormula::SumStepCosts(r + 1), before.Experience);
        const std::int64_t intoLast = server_math::SubWide(now.Experience, CGameFormula::SumStepCosts(i));
        // From level 3 to 6, with 50 of a step of 100 still missing before level 4 and 30 of a
        // step of 120 done towards level 7: 0.5 for the rest of the first step, 6 - 3 - 1 = 2
        // whole levels between, 0.25 into the next. The total of 2.75 is shown as 275.
        const double part1 = StepPart(toNext, r + 1);
        const double part2 = static_cast<double>(i - r - 1);
        const double part3 = StepPart(intoLast, i + 1);
        total = part1 + part2 + part3;
        if (debugLog)
            CScreenLogger::Log(fmt::format("{}{} {} {}", kPartLog, part1, part2, part3));
    } else {
        // An experience that fell is a loss, shown as a negative gain.
        total = StepPart(server_math::SubWide(now.Experience, before.Experience), r + 1);
    }
    if (debugLog) CScreenLogger::Log(fmt::format("{}{}", kTotalLog, total));
    // floor rounds downwards on both sides of zero: 0.129 of a level gives 12, while a loss of
    // 0.505 gives -51. The clamp keeps a huge gain within 32 bits.
    return server_math::Clamp32(std::floor(total * 100.0));
}

void CItemStatComparePanel::SetRowFont(std::int32_t row, bool changed) {
    if (CLabelGroup* group = GetRow(row)) group->SetLineFont(changed ? fontChanged_ : fontSame_, kNow);
}

void CItemStatComparePanel::ClearRows() {
    for (std::int32_t n = 1; n <= kRows; ++n)
        if (CLabelGroup* row = GetRow(n)) row->ClearLines();
}

void CItemStatComparePanel::ReleaseRows() {
    rows_ = {};
    rowsBound_ = false;
    rowCount_ = 0;
}
