/*
 * Runs the module 21 window: a ranking split over tabs 1 and 3 and a featured list on its own tab.
 * Messages fill ranking_ and featured_ whether or not their tab is showing, and ShowPage turns the
 * current tab's list into rows through BuildRows. The first row uses the template object itself
 * and later rows use clones kept in rowPool_ between builds. Init announces the window to the
 * server and RequestClose withdraws it, while Close rescues the pool and empties the lists.
 * currentTab_ decides which arriving messages cause a redraw.
 */
#include "screens/module21/CModule21Window.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/module21/CModule21Row.h"
#include "screens/module21/Module21Parts.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "screens/ranking/CRankingPlayerLink.h"
#include "services/CCommonUtil.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UIPanel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/GaugeFill.h"
#include "widgets/CAssetRequestList.h"
#include "widgets/CItemIcon.h"
#include "widgets/CRewardRowList.h"
#include "widgets/CStatusBadge.h"

ENGINE_REGISTER(CModule21Window, ENGINE_METHOD(SelectTab), ENGINE_METHOD(ReleaseScreenBlock),
                ENGINE_METHOD(OpenSlotList), ENGINE_METHOD(OpenSubWindow));

using module21::SetPartActive;

namespace {

// The guide's trigger kind the window reports when it starts.
constexpr std::int32_t kGuideKind = 2;

// Null when there is no main controller yet, so callers test the result before starting or ending
// a wait.
CWaitIndicator* Module21Wait() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetWaitIndicator() : nullptr;
}

// Throws without a connection, which abandons the rest of the calling step; callers place the send
// with that in mind.
void SendModule21(const std::string& message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 21 window: no connection to send on");
    connection->SendPacketDefault(message);
}

// Both constructors hand this function's address to header_ as its fill rule.
float Gauge(float value, float maximum) noexcept { return gauge::Fill(value, maximum); }

}  // namespace

CModule21Window::CModule21Window() {
    destroyOnClose_ = true;
    header_.SetFillRule(&Gauge);
}

// Takes over only the tab state besides the base. Lists, rows, pool and widget references start
// empty, and the fill rule is set again because header_ is new in the copy.
CModule21Window::CModule21Window(const CModule21Window& other)
    : CWindowBase(other), currentTab_(other.currentTab_), previousTab_(other.previousTab_) {
    header_.SetFillRule(&Gauge);
}

CModule21Window::~CModule21Window() = default;

// The local player's module 21 value, or 0 without a session. ShowPage treats anything below 1 as
// having no place, and BuildRows turns the markers on for exactly 1.
std::int32_t CModule21Window::Place() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->GetModule21Value() : 0;
}

engine::GameObject* CModule21Window::GetRowTemplate() const { return rowTemplate_.get(); }
UIPanel* CModule21Window::GetListPanel() const { return listPanel_.get(); }
engine::GameObject* CModule21Window::GetGridObject() const { return grid_.get(); }
void CModule21Window::SetGridObject(engine::GameObject* grid) { grid_ = grid; }

// Keeps the tab that was left in previousTab_. With current 1 and previous 3, choosing another tab
// makes previous 1; choosing tab 1 again changes neither, so a redraw of the same page does not
// lose the memory.
void CModule21Window::SetCurrentTab(std::int32_t tab) {
    if (tab != currentTab_ && currentTab_ != previousTab_) previousTab_ = currentTab_;
    currentTab_ = tab;
}

// ---- opening and closing

