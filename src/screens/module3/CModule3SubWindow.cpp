/*
 * Lists the entries of the module 3 entry store as rows and can request all of them at once. Init
 * clears old rows, finds the controls and fills the list; Refresh repeats the clearing and filling
 * with the same controls. The grid's one template row is both the source of the copies and the
 * last row itself, so ClearEntries has to strip and rename it before it is used again. rows_ owns
 * the cells, the cells point into the store's records, and TakeAll reads the store directly.
 */
#include "screens/module3/CModule3SubWindow.h"

#include <fmt/format.h>

#include <map>
#include <string>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTextManager.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module3/CItemGainQueue.h"
#include "features/module3/CModule3Cmd69List.h"
#include "features/module3/CModule3EntryStore.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "player/CInventory.h"
#include "screens/module3/CModule3SubEntry.h"
#include "services/CCommonUtil.h"
#include "services/TextPlaceholders.h"
#include "toolkit/UIGrid.h"
#include "toolkit/UILabel.h"
#include "toolkit/UISprite.h"
#include "ui/CImageButton.h"
#include "ui/CTextPopup.h"
#include "ui/CWindowRegistry.h"

ENGINE_REGISTER(CModule3SubWindow, ENGINE_METHOD(Refresh), ENGINE_METHOD(OnCloseClicked));

namespace {

// Key 1 gives the name the template carries in the layout, which is why FindControls and
// ClearEntries both ask for row 1.
std::string EntryRowName(std::int32_t key) {
    return fmt::format("{}{}", CModule3SubWindow::kRowNamePrefix, key);
}

// Null means there is no store, an empty container means it holds nothing; Fill and TakeAll treat
// the two alike.
CModule3EntryStore::TEntries* EntryStoreEntries() {
    CModule3EntryStore* store = CModule3EntryStore::Find();
    return store ? &store->GetEntries() : nullptr;
}

// Changes the names stored for the button's states and also puts the normal one on the target
// sprite at once.
void SetTakeAllSprites(CImageButton& button, std::string_view normal, std::string_view hover,
                      std::string_view pressed) {
    button.normalSprite = normal;
    button.hoverSprite = hover;
    button.pressedSprite = pressed;
    CCommonUtil::SetSpriteName(button.targetSprite.get(), normal);
}

}  // namespace

CModule3SubWindow::CModule3SubWindow() = default;
CModule3SubWindow::~CModule3SubWindow() = default;
// Copies the base part alone. The window's own members start out fresh, so a copy shares no cells
// with the original and needs its own Init.
CModule3SubWindow::CModule3SubWindow(const CModule3SubWindow& other) : CWindowBase(other) {}

// The order matters: ClearEntries works on the template found earlier and gives it back the name
// by which FindControls looks it up.
void CModule3SubWindow::Init() {
    Guard([this] {
        ClearEntries();
        rows_.clear();
        FindControls();
        Fill();
    });
}

void CModule3SubWindow::FindControls() {
    engine::GameObject* root = GetRoot();
    if (!root) return;
    // The handlers ask this reference for the window at each click, so a click after the window is
    // gone does nothing.
    engine::Ref<CModule3SubWindow> self(this);
    if (CImageButton* close = CCommonUtil::FindChildComponent<CImageButton>(root, kCloseButtonName))
        close->SetClickAction([self] {
            if (CModule3SubWindow* w = self.get()) w->OnCloseClicked();
        });
    takeAllButton_ = CCommonUtil::FindChildComponent<CImageButton>(root, kTakeAllButtonName);
    if (CImageButton* takeAll = takeAllButton_.get()) {
        takeAll->SetClickAction([self] {
            if (CModule3SubWindow* w = self.get()) w->Guard(&CModule3SubWindow::TakeAll);
        });
        // A target sprite that is already set is kept; otherwise the one on the button's own
        // object serves, since SetTakeAllSprites draws through it.
        if (!takeAll->targetSprite) takeAll->targetSprite = takeAll->gameObject()->GetComponent<UISprite>();
    }
    // Reset first, so that a root without the scroll panel or the grid leaves no references to
    // earlier objects.
    grid_.reset();
    rowTemplate_.reset();
    if (engine::GameObject* scroll = CCommonUtil::FindChild(root, kScrollPanelName)) {
        grid_ = CCommonUtil::FindChildComponent<UIGrid>(scroll, kGridName);
        if (UIGrid* grid = grid_.get()) {
            rowTemplate_ = CCommonUtil::FindChild(grid->gameObject(), EntryRowName(1));
            // Hidden until Fill needs it, so an empty store shows no stray row.
            CCommonUtil::SetObjectActive(rowTemplate_.get(), false);
        }
    }
    countLabel_ = CCommonUtil::FindChildComponent<UILabel>(root, kCountLabelName);
    if (UILabel* count = countLabel_.get()) CCommonUtil::SetLocalZ(count->transform(), kCountLabelZ);
}

