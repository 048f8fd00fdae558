/*
 * Collects two ranked lists from server messages and shows them on a fixed pool of row objects.
 * Messages only change the stored lists; rows are written when a tab is selected, so data that
 * arrives while the window is open appears with the next selection. Opening binds the layout,
 * works out the own rank and value and then selects tab 1. Closing drops the rows but keeps the
 * lists for the next opening. FillRows and ApplyVisibility share shownRows_, the number of rows in
 * use.
 */
#include "screens/ranking/CModule42Window.h"

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module3/CModule3Cmd69List.h"
#include "net/CNetRouteTable.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/ranking/CModule42RankRow.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CImageButton.h"

ENGINE_REGISTER(CModule42Window, ENGINE_METHOD(SelectTab), ENGINE_METHOD(OnGauge1Button),
                ENGINE_METHOD(OnGauge2Button), ENGINE_METHOD(OnHook));

namespace {

constexpr int kModule42WindowRow = 97;
constexpr int kResetModule42Window = 47;
constexpr int kRankTabTrigger = 0;

CModule42Window* HubModule42Window() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetModule42Window() : nullptr;
}

void ResetModule42Window(CMainController&) {
    if (CModule42Window* window = HubModule42Window()) window->ResetLists();
}

// Any command other than 5 goes to OnCmd6, so a further command bound to this handler needs its
// own branch.
ERouteResult Module42WindowLists(TRouteInput& input) {
    CModule42Window* window = HubModule42Window();
    if (!window) return ERouteResult::NoReceiver;
    if (input.command == 5)
        window->OnCmd5(input.reader.GetMessage());
    else
        window->OnCmd6(input.reader.GetMessage());
    return ERouteResult::Handled;
}

constexpr TRouteBinding kModule42WindowBindings[] = {
    {"CModule42Window.OnModule42Cmd5/6", &Module42WindowLists},
};

// The array exists for its initialisers: they run during static initialisation and register the
// hub slot, the reset step and the route.
[[maybe_unused]] const bool kModule42WindowRows[] = {
    CManagerHub::AddSlotRow<CModule42Window, CManagerHub::ESlot::Module42Window>(
        kModule42WindowRow, "module 42 window"),
    CMainController::AddResetStep(
        {kResetModule42Window, "module 42 window lists", &ResetModule42Window}),
    CNetRouteTable::Bind(kModule42WindowBindings),
};

void RefreshRankHubState() {
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// A failed lookup leaves the earlier reference in place instead of clearing it.
template <class T>
void KeepFound(engine::Ref<T>& field, T* found) {
    if (found) field = found;
}

}  // namespace

// Only the scroll start values are taken over; a copy begins with empty lists, no rows and unbound
// controls.
CModule42Window::CModule42Window(const CModule42Window& other)
    : CWindowBase(other), scrollStartPosition(other.scrollStartPosition), scrollStartClip(other.scrollStartClip) {}

CModule42Window::~CModule42Window() = default;

CModule42RankRow* CModule42Window::GetRow(std::size_t index) const {
    return index < rows_.size() ? rows_[index].get() : nullptr;
}

CModule42RankEntry CModule42Window::ReadEntry(CPacketReader& in) {
    CModule42RankEntry entry;
    entry.playerId = in.ReadInt32();
    entry.name = in.ReadText();
    entry.iconId = in.ReadUInt16();
    entry.value = in.ReadInt32();
    return entry;
}

void CModule42Window::OnCmd5(std::string_view message) {
    Guard([this, message] {
        CPacketReader in(message);
        // A count byte of 0 still means one entry, and 255 means 256. The loop counter is wider
        // than the byte because a uint8_t could never exceed 255 and the loop would not end.
        const std::uint8_t count = in.ReadByte();
        // count + 1 entries; each is kept as soon as it is read.
        for (std::int32_t i = 0; i <= count; ++i) {
            CModule42RankEntry entry = ReadEntry(in);
            entry.rank = i + 1;
            firstList_.push_back(std::move(entry));
        }
    });
}

void CModule42Window::OnCmd6(std::string_view message) {
    Guard([this, message] {
        secondList_.clear();
        CPacketReader in(message);
        const std::uint8_t count = in.ReadByte();
        for (std::uint8_t i = 0; i < count; ++i) {
            CModule42RankEntry entry = ReadEntry(in);
            // The rank follows the four common fields in the message, so it can only be read after
            // ReadEntry.
            entry.rank = in.ReadInt32();
            secondList_.push_back(std::move(entry));
        }
    });
}

void CModule42Window::ResetLists() {
    firstList_.clear();
    secondList_.clear();
}

void CModule42Window::BindEvents() {
    Guard([this] {
        CWindowBase::BindEvents();
        BindLayout();
        // Prepares the own rank and value texts that SelectTab writes into the labels, so it has
        // to run first.
        UpdateOwnRank();
        SelectTab(1);
        header_.ShowRecordGauges();
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule3Cmd103Window* refill = hub->GetModule3Cmd103Window()) refill->SetFlag(1);
    });
}

