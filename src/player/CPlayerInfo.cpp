/*
 * Holds the state of one player and passes changes on to the windows that display it. Values
 * arrive by three routes: setters that store and then refresh, fill methods that write the fields
 * directly so no window reacts, and message handlers that parse a packet into the record. A
 * refreshing setter narrows its argument to the field's width, stores it, stops if there is no
 * hub, and only then calls windows; the store comes first because many of those calls carry no
 * value. The constructor runs Init, which creates the three feature objects that the getters
 * dereference without a check. Two status tables share one reader and one writer, which number
 * their positions differently.
 */
#include "player/CPlayerInfo.h"

#include <algorithm>

#include "assets/CAccountSettings.h"
#include "core/AppGlobals.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTextManager.h"
#include "features/module18/CModule18State.h"
#include "features/module24/CModule24Entry.h"
#include "features/module27/CModule27Controller.h"
#include "net/CPacketReader.h"
#include "player/CModule28Data.h"
#include "player/CUnlockTree.h"
#include "screens/group/CGroupWindow.h"
#include "screens/inventory/CBagWindow.h"
#include "screens/inventory/CModule17ItemWindow.h"
#include "screens/inventory/CSlotListWindow.h"
#include "screens/main/CFlagPanelWindow.h"
#include "screens/main/CMainWindow.h"
#include "screens/module10/CModule10Window.h"
#include "screens/module12/CModule12Window.h"
#include "screens/module19/CModule19Window.h"
#include "screens/module21/CModule21Window.h"
#include "screens/module23/CModule23Window.h"
#include "screens/module43/CModule43Window.h"
#include "screens/player/CSessionInfoWindow.h"
#include "screens/ranking/CModule42ListWindow.h"
#include "screens/module27/CModule27Window.h"
#include "screens/module37/CModule37Window.h"
#include "screens/settings/COptionsWindow.h"
#include "screens/shop/CModule27DetailWindow.h"
#include "toolkit/UILabel.h"
#include "services/CGameFormula.h"
#include "features/module19/CModule19AutoTrigger.h"

// The window refreshes of the setters below run through the hub and only for
// a window that exists; each window joins at its marker as it is built, so
// until then (and always before the game scene exists) a setter only stores.

namespace {

bool HubExists() { return AppGlobals::GetHub() != nullptr; }

// Looks the hub up again on each call and gives null when either the hub or the window is absent,
// so callers test a single pointer.
CMainWindow* MainWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetMainWindow() : nullptr;
}

CSessionInfoWindow* SessionInfoWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetSessionInfoWindow() : nullptr;
}

// Folds "no hub", "no window" and "window hidden" into one null result. Use SessionInfoWindow
// instead when a hidden window must be refreshed too, as the module 19 setters do.
CSessionInfoWindow* ShownSessionInfoWindow() {
    CSessionInfoWindow* window = SessionInfoWindow();
    return window && window->IsShown() ? window : nullptr;
}

}  // namespace

CPlayerInfo::CPlayerInfo(std::uint16_t index) : index(index) { Init(); }

// Defaulted here and not in the header because the unique_ptr members point to types the header
// only forward-declares; destroying them needs the complete types included above.
CPlayerInfo::~CPlayerInfo() = default;

void CPlayerInfo::Init() {
    playerId = 0;
    level_ = 1;
    currency1_ = currency2_ = 0;
    currency3_ = 0;
    stat1_ = stat3_ = stat5_ = 0;
    // The second value of each gauge starts at 1 while the first starts at 0, matching the member
    // initializers and Reset.
    stat2_ = stat4_ = 1;
    standing_ = 0;
    SetReserve(0);
    module21Value_ = 0;
    module21Flag_ = 0;
    SetModule21Mode(0);
    module10Option_ = 0;
    exp_ = expToNextLevel_ = 0;
    noticeFlag_ = 0;
    module35Value_ = 0;
    marks_ = {};
    levelCap_ = module27Byte_ = module24FlagA_ = module24FlagB_ = module37Tier_ = 0;
    listedIds_.clear();
    battleFlag_ = 0;
    statusA_ = TStatusTable{};
    statusB_ = TStatusTable{};
    module19Flag_ = 0;
    module19Value_ = 0;
    thresholdPoints_ = 0;
    extraValue_ = 0;
    module48Count_ = 0;
    module48State_ = 0;
    intValue1_ = 0;
    intValue2_ = 1;
    reserveMax_ = 1;
    shortValues_ = {};
    intValue3_ = 1;
    grade_ = 0;
    // From here on the three pointers are never null, which GetUnlockTree, GetModule18State and
    // GetModule28Data rely on. Running Init again destroys the previous objects, so references
    // obtained from those getters would dangle.
    unlockTree_ = std::make_unique<CUnlockTree>();
    module18State_ = std::make_unique<CModule18State>();
    module28Data_ = std::make_unique<CModule28Data>();
}

