/*
 * Takes module 3 messages apart and keeps the keyed map of entries in step with them.
 * HandleMessage picks a handler by the command byte, and the handler reads its fields in wire
 * order from the one reader it is passed. The list, update, taken and removed handlers change the
 * map and then call RefreshViews, so a view that reads GetEntries finds the new state. An update
 * also drives the item gain queue, the module 17 flags and the tips, while a notice only composes
 * a text and leaves the map alone.
 */
#include "features/module3/CModule3EntryStore.h"

#include <fmt/format.h>

#include <string>

#include "battle/CBattleController.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable01.h"
#include "data/tables/CItemTable.h"
#include "engine/objects/Errors.h"
#include "features/module17/CModule17Context.h"
#include "features/module17/CModule17Presenter.h"
#include "features/module17/CModule17Receiver.h"
#include "features/module3/CItemGainQueue.h"
#include "feedback/CTipManager.h"
#include "net/CPacketReader.h"
#include "player/CInventory.h"
#include "screens/main/CMainWindow.h"
#include "screens/module17/CModule17Window.h"
#include "screens/module3/CModule3SubListWindow.h"
#include "screens/module3/CModule3SubWindow.h"
#include "ui/CTextPopup.h"

ENGINE_REGISTER(CModule3EntryStore);

namespace {

constexpr std::uint8_t kCmdList = 60;
constexpr std::uint8_t kCmdUpdate = 61;
constexpr std::uint8_t kCmdTaken = 63;
constexpr std::uint8_t kCmdNotice = 65;
constexpr std::uint8_t kCmdRemoved = 66;

// Around the gain tip's name and count.
constexpr std::string_view kGainTipBefore = "";
constexpr std::string_view kGainTipBeforeCount = " x";
constexpr std::string_view kGainTipSeparator = " ";
constexpr std::int32_t kGainTipTail = 100237;
// Joined in this order, with nothing between them, into the single tip of a grade 2 item entry.
constexpr std::int32_t kFullBagTexts[] = {1800029, 1800003, 1800030, 1800032};
constexpr std::int32_t kNoticeJoin = 1800003;
constexpr std::int32_t kNoticeMiddle = 1600012;
constexpr std::int32_t kNoticeFormOneTail = 1800006;
constexpr std::int32_t kNoticeFormTwoMiddle = 1800004;
constexpr std::int32_t kNoticeFormTwoTail = 1800005;

const std::string& Text(std::int32_t id) { return CTextManager::GetText(id); }

// Grades 1, 2 and 5 leave the gain queue waiting; another grade, such as 0 or 3, begins it at
// once.
bool StartsQueue(std::uint8_t grade) { return grade != 1 && grade != 2 && grade != 5; }

}  // namespace

// Reads five bytes: kind, a 16-bit id, count and grade. Separate statements fix the order of the
// reads, which must match the message.
TModule3Entry TModule3Entry::ReadFrom(CPacketReader& in) {
    TModule3Entry entry;
    entry.Kind = in.ReadByte();
    entry.Id = in.ReadUInt16();
    entry.Count = in.ReadByte();
    entry.Grade = in.ReadByte();
    return entry;
}

void CModule3EntryStore::Awake() {
    CMainController::RegisterPart(CMainController::EPart::Module3EntryStore, this);
}

CModule3EntryStore* CModule3EntryStore::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetModule3EntryStore() : nullptr;
}

void CModule3EntryStore::HandleMessage(std::string_view message) {
    // A message without a command byte is dropped here, because message[1] below would read past
    // its end.
    if (message.size() < 2) return;
    CPacketReader in(message, 2);
    switch (static_cast<std::uint8_t>(message[1])) {
    case kCmdList: OnEntryList(in); return;
    case kCmdUpdate: OnEntryUpdate(in); return;
    case kCmdTaken: OnEntryTaken(in); return;
    case kCmdNotice: OnNotice(in); return;
    case kCmdRemoved: OnEntryRemoved(in); return;
    default: return;
    }
}

