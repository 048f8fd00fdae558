/*
 * Runs a window with a paged ranking list and a featured list, both fed by network messages. Setup
 * builds empty entry lists and row views, binds them to the root's children by name, draws them
 * and reports the window as present. FillRanking and FillFeatured then store what arrives in
 * ranking_ and featured_, and Refresh draws the current page from there, so paging sends nothing.
 * Rows and drawn slots count from 1, which lets a row's number serve as child name ending, view
 * index and button id.
 */
#include "screens/module21/CModule21SideWindow.h"

#include <fmt/format.h>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module21/CModule21FeaturedRowView.h"
#include "screens/module21/CModule21Row.h"
#include "screens/module21/CModule21Window.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "widgets/CItemIcon.h"

ENGINE_REGISTER(CModule21SideWindow, ENGINE_METHOD(PageBack), ENGINE_METHOD(PageForward),
                ENGINE_METHOD(ChallengeFeatured), ENGINE_METHOD(OpenSlotList));

namespace {

void SendSide(const std::string& message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 21 side window: no connection to send on");
    connection->SendPacketDefault(message);
}

// Drops every old entry and leaves exactly the given number of slots, so references into the list
// do not survive it.
void ResetEntries(std::vector<CModule21Entry>& list, std::size_t slots) { list.assign(slots, CModule21Entry{}); }

}  // namespace

CModule21SideWindow::CModule21SideWindow() { destroyOnClose_ = true; }

// Beyond the base, only the page position is carried over. The row views are held by unique_ptr
// and cannot be copied, so the copy has no rows or entries until Setup runs.
CModule21SideWindow::CModule21SideWindow(const CModule21SideWindow& other)
    : CWindowBase(other), page_(other.page_), pageCount_(other.pageCount_) {}

CModule21SideWindow::~CModule21SideWindow() = default;

CModule21RowView* CModule21SideWindow::GetRankingRow(std::size_t k) const {
    return k < rankingRows_.size() ? rankingRows_[k].get() : nullptr;
}

CModule21FeaturedRowView* CModule21SideWindow::GetFeaturedRow(std::size_t k) const {
    return k < featuredRows_.size() ? featuredRows_[k].get() : nullptr;
}

void CModule21SideWindow::Init() {
    CWindowBase::Init();
    Setup();
}

void CModule21SideWindow::Setup() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        BindEvents();
        root->transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, kRootZ));
        // Lists and row views must exist before BindParts, which skips rows it cannot get, and
        // before Refresh, which draws from them.
        ResetRanking();
        ResetFeatured();
        CreateRankingRows();
        CreateFeaturedRows();
        BindParts();
        Refresh();
        SendPresence(true);
        CCommonUtil::AddCollidedChild(root, 0);
        if (engine::BoxCollider* box = root->GetComponent<engine::BoxCollider>())
            box->set_size(engine::Vector3(static_cast<float>(engine::Screen::width()),
                                          static_cast<float>(engine::Screen::height()), 1.0f));
    });
}

void CModule21SideWindow::ResetRanking() {
    Guard([this] { ResetEntries(ranking_, CModule21Entry::kRankingSlots); });
}

void CModule21SideWindow::ResetFeatured() {
    Guard([this] { ResetEntries(featured_, CModule21Entry::kFeaturedSlots); });
}

void CModule21SideWindow::CreateRankingRows() {
    Guard([this] {
        rankingRows_.clear();
        // One view more than there are rows: index 0 stays unbound and undrawn so that row k sits
        // at index k.
        for (std::size_t k = 0; k <= kRankingRows; ++k) rankingRows_.push_back(std::make_unique<CModule21RowView>());
    });
}

void CModule21SideWindow::CreateFeaturedRows() {
    Guard([this] {
        featuredRows_.clear();
        for (std::size_t k = 0; k <= kFeaturedRows; ++k)
            featuredRows_.push_back(std::make_unique<CModule21FeaturedRowView>());
    });
}

