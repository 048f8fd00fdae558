// The module 27 window's two offer lists: built from the module 27 and
// module 39 goods lists, ordered (sold-out offers that ask for it last),
// named and laid out 85 apart, and scrolled to a pending goods id.

#include <fmt/format.h>

#include <algorithm>

#include "assets/CBundleObjectCache.h"
#include "battle/CModule39IdList.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CDataTable29.h"
#include "data/tables/CDataTable37.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module27/CModule27Controller.h"
#include "features/module27/CModule27IdList.h"
#include "player/CPlayerInfo.h"
#include "screens/module27/CModule27Entry.h"
#include "screens/module27/CModule27Row.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module27/CModule39Entry.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "widgets/CStateBadge.h"

namespace {

// The counter restriction: an offer with allowed values shows only while the
// hub's counter in hundreds is 0 or one of them.
bool CounterAllows(const std::vector<std::int32_t>& allowed) {
    // No restriction, no hub and a counter of 0 all let the offer through. With allowed values 2
    // and 3, a counter of 2 or 0 shows it and a counter of 4 hides it.
    if (allowed.empty()) return true;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || hub->GetCounterHundreds() == 0) return true;
    return std::find(allowed.begin(), allowed.end(), static_cast<std::int32_t>(hub->GetCounterHundreds())) !=
           allowed.end();
}

// The badge icon AddIcon put on the line (or on the template it was copied from).
CStateBadge* LineIcon(const engine::GameObject* line) {
    // Looks at direct children only, by component and not by name. A badge nested deeper is left
    // to AddIcon's lookup by name.
    const engine::Transform* t = line->transform();
    for (int k = 0; k < t->childCount(); ++k)
        if (auto* badge = t->GetChild(k)->gameObject()->GetComponent<CStateBadge>()) return badge;
    return nullptr;
}

}  // namespace

// Positions count from 1, so 0 can mean that the goods id is not in the list. BuildLists records
// positions for list 1 alone.
std::int32_t CModule27Window::GetPosition(std::int32_t goodsId) const {
    auto it = positionByGoods_.find(goodsId);
    return it == positionByGoods_.end() ? 0 : it->second;
}

