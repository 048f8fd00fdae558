// The module 14 window's state, messages, requests and saved seen list.

#include "screens/module14/CModule14Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "assets/sound/CAudioClipStore.h"
#include "assets/sound/CSoundManager.h"
#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable14.h"
#include "data/tables/CDataTable21.h"
#include "engine/objects/Errors.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "feedback/CTipManager.h"
#include "feedback/CWaitIndicator.h"
#include "features/module19/CModule19Controller.h"
#include "net/CNetConnection.h"
#include "net/CPacketCodec.h"
#include "net/CPacketReader.h"
#include "net/CRequestThrottle.h"
#include "player/CPlayerInfo.h"
#include "scenes/CNamedObjectRegistry.h"
#include "screens/main/CMainWindow.h"
#include "screens/module31/CModule31Window.h"
#include "ui/CWindowRegistry.h"

// These methods are reached by name, as SendAcquire does with the text "ShowMainWindow". Renaming
// one means changing its entry here and each string that names it.
ENGINE_REGISTER(CModule14Window, ENGINE_METHOD(ShowMainWindow), ENGINE_METHOD(OnCellClick),
                ENGINE_METHOD(HighlightCell), ENGINE_METHOD(UnhighlightCell), ENGINE_METHOD(FollowClip),
                ENGINE_METHOD(OnSlideDone), ENGINE_METHOD(HideGainAnimation), ENGINE_METHOD(PreviousPage),
                ENGINE_METHOD(NextPage));

CModule14Window::CModule14Window() { destroyOnClose_ = true; }

CModule14Window::CModule14Window(const CModule14Window& other) : CWindowBase(other) { destroyOnClose_ = true; }

std::string CModule14Window::CellKey(const CDataTable14Row& row) {
    return fmt::format("{}{}", kCellKeyPrefix, row.Data().extra6);
}

void CModule14Window::Start() {
    // Start can be called repeatedly; only the first call builds the page rows.
    if (started_) return;
    started_ = true;
    StartUp();
}

void CModule14Window::StartUp() { BuildPageRows(); }

void CModule14Window::BindEvents() {
    Guard([this] {
        // The base class binds first, and Setup then adds this window's own parts.
        CWindowBase::BindEvents();
        Setup();
    });
}

// Tells visibility, not existence: while an answer is awaited, Close only switches the root off,
// and this returns false although the pages are still there.
bool CModule14Window::IsOpen() const {
    const engine::GameObject* root = GetRoot();
    return root && root->activeSelf();
}

// ---- show, close and opening

void CModule14Window::Show() {
    Guard([this] {
        if (!GetRoot()) return;
        // The pages are built from the rows once the table is there.
        if (pageRows_.empty()) BuildPageRows();
        CWindowBase::Show();
        if (CManagerHub* hub = AppGlobals::GetHub()) hub->RefreshGameState();
        startPage_ = 0;
        ComputeStartPage();
        // keepPage_ holds the current page for one showing. Otherwise the first showing after a
        // full close jumps to the first new page if there are more unlocked than seen ids, for
        // example 5 against 4, and later ones choose a start page again when the current page is
        // not among the revealed ones.
        if (!keepPage_) {
            if (firstShow_ && unlocked_.size() > seen_.size())
                JumpToFirstNewPage();
            else if (revealed_.find(static_cast<std::uint8_t>(currentPage_)) == revealed_.end())
                ComputeStartPage();
        }
        keepPage_ = false;
        RefreshPage();
        firstShow_ = false;
        // Has to come after the choice of page: it adds the unlocked ids to seen_, and the
        // comparison above would then find nothing new.
        MarkAllSeen();
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CMainWindow* main = hub->GetMainWindow()) main->Refresh();
        if (resendUse_) {
            // The flag is cleared before sending, because SendUse closes the window again and the
            // next showing must not repeat the request. The remembered page and slot go back to 0,
            // which SendUse ignores.
            resendUse_ = false;
            SendUse(lastPage_, lastSlot_);
            lastPage_ = 0;
            lastSlot_ = 0;
        }
    });
}