// Unlike Init, this keeps the three feature objects, so references to them survive a reset.
// Because it goes through the setters, their side effects apply: dropping from level 30 to 1 sets
// the transition flag of a shown module 19 window. The gauge values fall to 0, which is never a
// rise, so neither the recovery action nor the auto trigger fires.
void CPlayerInfo::Reset() {
    playerId = 0;
    extraCount_ = 0;
    extraFlag_ = 0;
    SetName({});
    SetLevel(1);
    SetCurrency1(0);
    SetCurrency2(0);
    currency3_ = 0;
    SetStat1(0);
    SetStat2(1);
    SetStat3(0);
    SetStat4(1);
    SetStat5(0);
    caption_.clear();
    standing_ = 0;
    module21Value_ = 0;
    SetModule21Mode(0);
    intValue1_ = 0;
    SetReserve(0);
    intValue2_ = 1;
    reserveMax_ = 1;
    SetExp(0);
    SetExpToNextLevel(0);
    shortValues_ = {};
    SetNoticeFlag(0);
    intValue3_ = 1;
    marks_[0] = TMarkPair{};
    listedIds_.clear();
    battleFlag_ = 0;
    module27Byte_ = 0;
    module24FlagB_ = 0;
    statusA_ = TStatusTable{};
    statusB_ = TStatusTable{};
}

// The sum runs up to step level + 1, so level 3 passes 4 to SumStepCosts. Level 0 and negative
// levels give 0 without consulting the formula.
std::uint32_t CPlayerInfo::ComputeExpThreshold(std::int32_t level) {
    return level <= 0 ? 0u : static_cast<std::uint32_t>(CGameFormula::SumStepCosts(level + 1));
}

void CPlayerInfo::FillFromSummary(const TPlayerSummary& summary) {
    if (summary.playerId == 0) return;
    playerId = summary.playerId;
    name_ = summary.name;
    level_ = summary.level;
    module21Value_ = summary.module21Value;
    standing_ = summary.standing;
    caption_ = summary.caption;
    // The summary carries a signed value and the field is unsigned, so the bits are kept as they
    // are: -1 would be stored as 4294967295.
    exp_ = static_cast<std::uint32_t>(summary.experience);
    // The threshold is derived from the level and not transmitted, so level_ has to be assigned
    // first.
    expToNextLevel_ = ComputeExpThreshold(level_);
}

// Assigns the members directly instead of calling SetName, SetLevel or SetExp, since those would
// push another player's values into the main window.
void CPlayerInfo::FillFromModule24Entry(const CModule24Entry* entry) {
    if (!entry) return;
    playerId = entry->Id;
    name_ = entry->Name;
    level_ = entry->Level;
    standing_ = entry->TitleId;
    caption_ = entry->SecondText;
    exp_ = entry->Exp;
    expToNextLevel_ = ComputeExpThreshold(level_);
}

// Standing and caption are taken through the substituting getters, so the copy stores the
// substitutes themselves. A source standing of 0 becomes a stored 10000, and an empty caption
// becomes the localized text, after which GetCaptionText on the copy returns that text as well.
// The threshold is recomputed from the level, not copied from the other record.
void CPlayerInfo::CopyFrom(const CPlayerInfo* other) {
    if (!other) return;
    playerId = other->playerId;
    name_ = other->name_;
    level_ = other->level_;
    standing_ = other->GetStanding();
    caption_ = other->GetCaption();
    exp_ = other->exp_;
    expToNextLevel_ = ComputeExpThreshold(level_);
}

