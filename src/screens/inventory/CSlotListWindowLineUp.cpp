// The line-up window's positions: their costs against the player's capacity
// and cap values, the column and list switches, the totals, the candidates,
// the placement rules and the dragging of placed positions.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable03.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Transform.h"
#include "engine/platform/Input.h"
#include "features/module24/CModule24Controller.h"
#include "feedback/CTipManager.h"
#include "guide/CGuideController.h"
#include "player/CInventory.h"
#include "player/CPlayerInfo.h"
#include "screens/inventory/CSlotListWindow.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "player/CSlotInfoView.h"
#include "screens/main/CItemDetailWindow.h"
#include "services/CGameFormula.h"
#include "widgets/CItemIcon.h"
#include "widgets/CItemPageView.h"
#include "widgets/CSlotCardView.h"

namespace {

// Both limits are taken fresh from the session's player at each call, and without a player both
// are 0, so any positive cost then lies above the cap. Throughout the cost code a value of exactly
// k + 1 marks a position as barred and is not a real cost: with a cap of 20, a barred position
// carries 21.
struct TLineUpLimits {
    std::int32_t q = 0;  // capacity
    std::int32_t k = 0;  // cap
};

TLineUpLimits LineUpLimits() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? TLineUpLimits{player->GetStat3(), player->GetStat4()} : TLineUpLimits{};
}

std::uint8_t LineUpToggled(std::uint8_t value) { return value == 0 ? 1 : 0; }

// Does nothing when the widget or the named child is missing, so widgets may lack some of the
// markers. The active state is written only when it differs, which keeps repeated passes over the
// marks cheap.
void LineUpShowChild(engine::GameObject* widget, std::string_view name, bool active) {
    if (!widget) return;
    if (engine::Transform* t = widget->transform()->Find(name))
        if (t->gameObject()->activeSelf() != active) t->gameObject()->SetActive(active);
}

// A text with a "{0}" place for a name; the name follows a text without one.
std::string LineUpTextWithName(std::int32_t textId, std::string_view name) {
    // Only the first "{0}" is replaced. "Not with {0}!" and the name Oak give "Not with Oak!",
    // while a text "Barred: " without the place gives "Barred: Oak".
    std::string text = CTextManager::GetText(textId);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) return text + std::string(name);
    return text.replace(at, 3, name);
}

void LineUpSetLabel(UILabel* label, std::string_view text) {
    if (label) label->set_text(std::string(text));
}

// A widget shows its item on its icon, when it has one, and names it on its name label.
void LineUpShowSlot(engine::GameObject* widget, const TItemSlot& slot) {
    if (!widget) return;
    if (CItemIcon* icon = widget->GetComponent<CItemIcon>()) {
        if (slot.IsEmpty()) icon->Clear();
        else icon->SetSlot(slot);
    }
    LineUpSetLabel(CCommonUtil::FindChildComponent<UILabel>(widget, CSlotListWindow::kNameLabelName), slot.Name);
}

}  // namespace

// Id 0 means no item. A row that is not null also proves that the item table was there, and
// GetEntryCap, CanPlace and CanAddItem lean on this when they use the table pointer without
// testing it.
const CItemRow* CSlotListWindow::RowOf(std::uint16_t itemId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items && itemId != 0 ? items->GetRow(itemId) : nullptr;
}

// ---- mark pairs of the player's record (working pairs)

std::int32_t CSlotListWindow::MarkEntry(std::int32_t list) const {
    // The value half of a list's mark pair: the id of the entry placed in that list. Callers read
    // 0 as no entry, which is also the answer without a session or for a list outside 0 to 2.
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) return 0;
    switch (list) {
        case 0: return player->GetMarkValueA();
        case 1: return player->GetMarkValueB();
        case 2: return player->GetMarkValueC();
        default: return 0;
    }
}

// The position half of the pair. It means something only while MarkEntry for the same list is
// above 0, so callers test the two together.
std::int32_t CSlotListWindow::MarkPosition(std::int32_t list) const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) return 0;
    switch (list) {
        case 0: return player->GetMarkFlagA();
        case 1: return player->GetMarkFlagB();
        case 2: return player->GetMarkFlagC();
        default: return 0;
    }
}

// Writes both halves in one step so that an entry id never stays behind with another entry's
// position. The pair 0, 0 clears the mark. A list outside 0 to 2 changes nothing.
void CSlotListWindow::SetMarkPair(std::int32_t list, std::int32_t entryId, std::int32_t position) {
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) return;
    switch (list) {
        case 0: player->SetMarkValueA(entryId), player->SetMarkFlagA(position); break;
        case 1: player->SetMarkValueB(entryId), player->SetMarkFlagB(position); break;
        case 2: player->SetMarkValueC(entryId), player->SetMarkFlagC(position); break;
        default: break;
    }
}

// ---- costs

bool CSlotListWindow::GetPresetCost(const TItemSlot& slot, std::int32_t& cost) const {
    // Preset costs apply only during a preset request and not on tab 2. False tells the caller to
    // work out the cost itself, as SumSlotValues does.
    if (!presetRequest_ || tab_ == 2) return false;
    const CItemRow* row = RowOf(slot.ItemId);
    if (!row) return false;
    // The row's own value goes in first as the base for the table match. It is written even when
    // the missing table then makes the method return false, so a caller must not take a changed
    // cost as a sign of success.
    cost = row->Data().slotValue;
    const CDataTable03* table = CTableRegistry::GetTable03();
    if (!table) {
        CScreenLogger::LogException(this, engine::NullReferenceError("line-up window: no table 03"));
        return false;
    }
    table->MatchSlotItem(requestId_, slot, cost);
    return true;
}

// Works out the cost of the marked entry when it stands on this position. 0 means that the
// position does not hold the entry, k + 1 that the entry clashes with another placed item, and any
// other result is the row's value plus the mark bonus. RecomputeTotals stores a result other than
// 0 as the position's cost.
std::int32_t CSlotListWindow::GetEntryCap(std::int32_t position) const {
    if (tab_ < 0 || tab_ >= kTabs) return 0;
    const std::int32_t entryId = MarkEntry(tab_);
    if (entryId <= 0 || MarkPosition(tab_) != position) return 0;
    const TItemSlot entry = SlotFromEntry(entryId);
    const CItemRow* row = RowOf(entry.ItemId);
    if (!row) return 0;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const TLineUpLimits limits = LineUpLimits();
    // Here q runs over the positions and has nothing to do with the capacity in limits.q. The
    // entry is compared with each other occupied position, and the first clash ends the search.
    for (std::int32_t q = 1; q <= kPositions; ++q) {
        if (q == position) continue;
        const TItemSlot other = GetPositionSlot(q);
        const CItemRow* otherRow = RowOf(other.ItemId);
        if (!otherRow) continue;
        // Group 0 stands for no group, so two items that both have 0 are not taken for relatives.
        // Without that test, ungrouped items would bar each other.
        const std::uint16_t family = row->Data().group;
        if (row->Data().id == otherRow->Data().id || (family != 0 && family == otherRow->Data().group) ||
            !items->IsCompatible(row->Data().id, otherRow->Data().id))
            return limits.k + 1;
    }
    return row->Data().slotValue + CItemMarkLists::kMarkBonus;
}

std::int32_t CSlotListWindow::GetPositionCost(std::int32_t position) const noexcept {
    return position >= 1 && position <= kPositions ? positionCosts_[Index(position)] : 0;
}

