/*
 * Shows the entries of a bundle as rows and gathers the player's picks into one request.
 * OpenWithRow stores the bundle, slot and use value, then Setup clears old rows, prepares the
 * template row and builds the others from it. Choice numbers count from 1 and equal the bundle
 * entry's index, while the row sits at choice - 1 in rows_; entry 0 gets no row. A click passes
 * through a confirm dialog into picks_, and SendChoices runs once the bundle's count is reached. A
 * slot of 0 turns picking off.
 */
#include "screens/module3/CModule3Sub69Window.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/GameObject.h"
#include "net/CNetConnection.h"
#include "player/CInventory.h"
#include "player/CItemIconList.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "services/CCommonUtil.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "toolkit/UITools.h"
#include "ui/CConfirmDialog.h"
#include "ui/CImageButton.h"
#include "ui/CWindowRegistry.h"
#include "widgets/CItemSlot.h"

// BuildRows passes ShowChoiceInfo on as a string, kShowInfoMethod, so a rename has to change the
// method, this entry and that constant together.
ENGINE_REGISTER(CModule3Sub69Window, ENGINE_METHOD(ShowChoiceInfo), ENGINE_METHOD(OnChoiceClicked),
                ENGINE_METHOD(SendChoices));

namespace {

// Row placement along x for 3 to 6 entries: (step, start).
constexpr std::array<std::pair<float, float>, 4> kRowLayouts = {{{150.0f, -75.0f}, {120.0f, -120.0f},
                                                                  {115.0f, -170.0f}, {90.0f, -180.0f}}};

bool HubHasDialog() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub && hub->GetConfirmDialog();
}

}  // namespace

// Copies only what OpenWithRow stores. The rows are owned through unique_ptr and belong to one
// window's objects, so a copy starts without rows, picks or bound widgets and needs its own Setup.
CModule3Sub69Window::CModule3Sub69Window(const CModule3Sub69Window& other)
    : CWindowBase(other), bundle_(other.bundle_), slot_(other.slot_), useValue_(other.useValue_) {}

void CModule3Sub69Window::Awake() {
    // Only the instance on the hub's own object takes the hub slot; an instance on another object
    // leaves the registered one in place.
    if (CManagerHub* hub = AppGlobals::GetHub(); hub && hub->gameObject() == gameObject())
        hub->SetSlot(CManagerHub::ESlot::Module3Sub69Window, this);
}

std::size_t CModule3Sub69Window::EntryCount() const { return bundle_ ? bundle_->Data().groups.size() : 0; }

const TDataTable36Group& CModule3Sub69Window::Entry(std::int32_t e) const {
    return engine::At(bundle_->Data().groups, e, "module 3/69 bundle entry");
}

void CModule3Sub69Window::OpenWithRow(const CDataTable36Row* bundle, std::uint8_t slot, std::uint8_t useValue) {
    if (!bundle) return;
    // The row is copied, so the caller's pointer is not needed after this call. All three values
    // are stored before OpenWindow because Setup reads them to choose the mode and build the rows.
    bundle_ = *bundle;
    slot_ = slot;
    useValue_ = useValue;
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->OpenWindow(kClassName, 0);
}

void CModule3Sub69Window::Init() { Setup(); }

void CModule3Sub69Window::Setup() {
    // The order matters: PrepareRows removes the old rows and creates templateRow_, BuildTemplate
    // binds it and finds the close button, and BuildRows clones the one and moves the other.
    Guard([this] {
        BindEvents();
        PrepareRows();
        BuildTemplate();
        BuildRows();
    });
}

void CModule3Sub69Window::PrepareRows() {
    ClearRows();
    if (!templateRow_) templateRow_ = std::make_unique<CModule3Sub69Row>();
    // ClearRows reaches the template's icon only when the template is in rows_. BuildRows returns
    // before adding it for a bundle of two entries or fewer, so the icon is removed here as well,
    // before BuildTemplate adds a new one.
    templateRow_->Clear();
}

