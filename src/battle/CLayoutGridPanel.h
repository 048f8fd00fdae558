#pragma once
// Places icons on the screen by named layouts of design table 13: the cells
// of the current layout whose unlock entry is reachable and available for
// the local player, and whose stages all pass, are shown as copies of a
// template object. The hub keeps one; the current layout follows the
// loading controller's route.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "battle/CLayoutCellList.h"
#include "engine/objects/MonoBehaviour.h"

struct CDataTable13Row;

class CLayoutGridPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CLayoutGridPanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kTemplateBundle = "layout_grid_cell";
    static constexpr std::int32_t kRequestKind = 5;
    static constexpr std::int32_t kRequestParam = 12;
    // The template waits off-screen at this local position.
    static constexpr float kTemplateX = -512.0f;
    static constexpr float kTemplateZ = 100.0f;
    // Cells sit in front of the template's plane.
    static constexpr float kCellZ = -1.0f;
    static constexpr std::string_view kIconChild = "Icon";
    static constexpr std::string_view kIconPrefix = "grid_icon_";
    // An entry in this state is never shown.
    static constexpr std::int32_t kHiddenEntryState = 2;

    using TLayouts = std::map<std::string, CLayoutCellList, std::less<>>;
    using TCells = std::map<std::int32_t, engine::Ref<engine::GameObject>>;

    CLayoutGridPanel() = default;
    CLayoutGridPanel(const CLayoutGridPanel& other);

    // The template bundle arrived: the template is made and the cells rebuilt.
    void OnTemplateLoaded();
    // The loading controller's route name; an empty or unknown name selects no layout.
    void SelectLayout(std::string_view name);
    // Shows and hides the current layout's cells; a rebuild first destroys them all.
    void Refresh(bool rebuild);
    // Table 13 was loaded again.
    void ReloadLayouts();

    const TLayouts& GetLayouts() const noexcept { return layouts_; }
    const CLayoutCellList* GetCurrentLayout() const noexcept { return current_; }
    engine::GameObject* GetTemplate() const noexcept { return template_.get(); }
    void SetTemplate(engine::GameObject* object) { template_ = object; }
    const TCells& GetCells() const noexcept { return cells_; }
    // The shown copy of cell `index` of the current layout; none when hidden.
    engine::GameObject* GetCellObject(std::int32_t index) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LoadLayouts();
    void AddRow(const CDataTable13Row& row);
    void InstantiateTemplate();
    void ClearCells();
    void SelectLayoutCore(std::string_view name);
    void RefreshCore(bool rebuild);
    bool IsCellVisible(const CLayoutCell& cell) const;
    void ShowCell(std::int32_t index, const CLayoutCell& cell);

    TLayouts layouts_;
    engine::Ref<engine::GameObject> template_;
    // Points into layouts_; cleared whenever layouts_ is emptied.
    const CLayoutCellList* current_ = nullptr;
    TCells cells_;
};