const CSlotListWindow::TPositionMarks& CSlotListWindow::GetMarks(std::int32_t position) const {
    return marks_.at(Index(position));
}

// The mark is chosen by a pointer to member, so one method serves all the flags. An unchanged flag
// returns before ApplyMarks, which means that a new cost alone does not reach the label this way;
// ShowSlotAt calls ApplyMarks itself for that reason.
void CSlotListWindow::SetMark(std::int32_t position, bool TPositionMarks::*mark, bool value) {
    if (position < 1 || position > kPositions) return;
    TPositionMarks& marks = marks_[Index(position)];
    if (marks.*mark == value) return;
    marks.*mark = value;
    ApplyMarks(position);
}

// The position is not checked here. SetMark and ShowSlotAt test the range before they call, and a
// new caller has to do the same.
void CSlotListWindow::ApplyMarks(std::int32_t p) {
    engine::GameObject* widget = widgets_[Index(p)].get();
    if (!widget) return;
    const TPositionMarks& marks = marks_[Index(p)];
    LineUpShowChild(widget, kCapMarkerName, marks.cap);
    LineUpShowChild(widget, kInactiveName, marks.inactive);
    LineUpShowChild(widget, kSecondMarkerName, marks.second);
    // The inactive overlay stops the warning pulse.
    LineUpShowChild(widget, kWarningName, marks.warning && !marks.inactive);
    if (UILabel* cost = CCommonUtil::FindChildComponent<UILabel>(widget, kCostLabelName)) {
        // The cap text takes the label over from the number, so a barred position does not show
        // its k + 1 as if it were a cost.
        if (marks.cap) cost->set_text(std::string(kCapText));
        else if (positionCosts_[Index(p)] != 0) cost->set_text(std::to_string(positionCosts_[Index(p)]));
    }
}

// Rebuilds the three totals in one pass, front row first, and sets the marks of each occupied
// position on the way. The order matters: a back position looks at the cost of the front position
// in its column, which the pass has by then brought up to date. Positions without an item row are
// skipped and keep the marks that RefreshColumn gave them.
void CSlotListWindow::RecomputeTotals() {
    Guard([this] {
        cappedCost_ = 0;
        frontCost_ = 0;
        backCost_ = 0;
        // The part of the front row that fits into capacity_. With a capacity of 10 and costs 4,
        // 5, 3 and 1 it goes 4, 9, skips the 3 because 12 is too much, and ends at 10, while
        // frontCost_ reaches 13. The cost of 3 gets the warning, and the later, cheaper position
        // still fits.
        std::int32_t running = 0;
        const TLineUpLimits limits = LineUpLimits();
        // The tab is clamped so that this reference is valid even when tab_ is out of range.
        // GetPositionSlot then returns empty slots and the loop has nothing to count.
        const TPositionList& keys = positionLists_[Index(std::clamp(tab_, 0, kTabs - 1))];
        using M = TPositionMarks;
        for (std::int32_t n = 1; n <= kPositions; ++n) {
            const TItemSlot slot = GetPositionSlot(n);
            const CItemRow* row = RowOf(slot.ItemId);
            if (!row) continue;
            // In a preset request the stored cost is used, since ShowSlotAt filled it from the
            // preset table. Otherwise the cost comes from the row, with the bonus for a slot that
            // carries an entry id. The limit to tabs 0 and 1 matches GetPresetCost, which gives no
            // cost on tab 2.
            std::int32_t a = presetRequest_ && tab_ <= 1
                                 ? positionCosts_[Index(n)]
                                 : row->Data().slotValue + (slot.RefId >= 1 ? CItemMarkLists::kMarkBonus : 0);
            // For the marked entry this result replaces the cost chosen above, because only
            // GetEntryCap knows about clashes with the other positions.
            const std::int32_t e = GetEntryCap(n);
            if (e != 0) {
                // The stored cost was above the cap and the new one is below it, so the clash is
                // over and the marks it left are taken off. This has to be tested before the
                // stored cost is overwritten.
                if (e < limits.k && positionCosts_[Index(n)] > limits.k) {
                    SetMark(n, &M::cap, false);
                    SetMark(n, &M::inactive, false);
                }
                positionCosts_[Index(n)] = e;
                a = e;
            }
            if (a > limits.k && n != pressedPosition_) {
                SetMark(n, &M::cap, true);
                SetMark(n, &M::inactive, true);
            }
            if (n <= kFrontCount) {
                // A column switched on leaves its front position out of every total. It is drawn
                // inactive if it has a cost, and the rest of the pass is skipped for it.
                if (IsSwitchOn(n)) {
                    SetMark(n, &M::inactive, a != 0);
                    continue;
                }
                // In the front row this replaces the inactive mark set just above: only the barred
                // value keeps it. With a cap of 20, a cost of 21 is inactive and a cost of 25 is
                // not, though both carry the cap mark.
                SetMark(n, &M::inactive, a == limits.k + 1);
                frontCost_ += a;
                if (running + a > capacity_) {
                    if (n != pressedPosition_) SetMark(n, &M::warning, true);
                    // A cost above the cap that does not fit is taken out of the front total
                    // again. It was never added to running either, so it cannot by itself make the
                    // two sums differ and raise the over-capacity state.
                    if (a > limits.k) frontCost_ -= a;
                } else {
                    if (n != pressedPosition_) SetMark(n, &M::warning, false);
                    running += a;
                }
                if (a <= limits.k) cappedCost_ += a;
                continue;
            }
            // The column of a back position, which is also the number of the front position it
            // belongs to: position kFrontCount + 2 goes with front position 2.
            const std::int32_t c = n - kFrontCount;
            // Either switch keeps the back position out of the totals. The list switch takes
            // precedence and shows the second marker instead of the inactive overlay, so an
            // occupied position loses the overlay that RefreshColumn has just set.
            if (IsSwitchOn(c) || IsSwitchOn(0)) {
                if (IsSwitchOn(0)) {
                    SetMark(n, &M::inactive, false);
                    SetMark(n, &M::second, true);
                } else {
                    SetMark(n, &M::inactive, true);
                }
                continue;
            }
            // A back position counts only when the front position of its column is occupied, by an
            // inventory key or by the marked entry, and is not above the cap. For an inventory key
            // the stored cost is looked at only during a preset request.
            bool counted = true;
            if (keys[Index(c)] != 0) {
                if (presetRequest_ && positionCosts_[Index(c)] > limits.k) counted = false;
            } else if (MarkEntry(tab_) > 0 && MarkPosition(tab_) == c) {
                if (positionCosts_[Index(c)] > limits.k) counted = false;
            } else {
                counted = false;
            }
            if (!counted) {
                SetMark(n, &M::inactive, true);
                continue;
            }
            SetMark(n, &M::inactive, false);
            SetMark(n, &M::second, false);
            // Costs above the cap stay out of both sums, so a barred back position with k + 1 does
            // not inflate the totals.
            if (a <= limits.k) {
                backCost_ += a;
                cappedCost_ += a;
            }
        }
        // The pressed position shows no marks while it is held. This must come after the loop,
        // since the loop still sets the inactive and second marks for it.
        if (pressedPosition_ >= 1 && widgets_[Index(pressedPosition_)]) {
            SetMark(pressedPosition_, &M::warning, false);
            SetMark(pressedPosition_, &M::inactive, false);
            SetMark(pressedPosition_, &M::second, false);
            SetMark(pressedPosition_, &M::cap, false);
        }
        // The text is built in the shared labelText_ buffer and written only when it differs from
        // what the label shows, so repeated passes do not touch unchanged labels.
        auto total = [this](UILabel* label, bool tooHigh, std::int32_t value) {
            if (!label) return;
            labelText_.clear();
            if (tooHigh) labelText_ += kTooHighPrefix;
            fmt::format_to(std::back_inserter(labelText_), "{}", value);
            if (label->text() != labelText_) label->set_text(labelText_);
        };
        total(frontTotalLabel_.get(), frontCost_ > limits.q, frontCost_);
        // The back row may use what the front row leaves of the capacity. With a capacity of 30
        // and a front total of 18, a back total of 13 gets the prefix and 12 does not.
        total(backTotalLabel_.get(), backCost_ > limits.q - frontCost_, backCost_);
        total(cappedTotalLabel_.get(), cappedCost_ > limits.k, cappedCost_);
        // The two sums are equal as long as each counted front cost fitted. A difference means
        // that at least one cost within the cap was left over.
        SetOverCapacity(running != frontCost_);
    });
}