void CModule3Sub69Window::BuildTemplate() {
    engine::GameObject* root = GetRoot();
    if (!root) throw engine::NullReferenceError("module 3/69 window: no root");
    CCommonUtil::SetLocalZ(root->transform(), kRootZ);
    useMarker_ = CCommonUtil::FindChildComponent<UISprite>(root, kUseMarkerName);
    // At most one of the three markers shows: this one for any nonzero slot, otherwise the one for
    // mode 1 or 2. With slot 0 and another mode, all three stay hidden.
    if (UISprite* m = useMarker_.get()) m->gameObject()->SetActive(slot_ != 0);
    const std::uint8_t mode = bundle_ ? bundle_->Data().mode : 0;
    mode2Marker_ = CCommonUtil::FindChildComponent<UISprite>(root, kMode2MarkerName);
    if (UISprite* m = mode2Marker_.get()) m->gameObject()->SetActive(slot_ == 0 && mode == 2);
    mode1Marker_ = CCommonUtil::FindChildComponent<UISprite>(root, kMode1MarkerName);
    if (UISprite* m = mode1Marker_.get()) m->gameObject()->SetActive(slot_ == 0 && mode == 1);
    closeButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kCloseButtonName);
    engine::Ref<CModule3Sub69Window> self(this);
    if (CImageButton* close = closeButton_.get())
        close->SetClickAction([self] {
            if (CModule3Sub69Window* w = self.get()) w->RequestClose();
        });
    engine::GameObject* templateObject = CCommonUtil::FindChild(root, kTemplateName);
    if (!templateObject) return;
    templateRow_->Bind(templateObject);
    CItemIconList* icons = CItemIconList::Find();
    engine::GameObject* iconPrefab = icons ? icons->GetSlotTemplate() : nullptr;
    // The icon is added to the template before any cloning, so each clone brings its own copy. It
    // must end up named kIconName, since the rows find it only by that name.
    if (engine::GameObject* holder = templateRow_->GetSlotHolder(); holder && iconPrefab) {
        engine::GameObject* icon = UITools::AddChild(holder, iconPrefab);
        icon->SetActive(false);
        icon->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
        CCommonUtil::GetOrAddComponent<CItemSlot>(icon);
        if (bundle_) {
            // Up to five entries use icons at 0.5. From six on, the icon drops to 0.4 and the
            // row's other parts shrink to about 0.8 of their size to fit the closer spacing.
            const float s = EntryCount() <= 5 ? 0.5f : 0.4f;
            icon->transform()->set_localScale({s, s, s});
            if (EntryCount() >= 6) templateRow_->Scale(kWideRowScale);
        }
        icon->set_name(std::string(CModule3Sub69Row::kIconName));
    }
    templateObject->SetActive(false);
}

