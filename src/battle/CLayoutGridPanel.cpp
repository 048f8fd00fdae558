/*
 * Shows the icons of one named layout at a time as clones of an off-screen template. LoadLayouts
 * groups the table rows by name into layouts_, the route listener picks a layout through
 * SelectLayoutCore, and RefreshCore creates, updates or destroys clones as cells pass or fail
 * their checks. cells_ is keyed by a cell's position in the current layout, so a change of layout
 * has to rebuild. No clone is made until the template, the session and a layout are all there.
 */
#include "battle/CLayoutGridPanel.h"

#include <exception>
#include <string>

#include "core/AppGlobals.h"
#include "core/CLoadingController.h"
#include "core/CLoadingRoute.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable13.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "player/CPlayerInfo.h"
#include "player/CUnlockTree.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UISprite.h"
#include "ui/CWindowHost.h"

ENGINE_REGISTER(CLayoutGridPanel, ENGINE_METHOD(OnTemplateLoaded), ENGINE_METHOD(ReloadLayouts));

// A copy starts without the original's layouts and objects.
CLayoutGridPanel::CLayoutGridPanel(const CLayoutGridPanel& other) : MonoBehaviour(other) {}

void CLayoutGridPanel::Start() {
    try {
        // The current layout follows the loading controller's route.
        CManagerHub* hub = AppGlobals::GetHub();
        // The listener can outlive the panel, so it holds a Ref and does nothing once the panel is
        // gone.
        if (CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr)
            loading->AddRouteListener([panel = engine::Ref<CLayoutGridPanel>(this)](std::string_view name) {
                if (CLayoutGridPanel* live = panel.get()) live->SelectLayout(name);
            });
        LoadLayouts();
        // No request is made when SetTemplate has already supplied the object.
        if (!template_)
            AppGlobals::RequestBundle(kTemplateBundle, kRequestKind, true, kRequestParam, true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CLayoutGridPanel::OnDestroy() {
    try {
        ClearCells();
        if (engine::GameObject* go = template_.get()) AppGlobals::DestroyUIObject(go, true);
        template_ = nullptr;
        current_ = nullptr;
        layouts_.clear();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

engine::GameObject* CLayoutGridPanel::GetCellObject(std::int32_t index) const {
    const auto it = cells_.find(index);
    return it == cells_.end() ? nullptr : it->second.get();
}

void CLayoutGridPanel::LoadLayouts() {
    const CDataTable13* table = CTableRegistry::GetTable13();
    const CDataTable13::TRowsByKey* rows = table ? table->GetRowsByKey() : nullptr;
    if (!rows) return;
    for (const auto& [key, row] : *rows)
        if (key > 0) AddRow(row);
}

// Rows that share a name add to one list, so a layout can be spread over several rows, with at
// most one cell each. A std::map keeps its elements in place, so current_ stays valid when other
// names are added.
void CLayoutGridPanel::AddRow(const CDataTable13Row& row) {
    if (row.key < 1 || row.name.empty()) return;
    auto it = layouts_.find(row.name);
    if (it == layouts_.end()) it = layouts_.emplace(row.name, CLayoutCellList()).first;
    it->second.AddFromRow(row);
}

void CLayoutGridPanel::OnTemplateLoaded() {
    try {
        InstantiateTemplate();
        RefreshCore(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CLayoutGridPanel::InstantiateTemplate() {
    TSpawnOptions options;
    options.Init(true, 2, 100.0f, 0, 1);
    engine::GameObject* go = AppGlobals::InstantiateUIAt(kTemplateBundle, 0, options, false);
    if (!go) return;
    template_ = go;
    CWindowHost* host = AppGlobals::GetWindowHost();
    if (engine::GameObject* linked = host ? host->GetLinkedObject() : nullptr)
        go->transform()->SetParent(linked->transform(), false);
    go->transform()->set_localPosition(engine::Vector3(kTemplateX, 0.0f, kTemplateZ));
}

// The template is held apart from cells_ and survives this.
void CLayoutGridPanel::ClearCells() {
    for (auto& [index, cell] : cells_)
        if (engine::GameObject* go = cell.get()) AppGlobals::DestroyUIObject(go, false);
    cells_.clear();
}

void CLayoutGridPanel::SelectLayout(std::string_view name) {
    try {
        SelectLayoutCore(name);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// An empty or unknown name gives a null selection. When the selection is unchanged, the clones are
// kept and only checked again; otherwise they belong to another layout's cells under the same
// indices and must all go.
void CLayoutGridPanel::SelectLayoutCore(std::string_view name) {
    const CLayoutCellList* selected = nullptr;
    if (!name.empty())
        if (const auto it = layouts_.find(name); it != layouts_.end()) selected = &it->second;
    if (selected == current_) {
        RefreshCore(false);
        return;
    }
    current_ = selected;
    RefreshCore(true);
}

void CLayoutGridPanel::Refresh(bool rebuild) {
    try {
        RefreshCore(rebuild);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Every test must pass: the unlock chain, the level, the entry's state, the step and each stage.
// The session is used without a null test, so the caller has to check it first, as RefreshCore
// does.
bool CLayoutGridPanel::IsCellVisible(const CLayoutCell& cell) const {
    const CPlayerInfo* player = AppGlobals::GetSession();
    const CUnlockTree& tree = player->GetUnlockTree();
    const std::int32_t id = cell.GetUnlockId();
    if (!tree.IsChainUnlocked(id, false)) return false;
    if (!CUnlockTree::CheckLevel(player->GetLevel(), id, false)) return false;
    if (tree.GetEntryState(id) == kHiddenEntryState) return false;
    if (!CUnlockTree::MatchesModule18Step(id)) return false;
    for (const std::uint8_t stage : cell.GetStages())
        if (!tree.HasValue(id, stage, false)) return false;
    return true;
}

void CLayoutGridPanel::RefreshCore(bool rebuild) {
    // Clearing comes before the early return, so a rebuild without a layout, template or session
    // leaves the grid empty.
    if (rebuild) ClearCells();
    if (!template_ || !AppGlobals::GetSession() || !current_ || current_->IsEmpty()) return;
    const auto& cells = current_->GetCells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const CLayoutCell& cell = cells[i];
        const auto index = static_cast<std::int32_t>(i);
        // A cell without an entry keeps whatever object it has.
        if (cell.GetUnlockId() < 1) continue;
        if (IsCellVisible(cell)) {
            ShowCell(index, cell);
        } else if (const auto it = cells_.find(index); it != cells_.end()) {
            if (engine::GameObject* go = it->second.get()) AppGlobals::DestroyUIObject(go, false);
            cells_.erase(it);
        }
    }
}

// Reuses the clone of that index if there is one and sets its place and icon anew, so a changed
// cell is brought up to date without a rebuild.
void CLayoutGridPanel::ShowCell(std::int32_t index, const CLayoutCell& cell) {
    engine::GameObject* go = GetCellObject(index);
    if (!go) {
        go = AppGlobals::CloneUnderWindowHost(template_.get(), 1, 0);
        if (!go) return;
        cells_[index] = go;
    }
    const engine::Vector2 p = cell.GetPosition();
    go->transform()->set_localPosition(engine::Vector3(p.x, p.y, kCellZ));
    // Handed to the engine as it stands; (0, 0, 0, 0) for a cell without rotation.
    go->transform()->set_localRotation(engine::Quaternion(0.0f, static_cast<float>(cell.GetRotationY()),
                                                          static_cast<float>(cell.GetRotationZ()), 0.0f));
    if (UISprite* sprite = CCommonUtil::FindChildComponent<UISprite>(go, kIconChild)) {
        // Icon number 7 selects grid_icon_7; the size is fitted afterwards because it depends on
        // the sprite chosen.
        sprite->set_spriteName(std::string(kIconPrefix) + std::to_string(cell.GetIconNumber()));
        sprite->MakePixelPerfect();
    }
}

void CLayoutGridPanel::ReloadLayouts() {
    try {
        layouts_.clear();
        current_ = nullptr;
        // The clones go here explicitly: if the route's name is no longer a layout,
        // SelectLayoutCore finds null equal to null and refreshes without a rebuild, which would
        // leave the old icons standing.
        ClearCells();
        LoadLayouts();
        CManagerHub* hub = AppGlobals::GetHub();
        CLoadingController* loading = hub ? hub->GetLoadingController() : nullptr;
        // Without a loading controller no layout is current until the next SelectLayout.
        if (!loading) return;
        const CLoadingRoute* route = loading->GetRoute();
        SelectLayoutCore(route ? route->GetName() : std::string());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}