void CModule21SideWindow::BindParts() {
    Guard([this] {
        engine::GameObject* root = GetRoot();
        if (!root) return;
        const engine::Ref<CModule21SideWindow> self(this);
        const auto bindRow = [root](CModule21RowView& view, const std::string& name) {
            // The row object itself only shows that the row exists. Its parts are searched from
            // the root by full name, row name plus suffix, so these names must be unique in the
            // window.
            engine::GameObject* row = CCommonUtil::FindChild(root, name);
            if (!row) return;
            const auto label = [root, &name](std::string_view suffix) {
                return CCommonUtil::FindChildComponent<UILabel>(root, name + std::string(suffix));
            };
            if (UILabel* l = label(kRankSuffix)) view.rankLabel = l;
            if (UILabel* l = label(kNameSuffix)) view.nameLabel = l;
            if (UILabel* l = label(kValueSuffix)) view.valueLabel = l;
            if (UISprite* icon = CCommonUtil::FindChildComponent<UISprite>(root, name + std::string(kIconSuffix)))
                view.AttachIcon(icon);
            if (engine::GameObject* b = CCommonUtil::FindChild(root, name + std::string(kButtonSuffix))) {
                view.button = b->GetComponent<CImageButton>();
                // A throw here leaves the rest of BindParts undone, including the later rows and
                // the navigator and lower groups.
                if (!view.button) throw engine::NullReferenceError("module 21 side window: a row button without its image button");
            }
        };
        for (std::size_t k = 1; k <= kRankingRows; ++k)
            if (CModule21RowView* view = GetRankingRow(k))
                bindRow(*view, fmt::format("{}{}", kRankingRowPrefix, k));
        for (std::size_t k = 1; k <= kFeaturedRows; ++k) {
            CModule21FeaturedRowView* view = GetFeaturedRow(k);
            if (!view) continue;
            const std::string name = fmt::format("{}{}", kFeaturedRowPrefix, k);
            bindRow(*view, name);
            if (engine::GameObject* b = CCommonUtil::FindChild(root, name + std::string(kChallengeSuffix))) {
                CImageButton* challenge = b->GetComponent<CImageButton>();
                if (!challenge) throw engine::NullReferenceError("module 21 side window: a challenge button without its image button");
                view->challengeButton = challenge;
                // Must equal the view's index, since ChallengeFeatured uses the id it is handed as
                // an index into featured_.
                challenge->id = static_cast<std::int32_t>(k);
                challenge->SetOnClick([self](std::int32_t id) {
                    if (CModule21SideWindow* w = self.get()) w->ChallengeFeatured(id);
                });
            }
        }
        // A missing group or child gives null, so a prefab may leave a button out; a child that
        // lacks the component is treated as an error.
        const auto button = [self](engine::GameObject* group, std::string_view name,
                                   void (CModule21SideWindow::*action)()) -> CImageButton* {
            engine::GameObject* child = group ? CCommonUtil::FindChild(group, name) : nullptr;
            if (!child) return nullptr;
            CImageButton* b = child->GetComponent<CImageButton>();
            if (!b) throw engine::NullReferenceError(fmt::format("module 21 side window: '{}' has no image button", name));
            b->SetClickAction([self, action] {
                if (CModule21SideWindow* w = self.get()) (w->*action)();
            });
            return b;
        };
        engine::GameObject* navigator = CCommonUtil::FindChild(root, kNavigatorGroup);
        backButton_ = button(navigator, kBackButtonName, &CModule21SideWindow::PageBack);
        forwardButton_ = button(navigator, kForwardButtonName, &CModule21SideWindow::PageForward);
        if (navigator) pageLabel_ = CCommonUtil::FindChildComponent<UILabel>(navigator, kPageLabelName);
        engine::GameObject* lower = CCommonUtil::FindChild(root, kLowerGroup);
        if (lower) lowerLabel_ = CCommonUtil::FindChildComponent<UILabel>(lower, kLowerLabelName);
        slotListButton_ = button(lower, kSlotListButtonName, &CModule21SideWindow::OpenSlotList);
        closeButton_ = button(lower, kCloseButtonName, &CModule21SideWindow::RequestClose);
    });
}

// A single digit gets a pad text on both sides to bring it nearer the width of two digits: 7
// becomes open, pad, 7, pad, close, while 12 becomes open, 12, close.
std::string CModule21SideWindow::RankText(std::int32_t entryId) {
    const std::string s = std::to_string(entryId);
    if (s.size() == 1)
        return CTextManager::GetText(kRankOpenText) + CTextManager::GetText(kRankPadText) + s +
               CTextManager::GetText(kRankPadText) + CTextManager::GetText(kRankCloseText);
    return CTextManager::GetText(kRankOpenText) + s + CTextManager::GetText(kRankCloseText);
}

void CModule21SideWindow::ShowRow(CModule21RowView& view, const CModule21Entry& entry) const {
    if (UILabel* l = view.rankLabel.get()) l->set_text(RankText(entry.GetEntryId()));
    const std::uint16_t icon = entry.GetIconItemId();
    if (UISprite* s = view.GetIconSprite()) s->set_spriteName(fmt::format("{}{}", kIconSpritePrefix, icon));
    if (const CItemTable* items = CTableRegistry::GetItemTable())
        if (const CItemRow* row = items->GetRow(icon))
            if (CItemIcon* widget = view.GetItemIcon()) widget->ShowItem(row);
    if (UILabel* l = view.nameLabel.get()) l->set_text(entry.GetName());
    if (UILabel* l = view.valueLabel.get())
        l->set_text(CTextManager::GetText(kValueText) + fmt::format("{}", entry.GetExtraValue()));
    // Decided last: an entry with an empty name counts as an empty slot, and its row is hidden
    // whatever was written into the widgets above.
    if (entry.GetName().empty()) view.Hide();
    else view.Show();
}