// Acts only on a change, so the guide flag and the button's colour are not rewritten at each
// recount.
void CSlotListWindow::SetOverCapacity(bool value) {
    if (overCapacity_ == value) return;
    overCapacity_ = value;
    NotifyGuideWarning(value);
    // The extra button pulses red while the front row is over capacity.
    if (CImageButton* extra = extraButton_.get())
        if (UISprite* sprite = extra->GetComponent<UISprite>())
            sprite->set_color(value ? engine::Color(1.0f, 0.4f, 0.4f, 1.0f) : engine::Color::white);
}

// Besides filling the label this stores capacity_, against which RecomputeTotals tests the front
// row. After the player's capacity changes it has to run before the next recount, because the
// totals' labels read the new limit directly while the warnings use the stored one. capacity_
// holds 16 bits.
void CSlotListWindow::ShowStatLabel() {
    const TLineUpLimits limits = LineUpLimits();
    capacity_ = static_cast<std::uint16_t>(limits.q);
    if (UILabel* label = playerValuesLabel_.get()) {
        labelText_.clear();
        fmt::format_to(std::back_inserter(labelText_), "{}{}{}", limits.q, kValuesSeparator, limits.k);
        if (label->text() != labelText_) label->set_text(labelText_);
    }
}

// Returns how many front positions count and puts their smallest cost into minValue, which is 0
// when none counts. Switched-on columns, empty positions and items without a row are left out.
// After an exception the values gathered so far are returned and the guide is not told.
std::int32_t CSlotListWindow::SumSlotValues(std::int32_t& minValue) {
    std::int32_t counted = 0;
    std::int32_t smallest = 0;
    std::int32_t sum = 0;
    try {
        if (!GetRoot()) ChooseTab();
        const TLineUpLimits limits = LineUpLimits();
        const CItemTable* items = CTableRegistry::GetItemTable();
        for (std::int32_t p = 1; p <= kFrontCount; ++p) {
            if (IsSwitchOn(p)) continue;
            const TItemSlot slot = GetPositionSlot(p);
            if (slot.IsEmpty()) continue;
            const CItemRow* row = items ? items->GetRow(slot.ItemId) : nullptr;
            if (!row) {
                CScreenLogger::LogWarning(fmt::format("line-up window: no item row for item {}", slot.ItemId));
                continue;
            }
            std::int32_t v = 0;
            bool counts = true;
            // The cost has three sources, tried in order: an entry costs its row value plus the
            // bonus, a preset request uses the preset cost, and anything else costs the plain row
            // value. Entries are not tested for clashes here, unlike in GetEntryCap.
            if (slot.RefId > 0) {
                v = row->Data().slotValue + CItemMarkLists::kMarkBonus;
            } else if (GetPresetCost(slot, v)) {
                // A barred preset cost adds nothing and is not counted. With a cap of 20 and
                // preset costs 7, 4 and 21, the sum is 11, the count 2 and the smallest cost 4.
                if (v == limits.k + 1) {
                    v = 0;
                    counts = false;
                }
            } else {
                v = row->Data().slotValue;
            }
            sum += v;
            // Only counted positions take part in the smallest cost: a barred
            // one neither lowers it nor stands for it.
            if (!counts) continue;
            ++counted;
            // The first counted cost has to be taken as it is: smallest starts at 0, so a plain
            // comparison would keep 0 for positive costs.
            if (counted == 1 || v < smallest) smallest = v;
        }
        UpdateGuideWarning(sum);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    minValue = smallest;
    return counted;
}

// The flag goes up only while the capacity is below the cap. With a capacity of 10, a cap of 20
// and a sum of 12 it is set; with a capacity of 20 and a cap of 20 even a sum of 25 leaves it off.
// NotifyGuideWarning writes the same flag, so the later call decides.
void CSlotListWindow::UpdateGuideWarning(std::int32_t sum) const {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    if (!guide) {
        CScreenLogger::LogError("line-up window: no guide controller for the capacity flag");
        return;
    }
    const TLineUpLimits limits = LineUpLimits();
    guide->SetCapacityFlag(limits.q < sum && limits.q < limits.k);
}

void CSlotListWindow::NotifyGuideWarning(bool flag) {
    CManagerHub* hub = AppGlobals::GetHub();
    CGuideController* guide = hub ? hub->GetGuideController() : nullptr;
    if (!guide) return;
    const TLineUpLimits limits = LineUpLimits();
    guide->SetCapacityFlag(flag && limits.q < limits.k);
}

// Index 0 asks for the list switch and 1 to kColumns for a column's switch, both for the current
// tab. Anything out of range reads as off, so callers need no checks of their own.
bool CSlotListWindow::IsSwitchOn(std::int32_t index) const noexcept {
    if (index < 0 || index > kColumns || tab_ < 0 || tab_ >= kTabs) return false;
    if (index == 0) return listSwitch_[Index(tab_)] != 0;
    return columnSwitches_[Index(tab_)][Index(index)] != 0;
}

// The switch belongs to the current tab alone. RefreshColumn follows the flip at once, because it
// reads the new value for the sprites and marks and then brings the totals up to date.
void CSlotListWindow::OnColumnButton(std::int32_t column) {
    Guard([&] {
        if (column < 1 || column > kColumns) return;
        std::uint8_t& value = columnSwitches_[Index(tab_)][Index(column)];
        value = LineUpToggled(value);
        RefreshColumn(column);
    });
}

// The list switch is flipped whatever id comes in; the id only selects what RefreshColumn redraws.
// Id 0 is the one that updates the whole back row and the column markers.
void CSlotListWindow::OnListSwitchButton(std::int32_t id) {
    Guard([&] {
        listSwitch_[Index(tab_)] = LineUpToggled(listSwitch_[Index(tab_)]);
        RefreshColumn(id);
    });
}

// Column 0 stands for the list switch and works on the back row of every column; 1 to kColumns
// handle one column. The marks set here are a first draft: the recount at the end corrects them
// for occupied positions, so it has to stay last.
void CSlotListWindow::RefreshColumn(std::int32_t column) {
    Guard([&] {
        using M = TPositionMarks;
        const bool listOn = IsSwitchOn(0);
        if (column >= 1 && column <= kColumns) {
            const bool on = IsSwitchOn(column);
            if (CImageButton* button = columnButtons_[Index(column)].get()) {
                const auto& names = on ? kColumnOnSprites : kColumnOffSprites;
                button->normalSprite = std::string(names[0]);
                button->hoverSprite = std::string(names[1]);
                button->pressedSprite = std::string(names[1]);
                button->SetSelected(button->IsSelected());
            }
            if (on) {
                SetMark(column, &M::inactive, true);
                SetMark(column + kFrontCount, &M::inactive, true);
                SetMark(column + kFrontCount, &M::second, listOn);
            } else {
                SetMark(column, &M::inactive, false);
                SetMark(column + kFrontCount, &M::inactive, listOn);
                SetMark(column + kFrontCount, &M::second, listOn);
            }
        } else if (column == 0) {
            for (std::int32_t i = 1; i <= kColumns; ++i) {
                if (listOn) {
                    SetMark(i + kFrontCount, &M::second, true);
                    SetMark(i + kFrontCount, &M::inactive, true);
                } else {
                    SetMark(i + kFrontCount, &M::second, false);
                    // With the list switch off, a back position falls back to the state of its own
                    // column's switch and is not simply made active.
                    SetMark(i + kFrontCount, &M::inactive, IsSwitchOn(i));
                }
            }
            SetColumnMarkers(listOn);
        }
        RecomputeTotals();
    });
}

// Column 0 goes first and sets the back row from the list switch, then each column adds its
// sprites and its own marks. Each step ends in a full recount.
void CSlotListWindow::RefreshAllColumns() {
    for (std::int32_t c = 0; c <= kColumns; ++c) RefreshColumn(c);
}

void CSlotListWindow::SetColumnMarkers(bool shown) {
    for (std::int32_t c = 1; c <= kColumns; ++c)
        if (engine::GameObject* marker = columnMarkers_[Index(c)].get()) marker->SetActive(shown);
}

// kNoFrontCost covers both a position outside the front row and one whose column is switched on.
// The switches read are those of list 0, whichever tab is shown.
std::int32_t CSlotListWindow::GetFrontPresetCost(std::int32_t position) const noexcept {
    if (position < 1 || position > kFrontCount) return kNoFrontCost;
    if (columnSwitches_[0][Index(position)] != 0) return kNoFrontCost;
    return positionCosts_[Index(position)];
}

// ---- candidates

std::vector<TItemSlot>& CSlotListWindow::CurrentCandidates() {
    // Page 2 lists the entries and the other pages the inventory items. The reference leads into
    // the member list, so sorting, adding or erasing through it changes what the window offers,
    // and indexes obtained earlier may then point at another candidate.
    const std::size_t t = Index(std::clamp(tab_, 0, kTabs - 1));
    return page_ == 2 ? entryCandidates_[t] : itemCandidates_[t];
}

const std::vector<TItemSlot>& CSlotListWindow::CurrentCandidates() const {
    const std::size_t t = Index(std::clamp(tab_, 0, kTabs - 1));
    return page_ == 2 ? entryCandidates_[t] : itemCandidates_[t];
}

std::int32_t CSlotListWindow::GetCandidateCount() const noexcept {
    return static_cast<std::int32_t>(CurrentCandidates().size());
}

// Returns a copy, so the slot stays usable after the list changes. An index outside the list, such
// as -1 for no choice, gives an empty slot, which callers test with IsEmpty.
TItemSlot CSlotListWindow::GetCandidateAt(std::int32_t index) const {
    const std::vector<TItemSlot>& list = CurrentCandidates();
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return {};
    return list[Index(index)];
}

// RefId is what later tells an entry from an inventory item: PlaceCandidate and ShowSlotAt test it
// for being above 0. UniqueId is not filled, since an entry has no inventory key.
TItemSlot CSlotListWindow::SlotFromEntryRecord(const CModule24Entry& entry) {
    TItemSlot slot;
    slot.Origin = 2;
    slot.RefId = entry.Id;
    slot.ItemId = entry.Code;
    slot.Name = entry.Name;
    slot.Count = 1;
    slot.Level = entry.Level;
    slot.Stat1 = entry.Value1;
    slot.Stat2 = entry.Value2;
    slot.Stat3 = entry.Value3;
    slot.Stat4 = entry.Value4;
    // Tagged: the entry's id is among the player's listed ids.
    const CPlayerInfo* player = AppGlobals::GetSession();
    slot.RefIdKnown = player && player->IsListedId(entry.Id);
    return slot;
}

// Searches the controller's entries by id and gives an empty slot for id 0, without a controller
// or without a match. The loop does not stop at a match, so the last one wins if an id occurs
// twice. Although the method is const, it writes Kind on the controller's own record.
TItemSlot CSlotListWindow::SlotFromEntry(std::int32_t entryId) const {
    TItemSlot found;
    if (entryId == 0) return found;
    const CModule24Controller* contacts = CModule24Controller::Find();
    if (!contacts) return found;
    for (std::int32_t i = 0; i < contacts->GetEntryCount(); ++i) {
        CModule24Entry* entry = contacts->GetEntryAt(i);
        if (!entry || entry->Id != entryId) continue;
        entry->Kind = 2;
        found = SlotFromEntryRecord(*entry);
    }
    return found;
}

// Rebuilds both kinds of candidates for all tabs. The order is fixed: the pending marks are copied
// into the working pairs before the entries are listed, because BuildEntryCandidates leaves out
// entries that are marked. The copy also drops working marks set since the last build.
void CSlotListWindow::BuildItemCandidates() {
    for (auto& list : itemCandidates_) list.clear();
    if (const CInventory* inventory = AppGlobals::GetInventory()) {
        for (std::int32_t n = 0; n <= CInventory::kMaxSlots; ++n) {
            const TItemSlot slot = inventory->FindByUniqueId(n);
            const CItemRow* row = RowOf(slot.ItemId);
            if (!row || row->Data().lineupKind != 1) continue;
            // A set bit k in MarkBits keeps the slot out of list k. MarkBits 5, binary 101, bars
            // lists 0 and 2 and leaves list 1 open.
            for (std::int32_t k = 0; k < kTabs; ++k)
                if ((slot.MarkBits & (1 << k)) == 0) itemCandidates_[Index(k)].push_back(slot);
        }
    }
    if (CPlayerInfo* player = AppGlobals::GetSession()) {
        player->SetMarkValueA(player->GetPendingMarkValueA());
        player->SetMarkFlagA(player->GetPendingMarkFlagA());
        player->SetMarkValueB(player->GetPendingMarkValueB());
        player->SetMarkFlagB(player->GetPendingMarkFlagB());
        player->SetMarkValueC(player->GetPendingMarkValueC());
        player->SetMarkFlagC(player->GetPendingMarkFlagC());
    }
    BuildEntryCandidates();
}

// The lists are cleared before the controller is looked up, so without one they end up empty and
// not outdated. Any line-up kind except 0 is accepted here, while inventory items must have kind
// 1.
void CSlotListWindow::BuildEntryCandidates() {
    for (auto& list : entryCandidates_) list.clear();
    const CModule24Controller* contacts = CModule24Controller::Find();
    if (!contacts) return;
    for (std::int32_t i = 0; i < contacts->GetEntryCount(); ++i) {
        CModule24Entry* entry = contacts->GetEntryAt(i);
        if (!entry || entry->Code == 0) continue;
        const CItemRow* row = RowOf(entry->Code);
        if (!row || row->Data().lineupKind == 0) continue;
        entry->Kind = 2;
        const TItemSlot slot = SlotFromEntryRecord(*entry);
        // An entry marked in one list is missing from that list's candidates only; the other tabs
        // still offer it.
        for (std::int32_t k = 0; k < kTabs; ++k)
            if (MarkEntry(k) != entry->Id) entryCandidates_[Index(k)].push_back(slot);
    }
}

// The opposite direction comes from reversing the sorted list, so candidates that compare equal
// change their order too. Any index held from before the call is out of date afterwards.
void CSlotListWindow::SortCandidates() {
    std::vector<TItemSlot>& list = CurrentCandidates();
    if (CInventory* inventory = AppGlobals::GetInventory()) inventory->SortSlots(sortOrder_, list);
    if (!sortAscending_) std::reverse(list.begin(), list.end());
}

void CSlotListWindow::ShowPage(std::int32_t start) {
    if (CItemPageView* view = pageView_.get()) view->ShowPage(start);
}

void CSlotListWindow::RefreshPage() {
    if (CItemPageView* view = pageView_.get()) view->Refresh();
}

CItemPageView* CSlotListWindow::GetPageView() const { return pageView_.get(); }
CSlotCardView* CSlotListWindow::GetCardView() const { return cardView_.get(); }
CSlotTabWindow* CSlotListWindow::GetAltView() const { return altView_.get(); }

float CSlotListWindow::GetPageDragOffset() const {
    const CItemPageView* view = pageView_.get();
    return view ? view->GetPendingScroll() : 0.0f;
}

// Searches list 0 whatever tab is shown and opens the page at the first match. Without a match the
// page stays where it is.
void CSlotListWindow::ShowCandidateByItem(std::int32_t itemId) {
    const std::vector<TItemSlot>& list = itemCandidates_[0];
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].ItemId == itemId) {
            ShowPage(static_cast<std::int32_t>(i));
            return;
        }
}