void CModule3EntryStore::OnEntryList(CPacketReader& in) {
    const std::int32_t count = in.ReadInt32();
    // The list replaces the whole map. A count of 0 or less therefore leaves it empty, and the
    // views are still refreshed.
    entries_.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t key = in.ReadInt32();
        const TModule3Entry entry = TModule3Entry::ReadFrom(in);
        // emplace does not overwrite, so a repeated key is noticed and ends the handler with an
        // error. Entries read up to then stay in the map, and the steps below the loop are not
        // reached.
        if (!entries_.emplace(key, entry).second)
            throw engine::ArgumentError(fmt::format("module 3 entry list: key {} given twice", key));
    }
    CMainController* mc = AppGlobals::GetMainController();
    // Waiting gains were queued under keys of the replaced list, so they go with it.
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr) queue->ClearGains();
    RefreshViews();
}

void CModule3EntryStore::OnEntryUpdate(CPacketReader& in) {
    const std::int32_t key = in.ReadInt32();
    const TModule3Entry entry = TModule3Entry::ReadFrom(in);
    const std::uint8_t gain = in.ReadByte();
    const bool tip = in.ReadBool();
    const bool tipFlag = in.ReadBool();

    CMainController* mc = AppGlobals::GetMainController();
    CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr;
    // Only a table row entry marked as a gain is queued. While the module 17 context is blocked
    // the context takes it, otherwise the queue does, before Begin may start that queue.
    if (gain == 1 && entry.Kind == TModule3Entry::kKindTableRow) {
        CModule17Context* context = mc ? mc->GetModule17Context() : nullptr;
        if (context && context->IsBlocked()) context->QueueItemGain(key, entry.Id, entry.Count);
        else if (queue) queue->Add(entry.Id, entry.Count, key);
        if (queue && StartsQueue(entry.Grade)) queue->Begin(0);
    }
    // A known key has its entry replaced as a whole and a new key is added, unlike in the list,
    // where a repeated key is an error.
    entries_[key] = entry;
    RefreshViews();

    // Item entries act by grade: 2 and 8 set the notice flag when the inventory has no free slot,
    // 1 sets the second flag, and 2 also shows a tip. Grade 2 with three free slots thus gives the
    // tip but no flag.
    if (entry.Kind == TModule3Entry::kKindItem) {
        CModule17Presenter* presenter = mc ? mc->GetModule17Presenter() : nullptr;
        if ((entry.Grade == 2 || entry.Grade == 8) && presenter) {
            CInventory* inventory = AppGlobals::GetInventory();
            if (inventory && inventory->CountFreeSlots() == 0) {
                // Outside a shown battle, waiting module 17 entries show first and set the flag as they close.
                CManagerHub* hub = AppGlobals::GetHub();
                const CBattleController* battle = hub ? hub->GetBattleController() : nullptr;
                CModule17Window* window = hub ? hub->GetModule17Window() : nullptr;
                if (battle && !battle->IsBattleShown() && window && window->IsAvailable() > 0) {
                    // The callback runs later, when the window closes, so it holds a Ref and asks
                    // it for the presenter again instead of keeping a bare pointer. A null answer
                    // skips the flag.
                    engine::Ref<CModule17Presenter> owner(presenter);
                    window->OpenFor(
                        [owner] {
                            if (CModule17Presenter* p = owner.get()) p->GetFlags().SetNoticeFlag();
                        },
                        false);
                } else {
                    presenter->GetFlags().SetNoticeFlag();
                }
            }
        }
        if (entry.Grade == 1 && presenter) presenter->GetFlags().SetSecondFlag();
        if (entry.Grade == 2) {
            // This tip does not depend on the free slots counted above.
            if (CTipManager* tips = AppGlobals::GetMessageUI()) {
                std::string text;
                for (std::int32_t id : kFullBagTexts) text += Text(id);
                tips->ShowPlainTip(text);
            }
        }
    }
    if (tip) ShowGainTip(entry, tipFlag);
}