// Expects rows_ to be empty, because the choice between copy and template below compares its size
// with the number of entries.
void CModule3SubWindow::Fill() {
    CModule3EntryStore::TEntries* entries = EntryStoreEntries();
    const std::size_t n = entries ? entries->size() : 0;
    if (UILabel* count = countLabel_.get()) {
        const std::string format =
            std::string(kCountBefore) + CTextManager::GetText(kCountSeparatorText) + std::string(kCountAfter);
        count->set_text(FillPlaceholders(format, {std::to_string(n), std::to_string(kCountLimit)}));
    }
    CImageButton* takeAll = takeAllButton_.get();
    if (n < 1) {
        // This changes only the look of the button; a click still reaches TakeAll, which returns
        // when the store is empty.
        if (takeAll) SetTakeAllSprites(*takeAll, takeAll->disabledSprite, takeAll->disabledSprite, takeAll->disabledSprite);
        return;
    }
    if (takeAll) SetTakeAllSprites(*takeAll, kTakeAllSprite, kTakeAllHoverSprite, kTakeAllPressedSprite);
    engine::GameObject* rowTemplate = rowTemplate_.get();
    if (!rowTemplate) return;
    engine::Transform* parent = rowTemplate->transform()->parent();
    for (auto& [key, record] : *entries) {
        // Every entry but the last gets a copy of the template; the last the template itself.
        engine::GameObject* row = rowTemplate;
        // With three entries the first two passes compare 3 with 1 and 2 and make copies; the last
        // compares 3 with 3 and takes the template. The template has to come last: the cell's Init
        // adds an icon to its row, and copies made after that would carry the icon too.
        if (n != rows_.size() + 1) {
            row = engine::Object::Instantiate(rowTemplate);
            row->transform()->SetParent(parent, false);
            row->transform()->set_localScale({1.0f, 1.0f, 1.0f});
            row->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
        }
        auto cell = std::make_shared<CModule3SubEntry>();
        row->set_name(EntryRowName(key));
        row->SetActive(true);
        // The cell keeps the address of the store's own record, so the rows have to be cleared
        // before that record goes away. The shared_ptr must exist by now, as Init hands out weak
        // references to the cell.
        cell->Init(row, &record, key);
        rows_.push_back(std::move(cell));
    }
    // The copies all start at the origin, so the grid can only lay them out once they are in
    // place.
    if (UIGrid* grid = grid_.get()) grid->Reposition();
}

// The template's cell is released like the others although its object stays: an icon left on it
// would turn up in the next copies. Without a template, as before the first FindControls, there is
// nothing to rename.
void CModule3SubWindow::ClearEntries() {
    engine::GameObject* rowTemplate = rowTemplate_.get();
    for (const std::shared_ptr<CModule3SubEntry>& cell : rows_) {
        engine::GameObject* row = cell->GetObject();
        cell->Release();
        // The template, which the last row reuses, stays.
        if (row && row != rowTemplate) AppGlobals::DestroyUIObject(row, false);
    }
    // The template takes its own name again, so that a set-up finds it.
    if (rowTemplate) rowTemplate->set_name(EntryRowName(1));
    CCommonUtil::SetObjectActive(rowTemplate, false);
    rows_.clear();
}

