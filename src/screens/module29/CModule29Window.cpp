/*
 * Keeps the store behind the module 29 list and ties it to the window's tabs, rows and main window
 * button. Init binds the widgets of the root and then asks the server for data; the answer comes
 * in through OnDataMessage, which fills the offer and range pages and, if the message says so, has
 * the current page built. A second message sets the schedule row, which decides whether the main
 * window's button may show, and losing that row empties the whole store. Pages are numbered from
 * 1, and the same number serves as tab index, tab message value and page choice.
 */
#include "screens/module29/CModule29Window.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "net/CNetConnection.h"
#include "net/CPacketReader.h"
#include "screens/main/CMainWindow.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module29/CModule29RowView.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "services/CCommonUtil.h"
#include "services/TSpawnOptions.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule29Window, ENGINE_METHOD(SelectPage));

CModule29Window::CModule29Window() { destroyOnClose_ = true; }

// A copy starts with the store and page of its source; its widgets and rows are its own.
CModule29Window::CModule29Window(const CModule29Window& other)
    : CWindowBase(other),
      scheduleRow_(other.scheduleRow_),
      offerPages_(other.offerPages_),
      currencyDisplays_(other.currencyDisplays_),
      tablePercent_(other.tablePercent_),
      rowPercents_(other.rowPercents_),
      itemValuePercent_(other.itemValuePercent_),
      rangePages_(other.rangePages_),
      currentPage_(other.currentPage_),
      pendingCurrency_(other.pendingCurrency_) {}

CModule29Window::~CModule29Window() = default;

UICheckbox* CModule29Window::GetTab(std::int32_t n) const {
    // Tabs are stored under their own number, so index 0 stays unused. A number in range can still
    // give null when the root lacks that tab or its checkbox, so callers check the result.
    return n >= 1 && n <= kPageCount ? tabs_[static_cast<std::size_t>(n)].get() : nullptr;
}

// ---- set-up

void CModule29Window::Init() {
    CWindowBase::Init();
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        // Binding comes before the request because SendRequest hides the template row that
        // BindWidgets finds.
        BindWidgets();
        SendRequest();
        CoverScreen(root);
    });
}

// Gives the root a collider as large as the screen at the time of the call, with depth 1. It uses
// no member of this window, and the sub-window calls it for its own root as well.
void CModule29Window::CoverScreen(engine::GameObject* root) {
    root->AddComponent<engine::BoxCollider>();
    if (auto* box = root->GetComponent<engine::BoxCollider>())
        box->set_size(engine::Vector3(static_cast<float>(engine::Screen::width()),
                                      static_cast<float>(engine::Screen::height()), 1.0f));
    CCommonUtil::AddCollidedChild(root);
}

void CModule29Window::BindWidgets() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // A new root: the widgets and rows of the last one are gone with it.
    tabs_ = {};
    rowClones_.clear();
    rowViews_.clear();
    if (engine::GameObject* panel = CCommonUtil::FindChild(root, kPanelName)) {
        if (CImageButton* close = CCommonUtil::FindChildComponent<CImageButton>(panel, kCloseButtonName)) {
            closeButton_ = close;
            // The action holds a Ref instead of a bare this and does nothing when the Ref gives
            // null at the press.
            engine::Ref<CModule29Window> self(this);
            close->SetClickAction([self] {
                if (CModule29Window* w = self.get()) w->RequestClose();
            });
        }
        // The number is the end of the child's name, the array index and the value the tab's
        // message carries. A tab that is missing is passed over and the others keep their numbers.
        for (std::int32_t n = 1; n <= kPageCount; ++n) {
            engine::GameObject* tab = CCommonUtil::FindChild(panel, fmt::format("{}{}", kTabPrefix, n));
            if (!tab) continue;
            tabs_[static_cast<std::size_t>(n)] = tab->GetComponent<UICheckbox>();
            CCommonUtil::SetButtonMessage(tab, n, GetHost(), kTabMessage, 0);
        }
    }
    if (engine::GameObject* info = CCommonUtil::FindChild(root, kInfoName)) {
        infoLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kInfoLabelName);
        periodLabel_ = CCommonUtil::FindChildComponent<UILabel>(info, kPeriodLabelName);
        badgeAnchor_ = CCommonUtil::FindChildComponent<UIPanel>(info, kBadgeAnchorName);
    }
    if (engine::GameObject* list = CCommonUtil::FindChild(root, kListName)) {
        listPanel_ = list->GetComponent<UIPanel>();
        if (engine::GameObject* grid = CCommonUtil::FindChild(list, kGridName)) {
            gridObject_ = grid;
            // The template is looked up below the grid, so it is found only when both list and
            // grid exist.
            templateRow_ = CCommonUtil::FindChild(grid, kTemplateName);
        }
    }
}