void CModule14Window::Close() {
    Guard([this] {
        ToggleThrottle();
        // While a server answer is due, the window is only hidden and keeps its pages, so that
        // OpenFromEvent can bring the same objects back. A full close destroys them and counts the
        // next showing as a first one.
        if (waiting_) {
            if (engine::GameObject* root = GetRoot()) root->SetActive(false);
            return;
        }
        // The page numbers are copied first, so DestroyPage may remove entries from pages_ without
        // disturbing the loop.
        std::vector<std::int32_t> numbers;
        numbers.reserve(pages_.size());
        for (const auto& [page, object] : pages_) numbers.push_back(page);
        for (std::int32_t page : numbers) DestroyPage(page);
        pages_.clear();
        cells_.clear();
        // The buttons are dropped along with the pages, so no pointer to them is kept past the
        // close.
        previousButton_ = nullptr;
        nextButton_ = nullptr;
        CWindowBase::Close();
        firstShow_ = true;
    });
}

// Brings the window back after a wait. Clearing waiting_ makes the next Close a full one, and the
// root is switched on after HideAll so that it stays visible.
void CModule14Window::OpenFromEvent() {
    Guard([this] {
        if (CWindowRegistry* registry = AppGlobals::GetWindowRegistry()) registry->HideAll();
        waiting_ = false;
        if (engine::GameObject* root = GetRoot()) root->SetActive(true);
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CNamedObjectRegistry* named = hub->GetNamedObjectRegistry()) named->RefreshAll();
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CSoundManager* sound = mc->GetSoundManager())
                if (CAudioClipStore* clips = sound->GetClipStore()) clips->ReleaseTableBundle();
        // The opening delay starts over from zero each time, and both detail views are hidden so
        // that none is left from before the wait.
        openDelay_ = true;
        openDelayTimer_ = 0.0f;
        HideDetailA();
        HideDetailB();
    });
}

// Only marks the request. Show sends it once the window is open, using the page and slot that the
// last gain message left behind.
void CModule14Window::ReopenAndResend() {
    resendUse_ = true;
    RequestOpen();
}

void CModule14Window::ShowMainWindow() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->SetVisible(true);
}

// ---- the module 14 messages

void CModule14Window::OnModule14Message(std::string_view message) {
    // Reading starts at offset 1, and the byte found there is the command that selects the case.
    CPacketReader in(message, 1);
    switch (in.ReadByte()) {
        // A count is followed by that many pairs of page and slot. They are added to what is
        // already owned, and a count of 0 or less adds nothing.
        case 3: {
            const std::int32_t n = in.ReadInt32();
            for (std::int32_t i = 0; i < n; ++i) {
                // The page is read in its own statement because C++ does not fix the order in
                // which arguments are evaluated; two reads inside one call could swap page and
                // slot.
                const std::uint8_t page = in.ReadByte();
                AddOwned(page, in.ReadByte());
            }
            break;
        }
        // One newly gained slot. Ownership is recorded before the cells are marked and refreshed,
        // so the redraw can already find it. The detail view opens for the matching row and its
        // pending level becomes the shown one.
        case 4: {
            const std::uint8_t page = in.ReadByte();
            const std::uint8_t slot = in.ReadByte();
            AddOwned(page, slot);
            MarkCellOwned(page, slot);
            if (const auto it = pageRows_.find(page); it != pageRows_.end())
                for (const CDataTable14Row* row : it->second)
                    if (row->Data().subValue == slot) {
                        ShowDetail(*row, slot);
                        AcknowledgeLevel(row->Data().id);
                    }
            PlayGainAnimation();
            RefreshPageCells();
            if (CManagerHub* hub = AppGlobals::GetHub()) hub->SetGameState(kGainedState);
            // Remembered for ReopenAndResend, which sends a use request for this very slot at the
            // next showing.
            lastPage_ = page;
            lastSlot_ = slot;
            break;
        }
        // Names the track whose bundle is to be fetched, as a signed 16-bit number. It also ends
        // the wait that SendAcquire or SendUse began with this window as owner.
        case 6: {
            const auto track = static_cast<std::int16_t>(in.ReadUInt16());
            if (CMainController* mc = AppGlobals::GetMainController())
                if (CSoundManager* sound = mc->GetSoundManager())
                    if (CAudioClipStore* clips = sound->GetClipStore()) clips->RequestTableBundle(track);
            if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->EndServerWait(this);
            break;
        }
        case 7: {
            // The message carries the whole list, so the old levels go first.
            shownLevels_.clear();
            const std::int32_t n = in.ReadInt32();
            for (std::int32_t i = 0; i < n; ++i) {
                const std::uint16_t id = in.ReadUInt16();
                const std::uint8_t level = in.ReadByte();
                // emplace keeps the first level: entry 12 sent with 3 and later with 5 stays at 3,
                // and the repeat is logged.
                if (!shownLevels_.emplace(id, level).second)
                    CScreenLogger::LogWarning(fmt::format("module 14: level of entry {} listed twice", id));
            }
            break;
        }
        // A changed level is only held back here. It replaces the shown one when AcknowledgeLevel
        // runs for the entry.
        case 8: {
            const std::uint16_t id = in.ReadUInt16();
            pendingLevels_[id] = in.ReadByte();
            break;
        }
        default: break;
    }
}