// ---- sorting

void CSlotListWindow::OnSortButton(std::int32_t order) {
    Guard([&] {
        // A second press on the current order turns the direction round. A new order keeps the
        // direction, and the old button has to be deselected before sortOrder_ is overwritten,
        // since that member is the only record of which button it was.
        if (order == sortOrder_) {
            ToggleSortDirection();
            return;
        }
        SetSortButtonState(sortOrder_, false);
        sortOrder_ = order;
        SetSortButtonState(order, true);
        SortCandidates();
        ShowPage(0);
    });
}

void CSlotListWindow::ToggleSortDirection() {
    Guard([this] {
        const bool was = sortAscending_;
        sortAscending_ = !was;
        // The index follows the new direction: sprite 0 for ascending and sprite 1 for descending.
        SetButtonSprite(sortDirectionButton_.get(), kDirectionSprites[was ? 1 : 0], true);
        SortCandidates();
        ShowPage(0);
    });
}

void CSlotListWindow::SetSortButtonState(std::int32_t order, bool selected) {
    // The order is used as an index into the buttons and the sprite names, so a value that is not
    // a known sort order has to stop here.
    if (std::find(kSortOrders.begin(), kSortOrders.end(), order) == kSortOrders.end()) return;
    CImageButton* button = sortButtons_[Index(order)].get();
    SetButtonSprite(button, kSortSprites[Index(order)][selected ? 1 : 0], true);
    if (button) button->SetSelected(selected);
}

