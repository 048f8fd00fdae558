#pragma once
// The image buttons named Button1 to Button6 under the row's object; each
// button's id is its number.

#include <functional>

#include "ui/CImageButton.h"
#include "widgets/TNumberedRow.h"

class CButtonRow : public TNumberedRow<CImageButton> {
    using TBase = TNumberedRow<CImageButton>;
    ENGINE_COMPONENT(CButtonRow, TBase)
public:
    static constexpr std::string_view kPrefix = "Button";
    static constexpr std::int32_t kModeApply = 1;

    CButtonRow() { Prefix = kPrefix; }

    // The count of the row: its last number; collects again.
    void SetCount(std::int32_t count) {
        Last = count;
        Collect();
    }
    void SetRowClick(std::int32_t n, CImageButton::Handler handler, std::int32_t mode);
    // Hands the action to the button's first callback (its click action).
    void CallRow(std::int32_t n, CImageButton::Action value, std::int32_t mode);

protected:
    void SetUpRow(std::int32_t n, CImageButton& row) override { row.id = n; }
};