std::string CPlayerInfo::GetCaption() const {
    return caption_.empty() ? CTextManager::GetText(kEmptyCaptionText) : caption_;
}

std::string CPlayerInfo::GetDecoratedName() const {
    return CTextManager::GetText(kNameBeforeText) + name_ + CTextManager::GetText(kNameAfterText);
}

void CPlayerInfo::SetName(std::string name) {
    name_ = std::move(name);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowName(name_);
}

// The level is kept in 8 bits, so 256 would be stored as 0. The old level is saved before the
// store because the module 19 window is told only about a real change; receiving the same level
// again still refreshes the main window but leaves the transition flag alone.
void CPlayerInfo::SetLevel(std::int32_t level) {
    const std::uint8_t old = level_;
    level_ = static_cast<std::uint8_t>(level);
    if (!HubExists()) return;
    AppGlobals::GetHub()->RefreshMainWindow();
    if (CMainWindow* w = MainWindow()) w->ShowLevel(level_);
    CModule19Window* module19 = AppGlobals::GetHub()->GetModule19Window();
    if (module19 && module19->IsShown() && old != level_) module19->SetTransitionFlag(true);
}

// The 64-bit parameter lets a caller pass the full unsigned 32-bit range without a sign problem;
// higher bits are dropped by the cast.
void CPlayerInfo::SetCurrency1(std::int64_t amount) {
    currency1_ = static_cast<std::uint32_t>(amount);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowCurrency1(currency1_);
    if (CModule27Window* shop = CModule27Window::Find())
        if (UILabel* label = shop->GetCurrency1Label()) label->set_text(std::to_string(currency1_));
    // The new balance answers the pending purchase.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule27DetailWindow* detail = hub->GetModule27DetailWindow()) {
            if (UILabel* label = detail->GetCurrencyLabel()) label->set_text(std::to_string(currency1_));
            // Any call releases the lock, even one with an unchanged amount, because old and new
            // balances are not compared. The label is updated first, so the new balance is already
            // set when the lock opens.
            if (detail->GetPurchaseLock()->IsLocked()) detail->GetPurchaseLock()->Reset();
        }
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule43Window* shop = hub->GetModule43Window()) shop->SetCurrencyLabel(currency1_);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule37Window* window = hub->GetModule37Window()) window->RefreshCurrency1Label();
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshCurrency1();
}

void CPlayerInfo::SetCurrency2(std::int64_t amount) {
    currency2_ = static_cast<std::uint32_t>(amount);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowCurrency2(currency2_);
    if (CModule27Window* shop = CModule27Window::Find())
        if (UILabel* label = shop->GetCurrency2Label()) label->set_text(std::to_string(currency2_));
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule17ItemWindow* window = hub->GetModule17ItemWindow()) window->OnCurrencyChanged();
    // The bag window is refreshed only while shown, whereas the shop and item windows above are
    // updated whenever they exist.
    if (CBagWindow* bag = AppGlobals::GetBagWindow(); bag && bag->IsShown()) bag->SetCurrencyLabel(currency2_);
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CModule37Window* window = hub->GetModule37Window()) window->RefreshCurrency2Label();
    if (CModule12Window* module12 = AppGlobals::GetModule12Window()) module12->RefreshValueLabel();
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshCurrency2();
}

// Kept signed, unlike the other two amounts, and no window is refreshed.
void CPlayerInfo::SetCurrency3(std::int64_t amount) { currency3_ = static_cast<std::int32_t>(amount); }

void CPlayerInfo::SetStat1(std::int32_t value) {
    // Needed to detect a rise after the field is overwritten. Going from 10 to 25 runs the
    // recovery action; going from 25 to 10, or setting 25 again, only refreshes the windows.
    const std::uint16_t old = stat1_;
    stat1_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowStat1(stat1_);
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshBar1();
    if (CModule21Window* ranking = AppGlobals::GetHub()->GetModule21Window()) ranking->ShowStat1(stat1_);
    // A rise is the recovery the auto mode waits for.
    if (stat1_ > old)
        if (CAccountSettings* settings = AppGlobals::GetAccountSettings()) settings->RunAction(kRecoveryAckAction);
    if (CModule42ListWindow* list = AppGlobals::GetHub()->GetModule42ListWindow()) list->ShowGauge1Current(stat1_);
}