void CModule21SideWindow::Refresh() {
    Guard([this] {
        if (!GetRoot()) return;
        if (UILabel* l = pageLabel_.get())
            l->set_text(std::to_string(page_) + CTextManager::GetText(kOfText) + std::to_string(pageCount_));
        for (std::size_t k = 1; k <= kRankingRows; ++k) {
            // page_ counts from 1, so with ten rows a page, say, row 3 of page 2 draws slot 13.
            // Slot 0 is never drawn.
            const std::size_t slot = (page_ - 1u) * kRankingRows + k;
            CModule21RowView* view = GetRankingRow(k);
            if (view && slot < ranking_.size()) ShowRow(*view, ranking_[slot]);
        }
        for (std::size_t k = 1; k <= kFeaturedRows; ++k) {
            CModule21FeaturedRowView* view = GetFeaturedRow(k);
            if (view && k < featured_.size()) ShowRow(*view, featured_[k]);
        }
    });
}

void CModule21SideWindow::SendPresence(bool present) {
    SendSide(CPacketCodec::EncodeByte(CModule21Window::kModule) + CPacketCodec::EncodeByte(CModule21Window::kCmdPresence) +
             CPacketCodec::EncodeBool(present));
}

void CModule21SideWindow::FillRanking(std::string_view message) {
    CPacketReader in(message);
    const std::uint8_t page = in.ReadByte();
    // Part 1 starts a new ranking, so the old entries are dropped first; later parts add to what
    // is there.
    if (page == 1) ResetRanking();
    while (in.Remaining() > 0) CModule21Entry::StoreRanked(ranking_, CModule21Entry::Read(in));
    // Redraws only when the part belongs to the page on screen; other parts are just stored and
    // appear on paging.
    if (page == page_) Refresh();
    SendSide(CPacketCodec::EncodeByte(CModule21Window::kModule) +
             CPacketCodec::EncodeByte(CModule21Window::kCmdRankingPart) + CPacketCodec::EncodeByte(page));
}

void CModule21SideWindow::FillFeatured(std::string_view message) {
    Guard([this, message] {
        ResetFeatured();
        CModule21Entry::TFeatured read{};
        CPacketReader in(message);
        // Reading into a local array keeps a half-read message out of featured_. On failure the
        // list stays reset and the rows are not redrawn.
        if (!CModule21Entry::ReadFeatured(in, read)) return;
        for (std::size_t k = 0; k < read.size(); ++k) featured_[k] = read[k];
        Refresh();
    });
}

void CModule21SideWindow::PageBack() {
    Guard([this] {
        // Page 1 is the floor: the slot calculation in Refresh subtracts 1 from page_ as unsigned
        // and would wrap at 0.
        if (page_ < 2) return;
        --page_;
        Refresh();
    });
}

void CModule21SideWindow::PageForward() {
    Guard([this] {
        // On page 3 of 3 the test is 4 > 3 and stops here; on page 2 it is 3 > 3 and the step is
        // taken.
        if (page_ + 1 > pageCount_) return;
        ++page_;
        Refresh();
    });
}

void CModule21SideWindow::ChallengeFeatured(std::int32_t index) {
    Guard([this, index] {
        if (index < 1 || index > static_cast<std::int32_t>(kFeaturedRows)) return;
        const CModule21Entry& entry = featured_.at(static_cast<std::size_t>(index));
        // An id of 0 means the slot holds no entry, so nothing is sent.
        if (entry.GetEntryId() == 0) return;
        // The same message as in CModule21Row::OnChallenge, but without that method's slot checks,
        // ExpectBattle call or saved marker level.
        SendSide(CPacketCodec::EncodeByte(CModule21Row::kModule) + CPacketCodec::EncodeByte(CModule21Row::kCmdChallenge) +
                 CPacketCodec::EncodeUInt32(static_cast<std::uint32_t>(entry.GetEntryId())));
    });
}

void CModule21SideWindow::OpenSlotList() {
    Guard([this] {
        // Closes first, so the presence message goes out before the slot list is asked to open;
        // without a hub the window just closes.
        RequestClose();
        CManagerHub* hub = AppGlobals::GetHub();
        if (CSlotListWindow* slots = hub ? hub->GetSlotListWindow() : nullptr) slots->RequestOpen();
    });
}

void CModule21SideWindow::RequestClose() {
    Guard([this] {
        // The base class is named explicitly, since an unqualified call would recurse into this
        // method.
        CWindowBase::RequestClose();
        SendPresence(false);
    });
}

// Empties entries and views but keeps page_ and pageCount_. Afterwards the row getters return null
// and Refresh draws no rows until lists and views are built and bound again.
void CModule21SideWindow::ClearLists() {
    ranking_.clear();
    featured_.clear();
    rankingRows_.clear();
    featuredRows_.clear();
}