// ---- requests

void CModule14Window::Send(const std::string& message) {
    CNetConnection* connection = AppGlobals::GetConnection();
    // Throwing instead of returning stops the caller as well, so SendAcquire and SendUse do not
    // begin a wait for a message that never left.
    if (!connection) throw engine::NullReferenceError("module 14 window: no connection");
    connection->SendPacketDefault(message);
}

void CModule14Window::ToggleThrottle() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CRequestThrottle* throttle = hub->GetRequestThrottle()) throttle->ToggleMode(0);
}

void CModule14Window::SendAcquire(std::int32_t slot) {
    Guard([this, slot] {
        ToggleThrottle();
        // Four bytes: module, command, page and slot. Page and slot are cut to one byte each, so
        // they have to lie between 0 and 255.
        Send(std::string{static_cast<char>(kModule), static_cast<char>(kCmdAcquire),
                         static_cast<char>(currentPage_), static_cast<char>(slot)});
        if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginServerWait(this);
        // From here on Close only hides the window, until OpenFromEvent clears the flag.
        waiting_ = true;
        AppGlobals::PlaySound(kTapSound, false);
        Invoke("ShowMainWindow", kMainWindowDelay);
    });
}

void CModule14Window::SendUse(std::uint8_t page, std::uint8_t slot) {
    Guard([this, page, slot] {
        // 0 stands for no page or no slot, which is the state Show leaves behind after a resend.
        if (page == 0 || slot == 0) return;
        ToggleThrottle();
        Send(std::string{static_cast<char>(kModule), static_cast<char>(kCmdUse), static_cast<char>(page),
                         static_cast<char>(slot)});
        if (CWaitIndicator* wait = AppGlobals::GetWaitIndicator()) wait->BeginServerWait(this);
        // Has to be set before RequestClose, since Close decides by this flag whether to hide the
        // window or to destroy its pages.
        waiting_ = true;
        RequestClose();
    });
}

void CModule14Window::ConfirmBuy(std::int32_t slot) {
    Guard([this, slot] {
        // The row is found by its slot, as its price is: a page with a gap
        // in its slots must not price one entry and buy another.
        const CDataTable14Row* row = FindRowOnPage(slot);
        if (!row) return;
        const std::int32_t cost = ComputeCost(static_cast<std::uint32_t>(row->Data().key));
        // -1 is the sign for no price, and nothing is sent then.
        if (cost == -1) return;
        const CPlayerInfo* player = AppGlobals::GetSession();
        const std::int64_t currency = player ? player->GetCurrency1() : 0;
        // Holding exactly the cost is enough. This only spares a pointless request; the currency
        // is not reduced here.
        if (currency == 0 || currency < cost) {
            if (CTipManager* tips = AppGlobals::GetMessageUI())
                tips->ShowPlainTip(CTextManager::GetText(kTextNotEnough));
            return;
        }
        std::string m{static_cast<char>(kModule19), static_cast<char>(kCmdBuy), static_cast<char>(currentPage_),
                      static_cast<char>(slot)};
        // The row's key follows the slot, so the message names the same table 21 row that the
        // price was taken from.
        CPacketCodec::AppendUInt32(m, static_cast<std::uint32_t>(row->Data().key));
        Send(m);
    });
}