// The kind decides which table names the entry. With another kind, a missing table or a missing
// row the name stays empty, and the tip is shown all the same.
void CModule3EntryStore::ShowGainTip(const TModule3Entry& entry, bool flag) {
    CTipManager* tips = AppGlobals::GetMessageUI();
    if (!tips) return;
    std::string name;
    if (entry.Kind == TModule3Entry::kKindItem) {
        if (const CItemTable* items = CTableRegistry::GetItemTable())
            if (const CItemRow* row = items->GetRow(entry.Id)) name = row->Data().name;
    } else if (entry.Kind == TModule3Entry::kKindTableRow) {
        if (const CDataTable01* table = CTableRegistry::GetTable01())
            if (const CDataTable01Row* row = table->GetRow(entry.Id)) name = row->Data().name;
    }
    // The count is an unsigned byte, which fmt prints as a number and not as a character: name
    // "Ore" and count 3 give "Ore x3", a space and the tail text.
    tips->ShowTip(fmt::format("{}{}{}{}{}{}", kGainTipBefore, name, kGainTipBeforeCount, entry.Count,
                              kGainTipSeparator, Text(kGainTipTail)),
                  flag);
}

void CModule3EntryStore::OnEntryTaken(CPacketReader& in) {
    const std::int32_t key = in.ReadInt32();
    const std::uint8_t view = in.ReadByte();
    CMainController* mc = AppGlobals::GetMainController();
    if (CItemGainQueue* queue = mc ? mc->GetItemGainQueue() : nullptr) queue->RemoveGain(key);
    // The popup moves on while the taken entry is still in the map; the erase follows.
    if (view == 1)
        if (CModule3SubListWindow* popup = CModule3SubListWindow::Find()) popup->ShowNextIfOpen();
    // Erasing a key that is not in the map does nothing, so a repeated message is harmless to the
    // map.
    entries_.erase(key);
    RefreshViews();
}

void CModule3EntryStore::OnNotice(CPacketReader& in) {
    const std::uint8_t form = in.ReadByte();
    const std::uint8_t index = in.ReadByte();
    // The index comes from the message and must be 0, 1 or 2; a larger one would read past the id
    // array.
    if (index >= kNoticeTextIds.size())
        throw engine::IndexOutOfRangeError(fmt::format("module 3 notice: text index {}", index));
    const std::int32_t t = kNoticeTextIds[index];
    std::string text;
    // Form 2 names the chosen text twice: index 1 joins texts 1800002, 1800003, 1600012, 1800004,
    // 1800002 and 1800005. A form other than 1 or 2 leaves the text empty, and the popup is still
    // asked to show it.
    if (form == 1) {
        text = Text(t) + Text(kNoticeJoin) + Text(kNoticeMiddle) + Text(kNoticeFormOneTail);
    } else if (form == 2) {
        text = Text(t) + Text(kNoticeJoin) + Text(kNoticeMiddle) + Text(kNoticeFormTwoMiddle) + Text(t) +
               Text(kNoticeFormTwoTail);
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (CTextPopup* popup = hub ? hub->GetTextPopup() : nullptr) popup->ShowText(std::move(text), nullptr);
}

// Drops the entry only; unlike OnEntryTaken, it touches neither the gain queue nor the popup.
void CModule3EntryStore::OnEntryRemoved(CPacketReader& in) {
    entries_.erase(in.ReadInt32());
    RefreshViews();
}

void CModule3EntryStore::Clear() {
    entries_.clear();
    RefreshViews();
}

// Each view is optional and skipped when absent, but without the hub the method ends before the
// receiver too. The receiver runs last, after the window and the count button have been refreshed.
void CModule3EntryStore::RefreshViews() {
    CManagerHub* hub = AppGlobals::GetHub();
    if (!hub) return;
    if (CModule3SubWindow* window = hub->GetModule3SubWindow()) window->Refresh();
    if (CMainWindow* main = hub->GetMainWindow()) main->RefreshCountButton();
    if (CModule17Receiver* receiver = CModule17Receiver::Find()) receiver->RunPending();
}
