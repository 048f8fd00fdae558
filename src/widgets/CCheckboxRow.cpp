/*
 * Wires and presets numbered checkboxes, reaching each through the base's row lookup and passing
 * over a number that gives no box. The two range methods do nothing unless both ends exist and
 * stand in order.
 */
#include "widgets/CCheckboxRow.h"

ENGINE_REGISTER(CCheckboxRow);

void CCheckboxRow::SetRowMessage(std::int32_t n, engine::GameObject* target, std::string_view method,
                                 std::int32_t mode) {
    if (mode != kModeApply) return;
    if (UICheckbox* box = GetRow(n)) CCommonUtil::SetButtonMessage(box->gameObject(), n, target, method, 0);
}

void CCheckboxRow::SetStartState(std::int32_t selected, std::int32_t from, std::int32_t to, bool flag) {
    if (!HasRow(from) || !HasRow(to) || to < from) return;
    if (selected < from || selected > to) return;
    // The flag is inverted, so true also clears a start state set earlier; the other boxes keep
    // theirs.
    if (UICheckbox* box = GetRow(selected)) box->startsChecked = !flag;
}

void CCheckboxRow::SetChecked(std::int32_t from, std::int32_t to, bool value) {
    if (!HasRow(from) || !HasRow(to) || to < from) return;
    for (std::int32_t n = from; n <= to; ++n)
        if (UICheckbox* box = GetRow(n)) box->set_isChecked(value);
}