// Supplies the maximum of the gauge whose current value is stat1_. Neither setter clamps against
// the other, so the two may be called in either order, and the current value can exceed the
// maximum in between.
void CPlayerInfo::SetStat2(std::int32_t value) {
    stat2_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowStat2(stat2_);
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshBar1();
    if (CModule21Window* ranking = AppGlobals::GetHub()->GetModule21Window()) ranking->ShowStat2(stat2_);
    if (CModule42ListWindow* list = AppGlobals::GetHub()->GetModule42ListWindow()) list->ShowGauge1Max(stat2_);
}

void CPlayerInfo::SetStat3(std::int32_t value) {
    const std::uint16_t old = stat3_;
    stat3_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowStat3(stat3_);
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshBar2();
    if (CModule21Window* ranking = AppGlobals::GetHub()->GetModule21Window()) ranking->ShowStat3(stat3_);
    if (CGroupWindow* group = AppGlobals::GetHub()->GetGroupWindow()) group->GetCountRelay().SetCount(stat3_);
    // The trigger is tried only if four things hold: the value rose, auto mode is on, a trigger
    // object is found and it is enabled. The rise test keeps repeated or falling values from
    // starting it.
    if (stat3_ > old && CModule19AutoTrigger::IsAutoModeOn())
        if (CModule19AutoTrigger* trigger = CModule19AutoTrigger::Find(); trigger && trigger->enabled())
            trigger->TryTrigger(nullptr);
    if (CModule42ListWindow* list = AppGlobals::GetHub()->GetModule42ListWindow()) list->ShowGauge2Current(stat3_);
}

// Counterpart of SetStat3 for the second gauge: the group window's relay receives this value as
// the limit and stat3_ as the count.
void CPlayerInfo::SetStat4(std::int32_t value) {
    stat4_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowStat4(stat4_);
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshBar2();
    if (CModule21Window* ranking = AppGlobals::GetHub()->GetModule21Window()) ranking->ShowStat4(stat4_);
    if (CGroupWindow* group = AppGlobals::GetHub()->GetGroupWindow()) group->GetCountRelay().SetLimit(stat4_);
    if (CModule42ListWindow* list = AppGlobals::GetHub()->GetModule42ListWindow()) list->ShowGauge2Max(stat4_);
}

void CPlayerInfo::SetStat5(std::int32_t value) {
    stat5_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CFlagPanelWindow* panel = AppGlobals::GetHub()->GetFlagPanelWindow(); panel && panel->IsShown())
        panel->RefreshPlayerBadge();
    if (CMainWindow* w = MainWindow()) w->Refresh();
}

// This setter refreshes the progress bar; SetReserveMax only stores its value.
void CPlayerInfo::SetReserve(std::int32_t value) {
    reserve_ = static_cast<std::uint16_t>(value);
    if (!HubExists()) return;
    if (CModule23Window* profile = AppGlobals::GetHub()->GetModule23Window()) profile->RefreshProgressBar();
}

// The window receives the previous mode, since the new one is already in the record and readable
// through GetModule21Mode. The call is made even when both are equal, so the receiver has to
// compare them itself if it cares.
void CPlayerInfo::SetModule21Mode(std::int32_t value) {
    const std::uint8_t old = module21Mode_;
    module21Mode_ = static_cast<std::uint8_t>(value);
    if (!HubExists()) return;
    if (CModule21Window* ranking = AppGlobals::GetHub()->GetModule21Window()) ranking->OnMarkerLevelChanged(old);
}

void CPlayerInfo::SetModule10Option(std::int32_t value) {
    module10Option_ = static_cast<std::uint8_t>(value);
    if (!HubExists()) return;
    if (CModule10Window* map = AppGlobals::GetHub()->GetModule10Window()) map->ShowAttempts();
}

void CPlayerInfo::SetExp(std::int64_t value) {
    exp_ = static_cast<std::uint32_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) {
        w->ShowExpGauge();
        w->ShowExpToNextLevel();
    }
}