// With all set, hovering and pressing show the same picture as the normal state. The child sprite
// is changed as well, so the new picture does not wait for the button's next change of state.
void CSlotListWindow::SetButtonSprite(CImageButton* button, std::string_view name, bool all) {
    if (!button || name.empty()) return;
    button->normalSprite = std::string(name);
    if (all) {
        button->hoverSprite = std::string(name);
        button->pressedSprite = std::string(name);
    }
    if (UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(button->gameObject(), kButtonSpriteName)) {
        sprite->set_spriteName(std::string(name));
        sprite->MarkAsChanged();
    }
}

// ---- the candidate's detail, card and information

void CSlotListWindow::ShowCandidateDetail(std::int32_t index) {
    Guard([&] {
        const TItemSlot c = GetCandidateAt(index);
        auto set = [this](std::size_t i, std::string text) {
            if (UILabel* label = detailLabels_[i].get()) label->set_text(std::move(text));
        };
        // For an empty candidate every label is blanked, so the previous candidate's numbers do
        // not stay on screen.
        if (c.IsEmpty()) {
            for (std::size_t i = 0; i < detailLabels_.size(); ++i) set(i, {});
            return;
        }
        set(0, std::string(kDetailNamePrefix) + CGameFormula::GetLinkedText(c.ItemId));
        set(1, std::to_string(c.Stat4));
        set(2, std::to_string(c.Level));
        set(3, std::to_string(CGameFormula::SlotClassLevelCode(c)));
        if (const CItemRow* row = RowOf(c.ItemId); row && detailLabels_[4] && detailLabels_[5]) {
            set(4, std::to_string(c.Grade));
            set(5, std::to_string(row->Data().itemClass));
        }
    });
}

void CSlotListWindow::OpenCandidateInfo(std::int32_t index) {
    Guard([&] {
        // While a placed position is held, the press belongs to the drag and must not open the
        // detail window. Index -1 means that no candidate was hit.
        if (pressedPosition_ > 0 || index == -1) return;
        const TItemSlot c = GetCandidateAt(index);
        if (c.IsEmpty()) return;
        CManagerHub* hub = AppGlobals::GetHub();
        CItemDetailWindow* view = hub ? hub->GetItemDetailWindow() : nullptr;
        if (!view) return;
        // Hidden, and so no longer among the shown windows that the detail
        // window closes as it opens: this one stays for its callback.
        SetShown(false);
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->RegisterObject(this, nullptr);
        engine::Ref<CSlotListWindow> self(this);
        // The callback reaches the window through the Ref and tests it when it runs, so it does
        // nothing once get returns null.
        view->ShowSlot(c, VoidCallback([self] {
            if (CSlotListWindow* w = self.get()) w->ShowRoot();
        }));
    });
}

// Undoes the hiding in OpenCandidateInfo: the window is shown again first and then registered
// anew.
void CSlotListWindow::ShowRoot() {
    SetShown(true);
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->RegisterObject(this, nullptr);
}

// The item on the card has priority. Without one, a selected position supplies its slot, and with
// no selection the candidate at the start of the page is used.
void CSlotListWindow::OnInfoButton() {
    Guard([this] {
        CSlotInfoView* info = CSlotInfoView::Find();
        if (!info) return;
        const CSlotCardView* card = cardView_.get();
        const bool cardHolds = card && card->IsShowing() && !card->GetItem().IsEmpty();
        if (selectedPosition_ == 0) {
            if (cardHolds) {
                info->ShowSlot(card->GetItem());
                return;
            }
            const CItemPageView* view = pageView_.get();
            const std::int32_t i = view ? view->GetStartIndex() : -1;
            if (i < 0 || i >= GetCandidateCount()) return;
            info->ShowSlot(GetCandidateAt(i));
        } else {
            info->ShowSlot(cardHolds ? card->GetItem() : GetPositionSlot(selectedPosition_));
        }
        // Either flag makes ResetCardViewOnPress leave the card alone. HandlePointer drops
        // infoShown_ at the first press that finds the information view closed.
        infoShown_ = true;
        skipCardReset_ = true;
    });
}