void CModule42Window::Show() {
    CWindowBase::Show();
    // Bringing the root up activates its whole tree: what this window hides
    // is hidden again.
    Guard([this] { ApplyVisibility(); });
    Guard(RefreshRankHubState);
}

void CModule42Window::ApplyVisibility() {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (CModule42RankRow* row = rows_[i].get()) row->gameObject()->SetActive(i < shownRows_);
    if (UISprite* sprite = unrankedSprite_.get()) sprite->gameObject()->SetActive(!ranked_);
    if (UILabel* label = ownRankLabel_.get()) label->gameObject()->SetActive(ranked_);
}

void CModule42Window::Close() {
    // The row references go before the base class closes the window. With no rows and shownRows_
    // at 0, a later ApplyVisibility touches no row.
    rows_.clear();
    shownRows_ = 0;
    CWindowBase::Close();
    Guard(RefreshRankHubState);
}

void CModule42Window::BindLayout() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    const engine::Ref<CModule42Window> self(this);
    header_.Bind(root, [self](std::int32_t gauge) {
        if (CModule42Window* w = self.get()) gauge == 1 ? w->OnGauge1Button() : w->OnGauge2Button();
    });
    if (engine::GameObject* body = CCommonUtil::FindChild(root, CModule42ListWindow::kBodyGroup)) {
        engine::GameObject* target = GetHost() ? GetHost() : gameObject();
        // Slot 0 has an empty name and is skipped, so the index equals the tab number that the
        // button sends to SelectTab.
        for (std::size_t n = 1; n < CModule42ListWindow::kTabNames.size(); ++n) {
            engine::GameObject* tab = CCommonUtil::FindChild(body, CModule42ListWindow::kTabNames[n]);
            if (!tab) continue;
            KeepFound(tabs_[n], tab->GetComponent<UICheckbox>());
            CCommonUtil::SetButtonMessage(tab, static_cast<int>(n), target, kTabMethod, kRankTabTrigger);
        }
        if (auto* close = CCommonUtil::FindChildComponent<CImageButton>(body, CModule42ListWindow::kCloseButtonName))
            close->SetClickAction([self] {
                if (CModule42Window* w = self.get()) w->RequestClose();
            });
        KeepFound(ownValueLabel_, CCommonUtil::FindChildComponent<UILabel>(body, CModule42ListWindow::kOwnValueName));
        KeepFound(ownValueSprite_,
             CCommonUtil::FindChildComponent<UISprite>(body, CModule42ListWindow::kOwnValueSpriteName));
        KeepFound(ownRankLabel_, CCommonUtil::FindChildComponent<UILabel>(body, CModule42ListWindow::kOwnRankName));
        KeepFound(ownRankSprite_, CCommonUtil::FindChildComponent<UISprite>(body, CModule42ListWindow::kOwnRankSpriteName));
        KeepFound(unrankedSprite_, CCommonUtil::FindChildComponent<UISprite>(body, kUnrankedName));
    }
    if (engine::GameObject* scroll = CCommonUtil::FindChild(root, kScrollPath))
        KeepFound(scrollPanel_, scroll->GetComponent<UIPanel>());

    rows_.clear();
    engine::GameObject* rowTemplate = CCommonUtil::FindChild(root, kRowTemplatePath);
    if (!rowTemplate) return;
    CModule42RankRow* first = CCommonUtil::GetOrAddComponent<CModule42RankRow>(rowTemplate);
    first->Bind();
    rows_.emplace_back(first);
    engine::Transform* parent = rowTemplate->transform()->parent();
    for (std::size_t i = 1; i < kRowCount; ++i) {
        engine::GameObject* copy = UITools::AddChild(parent ? parent->gameObject() : nullptr, rowTemplate);
        copy->set_name(std::string(kRowNamePrefix) + std::to_string(i));
        // Rows run downwards from the template, which is row 0: row 1 sits at y -55, row 2 at -110
        // and row 69 at -3795.
        copy->transform()->set_localPosition(engine::Vector3(0.0f, kRowStep * static_cast<float>(i), -1.0f));
        CModule42RankRow* row = copy->GetComponent<CModule42RankRow>();
        // The copied component has no child references, so each clone is bound to its own labels
        // and button.
        row->Bind();
        rows_.emplace_back(row);
    }
    // Icons come after all cloning; placed earlier, the template's icon would be cloned into the
    // other rows.
    for (const auto& row : rows_)
        if (CModule42RankRow* r = row.get()) r->PlaceIcon();
}

void CModule42Window::UpdateOwnRank() {
    CMainController* mc = AppGlobals::GetMainController();
    const CPlayerInfo* session = AppGlobals::GetSession();
    if (!mc || !mc->GetNetMsgHandlers() || !session) return;
    std::int32_t rank = 0;
    std::int32_t value = 0;
    // The scan does not stop at a match, so with duplicates the last entry of this player counts.
    // It also covers the list's final entry, which the third tab leaves out.
    for (const CModule42RankEntry& entry : secondList_)
        if (entry.playerId == session->playerId) {
            rank = entry.rank;
            value = entry.value;
        }
    if (rank != 0) ownRankText_ = std::to_string(rank);
    ranked_ = rank != 0;
    ApplyVisibility();
    // A ranked player whose value is 0 gets the item count as well. If the player is absent and
    // holds 12 of the item, the text becomes 12; without such an item it is 0.
    if (value == 0) {
        const CModule3Cmd69List* items = mc->GetModule3Cmd69List();
        if (!items) return;
        const TModule3Cmd69Entry* held = items->GetById(kValueFallbackItem);
        value = held ? held->count : 0;
    }
    ownValueText_ = std::to_string(value);
}