void CModule3Sub69Window::BuildRows() {
    if (!bundle_) return;
    const std::size_t n = EntryCount();
    // Entry 0 is not offered, so three entries are the least that give two choices.
    if (n <= 2) {
        CScreenLogger::LogError(fmt::format("{}{}{}", kTooFewBefore, bundle_->Data().id, kTooFewAfter));
        return;
    }
    engine::GameObject* root = GetRoot();
    if (engine::GameObject* background = CCommonUtil::FindChild(root, kBackgroundName)) {
        const engine::Vector3 s = background->transform()->localScale();
        background->transform()->set_localScale({n <= 4 ? 400.0f : 475.0f, s.y, s.z});
    }
    if (CImageButton* close = closeButton_.get()) {
        const engine::Vector3 p = close->transform()->localPosition();
        close->transform()->set_localPosition({n <= 4 ? 170.0f : 210.0f, p.y, p.z});
    }
    engine::GameObject* templateRoot = templateRow_ ? templateRow_->GetRoot() : nullptr;
    if (!templateRoot) return;
    // The template itself serves as the row of choice 1, so cloning starts at entry 2. rows_ holds
    // plain pointers; templateRow_ and clones_ own the rows.
    rows_.push_back(templateRow_.get());
    for (std::size_t e = 2; e < n; ++e) {
        if (Entry(static_cast<std::int32_t>(e)).kind != kChoiceKind) continue;
        auto* clone = static_cast<engine::GameObject*>(engine::Object::Instantiate(templateRoot));
        clone->transform()->SetParent(templateRoot->transform()->parent(), false);
        clone->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
        clone->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        auto row = std::make_unique<CModule3Sub69Row>();
        // Binding to the clone makes the row refer to the clone's own children. It stays hidden
        // until the loop below has filled it.
        row->Bind(clone);
        clone->SetActive(false);
        rows_.push_back(row.get());
        clones_.push_back(std::move(row));
    }
    const CItemTable* items = CTableRegistry::GetItemTable();
    const CPlayerInfo* player = AppGlobals::GetSession();
    engine::Ref<CModule3Sub69Window> self(this);
    for (std::size_t j = 0; j + 1 < n; ++j) {
        const auto c = static_cast<std::int32_t>(j + 1);
        const TDataTable36Group& entry = Entry(c);
        if (entry.kind != kChoiceKind) continue;
        CModule3Sub69Row* row = engine::At(rows_, static_cast<std::int64_t>(j), "module 3/69 row");
        TItemSlot item;
        const CItemRow* itemRow = items ? items->GetRow(entry.b) : nullptr;
        // Leaving here skips the SetActive(true) at the end of the loop, so a choice whose item is
        // not in the table stays hidden.
        if (!itemRow) continue;
        item.InitFromItem(itemRow);
        row->SetItem(c, item);
        if (engine::GameObject* r = row->GetRoot()) {
            if (n >= 3 && n <= 6) {
                // The range test keeps n - 3 inside the four layouts. With n = 4 the step is 120
                // and the start -120, which puts the three rows at x = -120, 0 and 120; with n = 6
                // five rows run from -180 to 180 in steps of 90.
                const auto [step, start] = kRowLayouts[n - 3];
                r->transform()->set_localPosition({step * static_cast<float>(j) + start, 0.0f, 0.0f});
            }
            r->set_name(fmt::format("{}{}", kRowNamePrefix, c));
        }
        if (CImageButton* pick = row->GetPickButton()) {
            if (slot_ != 0) {
                // entry.c is the lowest level that may pick: with 40, level 39 is locked and level
                // 40 is not. Without a session the level counts as 0. A locked row stays clickable
                // but only shows a message.
                const bool locked = (player ? player->GetLevel() : 0) < entry.c;
                if (locked)
                    pick->SetOnClick([self](std::int32_t id) {
                        if (CModule3Sub69Window* w = self.get()) w->OnLockedChoiceClicked(id);
                    });
                else
                    pick->SetOnClick([self](std::int32_t id) {
                        if (CModule3Sub69Window* w = self.get()) w->OnChoiceClicked(id);
                    });
                if (engine::GameObject* info = row->GetInfoObject()) info->SetActive(locked);
            } else {
                if (engine::GameObject* info = row->GetInfoObject()) info->SetActive(false);
                pick->gameObject()->SetActive(false);
            }
        }
        if (engine::GameObject* holder = row->GetSlotHolder())
            CCommonUtil::SetButtonMessage(holder, c, gameObject(), kShowInfoMethod, 0);
        if (UILabel* label = row->GetRequirementLabel())
            label->set_text(fmt::format("{}{}{}{}", CTextManager::GetText(kRequirementText), kRequirementSeparator,
                                        entry.c, CTextManager::GetText(kRequirementTail)));
        if (engine::GameObject* r = row->GetRoot()) r->SetActive(true);
    }
}

void CModule3Sub69Window::Show() { CWindowBase::Show(); }

void CModule3Sub69Window::Close() {
    // Picks that were confirmed but not yet sent are dropped here, so the next opening counts from
    // zero.
    Guard([this] { ClearRows(); });
    CWindowBase::Close();
}

void CModule3Sub69Window::ClearRows() {
    engine::GameObject* templateRoot = templateRow_ ? templateRow_->GetRoot() : nullptr;
    for (CModule3Sub69Row* row : rows_) {
        row->Clear();
        // The template's object survives because the next BuildTemplate looks it up again under
        // the root; only the clones' objects are destroyed.
        if (engine::GameObject* r = row->GetRoot(); r && r != templateRoot) AppGlobals::DestroyUIObject(r, false);
    }
    // The plain pointers go before the clones_ entries they point to, so rows_ never holds a
    // dangling pointer.
    rows_.clear();
    clones_.clear();
    picks_.clear();
    selected_ = 0;
}

