// The action handlers of the event table that act on windows, items, notices
// and the marker layer.

#include "events/CMessageHandlerTable.h"

#include <charconv>
#include <string>

#include "battle/CMarkerLayer.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable02.h"
#include "data/tables/CDataTable05.h"
#include "data/tables/CItemTable.h"
#include "engine/math/Vector2.h"
#include "engine/objects/Errors.h"
#include "events/TEventContent.h"
#include "feedback/CTipManager.h"
#include "net/CRequestThrottle.h"
#include "player/CInventory.h"
#include "player/CItemMarkLists.h"
#include "player/CPlayerInfo.h"
#include "player/CSlotInfoView.h"
#include "scenes/CDialogueWindow.h"
#include "widgets/CPrefabSpawner.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module3/CModule3Sub91Window.h"
#include "screens/notices/CEventChoiceWindow.h"
#include "ui/CWindowRegistry.h"

// Turns an event's text and number fields into calls on managers fetched afresh through
// AppGlobals. A missing manager normally just skips its call. The handlers ignore the branch
// argument and answer 1 or kHandedOn; kHandedOn appears where a window receives Next1, the event
// itself or a pending mark. Order matters where a window is opened first and then given its token
// or callback. The one value stored on the handler table itself is the pending list number of the
// slot list action.
std::int32_t CMessageHandlerTable::ActionOpenWindow(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    // The value is set before OpenWindow runs below, and only when ParamB is positive, so zero or
    // a negative number leaves the window's value as it was.
    if (event.Text1 == kWindowW1 && event.ParamB > 0 && hub)
        if (CModule27Window* window = hub->GetModule27Window()) window->SetValue(event.ParamB);
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->OpenWindow(event.Text1, event.ParamA);
    // Windows other than kWindowW2 end the step here with 1. kWindowW2 goes on to take Next1,
    // which must follow the opening call above.
    if (event.Text1 != kWindowW2) return 1;
    if (hub)
        if (CModule3Sub91Window* window = hub->GetModule3Sub91Window()) window->SetPendingToken(event.Next1);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionCloseWindow(TEventContent& event, std::int32_t branch) {
    (void)branch;
    if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->CloseWindow(event.Text1);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionShowItem(TEventContent& event, std::int32_t branch) {
    (void)branch;
    const CItemTable* items = CTableRegistry::GetItemTable();
    // The range test comes before the cast because a 16-bit cast wraps: 65537 would otherwise look
    // up row 1. A missing table and an id outside 0 to 65535 both end as a null row, and then
    // nothing is shown.
    const CItemRow* row = items && event.ParamA >= 0 && event.ParamA <= 0xFFFF
                              ? items->GetRow(static_cast<std::uint16_t>(event.ParamA))
                              : nullptr;
    if (CSlotInfoView* view = CSlotInfoView::Find(); view && row) view->ShowItem(row);
    return 1;
}

// Parses Text1 twice with different strictness. The 16-bit parse picks the list to open and falls
// back to kDefaultSlotList, while the 32-bit parse decides whether the text is a number at all. So
// "70000" opens the default list, whereas "12x" or an empty text throws FormatError before the
// window opens.
std::int32_t CMessageHandlerTable::ActionOpenSlotList(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    CSlotListWindow* window = hub ? hub->GetSlotListWindow() : nullptr;
    if (!window) return kHandedOn;
    std::uint16_t list = kDefaultSlotList;
    {
        std::uint16_t parsed = 0;
        const char* begin = event.Text1.data();
        const char* end = begin + event.Text1.size();
        const auto [at, error] = std::from_chars(begin, end, parsed);
        // Both tests are needed: from_chars stops without error at the first foreign character, so
        // "12x" gives 12 with the end not reached.
        if (error == std::errc{} && at == end) list = parsed;
    }
    // The number is stored here and in the mark lists before the window opens. The throw further
    // down comes after both stores, so they keep the default even when the text is refused.
    SetPendingListId(list);
    if (CItemMarkLists* lists = hub->GetItemMarkLists()) lists->SetPendingList(list);
    // A list number that is not a 32-bit number fails the action.
    std::int32_t number = 0;
    {
        const char* begin = event.Text1.data();
        const char* end = begin + event.Text1.size();
        const auto [at, error] = std::from_chars(begin, end, number);
        if (error != std::errc{} || at != end)
            throw engine::FormatError("slot list number is not a number: " + event.Text1);
    }
    (void)number;
    window->Open(list, 0);
    CRequestThrottle* throttle = hub->GetRequestThrottle();
    // Clearing first keeps one callback per opening instead of stacking them on a reused window.
    // The callback holds a plain pointer, so the throttle has to live as long as the callback can
    // fire.
    window->onGo.Clear();
    if (throttle) window->onGo.Add([throttle] { throttle->StopMode(); });
    window->SetEventPending(true);
    if (throttle && throttle->GetMode() == 2) throttle->ToggleMode(0);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionShowModule14(TEventContent& event, std::int32_t branch) {
    (void)event;
    (void)branch;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule14Window* window = hub->GetModule14Window()) window->OpenFromEvent();
    return 1;
}

std::int32_t CMessageHandlerTable::ActionSpawnRow(TEventContent& event, std::int32_t branch) {
    (void)branch;
    const CDataTable02* table = CTableRegistry::GetTable02();
    // The same narrowed id serves the lookup and the spawn, so the row that was checked is the row
    // that gets spawned.
    const auto rowId = static_cast<std::uint16_t>(event.ParamC);
    if (!table || !table->GetRow(rowId)) return 1;
    CManagerHub* hub = AppGlobals::GetHub();
    // The marker command runs before the spawn, and only once the row is known to exist.
    if (!IsAbsent(event.Text4) && hub)
        if (CMarkerLayer* layer = hub->GetMarkerLayer()) layer->OnCommand(event.Text4);
    // ParamD and ParamE count in halves, which lets whole-number event data express half steps: 15
    // becomes 7.5.
    if (CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr)
        spawner->SpawnByTable2Row(rowId, event.Text3, event.Text2 == kKeyword4, true,
                                  static_cast<float>(event.ParamD) * 0.5f, static_cast<float>(event.ParamE) * 0.5f);
    return 1;
}

// Makes the same spawner call as ActionSpawnRow with fixed arguments, so ParamC is the only event
// field that matters here.
std::int32_t CMessageHandlerTable::ActionSpawnPlain(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    if (CPrefabSpawner* spawner = hub ? hub->GetPrefabSpawner() : nullptr)
        spawner->SpawnByTable2Row(static_cast<std::uint16_t>(event.ParamC), "", false, false, 0.0f, 0.0f);
    return 1;
}

// A dialogue line: the window shows it and holds the event's successor as
// the token it reports when the player moves on.
std::int32_t CMessageHandlerTable::ActionShowLine(TEventContent& event, std::int32_t branch) {
    (void)branch;
    if (CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow())
        dialogue->ShowLine(static_cast<std::uint16_t>(event.ParamC), event.ParamD);
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->ResetStatusDisplays();
    // The token is set last, after the line is shown and the status displays are reset, and the
    // window is fetched again rather than kept from above.
    if (CDialogueWindow* dialogue = AppGlobals::GetDialogueWindow()) dialogue->SetToken(event.Next1);
    return kHandedOn;
}

std::int32_t CMessageHandlerTable::ActionAddNotice(TEventContent& event, std::int32_t branch) {
    (void)branch;
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CEventChoiceWindow* choices = hub->GetEventChoiceWindow()) choices->AddChoice(event);
    return kHandedOn;
}

// Serves both action 81 and action 83, so a change here alters the two alike. Text2 names the
// marker, and ParamC decides between placing and removing.
std::int32_t CMessageHandlerTable::ActionPlaceMarker(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    CMarkerLayer* layer = hub ? hub->GetMarkerLayer() : nullptr;
    if (!layer || IsAbsent(event.Text2)) return 1;
    // Zero in ParamC is the removal case; with any other value the positions are given in halves,
    // so 7 stands for 3.5.
    if (event.ParamC != 0)
        layer->Place(event.Text2, event.ParamC, static_cast<float>(event.ParamD) * 0.5f,
                     static_cast<float>(event.ParamE) * 0.5f);
    else layer->Remove(event.Text2);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionRemoveMarker(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    CMarkerLayer* layer = hub ? hub->GetMarkerLayer() : nullptr;
    // Tests for empty text rather than calling IsAbsent, because IsAbsent also accepts
    // kNoneMarker, which here is the order to remove all markers.
    if (!layer || event.Text2.empty()) return 1;
    if (event.Text2 == kNoneMarker) layer->RemoveAll();
    else layer->Remove(event.Text2);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionShowTip(TEventContent& event, std::int32_t branch) {
    (void)branch;
    const CDataTable05* table = CTableRegistry::GetTable05();
    const CDataTable05Row* row = table ? table->GetRow(event.ParamC) : nullptr;
    if (!row) return 1;
    // Works on a copy, since the table row is read-only and must keep its placeholder for the next
    // tip.
    std::string text = row->Data().text;
    // Each search resumes behind the name just inserted: a placeholder at 4 and a name of 3
    // characters continue at 7. A player name that itself contains the placeholder therefore
    // cannot make the loop run forever.
    if (const CPlayerInfo* player = AppGlobals::GetSession())
        for (std::size_t at = text.find(kNamePlaceholder); at != std::string::npos;
             at = text.find(kNamePlaceholder, at + player->GetName().size()))
            text.replace(at, kNamePlaceholder.size(), player->GetName());
    if (CTipManager* tips = AppGlobals::GetMessageUI()) tips->ShowPlainTip(text);
    // An empty bag-full text would be found in every tip: only a real one is looked for.
    const std::string& bagFull = CTextManager::GetText(kBagFullTextId);
    if (!text.empty() && !bagFull.empty() && text.find(bagFull) != std::string::npos)
        if (CInventory* inventory = AppGlobals::GetInventory()) inventory->ShowFullNotice(false);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionEndThrottleMode2(TEventContent& event, std::int32_t branch) {
    (void)event;
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    // Only mode 2 is switched back to 0; a throttle in another mode is left alone.
    if (CRequestThrottle* throttle = hub ? hub->GetRequestThrottle() : nullptr; throttle && throttle->GetMode() == 2)
        throttle->ToggleMode(0);
    return 1;
}

std::int32_t CMessageHandlerTable::ActionMarkerCommand(TEventContent& event, std::int32_t branch) {
    (void)branch;
    CManagerHub* hub = AppGlobals::GetHub();
    CMarkerLayer* layer = hub ? hub->GetMarkerLayer() : nullptr;
    if (layer && !IsAbsent(event.Text4)) layer->OnCommand(event.Text4);
    return 1;
}
