/*
 * Passes handlers on to numbered buttons; a mode other than kModeApply, or a number without a
 * button, changes nothing.
 */
#include "widgets/CButtonRow.h"

ENGINE_REGISTER(CButtonRow);

void CButtonRow::SetRowClick(std::int32_t n, CImageButton::Handler handler, std::int32_t mode) {
    if (mode != kModeApply) return;
    if (CImageButton* button = GetRow(n)) button->SetOnClick(std::move(handler));
}

void CButtonRow::CallRow(std::int32_t n, CImageButton::Action value, std::int32_t mode) {
    if (mode != kModeApply) return;
    if (CImageButton* button = GetRow(n)) button->SetFirstCallback(std::move(value));
}