// Prices what is still missing of an entry, or returns -1 when there is no usable row or price.
// With progress 40, divisor 25 and factor 3, 60 / 25 rounds up to 3 steps, 3 * 3 / 5 rounds up to
// 2, and the price is 8.
std::int32_t CModule14Window::ComputeCost(std::uint32_t linkKey) {
    try {
        const CDataTable21* table = CTableRegistry::GetTable21();
        const CDataTable21Row* r = table ? table->FindRowByKey(static_cast<std::int32_t>(linkKey)) : nullptr;
        if (!r) {
            CScreenLogger::LogWarning(fmt::format("module 14: no table 21 row for key {}", linkKey));
            return -1;
        }
        CManagerHub* hub = AppGlobals::GetHub();
        CModule19Controller* module19 = hub ? hub->GetModule19Controller() : nullptr;
        const TModule19Entry* e = module19 ? module19->FindEntryByRow(static_cast<std::int32_t>(linkKey)) : nullptr;
        // An entry the module 19 controller does not know counts as not begun, so the full price
        // applies.
        const std::int32_t d = e ? e->Progress : 0;
        const std::uint8_t divisor = r->Data().byte11;
        const std::uint8_t factor = r->Data().byte9;
        // A divisor of 0 would make the count infinite (NaN at full
        // progress), and its conversion to an integer undefined.
        if (divisor == 0) {
            CScreenLogger::LogWarning(fmt::format("module 14: key {} has no divisor", linkKey));
            return -1;
        }
        const auto f = static_cast<std::int32_t>(
            std::ceil(static_cast<float>(100 - d) / static_cast<float>(divisor)));
        const auto g = static_cast<std::int32_t>(
            std::ceil(static_cast<float>(factor) * static_cast<float>(f) / 5.0f));
        // Full progress leaves 0 steps and a factor of 0 gives 0 as well; both end as -1 and not
        // as a free purchase.
        if (g > 0) return 4 * g;
        CScreenLogger::LogWarning(fmt::format("module 14: key {} has no positive price", linkKey));
        return -1;
    } catch (const std::exception& e) {
        CScreenLogger::LogWarning(fmt::format("module 14: price failed: {}", e.what()));
        return -1;
    }
}

const CDataTable14Row* CModule14Window::FindRow(std::int32_t page, std::int32_t slot) const {
    const auto it = pageRows_.find(page);
    if (it == pageRows_.end()) return nullptr;
    for (const CDataTable14Row* row : it->second)
        if (row->Data().subValue == slot) return row;
    return nullptr;
}

// Searches the current page and logs a miss, while FindRow stays silent and takes any page.
const CDataTable14Row* CModule14Window::FindRowOnPage(std::int32_t slot) const {
    const CDataTable14Row* row = FindRow(currentPage_, slot);
    if (!row) CScreenLogger::LogWarning(fmt::format("module 14: page {} has no slot {}", currentPage_, slot));
    return row;
}

// Returns -1 both for a slot that is not on the page and for a row without a price, so a caller
// has a single value to test.
std::int32_t CModule14Window::GetCost(std::int32_t slot) const {
    const CDataTable14Row* row = FindRowOnPage(slot);
    return row ? ComputeCost(static_cast<std::uint32_t>(row->Data().key)) : -1;
}

// ---- owned, levels, unlocked and seen ids

void CModule14Window::AddOwned(std::uint8_t page, std::uint8_t slot) {
    std::vector<std::uint8_t>& slots = owned_[page];
    // The same pair can arrive in the list and again as a gain. Keeping it once matters because
    // UpdateBadgeCount adds up the sizes of these lists.
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
}

bool CModule14Window::IsOwned(std::int32_t page, std::int32_t slot) const {
    // The test comes before the cast to a byte, which would otherwise turn page 257 into page 1.
    if (page < 0 || page > 255) return false;
    const auto it = owned_.find(static_cast<std::uint8_t>(page));
    return it != owned_.end() && std::find(it->second.begin(), it->second.end(), slot) != it->second.end();
}

void CModule14Window::AcknowledgeLevel(std::uint16_t entryId) {
    // An entry without a pending level keeps the shown one. The pending level is copied and not
    // removed, so repeating the call changes nothing.
    if (const auto it = pendingLevels_.find(entryId); it != pendingLevels_.end()) shownLevels_[entryId] = it->second;
}

void CModule14Window::RecordKey(std::int32_t key) {
    // Keys outside 16 bits are refused, as the cast would turn 65537 into entry 1.
    if (key < 0 || key > 0xFFFF) return;
    AcknowledgeLevel(static_cast<std::uint16_t>(key));
}