// Stores left edge, bottom edge, width and height of the button's collider in the parent's local
// units. A button at x 100 with a centred collider 40 wide gives a left edge of 80 and covers 80
// to 120. Without a collider the area shrinks to the single point 0, 0.
void CSlotListWindow::SetCardArea(engine::GameObject* infoButton) {
    cardArea_ = {};
    const engine::BoxCollider* box = infoButton ? infoButton->GetComponent<engine::BoxCollider>() : nullptr;
    if (!box) return;
    const engine::Vector3 at = infoButton->transform()->localPosition();
    const engine::Vector3 centre = box->center();
    const engine::Vector3 size = box->size();
    cardArea_ = {at.x + centre.x - size.x / 2.0f, at.y + centre.y - size.y / 2.0f, size.x, size.y};
}

bool CSlotListWindow::IsPointInCardArea(float x, float y) const noexcept {
    return x >= cardArea_[0] && x <= cardArea_[0] + cardArea_[2] && y >= cardArea_[1] && y <= cardArea_[1] + cardArea_[3];
}

void CSlotListWindow::ResetCardView() {
    if (CSlotCardView* card = cardView_.get()) card->ResetView();
}

void CSlotListWindow::ResetCardViewOnPress(const engine::Vector3& point) {
    // The card is kept when the press lands on the information button, because OnInfoButton still
    // needs the item it shows.
    if (skipCardReset_ || IsPointInCardArea(point.x, point.y) || infoShown_) return;
    ResetCardView();
}

// ---- positions

TItemSlot CSlotListWindow::GetPositionSlot(std::int32_t p) const {
    // The marked entry is looked up before the inventory key, so a position that holds the entry
    // never shows an inventory item. Key 0 means a free position, and an invalid position or tab
    // gives an empty slot.
    if (p < 1 || p > kPositions || tab_ < 0 || tab_ >= kTabs) return {};
    const std::int32_t entryId = MarkEntry(tab_);
    if (entryId > 0 && MarkPosition(tab_) == p) return SlotFromEntry(entryId);
    const CInventory* inventory = AppGlobals::GetInventory();
    const std::uint16_t key = positionLists_[Index(tab_)][Index(p)];
    return inventory && key != 0 ? inventory->FindByUniqueId(key) : TItemSlot{};
}

// Tells whether a position is taken, and by which inventory item. The marked entry has no key, so
// the position's own number is returned for it; callers that only compare with 0 then treat it as
// occupied.
std::int32_t CSlotListWindow::GetPositionKey(std::int32_t p) const noexcept {
    if (p < 1 || p > kPositions || tab_ < 0 || tab_ >= kTabs) return 0;
    if (const std::uint16_t key = positionLists_[Index(tab_)][Index(p)]; key != 0) return key;
    return MarkEntry(tab_) > 0 && MarkPosition(tab_) == p ? p : 0;
}

// Draws a slot on a position, but also changes state: a slot with an entry id moves the tab's mark
// pair to this position. The inventory key is not touched, so the caller must have set it.
void CSlotListWindow::ShowSlotAt(std::int32_t p, const TItemSlot& slot) {
    if (p < 1 || p > kPositions) return;
    if (slot.RefId > 0) SetMarkPair(tab_, slot.RefId, p);
    if (!slot.IsEmpty()) {
        LineUpSetLabel(valueLabels1_[Index(p)].get(), std::to_string(slot.Stat3 + slot.Stat2Bonus));
        LineUpSetLabel(valueLabels2_[Index(p)].get(), std::to_string(slot.Stat2 + slot.Stat1Bonus));
    } else {
        ClearPositionLabels(p);
    }
    LineUpShowSlot(widgets_[Index(p)].get(), slot);
    std::int32_t cost = 0;
    if (GetPresetCost(slot, cost)) {
        positionCosts_[Index(p)] = cost;
        // Called directly because the cost can change while all the marks stay the same, and
        // SetMark would then leave the old number on the label.
        ApplyMarks(p);
    }
}

// Only records the state when showing; the picture comes from ShowSlotAt, which callers run first.
// Hiding empties the icon and the name. The position must already be in range.
void CSlotListWindow::ShowWidget(std::int32_t p, bool shown) {
    marks_[Index(p)].shown = shown;
    if (engine::GameObject* widget = widgets_[Index(p)].get()) {
        // The widget's object stays active so that its press reaches the
        // window; its icon shows or hides.
        if (!shown) LineUpShowSlot(widget, TItemSlot{});
    }
}

void CSlotListWindow::PlaceWidgetAt(std::int32_t p, const engine::Vector3& point) {
    if (engine::GameObject* widget = widgets_[Index(p)].get()) widget->transform()->set_localPosition(point);
}

void CSlotListWindow::RefreshPosition(std::int32_t p) {
    if (p < 1 || p > kPositions) return;
    const TItemSlot slot = GetPositionSlot(p);
    ShowSlotAt(p, slot);
    ShowWidget(p, !slot.IsEmpty());
}

void CSlotListWindow::RefreshAllPositions() {
    for (std::int32_t p = 1; p <= kPositions; ++p) RefreshPosition(p);
}

void CSlotListWindow::ClearPositionLabels(std::int32_t p) {
    if (p < 1 || p > kPositions) return;
    LineUpSetLabel(valueLabels1_[Index(p)].get(), "");
    LineUpSetLabel(valueLabels2_[Index(p)].get(), "");
}

// The search runs from position 1 upwards, so the front row fills before the back row. -1 means
// that everything is taken.
std::int32_t CSlotListWindow::FindFreePosition() const noexcept {
    for (std::int32_t p = 1; p <= kPositions; ++p)
        if (GetPositionKey(p) == 0) return p;
    return -1;
}

std::int32_t CSlotListWindow::CountFreeFrontPositions() const noexcept {
    std::int32_t free = 0;
    for (std::int32_t p = 1; p <= kFrontCount; ++p)
        if (GetPositionKey(p) == 0) ++free;
    return free;
}

