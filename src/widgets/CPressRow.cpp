/*
 * Ties each button's press and click to the row's held flag, through a reference tested for null
 * at every call.
 */
#include "widgets/CPressRow.h"

ENGINE_REGISTER(CPressRow);

void CPressRow::CollectUnder(engine::GameObject* parent) {
    if (!parent || parent->IsDestroyed()) return;
    // Stored before collecting, because SearchObject answers with it.
    Parent = parent;
    Collect();
}

void CPressRow::SetUpRow(std::int32_t /*n*/, CImageButton& row) {
    engine::Ref<CPressRow> self(this);
    row.SetPressAction([self] {
        if (CPressRow* r = self.get()) r->SetPressed();
    });
    row.SetClickAction([self] {
        if (CPressRow* r = self.get()) r->ClearPressed();
    });
}