void CModule42Window::SelectTab(std::int32_t tab) {
    Guard([this, tab] {
        if (UILabel* label = ownRankLabel_.get()) label->set_text(ownRankText_);
        if (UILabel* label = ownValueLabel_.get()) label->set_text(ownValueText_);
        if (tab == 3)
            ShowSecondList();
        else if (tab == 2)
            ShowSecondPage();
        else if (tab == 1)
            ShowFirstPage();
        UpdateTabChecks(tab);
        if (UIPanel* panel = scrollPanel_.get()) {
            // Position and clip are reset together: y 107 and the clip centre's -107 cancel out,
            // so the visible area stays put while the content returns to the top.
            panel->transform()->set_localPosition(scrollStartPosition);
            panel->set_clipRange(scrollStartClip);
        }
    });
}

void CModule42Window::FillRows(const std::vector<CModule42RankEntry>& list, std::size_t offset, std::size_t shown,
                               bool ownRanks) {
    // The pool limits the count: 120 entries on the second page ask for 90 rows and get 70, ranks
    // 31 to 100.
    shownRows_ = std::min(shown, rows_.size());
    ApplyVisibility();
    for (std::size_t i = 0; i < shownRows_; ++i) {
        CModule42RankRow* row = rows_[i].get();
        if (!row) continue;
        // Callers must keep offset + shown within the list, since at() throws past its end. With
        // offset 30, row 0 shows the entry at index 30 as rank 31.
        const CModule42RankEntry& entry = list.at(i + offset);
        const std::int32_t rank = ownRanks ? entry.rank : static_cast<std::int32_t>(i + offset + 1);
        row->Set(rank, entry.playerId, entry.name, entry.value, entry.iconId);
    }
}

void CModule42Window::ShowFirstPage() { FillRows(firstList_, 0, std::min(firstList_.size(), kFirstPageSize), false); }

void CModule42Window::ShowSecondPage() {
    const std::size_t n = firstList_.size();
    // The comparison keeps the unsigned subtraction from wrapping: 25 entries give 0 rows, 45 give
    // 15.
    FillRows(firstList_, kFirstPageSize, n > kFirstPageSize ? n - kFirstPageSize : 0, false);
}

void CModule42Window::ShowSecondList() {
    // The second list's last entry is never shown.
    const std::size_t m = secondList_.size();
    // 51 entries fill 50 rows and a single entry fills none; the test for 0 prevents an unsigned
    // wrap.
    FillRows(secondList_, 0, m > 0 ? m - 1 : 0, true);
}

void CModule42Window::UpdateTabChecks(std::int32_t tab) { CRankingHeader::UpdateTabChecks(tabs_, tab); }

// The pointer refers into one of the lists and must not be kept once that list changes. With 50
// entries in the first list, rank 50 is index 49 and rank 51 is looked up in the second.
const CModule42RankEntry* CModule42Window::FindEntryByRank(std::int32_t rank) const {
    if (rank < 1) return nullptr;
    if (firstList_.size() >= static_cast<std::size_t>(rank)) return &firstList_[static_cast<std::size_t>(rank - 1)];
    for (const CModule42RankEntry& entry : secondList_)
        if (entry.rank == rank) return &entry;
    return nullptr;
}

void CModule42Window::OnPlayerSummary(std::string_view message) {
    Guard([this, message] {
        // The rank is resolved when the answer arrives, so the entry comes from the lists as they
        // stand now. A missing entry or a player id of 0 drops the answer.
        const CModule42RankEntry* entry = FindEntryByRank(selectedRank_);
        if (!entry || entry->playerId == 0) return;
        const TRankedPlayer player{entry->playerId, entry->rank, entry->iconId, entry->name};
        CRankingPlayerLink::ShowSummary(*this, message, player, CModule42RankRow::kModule23Mode);
    });
}

void CModule42Window::ShowGauge1Current(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(1, value); });
}
void CModule42Window::ShowGauge1Max(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(1, value); });
}
void CModule42Window::ShowGauge2Current(std::uint16_t value) {
    Guard([this, value] { header_.ShowCurrent(2, value); });
}
void CModule42Window::ShowGauge2Max(std::uint16_t value) {
    Guard([this, value] { header_.ShowMaximum(2, value); });
}
// Reached through the header's callback set in BindLayout as well as by its registered name.
void CModule42Window::OnGauge1Button() {
    Guard([] { CRankingHeader::OpenRefill(1); });
}
void CModule42Window::OnGauge2Button() {
    Guard([] { CRankingHeader::OpenRefill(2); });
}