void CModule3Sub69Window::OnChoiceClicked(std::int32_t choice) {
    Guard([this, choice] {
        if (choice == 0) return;
        // The dialog's callback carries no number, so the choice waits in clicked_ until
        // OnChoiceConfirmed reads it.
        clicked_ = choice;
        std::string text;
        if (choice >= 1 && static_cast<std::size_t>(choice) <= rows_.size()) {
            const TItemSlot& item = rows_[static_cast<std::size_t>(choice - 1)]->GetItem();
            if (!item.Name.empty())
                text = fmt::format("{}{}{}{}{}", CTextManager::GetText(kAskText), kAskOpen, item.Name, kAskClose,
                                   CTextManager::GetText(kAskTail));
        }
        if (!HubHasDialog()) return;
        engine::Ref<CModule3Sub69Window> self(this);
        AppGlobals::ShowMessageBox(GetRoot(), text,
                                   [self] {
                                       if (CModule3Sub69Window* w = self.get()) w->OnChoiceConfirmed();
                                   },
                                   0);
    });
}

void CModule3Sub69Window::OnLockedChoiceClicked(std::int32_t) {
    Guard([this] {
        if (HubHasDialog()) AppGlobals::ShowMessageBox(GetRoot(), CTextManager::GetText(kLockedText), nullptr, 0);
    });
}

void CModule3Sub69Window::OnChoiceConfirmed() {
    Guard([this] {
        // With byte3 = 2 the first confirmation is only stored and the second one sends. A choice
        // confirmed twice is stored twice and counts as two picks.
        picks_.push_back(clicked_);
        if (bundle_ && picks_.size() == bundle_->Data().byte3) SendChoices();
    });
}

void CModule3Sub69Window::SendChoices() {
    Guard([this] {
        // SendChoices is also registered by name, so it tests the count itself and does nothing on
        // a partial set.
        if (!bundle_ || picks_.size() != bundle_->Data().byte3) return;
        std::int32_t space = 0;
        for (std::int32_t pick : picks_) {
            const TDataTable36Group& entry = Entry(pick);
            if (entry.kind == kChoiceKind) space += entry.a;
        }
        // The space is summed over all picks, so entries with a = 2 and a = 1 ask for 3 slots at
        // once. A nonzero answer closes the window with nothing sent.
        if (CInventory* inventory = AppGlobals::GetInventory(); inventory && inventory->EnsureFreeSlots(space) != 0) {
            RequestClose();
            return;
        }
        CNetConnection* connection = AppGlobals::GetConnection();
        if (!connection) throw engine::NullReferenceError("module 3/69 window: no connection");
        // The count byte matches the pick bytes that follow, as the sizes were compared above.
        // Slot 5, use value 1 and picks 1 and 3 give the bytes 3, 69, 1, 5, 1, 2, 1, 3.
        std::string request{char(3), char(69), char(1), static_cast<char>(slot_), static_cast<char>(useValue_),
                            static_cast<char>(bundle_->Data().byte3)};
        for (std::int32_t pick : picks_) request += static_cast<char>(pick & 0xff);
        connection->SendPacketDefault(request);
        RequestClose();
    });
}

void CModule3Sub69Window::ShowChoiceInfo(std::int32_t choice) {
    Guard([this, choice] {
        if (choice == 0) return;
        // selected_ is 0 before the first selection, which the range test catches. The old
        // highlight goes off before the new one comes on, so selecting the same row again leaves
        // it lit.
        if (selected_ >= 1 && static_cast<std::size_t>(selected_) <= rows_.size())
            rows_[static_cast<std::size_t>(selected_ - 1)]->SetHighlight(false);
        selected_ = choice;
        CModule3Sub69Row* row = engine::At(rows_, static_cast<std::int64_t>(choice - 1), "module 3/69 row");
        row->SetHighlight(true);
        if (CSlotInfoView* view = CSlotInfoView::Find()) view->ShowSlot(row->GetItem());
    });
}