// Relies on the controls Init found and does not look for them again.
void CModule3SubWindow::Refresh() {
    Guard([this] {
        if (!GetRoot()) return;
        ClearEntries();
        Fill();
    });
}

void CModule3SubWindow::Show() {
    Guard([this] {
        // The window that opens is the one kept.
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseAllShownExcept(GetRoot());
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
    });
}

// Clearing the rows here means that no cell keeps a pointer into the store while the window is
// closed.
void CModule3SubWindow::Close() {
    Guard([this] {
        ClearEntries();
        CWindowBase::Close();
    });
}

void CModule3SubWindow::OnCloseClicked() {
    RequestClose();
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
}

// Adds up the needs of the whole store and refuses unless everything fits; there is no partial
// take. Items need one slot per unit. Table rows are first summed by id, so that several entries
// of one id can share a place.
void CModule3SubWindow::TakeAll() {
    const CModule3EntryStore::TEntries* entries = EntryStoreEntries();
    if (!entries || entries->empty()) return;
    std::int32_t itemTotal = 0;
    std::map<std::uint16_t, std::int32_t> rowTotals;
    for (const auto& [key, entry] : *entries) {
        if (entry.Kind == TModule3Entry::kKindItem)
            itemTotal += entry.Count;
        else if (entry.Kind == TModule3Entry::kKindTableRow)
            rowTotals[entry.Id] += entry.Count;
    }
    std::int32_t placesNeeded = 0;
    // Rounds up to whole blocks: if a block held 10, a total of 25 would need 24 / 10 + 1 = 3
    // places and a total of 10 just one. A zero total is left out because the formula would count
    // one place for it.
    for (const auto& [id, total] : rowTotals)
        if (total != 0) placesNeeded += (total - 1) / kListPlaceBlock + 1;

    CMainController* mc = AppGlobals::GetMainController();
    CInventory* inventory = AppGlobals::GetInventory();
    // A missing inventory or list counts as having no room, which refuses the request as soon as
    // an entry needs a place there.
    const std::int32_t freeSlots = inventory ? inventory->CountFreeSlots() : 0;
    const CModule3Cmd69List* list = mc ? mc->GetModule3Cmd69List() : nullptr;
    const std::int32_t listFree = list ? list->FreeSlots() : 0;
    // Asked only when slots are short. A nonzero result ends here without a text; zero goes on to
    // the popup, since freeSlots is not counted again.
    if (freeSlots < itemTotal && inventory && inventory->EnsureFreeSlots(1) != 0) return;
    if (freeSlots < itemTotal || listFree < placesNeeded) {
        std::string text;
        for (std::int32_t id : kNoRoomTexts) text += CTextManager::GetText(id);
        CManagerHub* hub = AppGlobals::GetHub();
        if (CTextPopup* popup = hub ? hub->GetTextPopup() : nullptr) popup->ShowText(std::move(text), nullptr);
        return;
    }
    if (CModule17Receiver* receiver = mc ? mc->GetModule17Receiver() : nullptr) receiver->MarkPending();
    // Old gains are cleared before the request goes out, so the clearing cannot remove gains that
    // the answer brings.
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr) queue->ClearIfAny();
    if (CModule17Context* context = mc ? mc->GetModule17Context() : nullptr) context->ClearItemGains();
    CNetConnection* connection = AppGlobals::GetConnection();
    if (!connection) throw engine::NullReferenceError("module 3 entry window: no connection to send on");
    // The message names no entries, unlike the single take, which carries key, kind and id.
    connection->SendPacket(CPacketCodec::EncodeByte(kModule) + CPacketCodec::EncodeByte(kTakeAllCommand), true);
}