void CPlayerInfo::SetExpToNextLevel(std::int64_t value) {
    expToNextLevel_ = static_cast<std::uint32_t>(value);
    if (!HubExists()) return;
    if (CMainWindow* w = MainWindow()) w->ShowExpGauge();
}

void CPlayerInfo::SetNoticeFlag(std::int32_t value) {
    noticeFlag_ = static_cast<std::uint16_t>(value);
    // Only a nonzero flag acts on the options window, by hiding the button. Setting the flag back
    // to 0 stores it but does not show the button again from here.
    if (noticeFlag_ == 0 || !HubExists()) return;
    if (COptionsWindow* options = AppGlobals::GetHub()->GetOptionsWindow()) options->SetSocialButtonVisible(false);
}

void CPlayerInfo::SetModule19Flag(std::int32_t value) {
    try {
        module19Flag_ = static_cast<std::uint8_t>(value);
        // Windows are refreshed only when this record is the session's own; on another player's
        // record the value is just stored. The store has already happened, so an exception from a
        // window is logged and the new value remains.
        if (!HubExists() || AppGlobals::GetSession() != this) return;
        if (CModule19Window* module19 = AppGlobals::GetHub()->GetModule19Window()) module19->RefreshSessionMarks();
        if (CSessionInfoWindow* window = SessionInfoWindow()) window->RefreshBadges();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

// Follows the same rule as SetModule19Flag. StoreModule19Value is the variant to use when no
// window may react.
void CPlayerInfo::SetModule19Value(std::int32_t value) {
    try {
        module19Value_ = value;
        if (!HubExists() || AppGlobals::GetSession() != this) return;
        if (CModule19Window* module19 = AppGlobals::GetHub()->GetModule19Window()) module19->RefreshSessionMarks();
        if (CSessionInfoWindow* window = SessionInfoWindow()) window->RefreshBadges();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

// A null argument is ignored, which preserves the rule that the owned object always exists. A
// non-null one destroys the current tree, so references from GetUnlockTree must not be kept across
// this call. The next two setters behave alike.
void CPlayerInfo::SetUnlockTree(std::unique_ptr<CUnlockTree> tree) {
    if (tree) unlockTree_ = std::move(tree);
}
void CPlayerInfo::SetModule18State(std::unique_ptr<CModule18State> state) {
    if (state) module18State_ = std::move(state);
}
void CPlayerInfo::SetModule28Data(std::unique_ptr<CModule28Data> data) {
    if (data) module28Data_ = std::move(data);
}

void CPlayerInfo::AddListedId(std::int32_t id) {
    try {
        // Zero and ids already present are dropped silently, so the vector stays free of
        // duplicates and in order of arrival. The test is a linear search, making each insertion
        // proportional to the list's length.
        if (id == 0 || IsListedId(id)) return;
        listedIds_.push_back(id);
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

bool CPlayerInfo::IsListedId(std::int32_t id) const {
    return id != 0 && std::find(listedIds_.begin(), listedIds_.end(), id) != listedIds_.end();
}

// Flag positions count from 1, eight to a byte, lowest bit first, starting at flags[1]. Position
// 10 gives (10 - 1) / 8 + 1 = 2 and (10 - 1) % 8 = 1, so bit 1 of flags[2]; position 40 is bit 7
// of flags[5]. Position 41 reads values[1] and position 70 reads values[30]. Element 0 of both
// arrays is not reachable from here.
std::uint8_t CPlayerInfo::ReadStatus(const TStatusTable& table, std::int32_t position) {
    if (position >= 1 && position <= 40)
        return static_cast<std::uint8_t>((table.flags[static_cast<std::size_t>((position - 1) / 8 + 1)] >>
                                          ((position - 1) % 8)) & 1);
    if (position >= 41 && position <= 70) return table.values[static_cast<std::size_t>(position - 40)];
    return kUnknownStatus;
}

// Positions here number whole bytes, not the entries ReadStatus numbers. Writing position 2
// replaces all eight flags read at 9 to 16, and writing position 6 sets values[1], which is read
// at 41. For value bytes the write position is therefore the read position minus 35: 70 is written
// at 35. Anything outside 0 to 35 is ignored, which keeps the indexes inside the arrays.
void CPlayerInfo::WriteStatus(TStatusTable& table, std::int32_t position, std::int32_t value) {
    if (position >= 0 && position <= 5) table.flags[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(value);
    else if (position >= 6 && position <= 35)
        table.values[static_cast<std::size_t>(position - 5)] = static_cast<std::uint8_t>(value);
}

std::uint8_t CPlayerInfo::GetStatusA(std::int32_t position) const { return ReadStatus(statusA_, position); }
std::uint8_t CPlayerInfo::GetStatusB(std::int32_t position) const { return ReadStatus(statusB_, position); }
void CPlayerInfo::SetStatusByteA(std::int32_t position, std::int32_t value) {
    try {
        WriteStatus(statusA_, position, value);
        if (!HubExists()) return;
        // The pending entry is refreshed whether or not the shop is shown; the shop's entries only
        // while it is. Both run even if the position was out of range and nothing was written.
        if (CModule27Controller* module27 = CModule27Controller::Find()) module27->RefreshPendingEntry();
        if (CModule27Window* shop = CModule27Window::Find(); shop && shop->IsShown()) shop->RefreshEntries();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

void CPlayerInfo::SetStatusByteB(std::int32_t position, std::int32_t value) {
    try {
        WriteStatus(statusB_, position, value);
        if (!HubExists()) return;
        // The second table affects only the module 39 entries, so the controller is not involved
        // as it is for the first table.
        if (CModule27Window* shop = CModule27Window::Find(); shop && shop->IsShown()) shop->RefreshModule39Entries();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

void CPlayerInfo::OnMarkValuesMessage(std::string_view message) {
    try {
        CPacketReader in(message);
        // All three pairs are read into a temporary first. If a read throws partway, marks_ has
        // not been touched and the record keeps its earlier values.
        std::array<TMarkPair, 3> pending{};
        for (TMarkPair& mark : pending) {
            mark.pendingValue = in.ReadInt32();
            mark.pendingFlag = in.ReadByte();
        }
        for (std::size_t i = 0; i < marks_.size(); ++i) {
            TMarkPair& mark = marks_[i];
            mark.pendingValue = pending[i].pendingValue;
            mark.pendingFlag = pending[i].pendingFlag;
            // Detects a mark that was set and is now cleared, so it must run before mark.value is
            // overwritten below. If marks_[1].value is 7 and the message brings 0, tab 2 is
            // requested, tabs being counted from 1. A mark that was already 0, or that changes to
            // another nonzero value, requests nothing.
            if (mark.value != 0 && mark.pendingValue == 0 && HubExists())
                if (CSlotListWindow* window = AppGlobals::GetHub()->GetSlotListWindow())
                    window->RequestTab(static_cast<std::int32_t>(i) + 1);
            // The message's values become current at once, so pending and current are equal
            // afterwards; they differ only when the separate setters are used.
            mark.value = mark.pendingValue;
            mark.flag = mark.pendingFlag;
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

void CPlayerInfo::OnCaptionMessage(std::string_view message) {
    try {
        CPacketReader in(message);
        caption_ = in.ReadText();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(nullptr, e);
    }
}

void CPlayerInfo::OnModule48Update(std::string_view message) {
    CPacketReader in(message);
    // Both fields are read before either is stored, so a read that throws cannot leave a new count
    // beside an old state. There is no catch here, so the exception reaches the caller.
    const std::int32_t count = in.ReadInt32();
    const std::uint8_t state = in.ReadByte();
    module48Count_ = count;
    module48State_ = state;
    if (!HubExists()) return;
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshKind20Rows();
}

// Short form of the update: it carries only the state byte, and the stored count stays as it was.
// The same rows are refreshed, and only while the window is shown.
void CPlayerInfo::OnModule48State(std::string_view message) {
    CPacketReader in(message);
    module48State_ = in.ReadByte();
    if (!HubExists()) return;
    if (CSessionInfoWindow* window = ShownSessionInfoWindow()) window->RefreshKind20Rows();
}