void CModule21Window::Init() {
    CWindowBase::Init();
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        BindEvents();
        BindWidgets();
        // Done before the first page is shown, because BuildRows ends by restoring the scroll
        // position.
        ResetScrollMemory();
        SendPresence(true);
        // A return from battle wins over a kept tab, and tab 1 is the fallback. currentTab_ 0
        // means no tab was chosen yet. ShowPage clears keepTab_, so keeping a tab lasts for one
        // opening.
        if (afterBattle_) ShowPage(kFeaturedTab);
        else if (keepTab_ && currentTab_ != 0) ShowPage(currentTab_);
        else ShowPage(1);
        CoverScreen(*root);
        // Pairs with CoverScreen: the block is lifted by a timed call made by method name, so that
        // method has to stay in the registration list.
        Invoke(kReleaseBlockMethod, kScreenBlockSeconds);
        if (const CPlayerInfo* player = AppGlobals::GetSession()) {
            ShowStat1(player->GetStat1());
            ShowStat2(player->GetStat2());
            ShowStat3(player->GetStat3());
            ShowStat4(player->GetStat4());
        }
        CManagerHub* hub = AppGlobals::GetHub();
        if (!hub) return;
        if (CModule3Cmd103Window* gauge = hub->GetModule3Cmd103Window()) gauge->SetFlag(1);
        if (CRewardRowList* triggers = hub->GetRewardRowList())
            if (triggers->AddEntry(hub->GetGroupWindow(), kGuideKind)) triggers->AddEntryFlag(kGuideKind);
    });
}

