#pragma once
// A node of the module 10 window's map: holds a copy of its table 40 row
// and, when clicked, hands the row and its own object to the window.

#include "data/tables/CDataTable40.h"
#include "engine/objects/MonoBehaviour.h"

class CModule10Window;

class CTable40RowCell : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CTable40RowCell, engine::MonoBehaviour)
public:
    // Nothing unless both are given.
    void SetRow(CModule10Window* target, const CDataTable40Row* row);
    void Setup(CModule10Window* target, const TDataTable40Row& row);
    const CDataTable40Row& GetRow() const noexcept { return row_; }
    // The toolkit's click message; without a target it raises NullReferenceError.
    void OnClick();

private:
    engine::Ref<CModule10Window> target_;
    CDataTable40Row row_;
};