// Tests a candidate against every position except the target, whose occupant would be replaced.
// The first rule broken shows its tip and ends the test, so the player sees one reason at a time.
// An empty candidate or one without a row is refused without a tip.
bool CSlotListWindow::CanPlace(std::int32_t index, std::int32_t p) {
    const TItemSlot c = GetCandidateAt(index);
    if (c.IsEmpty()) return false;
    if (c.RefIdKnown) {
        ShowTip(kTextTagged);
        return false;
    }
    // This limit depends on the player's listed ids and not on the candidate, so once it is
    // reached inventory items are refused as well as entries.
    if (const CPlayerInfo* player = AppGlobals::GetSession(); player && player->GetListedIdCount() >= kMaxTaggedEntries) {
        ShowTip(kTextTaggedFull);
        return false;
    }
    const CItemRow* row = RowOf(c.ItemId);
    if (!row) return false;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const TItemRow& r = row->Data();
    for (std::int32_t q = 1; q <= kPositions; ++q) {
        if (q == p) continue;
        const TItemSlot other = GetPositionSlot(q);
        if (other.IsEmpty()) continue;
        const CItemRow* otherRow = RowOf(other.ItemId);
        // A list has one mark pair and so can hold one entry. A second entry is accepted only on
        // the position of the first, which it then replaces.
        if (c.RefId > 0 && MarkEntry(tab_) > 0 && MarkPosition(tab_) != p) {
            ShowTip(kTextSecondEntry);
            return false;
        }
        if (c.ItemId == other.ItemId) {
            ShowTip(kTextSameItem);
            return false;
        }
        if (!otherRow) continue;
        const TItemRow& rq = otherRow->Data();
        // Relatives are items of the same group, with 0 meaning no group, or a parent and its
        // child. The parent test runs both ways: an item with id 7 and parent 3 clashes with item
        // 3 whichever of them was placed first.
        if ((r.group != 0 && rq.group == r.group) || r.parentId == rq.id || r.id == rq.parentId) {
            ShowTip(kTextSameFamily);
            return false;
        }
        if (!items->IsCompatible(r.id, rq.id)) {
            if (CTipManager* tips = AppGlobals::GetMessageUI())
                tips->ShowTip(LineUpTextWithName(kTextIncompatible, rq.name), false);
            return false;
        }
    }
    return true;
}

// Expects that CanPlace has agreed, as both callers make sure; nothing is tested again here.
void CSlotListWindow::PlaceCandidate(std::int32_t index, std::int32_t p) {
    if (GetPositionKey(p) != 0) ReturnToCandidates(p, GetPositionSlot(p));
    // Read after the occupant went back: it joins the same list behind the candidate.
    const TItemSlot c = GetCandidateAt(index);
    // An entry leaves key 0 behind, and ShowSlotAt then records it in the mark pair, where
    // GetPositionSlot finds it. A key left over from the old occupant would remain in the list
    // behind the entry.
    positionLists_[Index(tab_)][Index(p)] = c.RefId > 0 ? 0 : c.UniqueId;
    ShowSlotAt(p, c);
    ShowWidget(p, true);
    PlaceWidgetAt(p, kGridPoints[Index(p)]);
    // The index is valid only until the list is sorted, so the candidate has to be removed first.
    // The slot itself was copied above and is not affected.
    RemoveCandidateAt(index);
    SortCandidates();
    OnGuidedUse();
    // A front position in a switched-on column would not count, so placing an item there switches
    // the column off through the button's own handler, which also recounts the totals.
    if (p <= kFrontCount && IsSwitchOn(p)) OnColumnButton(p);
    PlaySound(kPlaceSound);
}

// The list is chosen by what the mark pair says about the position. The slot must be read before
// the call, because clearing the pair makes GetPositionSlot give a different answer for an entry.
void CSlotListWindow::ReturnToCandidates(std::int32_t p, const TItemSlot& slot) {
    const std::size_t t = Index(tab_);
    if (MarkEntry(tab_) > 0 && MarkPosition(tab_) == p) {
        entryCandidates_[t].push_back(slot);
        SetMarkPair(tab_, 0, 0);
    } else {
        itemCandidates_[t].push_back(slot);
    }
}