// Hides the template row so that it does not stand in the list as a row while the answer is
// awaited. Without a connection the hiding still happens and nothing is sent.
void CModule29Window::SendRequest() {
    if (engine::GameObject* row = templateRow_.get()) row->SetActive(false);
    // The braces build a string of exactly two characters, the module byte and the command byte,
    // with no payload behind them.
    if (CNetConnection* connection = AppGlobals::GetConnection())
        connection->SendPacketDefault(std::string{static_cast<char>(kModule), static_cast<char>(kCmdData)});
}

void CModule29Window::SelectPage(std::int32_t page) {
    // The page number comes from outside, so one without a tab is ignored and the built page
    // stays.
    if (page >= 1 && page <= kPageCount) BuildPage(page);
}

void CModule29Window::ApplyOpenMode(std::int32_t mode) {
    // Only the range page can be chosen this way; every other mode leaves the current page as it
    // was. Nothing is built here.
    if (mode == kRangePage) currentPage_ = kRangePage;
}

void CModule29Window::Show() {
    Guard([this] {
        CWindowBase::Show();
        // The window stack brings the root up with every child: what the
        // list keeps hidden is hidden again.
        if (GetRoot()) {
            // No row views means that there is no built list to restore: only the template has to
            // be hidden again and the tabs set from the store.
            if (rowViews_.empty()) {
                if (engine::GameObject* row = templateRow_.get()) row->SetActive(false);
                LayoutTabs();
            } else {
                // ApplyOpenMode can change currentPage_ without building anything, so the rows are
                // restored by builtPage_.
                BuildPage(builtPage_);
            }
        }
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

void CModule29Window::Close() {
    Guard([this] {
        // The rows go with the root: their icon widgets are given back first.
        for (const auto& view : rowViews_) view->Release();
        // Views and clones are dropped before the base class closes the window, so neither list
        // keeps entries for rows of a closed root.
        rowViews_.clear();
        rowClones_.clear();
        CWindowBase::Close();
        CManagerHub* hub = AppGlobals::GetHub();
        // When the module 42 list led here, closing leads back to it. The flag is cleared
        // afterwards, even if there was no registry to open the list with, so that the next close
        // does not return there again.
        if (CModule42ListWindow* list = hub ? hub->GetModule42ListWindow() : nullptr; list && list->ReturnFromModule29) {
            if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->Open(kModule42ListWindowName);
            list->ReturnFromModule29 = false;
        }
        if (hub) hub->RefreshGameState();
    });
}

// Shows the tabs that have something behind them and closes up the gaps. The slot starts at -1 and
// goes up with each filled page: if the first and third tabs are filled and the second has no
// page, they take slots 0 and 1, at the origin and one spacing to its right.
void CModule29Window::LayoutTabs() {
    std::int32_t slot = -1;
    for (std::int32_t n = 1; n <= kPageCount; ++n) {
        UICheckbox* tab = GetTab(n);
        if (!tab) continue;
        tab->set_isChecked(n == currentPage_);
        engine::GameObject* object = tab->gameObject();
        if (n == kRangePage) {
            // The range tab stands for all range pages together, so one stored page of any number
            // is enough to show it.
            const bool any = !rangePages_.empty();
            object->SetActive(any);
            if (any) ++slot;
        } else {
            const auto page = offerPages_.find(n);
            if (page == offerPages_.end()) {
                object->SetActive(false);
                continue;
            }
            // A page that lost its offers keeps its tab as it was.
            if (!page->second.GetOffers().empty()) {
                object->SetActive(true);
                ++slot;
            }
        }
        object->transform()->set_localPosition(kTabOrigin +
                                               engine::Vector3(kTabSpacing * static_cast<float>(slot), 0.0f, 0.0f));
    }
}

// ---- the store

void CModule29Window::ClearData() {
    // Empties what data messages fill. The schedule row, the current page and the pending currency
    // are kept.
    offerPages_.clear();
    currencyDisplays_.clear();
    tablePercent_ = 0;
    rowPercents_.clear();
    itemValuePercent_ = 0;
    rangePages_.clear();
}

void CModule29Window::ClearAll() {
    // Without a schedule row IsEntryButtonVisible gives false, so this also takes away the main
    // window's button the next time that is asked.
    scheduleRow_.reset();
    ClearData();
}

// Searches in order of arrival, so the first entry wins if an id was received twice. The pointer
// leads into rowPercents_ and must not be kept past the next data message, which may clear or grow
// the vector.
const CModule29RowPercent* CModule29Window::FindRowPercent(std::int32_t rowId) const {
    for (const CModule29RowPercent& entry : rowPercents_)
        if (entry.rowId == rowId) return &entry;
    return nullptr;
}

std::int32_t CModule29Window::FindPageOfCurrency(std::int32_t currencyId) const {
    for (const auto& [key, page] : offerPages_)
        for (const CModule29Offer& offer : page.GetOffers())
            if (offer.currencyId == currencyId) return key;
    return -1;
}

void CModule29Window::OnDataMessage(std::string_view message) {
    Guard([this, message] {
        CPacketReader in(message, 2);
        // A second reader looks at the first byte, so that ApplyData can read it again from its
        // own. The one flag thus has two effects: true keeps the percents and currency displays
        // and rebuilds the page, false clears the whole store and builds nothing.
        const bool refresh = CPacketReader(message, 2).ReadBool();
        ApplyData(in);
        // Must come after ApplyData, since the search runs over the new pages. The wish is used up
        // even when no page has the currency; the -1 then fails the range check and the current
        // page stays.
        if (pendingCurrency_ != 0) {
            const std::int32_t page = FindPageOfCurrency(pendingCurrency_);
            if (page >= 1 && page <= kPageCount) currentPage_ = page;
            pendingCurrency_ = 0;
        }
        if (refresh) BuildPage(currentPage_);
    });
}

// Reads groups, each with sections, each with a type, a count and that many entries. Nothing in an
// entry tells its length, so each case has to read every field, also of entries it drops, or all
// later reads would start at the wrong byte.
void CModule29Window::ApplyData(CPacketReader& in) {
    if (in.ReadBool()) {
        // Pages are always replaced. Row percents and currency displays stay in this branch, and
        // those in the message are added behind them.
        offerPages_.clear();
        rangePages_.clear();
    } else {
        ClearData();
    }
    // Both counters run on through all groups. Two offer sections in the first group and one in
    // the second become pages 1, 2 and 3, while range sections are counted from 1 on their own.
    std::int32_t offerSections = 0;
    std::int32_t rangeSections = 0;
    const std::uint8_t groups = in.ReadByte();
    for (std::uint8_t g = 0; g < groups; ++g) {
        in.ReadUInt16();  // group tag
        const std::uint8_t sections = in.ReadByte();
        for (std::uint8_t s = 0; s < sections; ++s) {
            in.ReadUInt16();  // section tag
            const std::uint8_t type = in.ReadByte();
            const std::uint8_t count = in.ReadByte();
            switch (type) {
            case kSectionOffers: {
                CModule29OfferPage page;
                for (std::uint8_t e = 0; e < count; ++e) {
                    const std::uint8_t state = in.ReadByte();
                    const std::int32_t currency = in.ReadInt32();
                    const std::int32_t price = in.ReadInt32();
                    const std::uint8_t kind = in.ReadByte();
                    const std::int32_t id = in.ReadInt32();
                    const std::int32_t goodsCount = in.ReadInt32();
                    const bool marked = in.ReadBool();
                    // Checked only after the last field is read. State and mark may be 0; a 0 in
                    // any other field drops the offer.
                    if (currency == 0 || price == 0 || kind == 0 || id == 0 || goodsCount == 0) continue;
                    if (page.GetOffers().empty()) page.SetCurrencyId(currency);
                    page.GetOffers().emplace_back().Set(currency, price, kind, id, goodsCount, marked, state);
                }
                // The page is stored even when every offer was dropped, so the sections after it
                // keep their numbers: an empty second section is still page 2 and the next one is
                // page 3.
                offerPages_[++offerSections] = std::move(page);
                break;
            }
            case kSectionRanges: {
                CModule29RangePage page;
                for (std::uint8_t e = 0; e < count; ++e) {
                    const std::int32_t key = in.ReadInt32();
                    const std::int32_t from = in.ReadInt32();
                    const std::int32_t to = in.ReadInt32();
                    const std::uint8_t kind = in.ReadByte();
                    const std::int32_t id = in.ReadInt32();
                    const std::int32_t goodsCount = in.ReadInt32();
                    // The bounds of the range are not checked, so a range may start at 0.
                    if (key == 0 || kind == 0 || id == 0 || goodsCount == 0) continue;
                    if (page.GetRewards().empty()) page.SetKey(key);
                    page.GetRewards().emplace_back().Set(from, to, kind, id, goodsCount);
                }
                rangePages_[++rangeSections] = std::move(page);
                break;
            }
            case kSectionCurrencies:
                for (std::uint8_t e = 0; e < count; ++e) {
                    const std::uint8_t kind = in.ReadByte();
                    const std::int32_t currency = in.ReadInt32();
                    const std::uint8_t pageCount = in.ReadByteCount(4);
                    std::vector<std::int32_t> pages;
                    pages.reserve(pageCount);
                    // The page numbers are read before the entry is judged, because a dropped
                    // entry must still be consumed up to its end.
                    for (std::uint8_t p = 0; p < pageCount; ++p) pages.push_back(in.ReadInt32());
                    if (kind != 0 && currency != 0) currencyDisplays_.emplace_back().Set(kind, currency, std::move(pages));
                }
                break;
            case kSectionRowPercents:
                for (std::uint8_t e = 0; e < count; ++e) {
                    const std::uint8_t percent = in.ReadByte();
                    const std::int32_t rowId = in.ReadInt32();
                    if (percent != 0 && rowId != 0) rowPercents_.emplace_back().Set(percent, rowId);
                }
                break;
            case kSectionTablePercent:
                // Each value replaces the one before, so the last one counts; with a count of 0
                // the stored percent stays.
                for (std::uint8_t e = 0; e < count; ++e) tablePercent_ = in.ReadByte();
                break;
            case kSectionItemPercent:
                for (std::uint8_t e = 0; e < count; ++e) itemValuePercent_ = in.ReadByte();
                break;
            default:
                // A new section type that carries entries needs a case of its own, because bytes
                // left unread here would be taken for the next section's header.
                break;  // only the header
            }
        }
    }
}

void CModule29Window::OnScheduleMessage(std::string_view message) {
    // The step is kept outside the call so that the log can tell how far the work got: a failure
    // while closing the window is logged as 4 followed by the exception's text.
    std::int32_t step = 0;
    try {
        ScheduleStep(message, step);
    } catch (const std::exception& e) {
        CScreenLogger::LogErrorWithContext(this, fmt::format("{}{}", step, e.what()));
    }
}

void CModule29Window::ScheduleStep(std::string_view message, std::int32_t& step) {
    CPacketReader in(message, 2);
    const std::uint16_t id = in.ReadUInt16();
    step = 1;
    // Taken before the row is replaced or reset below, as the comparison at step 4 needs the old
    // id. 0 stands for no schedule.
    const std::uint16_t previous = scheduleRow_ ? scheduleRow_->id : 0;
    if (id != 0) {
        step = 3;
        const CDataTable17* table = CTableRegistry::GetTable17();
        const CDataTable17Row* row = table ? table->GetRow(id) : nullptr;
        // A known id replaces only the schedule row and leaves the store alone; an id the table
        // does not have is treated like 0 and clears everything.
        if (row) scheduleRow_ = row->GetData();
        else ClearAll();
    } else {
        step = 2;
        ClearAll();
    }
    step = 4;
    // An open window belongs to the old schedule, so a change from 12 to 15 or to 0 closes it,
    // while 12 sent again leaves it open.
    if (id != previous)
        if (engine::GameObject* root = GetRoot(); root && root->activeSelf()) RequestClose();
    step = 5;
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub || !hub->GetMainWindow() || !scheduleRow_) return;
    step = 6;
    if (EffectNameOf(*scheduleRow_) != kNoEffect) ShowEntryEffect(EffectNameOf(*scheduleRow_));
}

// ---- the main window's button

void CModule29Window::ShowEntryEffect(std::string_view effectName) {
    Guard([effectName] {
        CManagerHub* hub = AppGlobals::GetHub();
        CMainWindow* main = hub ? hub->GetMainWindow() : nullptr;
        engine::GameObject* button = main ? main->GetModule29Button() : nullptr;
        if (!button) return;
        // The button is hidden first. With an effect already attached the indicator is refreshed
        // at once; otherwise that waits until the bundle is there and OnEntryEffectLoaded runs.
        button->SetActive(false);
        if (!main->GetModule29Effect())
            AppGlobals::RequestBundle(effectName, kEffectBundleKind, true, kEffectBundleCode, true);
        else
            main->RefreshModule29Indicator();
    });
}

void CModule29Window::OnEntryEffectLoaded(std::string_view bundleName) {
    Guard([bundleName] {
        CManagerHub* hub = AppGlobals::GetHub();
        CMainWindow* main = hub ? hub->GetMainWindow() : nullptr;
        engine::GameObject* button = main ? main->GetModule29Button() : nullptr;
        if (!button) return;
        TSpawnOptions options;
        options.Init(true, 1, 0.0f, 0, 1);
        engine::GameObject* effect = AppGlobals::InstantiateUIAt(bundleName, 1, options, true);
        // A failed spawn is stored as null too, so the next ShowEntryEffect finds no effect and
        // requests the bundle again.
        main->SetModule29Effect(effect);
        if (effect) {
            const float z = button->transform()->localPosition().z;
            effect->transform()->SetParent(button->transform(), false);
            // The effect's z is the button's own local z less 1: a button at -5 gives -6, counted
            // from the button as its parent.
            effect->transform()->set_localPosition(engine::Vector3(1.0f, 1.0f, z - 1.0f));
        }
        main->RefreshModule29Indicator();
    });
}

bool CModule29Window::IsEntryButtonVisible() const {
    if (!scheduleRow_) return false;
    // The module 19 window suppresses the button while it is shown. Without a hub this check is
    // passed over and the schedule's kind alone decides.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule19Window* w = hub->GetModule19Window(); w && w->IsShown()) return false;
    return KindOf(*scheduleRow_) == kButtonKind;
}

void CModule29Window::FillSampleRangePage() {
    // Range page 1 is never overwritten, and the sample appears only on the way from the module 42
    // list. The flag is read but not cleared, since Close still needs it. The next data message
    // removes the sample, because both branches of ApplyData clear the range pages.
    if (rangePages_.count(1)) return;
    CManagerHub* hub = AppGlobals::GetHub();
    CModule42ListWindow* list = hub ? hub->GetModule42ListWindow() : nullptr;
    if (!list || !list->ReturnFromModule29) return;
    CModule29RangePage page;
    page.SetKey(10011);
    // Makes ten rewards: the first has bounds 1 and 11 with id 10001, the last 91 and 101 with id
    // 10010, each with a count of 5. Each upper bound equals the next lower one.
    for (std::int32_t i = 0; i < 10; ++i)
        page.GetRewards().emplace_back().Set(10 * i + 1, 10 * i + 11, CModule29Offer::kKindGoods, 10001 + i, 5);
    rangePages_[1] = std::move(page);
}