void CModule27Window::ClearLists() {
    // Walks from the back, so erasing an element never shifts one that is still to be visited.
    for (std::size_t i = lineObjects_.size(); i-- > 0;) {
        AppGlobals::DestroyUIObject(lineObjects_[i].get(), false);
        lineObjects_.erase(lineObjects_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    lineObjects_.clear();
    for (auto& entry : entries27_) entry->SetView(nullptr);
    for (auto& entry : entries39_) entry->SetView(nullptr);
    entries27_.clear();
    entries39_.clear();
    positionByGoods_.clear();
}

engine::GameObject* CModule27Window::MakeLine(engine::GameObject* lineTemplate, std::int32_t n, std::string_view suffix) {
    if (n == 0) return lineTemplate;
    auto* line = static_cast<engine::GameObject*>(engine::Object::Instantiate(lineTemplate));
    // The copy must not keep a panel of its own, as its widgets would then be drawn by that one
    // instead of the panel of the list.
    if (UIPanel* own = line->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(own);
    // The number is padded to three digits so that order by name equals order by number: 002 sorts
    // before 010, while a bare 10 would sort before 2.
    line->set_name(fmt::format("{:03}{}", n + 1, suffix));
    line->transform()->SetParent(lineTemplate->transform()->parent(), false);
    line->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    const engine::Vector3 p = lineTemplate->transform()->localPosition();
    line->transform()->set_localPosition({p.x, p.y - kLinePitch * static_cast<float>(n), p.z});
    // An earlier build without offers leaves the template inactive, and a copy inherits that
    // state.
    line->SetActive(true);
    lineObjects_.emplace_back(line);
    return line;
}

void CModule27Window::AddIcon(engine::GameObject* line, std::int32_t goodsId, std::uint8_t iconMode) {
    CMainController* mc = AppGlobals::GetMainController();
    CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
    if (!cache) return;
    // Line 0 is the list's template itself, and every copy carries what the
    // template holds: a line that has its icon keeps it, so a rebuild never
    // stacks a second one into the template and from there into every copy.
    // The icon is known by its badge, as a downloaded one keeps the engine's
    // copy mark in its name.
    CStateBadge* badge = LineIcon(line);
    if (!badge) {
        if (engine::GameObject* icon = cache->CloneObject(kIconName, line)) {
            icon->transform()->set_localPosition(kIconPosition);
            icon->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            badge = icon->GetComponent<CStateBadge>();
        }
    }
    // Reached when the clone failed or has no badge on its root object; a badge on the child with
    // the icon's name will do as well.
    if (!badge) badge = CCommonUtil::FindChildComponent<CStateBadge>(line, kIconName);
    if (badge) badge->SetCountAndStyle(goodsId, iconMode);
}

// Shared by both lists and run after their lines exist. The template is a real line, so it is
// shown only when the list has at least one entry.
void CModule27Window::LayoutList(UIPanel* panel, engine::GameObject* grid, engine::GameObject* lineTemplate, bool any) {
    if (lineTemplate) lineTemplate->SetActive(any);
    if (UIGrid* g = grid ? grid->GetComponent<UIGrid>() : nullptr) {
        g->cellHeight = kLinePitch;
        // Sorting makes the line names decide the order, which is why BuildLists must finish its
        // renaming before it calls this.
        g->sorted = true;
        g->Reposition();
    }
    // ScrollPanelBy takes a distance, not a target, so the current offset is subtracted: a panel
    // 170 above its rest is moved by -170.
    if (panel) ScrollPanelBy(panel, kPanelRestY - panel->transform()->localPosition().y);
}

// Rebuilds everything in a fixed order: clear, list 1, list 2, layout, currencies, marker, rows.
// Calling it again is fine, since each build drops the entries and copies of the previous one
// first.
void CModule27Window::BuildLists() {
    Guard([this] {
        CMainController* mc = AppGlobals::GetMainController();
        CDataTable29* offers27 = CTableRegistry::GetTable29();
        CDataTable37* offers39 = CTableRegistry::GetTable37();
        const CDataTable01* goodsTable = CTableRegistry::GetTable01();
        // Checked before ClearLists, so a missing table leaves the present lists standing. The
        // goods table is not part of the check; without it each offer is skipped and both lists
        // come out empty.
        if (!mc || !mc->GetTableRegistry() || !offers27 || !offers39) return;
        ClearLists();
        const CPlayerInfo* player = AppGlobals::GetSession();
        // Throws only when it is called, so without a player record a build still works as long as
        // no offer names a prerequisite.
        const auto mark = [player](std::uint16_t position) -> std::int32_t {
            if (!player) throw engine::NullReferenceError("module 27 window: no local player record");
            return player->GetStatusA(position);
        };

        // Module 27 offers.
        std::vector<std::unique_ptr<CModule27Entry>> soldOut;
        std::int32_t n = 0;
        if (const CModule27IdList* ids27 = mc->GetModule27IdList()) {
            for (std::uint16_t id : ids27->GetIds()) {
                const CDataTable29Row& offer = offers27->GetRowOrDefault(id);
                const TDataTable29Row& o = offer.Data();
                // GetRowOrDefault hands back a row with id 0 for an unknown id, so the id is
                // tested before any other field is used.
                if (o.id == 0 || !CounterAllows(o.values)) continue;
                const CDataTable01Row* goods = goodsTable ? goodsTable->GetRow(id) : nullptr;
                if (!goods) continue;
                // An offer may depend on a second one: it shows only while the player's status for
                // that one lies between 1 and its limit, both included. With a limit of 3,
                // statuses 1 to 3 pass, while 0 and 4 hide the offer.
                if (o.secondId != 0) {
                    const TDataTable29Row& pre = offers27->GetRowOrDefault(o.secondId).Data();
                    if (pre.id == 0 || pre.limitSource == 0) continue;
                    const std::int32_t held = mark(pre.limitSource);
                    if (held < 1 || held > pre.limit) continue;
                }
                // The entry keeps n, its place in arrival order. Its position on screen can differ
                // once the sold-out offers are moved back.
                auto entry = std::make_unique<CModule27Entry>(n, *goods, offer);
                if (!list1Template_) throw engine::NullReferenceError("module 27 window: no list 1 line");
                engine::GameObject* line = MakeLine(list1Template_.get(), n, kList1Suffix);
                entry->SetView(line);
                AddIcon(line, id, o.byte15);
                // All three conditions are needed: an offer without a limit or without the byte14
                // flag keeps its place. If B of A, B, C is sold out and flagged, the list becomes
                // A, C, B.
                const bool last = o.byte14 != 0 && o.limit != 0 && entry->Remaining() < 1;
                (last ? soldOut : entries27_).push_back(std::move(entry));
                ++n;
            }
        }
        // Appending keeps the sold-out offers in their own arrival order.
        for (auto& entry : soldOut) entries27_.push_back(std::move(entry));
        // MakeLine named the lines by arrival, so they are named again by final order. In the
        // example above, B's line goes from 002 to 003 and C's from 003 to 002; even the template
        // gets a new name if its offer moved back.
        for (std::size_t k = 0; k < entries27_.size(); ++k) {
            if (engine::GameObject* line = entries27_[k]->GetView())
                line->set_name(fmt::format("{:03}{}", k + 1, kList1Suffix));
            // A goods id the server lists twice keeps its first position.
            positionByGoods_.emplace(entries27_[k]->GetGoodsRow().Data().id, static_cast<std::int32_t>(k + 1));
        }

        // Module 39 offers.
        if (const CModule39IdList* ids39 = mc->GetModule39IdList()) {
            for (std::uint16_t id : ids39->GetIds()) {
                const CDataTable37Row& offer = offers39->GetRowOrDefault(id);
                const TDataTable37Data& o = offer.Data();
                if (o.id == 0 || !CounterAllows(o.idList)) continue;
                const CDataTable01Row* goods = goodsTable ? goodsTable->GetRow(id) : nullptr;
                if (!goods) continue;
                // The count is read before the push, so it is 0 for the first entry, which takes
                // the template, and always equals the entry's place in entries39_.
                const auto count = static_cast<std::int32_t>(entries39_.size());
                auto entry = std::make_unique<CModule39Entry>(count, *goods, offer);
                // List 2 is optional: without its template the loop ends and the build goes on,
                // whereas list 1 throws in the same case.
                if (!list2Template_) break;
                engine::GameObject* line = MakeLine(list2Template_.get(), count, kList2Suffix);
                entry->SetView(line);
                AddIcon(line, id, o.byte11);
                entries39_.push_back(std::move(entry));
            }
        }

        LayoutList(list1Panel_.get(), list1Grid_.get(), list1Template_.get(), !entries27_.empty());
        if (list2Template_) LayoutList(list2Panel_.get(), list2Grid_.get(), list2Template_.get(), !entries39_.empty());
        else LayoutList(list2Panel_.get(), list2Grid_.get(), nullptr, false);
        if (player) {
            if (UILabel* l = currency1Label_.get()) l->set_text(std::to_string(player->GetCurrency1()));
            if (UILabel* l = currency2Label_.get()) l->set_text(std::to_string(player->GetCurrency2()));
        }
        RefreshDailyMarker();
        CModule27Controller* controller = GetModule27Controller();
        if (controller && controller->IsListEnabled()) {
            // Row creation needs a count of at least 1 and a row template; the rows are replaced
            // only when both are there.
            const std::int32_t count = controller->GetEntryCount();
            if (count >= 1 && GetRowTemplate()) {
                // The rows of the last build are copies of the row template: they go with the list.
                for (const engine::Ref<CModule27Row>& row : rows_)
                    if (row) AppGlobals::DestroyUIObject(row.get()->gameObject(), false);
                rows_.clear();
                for (std::int32_t i = 0; i < count; ++i) CreateRow(GetRowTemplate(), i);
            }
        }
    });
}

// Must run after BuildLists, which fills the positions. Without a root it returns early and the
// pending id is kept for a later call.
void CModule27Window::ScrollToPendingGoods() {
    if (!GetRoot()) return;
    // Going back to rest comes first, then one pitch for each line above the target: with a pitch
    // of 85, position 1 stays at rest and position 3 ends 170 beyond it, whatever the panel's
    // offset was.
    const std::int32_t p = pendingGoodsId_ > 0 ? GetPosition(pendingGoodsId_) : 0;
    if (UIPanel* panel = list1Panel_.get(); panel && p > 0)
        ScrollPanelBy(panel, (kPanelRestY - panel->transform()->localPosition().y) + kLinePitch * static_cast<float>(p) -
                                 kLinePitch);
    // The request is used up even when the goods id was not found, so a later rebuild does not
    // jump.
    pendingGoodsId_ = 0;
}
