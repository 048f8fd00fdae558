/*
 * Fills a map cell from either a table row object or plain row data, then passes the stored copy
 * to the window's OnRowPicked on a click.
 */
#include "screens/module10/CTable40RowCell.h"

#include "engine/objects/Errors.h"
#include "screens/module10/CModule10Window.h"

ENGINE_REGISTER(CTable40RowCell, ENGINE_METHOD(OnClick));

// A null argument keeps the earlier target and row.
void CTable40RowCell::SetRow(CModule10Window* target, const CDataTable40Row* row) {
    if (!target || !row) return;
    target_ = target;
    row_.CopyFrom(row);
}

void CTable40RowCell::Setup(CModule10Window* target, const TDataTable40Row& row) {
    target_ = target;
    row_.SetData(row);
}

void CTable40RowCell::OnClick() {
    CModule10Window* target = target_.get();
    if (!target) throw engine::NullReferenceError("table 40 cell clicked without its window");
    target->OnRowPicked(row_.GetData(), gameObject());
}
