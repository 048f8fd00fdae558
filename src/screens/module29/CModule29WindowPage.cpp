// The module 29 window's page builder: one row per offer (pages 1 to 3) or
// range reward (page 4), the template row first and clones 70 apart below
// it, each filled by its row view; under the list the schedule's period and
// the balance of the page's currency or the module 42 standing.

#include <fmt/format.h>

#include <string>

#include "assets/CBundleObjectCache.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/TItemSlot.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module42/CModule42Controller.h"
#include "screens/module29/CModule29RowView.h"
#include "screens/module29/CModule29Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CStateBadge.h"

namespace {

// Rebuilds the list from the stored pages. BuildPage drops the previous clones and views, MakeRows
// turns the records it keeps into row views, and only then does FillRow write each row, ShowInfo
// the labels and PlaceList the positions. The first view takes the template object, so a finished
// list has one entry fewer in rowClones_ than in rowViews_. Item and goods names come from table
// lookups at build time, and a missing goods row costs the entry its place, while a missing
// currency row only leaves a label as it was.
constexpr std::string_view kOfferBackground = "row_offer";
constexpr std::string_view kRewardBackground = "row_reward";
constexpr engine::Vector3 kIconPlace{-165.0f, 0.0f, -5.0f};
constexpr engine::Vector3 kAnchorBadgePlace{0.0f, 0.0f, -1.0f};

// Looks up by the low 16 bits of the id, so 70000 reads row 4464 (70000 - 65536). A null result
// can mean that there is no item table as well as that there is no such row, and callers treat
// both alike.
const CItemRow* ItemRowOf(std::int32_t goodsId) {
    const CItemTable* items = CTableRegistry::GetItemTable();
    return items ? items->GetRow(static_cast<std::uint16_t>(goodsId & 0xffff)) : nullptr;
}

// Works like ItemRowOf but on table 01, which serves for goods and also for the currencies that
// offers are priced in.
const CDataTable01Row* GoodsRowOf(std::int32_t goodsId) {
    const CDataTable01* goods = CTableRegistry::GetTable01();
    return goods ? goods->GetRow(static_cast<std::uint16_t>(goodsId & 0xffff)) : nullptr;
}

std::string Text(std::int32_t id) { return CTextManager::GetText(id); }

// Accepts a null label, so callers can pass a view's getter result straight in; the text has been
// built by then either way.
void SetText(UILabel* label, std::string text) {
    if (label) label->set_text(std::move(text));
}

// The badge cloned under the info area's anchor, the first child carrying one.
CStateBadge* AnchorBadge(const UIPanel* anchor) {
    // The anchor is used unchecked, so callers test it first. Only direct children are searched; a
    // badge nested deeper would not be found, and ShowInfo would clone another.
    engine::Transform* t = anchor->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (CStateBadge* badge = t->GetChild(i)->gameObject()->GetComponent<CStateBadge>()) return badge;
    return nullptr;
}

// Switches the whole game object that carries the component, children included, not just the
// component. Null is ignored.
void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

// Can be called again at any time for the same or another page, since each call starts from an
// empty row list. Errors derived from std::exception stop here and are logged, so callers do not
// learn that a build failed.
void CModule29Window::BuildPage(std::int32_t page) {
    try {
        // Without a root nothing changes, not even the page numbers.
        if (!GetRoot()) return;
        // Both numbers are set before any row is made, so they name the requested page even if the
        // build fails. When page 4 falls back to page 1, the nested call overwrites both with 1.
        currentPage_ = page;
        builtPage_ = page;
        // The template row is not in rowClones_, so it survives and can be copied again by the
        // next build.
        for (auto it = rowClones_.rbegin(); it != rowClones_.rend(); ++it)
            AppGlobals::DestroyUIObject(it->get(), false);
        rowClones_.clear();
        // The clones are already destroyed here, so each view lets go of its row object before the
        // view itself is deleted.
        for (const auto& view : rowViews_) {
            view->SetRowObject(nullptr);
        }
        rowViews_.clear();
        // Runs before MakeRows, which reads the range pages.
        if (AppGlobals::ShowIdsFlag) FillSampleRangePage();
        LayoutTabs();
        MakeRows(page);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Works in two passes: first it collects the page's records in one common form, then it makes a
// row for each usable one. Expects BuildPage to have emptied rowViews_ and rowClones_, because
// their sizes decide names, positions and who gets the template.
void CModule29Window::MakeRows(std::int32_t page) {
    struct TEntry {
        const CModule29Offer* offer = nullptr;
        const CModule29RangeReward* reward = nullptr;
        std::uint8_t kind = 0;
        std::int32_t goodsId = 0;
    };
    // Entries point at the stored records instead of copying them, so the page maps must not
    // change until the row loop is done.
    std::vector<TEntry> entries;
    if (page == kRangePage) {
        if (rangePages_.empty()) {
            CScreenLogger::LogWarning(kNoRangePageWarning);
            // The nested build does the whole job, so this call has to return at once. It cannot
            // recurse further, because page 1 takes the offer branch.
            BuildPage(1);
            return;
        }
        const auto found = rangePages_.find(1);
        // Page 4 is a tab number, while the range pages have keys of their own and only key 1 is
        // shown. Throwing here happens after the old rows are gone.
        if (found == rangePages_.end()) throw engine::ArgumentError("module 29 window: no range page 1");
        for (const CModule29RangeReward& r : found->second.GetRewards())
            entries.push_back({nullptr, &r, r.goodsKind, r.goodsId});
    } else {
        const auto found = offerPages_.find(page);
        if (found == offerPages_.end())
            throw engine::ArgumentError(fmt::format("module 29 window: no offer page {}", page));
        for (const CModule29Offer& o : found->second.GetOffers()) entries.push_back({&o, nullptr, o.goodsKind, o.goodsId});
    }

    for (const TEntry& entry : entries) {
        // Unusable entries are dropped before any object is made, so they leave no gap: if the
        // second of three records is skipped, the third becomes row 002.
        if (entry.goodsId == 0) continue;
        if (entry.kind == CModule29Offer::kKindItem && !ItemRowOf(entry.goodsId)) continue;
        if (entry.kind == CModule29Offer::kKindGoods && !GoodsRowOf(entry.goodsId)) continue;
        engine::GameObject* templateRow = templateRow_.get();
        if (!templateRow) throw engine::NullReferenceError("module 29 window: no template row");
        auto view = std::make_unique<CModule29RowView>();
        engine::GameObject* object = templateRow;
        // The first kept entry uses the template itself; each later one gets a copy. For the third
        // row rowViews_ holds 2 and rowClones_ holds 1, which gives the name 003_row and a place 2
        // * 70 = 140 below the template.
        if (!rowViews_.empty()) {
            object = engine::Object::Instantiate(templateRow);
            if (UIPanel* panel = object->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
            // Names sort in row order: the grid lays its rows out by name.
            object->set_name(fmt::format("{:03}{}", rowViews_.size() + 1, kCloneSuffix));
            engine::Transform* t = object->transform();
            // The clone becomes a sibling of the template, so the template's local position can
            // serve as the base for its own.
            t->SetParent(templateRow->transform()->parent(), false);
            t->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            const engine::Vector3 at = templateRow->transform()->localPosition();
            t->set_localPosition(
                engine::Vector3(at.x, at.y - kRowSpacing * static_cast<float>(rowClones_.size() + 1), at.z));
            rowClones_.emplace_back(object);
        }
        view->SetRowObject(object);
        if (UISprite* background = view->GetBackgroundSprite())
            background->set_spriteName(std::string(entry.offer ? kOfferBackground : kRewardBackground));
        object->SetActive(true);
        if (entry.offer) view->SetOffer(*entry.offer);
        else view->SetRangeReward(*entry.reward);
        rowViews_.push_back(std::move(view));
    }

    // Filling waits until all rows exist, because the first row is also the source of the clones:
    // filled earlier, its icon and badge would be copied into every later row.
    for (const auto& view : rowViews_) FillRow(*view);
    // The last row stands for the whole page, so its currency is the one whose balance is shown.
    // With no rows, null is passed and only the period is written.
    if (scheduleRow_) ShowInfo(rowViews_.empty() ? nullptr : rowViews_.back().get());
    // An empty page has to hide the template explicitly, since no clone or view owns it.
    if (engine::GameObject* templateRow = templateRow_.get()) templateRow->SetActive(!rowViews_.empty());
    PlaceList();
}

// Fetches an icon and a badge for the row if the view has none, then shows the one that fits the
// goods kind. Either may be missing when its source is unavailable, so each use below tests for
// null.
void CModule29Window::FillRow(CModule29RowView& view) {
    engine::GameObject* row = view.GetRowObject();
    if (!row) return;
    if (!view.GetIconObject()) {
        CManagerHub* hub = AppGlobals::GetHub();
        CAssetRequestList* requests = hub ? hub->GetAssetRequestList() : nullptr;
        if (engine::GameObject* icon = requests ? requests->Fetch(CModule29RowView::kIconRequestName) : nullptr) {
            if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
            view.SetIconObject(icon);
            view.SetItemIcon(icon->GetComponent<CItemIcon>());
            icon->transform()->SetParent(row->transform(), false);
            icon->transform()->set_localPosition(kIconPlace);
            // Stays hidden until the goods kind is known; the item branch below switches it on.
            icon->SetActive(false);
        }
    }
    if (!view.GetBadgeClone()) {
        CMainController* mc = AppGlobals::GetMainController();
        CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
        if (CStateBadge* badge = cache ? cache->CloneObject<CStateBadge>(kBadgeName, row) : nullptr) {
            view.SetBadgeClone(badge->gameObject());
            badge->transform()->set_localPosition(kIconPlace);
            badge->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            view.SetStateBadge(badge);
        }
    }

    std::uint8_t kind = 0;
    std::int32_t goodsId = 0, goodsCount = 0;
    if (const auto& offer = view.GetOffer()) {
        kind = offer->goodsKind;
        goodsId = offer->goodsId;
        goodsCount = offer->goodsCount;
    } else if (const auto& reward = view.GetRangeReward()) {
        kind = reward->goodsKind;
        goodsId = reward->goodsId;
        goodsCount = reward->goodsCount;
    }
    CImageButton* button = view.GetButton();
    if (kind == CModule29Offer::kKindItem) {
        const CItemRow* item = ItemRowOf(goodsId);
        if (item && view.GetGoodsLabel())
            SetText(view.GetGoodsLabel(), fmt::format("{}{}{}", item->Data().name, Text(kCountJoinText), goodsCount));
        TItemSlot slot;
        slot.Clear();
        // MakeRows keeps an item entry only when ItemRowOf finds its row, so the item is present
        // here.
        slot.InitFromItem(item);
        if (engine::GameObject* badge = view.GetBadgeClone()) badge->SetActive(false);
        if (engine::GameObject* icon = view.GetIconObject()) icon->SetActive(true);
        if (CItemIcon* icon = view.GetItemIcon()) icon->SetSlot(slot);
        SetObjectActive(button, true);
    } else if (kind == CModule29Offer::kKindGoods) {
        const CDataTable01Row* goods = GoodsRowOf(goodsId);
        if (goods && view.GetGoodsLabel())
            SetText(view.GetGoodsLabel(), fmt::format("{}{}{}", goods->Data().name, Text(kCountJoinText), goodsCount));
        if (engine::GameObject* badge = view.GetBadgeClone()) badge->SetActive(true);
        if (CStateBadge* badge = view.GetStateBadge()) {
            badge->SetFlags(1);
            badge->SetItem(goodsId & 0xffff);
        }
        if (engine::GameObject* icon = view.GetIconObject()) icon->SetActive(false);
        // The button is shown for items only, as the goods branch uses the badge in place of the
        // icon.
        SetObjectActive(button, false);
    }

    if (const auto& offer = view.GetOffer()) {
        if (UILabel* state = view.GetStateLabel()) {
            // State 0 hides the label. States 1 and 2 show it with their own text behind the
            // colour prefix.
            if (offer->state == 0) {
                state->gameObject()->SetActive(false);
            } else {
                state->gameObject()->SetActive(true);
                if (offer->state == 2) state->set_text(fmt::format("{}{}", kStatePrefix, Text(kState2Text)));
                else if (offer->state == 1) state->set_text(fmt::format("{}{}", kStatePrefix, Text(kState1Text)));
            }
        }
        if (const CDataTable01Row* currency = GoodsRowOf(offer->currencyId); currency && view.GetPriceLabel())
            SetText(view.GetPriceLabel(),
                    fmt::format("{}{}{}", currency->Data().name, Text(kCountJoinText), offer->price));
        SetObjectActive(view.GetMarkSprite(), offer->marked);
    } else if (const auto& reward = view.GetRangeReward()) {
        // A range of one place is written with a single number: from 3 to 3 gives head, 3, tail,
        // while 4 to 10 gives head, 4, join, 10, tail.
        if (reward->from == reward->to)
            SetText(view.GetPriceLabel(), fmt::format("{}{}{}", Text(kRangeHeadText), reward->from, Text(kRangeTailText)));
        else
            SetText(view.GetPriceLabel(), fmt::format("{}{}{}{}{}", Text(kRangeHeadText), reward->from,
                                                      Text(kRangeJoinText), reward->to, Text(kRangeTailText)));
    }
}

// Dereferences scheduleRow_ without a test, so the caller must have checked that it is set.
void CModule29Window::ShowInfo(const CModule29RowView* last) {
    const TDataTable17Row& schedule = *scheduleRow_;
    if (UILabel* period = periodLabel_.get()) {
        // Kind 2 prints a start and an end, kind 1 a single period text; for other kinds the label
        // keeps its text.
        if (KindOf(schedule) == 2)
            period->set_text(fmt::format("{}{}{}{}{}", Text(kPeriodRangeHead), PeriodStartOf(schedule),
                                         Text(kRangeJoinText), PeriodEndOf(schedule), Text(kPeriodRangeTail)));
        else if (KindOf(schedule) == 1)
            period->set_text(fmt::format("{}{}{}", Text(kPeriodHead), PeriodOf(schedule), Text(kPeriodTail)));
    }
    UILabel* info = infoLabel_.get();
    if (!info || !last) return;
    UIPanel* anchor = badgeAnchor_.get();
    if (const auto& offer = last->GetOffer()) {
        const CDataTable01Row* currency = GoodsRowOf(offer->currencyId);
        if (!currency) return;
        CMainController* mc = AppGlobals::GetMainController();
        const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
        // A missing list counts as a balance of 0, so the line is still written.
        const std::int32_t balance = list ? list->SumCount(offer->currencyId) : 0;
        info->set_text(fmt::format("{}{}{}{}{}{}{}{}", kMarkupOpen, currency->Data().name, kMarkupClose,
                                   Text(kBalanceText), kMarkupOpen, balance, kMarkupClose, Text(kBalanceTail)));
        if (!anchor) return;
        // One badge under the anchor serves every build.
        if (!AnchorBadge(anchor)) {
            CBundleObjectCache* cache = mc ? mc->GetBundleObjectCache() : nullptr;
            if (CStateBadge* badge = cache ? cache->CloneObject<CStateBadge>(kBadgeName, anchor->gameObject()) : nullptr) {
                badge->transform()->set_localPosition(kAnchorBadgePlace);
                badge->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            }
        }
        // Searches again so that a badge made just now and one from an earlier build are handled
        // the same way; null remains possible if cloning failed.
        if (CStateBadge* badge = AnchorBadge(anchor)) {
            badge->SetFlags(0);
            badge->SetItem(currency->Data().id);
        }
    } else if (last->GetRangeReward()) {
        CMainController* mc = AppGlobals::GetMainController();
        const CModule42Controller* module42 = mc ? mc->GetModule42Controller() : nullptr;
        const std::int32_t standing = module42 ? module42->GetValueA() : 0;
        // Values below 1, including the 0 used when there is no controller, are shown as the
        // no-standing text instead of a number.
        if (standing < 1)
            info->set_text(fmt::format("{}{}{}", Text(kStandingText), kMarkupOpen, Text(kNoStandingText)));
        else
            info->set_text(fmt::format("{}{}{}", Text(kStandingText), kMarkupOpen, standing));
        if (anchor)
            if (CStateBadge* badge = AnchorBadge(anchor)) badge->gameObject()->SetActive(false);
    }
}

// Runs last, when the rows have their final names and the template its final active state.
void CModule29Window::PlaceList() {
    if (engine::GameObject* gridObject = gridObject_.get())
        if (UIGrid* grid = gridObject->GetComponent<UIGrid>()) {
            // Height and sorting must be set before Reposition, which lays the rows out with them.
            grid->cellHeight = kRowSpacing;
            grid->sorted = true;
            grid->Reposition();
        }
    if (UIPanel* panel = listPanel_.get()) {
        engine::Transform* t = panel->transform();
        const engine::Vector3 at = t->localPosition();
        // Moving the panel also moves its clip area, so the clip centre is shifted back by the
        // same amount. With the panel at y 20 and clip.y 10, d is 34: the panel goes to 54 and
        // clip.y to -24, and the sum stays 30. A second call finds d = 0 and changes nothing.
        const float d = kListTop - at.y;
        t->set_localPosition(engine::Vector3(at.x, kListTop, at.z));
        const engine::Vector4 clip = panel->clipRange();
        panel->set_clipRange(engine::Vector4(clip.x, clip.y - d, clip.z, clip.w));
    }
}