void CModule21Window::Show() {
    Guard([this] {
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// The order matters: the pooled rows are moved out before the base close, since this window is
// destroyed on closing and objects still under its root would go with it. The lists are emptied
// last, so the next opening does not start from old entries.
void CModule21Window::Close() {
    Guard([this] {
        engine::Transform* anchor = AppGlobals::GetUIAnchorTransform();
        RehomeRowPool(anchor ? anchor->gameObject() : nullptr, nullptr);
        CWindowBase::Close();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        afterBattle_ = false;
        ResetRankingList();
        ResetFeaturedList();
    });
}

// The path for a close asked for by the player. The server is told after the base has handled the
// request; Close has no such send of its own.
void CModule21Window::RequestClose() {
    Guard([this] {
        CWindowBase::RequestClose();
        SendPresence(false);
    });
}

void CModule21Window::SendPresence(bool present) {
    SendModule21(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdPresence) +
                 CPacketCodec::EncodeBool(present));
}

// Refills the list to its full length with blank entries. BuildRows indexes it by slot up to
// kRankingSlots - 1, so ranking_ must be either empty or exactly this long.
void CModule21Window::ResetRankingList() {
    Guard([this] { ranking_.assign(CModule21Entry::kRankingSlots, CModule21Entry{}); });
}

// Creates the fixed-size list on first use and afterwards clears the entries in place.
void CModule21Window::ResetFeaturedList() {
    Guard([this] {
        if (!featured_) featured_ = std::make_unique<CModule21Entry::TFeatured>();
        for (CModule21Entry& entry : *featured_) entry.Clear();
    });
}

// ---- pages

void CModule21Window::ShowPage(std::int32_t tab) {
    Guard([this, tab] {
        if (!GetRoot()) return;
        SetCurrentTab(tab);
        keepTab_ = false;
        UpdateTabButtons(tab);
        const std::int32_t place = Place();
        // A player without a place cannot see the featured tab: a tip is shown and the call starts
        // over with tab 1. The return keeps this outer call from building rows for the refused
        // tab.
        if (currentTab_ == kFeaturedTab && place < 1) {
            if (CTipManager* tips = AppGlobals::GetMessageUI())
                tips->ShowTip(CTextManager::GetText(kNoPlaceText1) + std::to_string(kNoPlaceNumber) +
                                  CTextManager::GetText(kNoPlaceText2),
                              false);
            ShowPage(1);
            return;
        }
        // The place label stands for the whole group: without it the sprites and the shown number
        // are left untouched too. A place of 0 hides the label and both sprites.
        if (UILabel* label = placeLabel_.get()) {
            label->set_text(std::to_string(place));
            SetPartActive(placeLabel_, place >= 1);
            SetPartActive(placeSprite_, place >= 1);
            SetPartActive(secondPlaceSprite_, place >= 1);
            if (UILabel* shown = shownNumberLabel_.get()) shown->set_text(std::to_string(shownNumber_));
        }
        BuildRows(tab);
    });
}

// Gives the object for row k, counted from 0. Row 0 is the template, so k must be at least 1 and
// row k lives at pool index k - 1. BuildRows asks in rising order, so a new clone is appended at
// exactly its own index.
engine::GameObject* CModule21Window::RowObjectFor(std::size_t k) {
    const std::size_t index = k - 1;
    if (index < rowPool_.size() && rowPool_[index]) return rowPool_[index].get();
    engine::GameObject* clone = engine::Object::Instantiate(rowTemplate_.get());
    // A pooled object destroyed from outside gives its place to the new clone.
    if (index < rowPool_.size()) rowPool_[index] = clone;
    else rowPool_.emplace_back(clone);
    if (CItemIcon* icon = CCommonUtil::FindChildComponent<CItemIcon>(clone, kIconHolderName))
        if (CAssetRequestList* requests = CAssetRequestList::Find()) requests->AddEntry(kIconHolderName, icon);
    return clone;
}

// Rebuilds the visible rows from the stored entries for a tab. Scene objects are reused, while the
// row records are made anew each time.
void CModule21Window::BuildRows(std::int32_t tab) {
    // The old rows let go of their objects before the list is cleared. Rows are shared pointers,
    // so one held elsewhere could otherwise still act on an object that now shows another entry.
    for (const auto& row : rows_) {
        row->SetRowObject(nullptr);
        row->Bind();
    }
    rows_.clear();
    std::size_t first = 0;
    std::size_t last = 0;
    const CModule21Entry* source = nullptr;
    if (tab == 1 || tab == 3) {
        if (!ranking_.empty()) source = ranking_.data();
        // Slot 0 is not shown in either list. Tab 1 covers slots 1 to kFirstPageLast and tab 3
        // continues at the next slot up to the last, so no entry appears on both.
        first = tab == 1 ? 1 : kFirstPageLast + 1;
        last = tab == 1 ? kFirstPageLast : CModule21Entry::kRankingSlots - 1;
    } else if (tab == kFeaturedTab) {
        if (featured_) source = featured_->data();
        first = 1;
        last = CModule21Entry::kFeaturedSlots - 1;
    } else {
        return;
    }
    engine::GameObject* rowTemplate = rowTemplate_.get();
    // The markers need both conditions: the local player in place 1 and the featured tab showing.
    const bool markers = Place() == 1 && currentTab_ == kFeaturedTab;
    if (source && rowTemplate) {
        // Read once before the loop, as the base from which the clones are stepped down.
        const engine::Vector3 at = rowTemplate->transform()->localPosition();
        for (std::size_t slot = first; slot <= last; ++slot) {
            const CModule21Entry& entry = source[slot];
            // Entry id 0 marks an empty slot. Skipping it leaves no gap, since positions follow
            // the number of rows made and not the slot number.
            if (entry.GetEntryId() == 0) continue;
            auto row = std::make_shared<CModule21Row>();
            row->Set(entry.GetEntryId(), entry.GetOwnerId(), entry.GetIconItemId(), entry.GetName(),
                     entry.GetGradedCount(), entry.GetExtraValue());
            if (rows_.empty()) {
                rowTemplate->SetActive(true);
                row->SetRow(rowTemplate);
            } else {
                // Counted before the new row is added: for the third row k is 2, so it uses pool
                // index 1, carries the number 3 in its name and sits 2 * kRowStep below the
                // template.
                const std::size_t k = rows_.size();
                engine::GameObject* object = RowObjectFor(k);
                row->SetRow(object);
                if (UIPanel* panel = object->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
                // PlaceIcons later uses this name as the key when it fetches a missing icon, so it
                // must be set before that call.
                object->set_name(fmt::format(fmt::runtime(kRowNamePattern), k + 1) + std::string(kRowNameSuffix));
                object->transform()->SetParent(rowTemplate->transform()->parent(), false);
                object->transform()->set_localScale(engine::Vector3(1.0f, 1.0f, 1.0f));
                object->transform()->set_localPosition(
                    engine::Vector3(at.x, at.y - kRowStep * static_cast<float>(k), at.z));
                object->SetActive(true);
            }
            rows_.push_back(row);
            row->SetMarkerMode(markers);
            if (CImageButton* challenge = row->GetChallengeButton())
                challenge->gameObject()->SetActive(currentTab_ == kFeaturedTab);
        }
    }
    PlaceIcons();
    // The template doubles as the first row, so it stays visible when there is at least one entry
    // and is hidden for an empty list.
    if (rowTemplate) rowTemplate->SetActive(!rows_.empty());
    if (engine::GameObject* grid = grid_.get())
        if (UIGrid* layout = grid->GetComponent<UIGrid>()) {
            layout->sorted = true;
            layout->Reposition();
        }
    // Rows beyond the first occupy the pool. With 3 rows, indexes 0 and 1 are in use and hiding
    // starts at 2; with none, the whole pool is hidden. The separate empty case keeps the unsigned
    // subtraction from wrapping.
    const std::size_t keep = rows_.empty() ? 0 : rows_.size() - 1;
    for (std::size_t i = keep; i < rowPool_.size(); ++i)
        if (engine::GameObject* object = rowPool_[i].get()) object->SetActive(false);
    RestoreScroll();
    if (tab == 3)
        if (UILabel* label = noticeLabel2_.get()) {
            label->set_text(CTextManager::GetText(kNoticeText));
            label->gameObject()->SetActive(true);
        }
    SetPartActive(noticePanel_, false);
    SetPartActive(noticeLabel1_, false);
    SetPartActive(noticeLabel2_, false);
    // Ends the wait that OnRankingPart starts with the first part, under the same condition that
    // the root is active.
    if (engine::GameObject* root = GetRoot(); root && root->activeSelf())
        if (CWaitIndicator* wait = Module21Wait()) wait->EndWait(this);
}

// Gives each row that has no icon one, first from the row's own children and then from the request
// list by the row object's name. A row still without an icon or its widget is passed over.
void CModule21Window::PlaceIcons() {
    const CItemTable* items = CTableRegistry::GetItemTable();
    for (const auto& row : rows_) {
        engine::GameObject* object = row->GetRowObject();
        if (!row->GetIconObject() && object) {
            engine::GameObject* icon = CCommonUtil::FindChild(object, kIconHolderName);
            if (!icon)
                if (CAssetRequestList* requests = CAssetRequestList::Find()) icon = requests->Fetch(object->name());
            if (icon) {
                if (UIPanel* panel = icon->GetComponent<UIPanel>()) CCommonUtil::DestroyObject(panel);
                row->SetIconObject(icon);
                row->SetIconWidget(icon->GetComponent<CItemIcon>());
                icon->transform()->SetParent(object->transform(), false);
                icon->transform()->set_localPosition(
                    engine::Vector3(kIconX, 0.0f, object->transform()->localPosition().z - 1.0f));
                icon->transform()->set_localScale(engine::Vector3(kIconScale, kIconScale, kIconScale));
            }
        }
        CItemIcon* widget = row->GetIconWidget();
        if (!row->GetIconObject() || !widget) continue;
        // Entry id -1 keeps its row but shows an empty icon, without looking up an item.
        if (row->GetEntryId() == -1) widget->Clear();
        else if (const CItemRow* item = items ? items->GetRow(row->GetIconItemId()) : nullptr) widget->ShowItem(item);
    }
}

// ---- messages

void CModule21Window::OnRankingPart(std::string_view message) {
    Guard([this, message] {
        CPacketReader in(message);
        shownNumber_ = in.ReadUInt16();
        const std::uint8_t part = in.ReadByte();
        if (part == kEndPart) {
            // ShowPage redraws and, through BuildRows, also ends the wait. On the featured tab the
            // new ranking just stays stored until a ranking tab is chosen.
            if (currentTab_ == 3) ShowPage(3);
            else if (currentTab_ == 1) ShowPage(1);
            return;
        }
        if (part == kFirstPart) {
            engine::GameObject* root = GetRoot();
            if (root && root->activeSelf() && (currentTab_ == 1 || currentTab_ == 3))
                if (CWaitIndicator* wait = Module21Wait()) wait->BeginWait(this);
            ResetRankingList();
        }
        const std::int32_t count = in.ReadInt32();
        for (std::int32_t i = 0; i < count; ++i) CModule21Entry::StoreRanked(ranking_, CModule21Entry::Read(in));
        // The answer goes out after all entries are stored, so a read that throws leaves the part
        // unanswered. A count of 0 skips the loop and is still answered.
        SendModule21(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kCmdRankingPart) +
                     CPacketCodec::EncodeByte(part));
    });
}

void CModule21Window::OnFeaturedList(std::string_view message) {
    Guard([this, message] {
        // The list may arrive before anything has created the storage, and ReadFeatured needs an
        // existing list to fill.
        if (!featured_) featured_ = std::make_unique<CModule21Entry::TFeatured>();
        CPacketReader in(message);
        if (!CModule21Entry::ReadFeatured(in, *featured_)) return;
        if (currentTab_ == kFeaturedTab) ShowPage(kFeaturedTab);
    });
}

// Stores the level in the player record and redraws nothing itself. It has no Guard, so a missing
// player record throws to the caller.
void CModule21Window::OnMarkerLevel(std::string_view message) {
    CPacketReader in(message);
    const std::uint8_t level = in.ReadByte();
    CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) throw engine::NullReferenceError("module 21 window: no local player record");
    player->SetModule21Mode(level);
}

// Compares the old level with the one already stored, so it must be called after the record has
// changed. From 1 to 2 the featured tab is rebuilt; with 2 stored and 2 passed nothing happens.
void CModule21Window::OnMarkerLevelChanged(std::uint8_t previous) {
    Guard([this, previous] {
        const CPlayerInfo* player = AppGlobals::GetSession();
        if (player && previous != player->GetModule21Mode() && currentTab_ == kFeaturedTab) ShowPage(kFeaturedTab);
    });
}

// Searches the ranking first, so an id in both lists yields the ranking's entry. Returns a copy,
// or a default entry when the id is not found; OnOwnerInfo tells that case by owner id 0.
CModule21Entry CModule21Window::FindEntry(std::int32_t entryId) const {
    for (const CModule21Entry& entry : ranking_)
        if (entry.GetEntryId() == entryId) return entry;
    if (featured_)
        for (const CModule21Entry& entry : *featured_)
            if (entry.GetEntryId() == entryId) return entry;
    return {};
}

// The answer is matched to the entry asked about through askedEntryId_, looked up again here
// because the lists may have been refilled since. Without an owner, or when ShowSummary returns
// false, the result is a logged error.
void CModule21Window::OnOwnerInfo(std::string_view message) {
    Guard([this, message] {
        const CModule21Entry entry = FindEntry(askedEntryId_);
        if (entry.GetOwnerId() == 0) {
            CScreenLogger::LogError(kNoOwnerError);
            return;
        }
        const TRankedPlayer player{entry.GetOwnerId(), entry.GetEntryId(), entry.GetIconItemId(), entry.GetName()};
        if (!CRankingPlayerLink::ShowSummary(*this, message, player, CModule21Row::kModule23Mode))
            CScreenLogger::LogError(kOtherOwnerError);
    });
}

// Needs both a bound badge and a root, so a call while the window is closed has no effect.
void CModule21Window::RefreshBadgeValue() {
    Guard([this] {
        if (CStatusBadge* badge = statusBadge_.get(); badge && GetRoot()) badge->RefreshValue();
    });
}

void CModule21Window::RefreshBadgeItemCount() {
    Guard([this] {
        if (CStatusBadge* badge = statusBadge_.get(); badge && GetRoot()) badge->RefreshItemCount();
    });
}
