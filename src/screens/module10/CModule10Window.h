#pragma once
// The module 10 window. Only its open flag, its hold on the main window's
// layout (shown, it puts the main window in its minimal layout; closed, it
// takes it back) and the picked table 40 row so far.
// joins: CModule10Window

#include "data/tables/CDataTable40.h"
#include "ui/CWindowBase.h"

class CModule10Window : public CWindowBase {
    ENGINE_COMPONENT(CModule10Window, CWindowBase)
public:
    bool GetOpenFlag() const noexcept { return openFlag_; }
    void Show() override;
    void Close() override;

    // Keeps the row as the selection and the cell as the highlighted cell,
    // and shows the detail part only when the player has reached the row.
    void OnRowPicked(const TDataTable40Row& row, engine::GameObject* cell);
    const TDataTable40Row& GetSelectedRow() const noexcept { return selectedRow_; }
    engine::GameObject* GetHighlightedCell() const { return highlightedCell_.get(); }
    // The detail part: the root's child of that name.
    static constexpr std::string_view kDetailChildName = "Detail";

private:
    bool openFlag_ = false;
    TDataTable40Row selectedRow_;
    engine::Ref<engine::GameObject> highlightedCell_;
};