void CSlotListWindow::RemoveCandidateAt(std::int32_t index) {
    std::vector<TItemSlot>& list = CurrentCandidates();
    if (index >= 0 && index < static_cast<std::int32_t>(list.size()))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void CSlotListWindow::ClearPosition(std::int32_t p) {
    if (p < 1 || p > kPositions) return;
    ClearPositionLabels(p);
    // Copied before the key and the mark are cleared, since the slot could not be found
    // afterwards. An already empty position ends here with only its labels blanked.
    const TItemSlot slot = GetPositionSlot(p);
    if (slot.IsEmpty()) return;
    ShowWidget(p, false);
    PlaceWidgetAt(p, kGridPoints[Index(p)]);
    positionLists_[Index(tab_)][Index(p)] = 0;
    ReturnToCandidates(p, slot);
    SortCandidates();
    ResetCardView();
    RefreshPage();
    positionCosts_[Index(p)] = 0;
    PlaySound(kRemoveSound);
}

// Both slots are read before the keys are exchanged. A free target works too, and the swap is then
// a move. For an entry moved from position 2 to a free 6, the pair is cleared first and ShowSlotAt
// on 6 records it again.
void CSlotListWindow::SwapPositions(std::int32_t a, std::int32_t b) {
    if (a < 1 || a > kPositions || b < 1 || b > kPositions) return;
    PlaySound(kPlaceSound);
    const TItemSlot sa = GetPositionSlot(a);
    const TItemSlot sb = GetPositionSlot(b);
    TPositionList& list = positionLists_[Index(tab_)];
    std::swap(list[Index(a)], list[Index(b)]);
    // The entry's mark moves with it; a position left without it drops the mark.
    if (MarkEntry(tab_) > 0 && (MarkPosition(tab_) == a || MarkPosition(tab_) == b)) SetMarkPair(tab_, 0, 0);
    ShowSlotAt(a, sb);
    ShowSlotAt(b, sa);
    PlaceWidgetAt(a, kGridPoints[Index(a)]);
    PlaceWidgetAt(b, kGridPoints[Index(b)]);
    ShowWidget(a, !sb.IsEmpty());
    ShowWidget(b, !sa.IsEmpty());
}

// The area around each grid point reaches further up than down by the drag offset, because a
// dragged widget is held at that offset from the pointer. The edges are excluded, the lowest
// matching position wins, and -1 means no hit.
std::int32_t CSlotListWindow::HitTestPosition(float x, float y) noexcept {
    for (std::int32_t p = 1; p <= kPositions; ++p) {
        const engine::Vector3& g = kGridPoints[Index(p)];
        if (g.x - kHitHalfWidth < x && x < g.x + kHitHalfWidth && g.y - kHitBelow < y &&
            y < g.y + kDragOffset.y + kHitBelow)
            return p;
    }
    return -1;
}

void CSlotListWindow::RemoveEntry(std::int32_t entryId) {
    Guard([&] {
        if (entryId < 1) return;
        for (std::int32_t k = 0; k < kTabs; ++k) {
            std::vector<TItemSlot>& list = entryCandidates_[Index(k)];
            auto it = std::find_if(list.begin(), list.end(), [entryId](const TItemSlot& s) { return s.RefId == entryId; });
            if (it != list.end()) {
                list.erase(it);
                // Erasing shifts the later candidates, so the visible entry page starts again from
                // the beginning.
                if (page_ == 2) ShowPage(0);
            }
            if (MarkEntry(k) == entryId && MarkPosition(k) != 0 && k == tab_) ShowWidget(MarkPosition(k), false);
        }
    });
}

bool CSlotListWindow::HasGroupInFront(std::int32_t itemId) const {
    try {
        // The range is tested before the id is narrowed to 16 bits. Otherwise 65537 would turn
        // into 1 and be compared as another item.
        const CItemRow* given = itemId > 0 && itemId <= 0xFFFF ? RowOf(static_cast<std::uint16_t>(itemId)) : nullptr;
        if (!given) return false;
        for (std::int32_t p = 1; p <= kFrontCount; ++p) {
            const CItemRow* row = RowOf(GetPositionSlot(p).ItemId);
            if (row && row->Data().group == given->Data().group) return true;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
    return false;
}

// Checks only whether the item is compatible with the inventory items in the chosen list; the
// family and entry rules of CanPlace are not applied, and the marked entry is not looked at. List
// 4 selects list index 1 and any other value index 0. The tip can be switched off for silent
// queries.
bool CSlotListWindow::CanAddItem(std::int32_t itemId, std::int32_t list, bool tip) {
    if (itemId <= 0 || itemId > 0xFFFF || !RowOf(static_cast<std::uint16_t>(itemId))) return false;
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CInventory* inventory = AppGlobals::GetInventory();
    const TPositionList& positions = positionLists_[list == 4 ? 1 : 0];
    for (std::int32_t p = 1; p <= kPositions; ++p) {
        const TItemSlot slot = inventory ? inventory->FindByUniqueId(positions[Index(p)]) : TItemSlot{};
        if (slot.IsEmpty()) continue;
        if (!items->IsCompatible(static_cast<std::uint16_t>(itemId), slot.ItemId)) {
            if (tip)
                if (CTipManager* tips = AppGlobals::GetMessageUI())
                    tips->ShowTip(LineUpTextWithName(kTextIncompatible, slot.Name), false);
            return false;
        }
    }
    return true;
}

bool CSlotListWindow::PlaceAtFirstFree(std::int32_t index) {
    const std::int32_t p = FindFreePosition();
    // A full line-up gets its own tip before the candidate is looked at. Further down, CanPlace
    // shows the reason for a refusal and only the sound is added here.
    if (p <= 0) {
        ShowTip(kTextNoFreePosition);
        return false;
    }
    if (index < 0) return false;
    if (CanPlace(index, p)) {
        PlaceCandidate(index, p);
        return true;
    }
    PlaySound(kRefuseSound);
    return false;
}

// Returns 0 when nothing was placed, 1 for a free position and 2 when an occupant was replaced.
std::int32_t CSlotListWindow::DropCandidate(std::int32_t index, float x, float y) {
    try {
        const std::int32_t p = HitTestPosition(x, y);
        if (p == -1 || index == -1) return 0;
        if (!CanPlace(index, p)) {
            PlaySound(kRefuseSound);
            return 0;
        }
        // Read before placing, because afterwards the position is occupied in either case.
        const std::int32_t result = GetPositionKey(p) == 0 ? 1 : 2;
        PlaceCandidate(index, p);
        return result;
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
        return 0;
    }
}

// ---- the pointer

void CSlotListWindow::OnPositionPressed(std::int32_t position) {
    const CItemPageView* view = pageView_.get();
    // A press is ignored while the page view is in a drag, so a candidate dragged across a
    // position does not pick that position up.
    if (!view || view->GetDragState() == CItemPageView::kStateNone) pressedPosition_ = position;
}

// Handles a press in three stages: the button going down stores the start point, holding it moves
// the widget and the highlight, and releasing it swaps, clears or selects. pressedPosition_ is 0
// when no position is held.
void CSlotListWindow::HandlePointer() {
    const engine::Vector3 point = CCommonUtil::GetMouseLocalPoint();
    const CSlotInfoView* info = CSlotInfoView::Find();
    const bool infoOpen = info && info->IsShown();
    if (engine::Input::GetMouseButtonDown(0)) {
        pressPoint_ = point;
        if (!infoOpen && infoShown_) infoShown_ = false;
        if (pressedPosition_ == 0) {
            // infoState_ was recorded at the last release and works once: if the information view
            // was open then, this press leaves the card as it is, and the next one resets it
            // again.
            skipCardReset_ = infoState_;
            infoState_ = false;
            ResetCardViewOnPress(point);
        }
    }
    if (engine::Input::GetMouseButton(0)) {
        const CItemPageView* view = pageView_.get();
        if (pressedPosition_ == 0 && view && view->GetDragState() == CItemPageView::kStateDragOut) {
            const engine::Vector3 dragged = view->GetGhostPosition();
            ShowHighlightAt(dragged.x, dragged.y);
        } else if (pressedPosition_ > 0) {
            // The distance is the sum of both axes: 3 across and 4 up count as 7. Once passed, the
            // threshold stays passed until release, so bringing the widget back to its start does
            // not turn the drag into a click.
            const bool moved = std::abs(point.x - pressPoint_.x) + std::abs(point.y - pressPoint_.y) > kDragThreshold;
            if (!dragMoved_ && moved) dragMoved_ = true;
            if (dragMoved_) {
                PlaceWidgetAt(pressedPosition_, point + kDragOffset);
                ShowHighlightAt(point.x + kDragOffset.x, point.y + kDragOffset.y);
            }
        }
    }
    if (!engine::Input::GetMouseButtonUp(0)) return;
    if (pressedPosition_ > 0 && dragMoved_) {
        engine::GameObject* widget = widgets_[Index(pressedPosition_)].get();
        const engine::Vector3 at = widget ? widget->transform()->localPosition() : point + kDragOffset;
        const std::int32_t t = HitTestPosition(at.x, at.y);
        // Dropped on its own area, the widget snaps back to its grid point. Outside every area the
        // position is emptied, and over another one the two are exchanged, also when that one is
        // free.
        if (t == pressedPosition_) PlaceWidgetAt(pressedPosition_, kGridPoints[Index(pressedPosition_)]);
        else if (t < 1) ClearPosition(pressedPosition_);
        else SwapPositions(pressedPosition_, t);
    } else if (pressedPosition_ == 0) {
        selectedPosition_ = 0;
        HideHighlight();
        infoState_ = infoOpen;
    }
    // Has to run before the two resets below, because it tells a click from a drag by
    // pressedPosition_ and dragMoved_.
    FinishPress();
    pressedPosition_ = 0;
    dragMoved_ = false;
}

void CSlotListWindow::FinishPress() {
    // A press without movement is a click: it selects the position, puts the highlight on it and
    // shows its item on the card. A finished drag only hides the highlight.
    if (!dragMoved_ && pressedPosition_ > 0) {
        selectedPosition_ = pressedPosition_;
        if (engine::GameObject* highlight = highlight_.get()) {
            highlight->transform()->set_localPosition(kGridPoints[Index(selectedPosition_)] + kHighlightOffset);
            highlight->SetActive(true);
        }
        if (CSlotCardView* card = cardView_.get()) card->ShowItemText(GetPositionSlot(selectedPosition_));
    } else if (dragMoved_) {
        HideHighlight();
    }
}

void CSlotListWindow::ShowHighlightAt(float x, float y) {
    engine::GameObject* highlight = highlight_.get();
    if (!highlight) return;
    const std::int32_t p = HitTestPosition(x, y);
    if (p < 1) {
        highlight->SetActive(false);
        return;
    }
    highlight->transform()->set_localPosition(kGridPoints[Index(p)] + kHighlightOffset);
    highlight->SetActive(true);
}

void CSlotListWindow::HideHighlight() {
    if (engine::GameObject* highlight = highlight_.get()) highlight->SetActive(false);
}

void CSlotListWindow::UpdateEmptyHint() {
    engine::GameObject* hint = emptyHint_.get();
    if (!hint || hintForced_) return;
    // The hint appears for an empty candidate list while the front row fits the capacity.
    // frontCost_ is the value of the last recount, so RecomputeTotals should run first after a
    // change. While hintForced_ is set, the hint is left as it is.
    const bool show = CurrentCandidates().empty() && frontCost_ <= LineUpLimits().q;
    if (hint->activeSelf() != show) hint->SetActive(show);
}