bool CModule14Window::ListContains(std::int32_t id) const {
    return !unlocked_.empty() && std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

std::uint8_t CModule14Window::GetShownLevel(std::uint16_t entryId) const {
    const auto it = shownLevels_.find(entryId);
    // An entry whose level was never received reads as level 0.
    return it == shownLevels_.end() ? 0 : it->second;
}

// There is no check for repeats: an id added twice counts twice in CountUnseen and in the badge.
void CModule14Window::AddUnlocked(std::int32_t unlockId) { unlocked_.push_back(unlockId); }

std::int32_t CModule14Window::CountUnseen() const {
    return static_cast<std::int32_t>(std::count_if(unlocked_.begin(), unlocked_.end(), [this](std::int32_t id) {
        return std::find(seen_.begin(), seen_.end(), id) == seen_.end();
    }));
}

bool CModule14Window::UpdateBadgeCount() {
    // The result is left in badgeCount_, which stays 0 while a module 31 tab is open or unseen ids
    // remain.
    badgeCount_ = 0;
    CManagerHub* hub = AppGlobals::GetHub();
    if (const CModule31Window* module31 = hub ? hub->GetModule31Window() : nullptr)
        if (module31->GetTab1Open() != 0 || module31->GetTab2Open() != 0) return false;
    if (CountUnseen() != 0) return false;
    std::size_t owned = 0;
    for (const auto& [page, slots] : owned_) owned += slots.size();
    // Unlocked but not owned: 7 unlocked ids with 3 and 1 owned slots on two pages give 3. The
    // sizes are made signed first, so more owned than unlocked gives a negative number and not a
    // huge one.
    badgeCount_ = static_cast<std::int32_t>(unlocked_.size()) - static_cast<std::int32_t>(owned);
    return false;
}

std::string CModule14Window::SeenKey() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    // Without a player the key would not belong to an account, so this throws; the save and load
    // methods catch it and log it.
    if (!player) throw engine::NullReferenceError("module 14 window: no local player record");
    CManagerHub* hub = AppGlobals::GetHub();
    return fmt::format("{}{}{}", player->accountId, kSeenKeyName, hub ? hub->GetKeySuffix() : std::string());
}

void CModule14Window::MarkAllSeen() {
    bool added = false;
    for (std::int32_t id : unlocked_)
        if (std::find(seen_.begin(), seen_.end(), id) == seen_.end()) {
            seen_.push_back(id);
            added = true;
        }
    // Saving is skipped when nothing was added, so reopening the window does not write the
    // preferences each time.
    if (added) SaveSeenList();
}

void CModule14Window::SaveSeenList() {
    try {
        std::string text;
        // Writes the ids that MarkAllSeen has just merged into seen_, each followed by the
        // separator. LoadSeenList cuts at ';', so both have to agree.
        for (std::int32_t id : unlocked_) fmt::format_to(std::back_inserter(text), "{}{}", id, kSeenSeparator);
        // With nothing unlocked yet, the list saved earlier stays as it is instead of being
        // replaced by an empty one.
        if (text.empty()) return;
        engine::PlayerPrefs::SetString(SeenKey(), text);
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Adds the saved ids to seen_ without clearing it. From "3;17;x;3" it takes 3 and 17, skips x as
// no number and skips the second 3 as already present.
void CModule14Window::LoadSeenList() {
    try {
        const std::string text = engine::PlayerPrefs::GetString(SeenKey());
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t cut = rest.find(';');
            const std::string_view part = rest.substr(0, cut);
            std::int32_t id = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
            // The number has to fill the whole part, so "12a" is dropped and not read as 12. Empty
            // parts fail to parse, and 0 is not accepted as an id.
            if (error == std::errc{} && end == part.data() + part.size() && id != 0 &&
                std::find(seen_.begin(), seen_.end(), id) == seen_.end())
                seen_.push_back(id);
            // The last part may lack a separator. Without this break, cut + 1 would wrap to 0,
            // nothing would be removed and the loop would not end.
            if (cut == std::string_view::npos) break;
            rest.remove_prefix(cut + 1);
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// Forgets the owned, revealed, unlocked and seen ids in memory. The saved list is untouched, so
// LoadSeenList can fill seen_ again.
void CModule14Window::Reset() {
    owned_.clear();
    revealed_.clear();
    unlocked_.clear();
    seen_.clear();
}

// Removes one matching key and reports whether there was one, so a second call for a key listed
// once returns false.
bool CModule14Window::RemovePendingIcon(std::string_view key) {
    const auto it = std::find(pendingIcons_.begin(), pendingIcons_.end(), key);
    if (it == pendingIcons_.end()) return false;
    pendingIcons_.erase(it);
    return true;
}
