/*
 * Shows the server choice of the login scene and hands the chosen id to the scene flow. Open makes
 * the prefab or, when it gets none, requests the bundle, whose arrival comes back through
 * OnBundleLoaded and tries Open again. Build copies the template row once per server, then fills
 * markers and labels by looking the rows up by name, so the row names and the path formats have to
 * agree. A tap returns through OnRowClicked, which stores the id, brings the login form back and
 * calls Close.
 */
#include "login/CServerListPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "assets/CBundleCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextLineTable.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "login/CPanelController.h"
#include "login/CSceneFlow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"

// Rows call OnRowClicked by the text in kRowMethod, so the method has to stay registered here
// under that name.
ENGINE_REGISTER(CServerListPanel, ENGINE_METHOD(OnRowClicked));

namespace {

// Null when any link from the controller to the table is missing. The pointer refers to the
// table's own set, so callers fetch it again for each use and do not keep it.
const CTextLineTable::TLineSet* ActiveServers() {
    CMainController* mc = AppGlobals::GetMainController();
    CTableRegistry* registry = mc ? mc->GetTableRegistry() : nullptr;
    CTextLineTable* table = registry ? registry->GetTextLineTable() : nullptr;
    return table ? &table->GetActiveSet() : nullptr;
}

CPanelController* LoginPanel() {
    CMainController* mc = AppGlobals::GetMainController();
    CSceneFlow* flow = mc ? mc->GetSceneFlow() : nullptr;
    return flow ? flow->GetPanelController() : nullptr;
}

void ShowLoginPanel(std::int32_t state) {
    if (CPanelController* panel = LoginPanel()) panel->ShowPanel(state);
}

// Gives null for a missing root, path or component alike, which lets the row setters pass over a
// server that has no row.
template <class T>
T* UnderRoot(engine::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void CServerListPanel::Awake() { CMainController::RegisterPart(CMainController::EPart::ServerListPanel, this); }

void CServerListPanel::Open() {
    try {
        if (!root_.get()) {
            TSpawnOptions options;
            options.Init(true, 1, kDepth, 0, 0);
            engine::GameObject* made = AppGlobals::InstantiateUIAt(kPrefabName, 0, options, false);
            if (!made) {
                // The return leaves root_ empty, so the bundle's arrival runs Open again from the
                // top.
                AppGlobals::RequestBundle(kPrefabName, 5, true, kBundleCode, true);
                return;
            }
            made->set_name(std::string(kPrefabName));
            root_ = made;
        }
        root_->SetActive(true);
        CMainController* mc = AppGlobals::GetMainController();
        if (mc && mc->serverListBuild) Build();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CServerListPanel::OnBundleLoaded(std::string_view) {
    Open();
    // Builds without asking for serverListBuild, unlike Open; the root check covers the case where
    // the prefab still could not be made.
    if (root_.get()) Build();
}

void CServerListPanel::Close() {
    try {
        if (engine::GameObject* root = root_.get()) engine::Object::Destroy(root);
        root_ = nullptr;
        rowTemplate_ = nullptr;
        CMainController* mc = AppGlobals::GetMainController();
        if (CBundleCache* cache = mc ? mc->GetBundleCache() : nullptr) cache->UnloadBundle(kPrefabName);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CServerListPanel::Build() {
    try {
        // Takes the login form out of view while the list is up; OnRowClicked shows it again.
        ShowLoginPanel(kNoViewState);
        rowCount_ = 0;
        // Found by name among active objects only: once deactivated, a
        // second build of the same root finds no template and adds no rows.
        rowTemplate_ = CCommonUtil::FindGameObject(kTemplateName);
        engine::GameObject* rowTemplate = rowTemplate_.get();
        if (rowTemplate) rowTemplate->SetActive(false);
        const CTextLineTable::TLineSet* servers = ActiveServers();
        if (servers) rowCount_ = static_cast<std::int32_t>(servers->lines.size());

        engine::Transform* rows = rowTemplate ? rowTemplate->transform()->parent() : nullptr;
        for (std::int32_t i = 0; i < rowCount_ && rowTemplate; ++i) {
            engine::GameObject* row = UITools::AddChild(root_.get(), rowTemplate);
            row->SetActive(false);
            row->transform()->SetParent(rows, false);
            // The row was first added under the root, so the template's local placement is copied
            // once it hangs under rows.
            row->transform()->set_localPosition(rowTemplate->transform()->localPosition());
            row->transform()->set_localScale(rowTemplate->transform()->localScale());
            std::uint16_t id = static_cast<std::uint16_t>(i + 1);
            // Counts down from the last entry: with ids 1, 2, 3 in the set, i = 0 takes lines[2],
            // id 3, and i = 2 takes lines[0], id 1.
            const auto at = static_cast<std::size_t>(rowCount_ - 1 - i);
            if (servers && servers->lines.size() >= static_cast<std::size_t>(i + 1)) id = servers->lines[at].id;
            row->set_name(fmt::format(fmt::runtime(kRowNameFormat), id));
            row->SetActive(true);
            auto* checkbox = CCommonUtil::FindChildComponent<UICheckbox>(row, kCheckboxName);
            if (!checkbox) continue;
            checkbox->radioButtonRoot = rows;
            CCommonUtil::SetButtonMessage(checkbox->gameObject(), id, gameObject(), kRowMethod, 0);
        }
        if (rowTemplate && rows) {
            if (auto* grid = rows->gameObject()->GetComponent<UIGrid>()) {
                grid->repositionNow = true;
                if (auto* box = rows->gameObject()->GetComponent<engine::BoxCollider>()) {
                    // The collider grows downwards by one cell for each row past the second. With
                    // a cellHeight of 40 and 5 rows, growth is 120: the height gains 120 and the
                    // centre drops 60, which leaves the top edge where it was. The template
                    // condition above keeps a repeated build from growing it again.
                    const float growth = grid->cellHeight * static_cast<float>(std::max(0, rowCount_ - 2));
                    engine::Vector3 size = box->size();
                    engine::Vector3 centre = box->center();
                    size.y += growth;
                    centre.y -= growth / 2.0f;
                    box->set_size(size);
                    box->set_center(centre);
                }
            }
        }
        // Rows are reached by id here, not by position, so two lines with one id would write to
        // the same row.
        if (servers)
            for (const CTextLine& line : servers->lines) {
                SetRowMarker(line.id, line.flag);
                SetRowLabel(line.id, line.tag);
            }
        const std::uint16_t selected = CSceneFlow::GetSelectedServerId();
        // Id 0 counts as no stored choice, and then no row is ticked.
        if (rowTemplate && selected != 0)
            if (auto* checkbox = UnderRoot<UICheckbox>(
                    root_.get(), fmt::format(fmt::runtime(kSelectedPathFormat), selected)))
                checkbox->set_isChecked(true);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CServerListPanel::OnRowClicked(std::int32_t serverId) {
    try {
        const CTextLineTable::TLineSet* servers = ActiveServers();
        // The range is checked before narrowing: 65537 would otherwise become 1 and pass as
        // another server.
        if (!servers || serverId < 0 || serverId > 0xFFFF) return;
        const auto id = static_cast<std::uint16_t>(serverId);
        if (!std::any_of(servers->lines.begin(), servers->lines.end(),
                         [id](const CTextLine& line) { return line.id == id; }))
            return;
        CSceneFlow::SetSelectedServerId(id);
        CScreenLogger::Log(fmt::format("server list: server {} chosen", id));
        ShowLoginPanel(kLoginState);
        // Comes last because it destroys the root that holds the tapped row.
        Close();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CServerListPanel::SetRowMarker(std::uint16_t serverId, bool shown) {
    if (auto* marker = UnderRoot<UISprite>(root_.get(), fmt::format(fmt::runtime(kMarkerPathFormat), serverId)))
        marker->gameObject()->SetActive(shown);
}

void CServerListPanel::SetRowLabel(std::uint16_t serverId, std::string_view text) {
    if (auto* label = UnderRoot<UILabel>(root_.get(), fmt::format(fmt::runtime(kLabelPathFormat), serverId)))
        label->set_text(fmt::format("{}{}{}", serverId, kLabelSeparator, text));
}
