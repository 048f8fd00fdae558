/*
 * Keeps a record for each row the player has unlocked or given a value, and answers whether rows
 * can be opened. Server messages enter through OnModule7, which logs exceptions from
 * HandleModule7; that reads the fields and calls SetUnlocked, SetValue and SetMark. The set and
 * full-state commands then call OnChanged, which rebuilds orderedEntries_ and refreshes the
 * screens. The prerequisite queries rest on GetEntryState, where only state 2 counts as unlocked.
 * The static checks need no instance and work from table 07 and, where needed, the session's
 * player. After Release the three setters do nothing.
 */
#include "player/CUnlockTree.h"

#include <algorithm>
#include <exception>

#include "battle/CLayoutGridPanel.h"
#include "core/AppGlobals.h"
#include "core/CIdleMonitor.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "data/CTableRegistry.h"
#include "data/CTextManager.h"
#include "data/tables/CDataTable07.h"
#include "data/tables/CDataTable14.h"
#include "engine/objects/GameObject.h"
#include "events/CStateRefresher.h"
#include "features/module18/CModule18State.h"
#include "features/module37/CModule37Controller.h"
#include "feedback/CTipManager.h"
#include "net/CPacketReader.h"
#include "net/CRequestThrottle.h"
#include "player/CPlayerInfo.h"
#include "screens/main/CFeatureEntryButton.h"
#include "screens/module14/CModule14Window.h"
#include "screens/module3/CModule3Cmd103Window.h"
#include "toolkit/UILabel.h"
#include "widgets/CIdOverlay.h"

namespace {

void ShowUnlockLevelTip() {
    if (CTipManager* tips = AppGlobals::GetMessageUI())
        tips->ShowPlainTip(CTextManager::GetText(CUnlockTree::kLevelTextId));
}

void RefreshUnlockLayout() {
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CLayoutGridPanel* panel = hub->GetLayoutGridPanel()) panel->Refresh(false);
}

// Group g's bit i names the row of serial number 8 * (g - 1) + i + 1; bits
// without a row are skipped.
template <class Apply>
void ReadUnlockSerialGroups(CPacketReader& reader, const CDataTable07* table, Apply&& apply) {
    // Each group takes 3 bytes: a 16-bit group number and one byte of bits. Group 2 with bits 0x05
    // has bits 0 and 2 set, which gives the serials 8 * 1 + 0 + 1 = 9 and 8 * 1 + 2 + 1 = 11.
    const std::uint16_t count = reader.ReadUInt16Count(3);
    for (std::uint16_t n = 0; n < count; ++n) {
        const auto group = static_cast<std::int16_t>(reader.ReadUInt16());
        const std::uint8_t bits = reader.ReadByte();
        for (int i = 0; i < 8; ++i) {
            if (!(bits & (1u << i))) continue;
            const std::int32_t serial = 8 * (group - 1) + i + 1;
            // The callback gets the row's id, not its serial number. Without a table the bytes are
            // still read, so the reader stands at the right place for the next section.
            if (const CDataTable07Row* row = table ? table->GetRowBySerial(serial) : nullptr) apply(row->Data().id);
        }
    }
}

}  // namespace

void TUnlockCellView::SetLabel(std::string_view text, bool show) {
    UILabel* target = label.get();
    if (!target) return;
    if (show) target->set_text(std::string(text));
    // Hiding leaves the old text in the label; Clear also empties it.
    target->gameObject()->SetActive(show);
}

void TUnlockCellView::ShowSecond(bool show, bool condition) {
    // Only showing depends on the condition. A refused request leaves the mark as it was, shown or
    // hidden.
    if (show && !condition) return;
    if (engine::GameObject* go = second.get()) go->SetActive(show);
}

void TUnlockCellView::ShowThird(bool show) {
    if (engine::GameObject* go = third.get()) go->SetActive(show);
}

void TUnlockCellView::Clear() {
    if (UILabel* target = label.get()) {
        target->set_text(std::string());
        target->gameObject()->SetActive(false);
    }
    ShowSecond(false);
    ShowThird(false);
    valueA = 0;
    valueB = 0;
}

const TUnlockEntry* CUnlockTree::GetEntry(std::int32_t id) const {
    // The returned pointer leads into entries_ and holds until that entry is erased, so do not
    // keep it across SetUnlocked, SetValue or Reset.
    const auto it = entries_.find(static_cast<std::uint32_t>(id));
    return it == entries_.end() ? nullptr : &it->second;
}

std::int32_t CUnlockTree::GetEntryState(std::int32_t id) const noexcept {
    const TUnlockEntry* entry = GetEntry(id);
    if (!entry) return 0;
    return entry->unlocked ? 2 : 1;
}

bool CUnlockTree::IsMarked(std::int32_t id) const noexcept {
    const auto it = marks_.find(static_cast<std::uint32_t>(id));
    // A stored false and a missing id mean the same, since SetMark writes false instead of
    // erasing.
    return it != marks_.end() && it->second;
}

bool CUnlockTree::ArePrerequisitesUnlocked(std::int32_t id) const {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return false;
    const auto prerequisites = table->GetPrerequisites(id);
    if (!prerequisites) return true;
    // Element 0 is skipped here, as in the other walks over this list, and a 0 among the rest
    // names no row. Only the direct prerequisites are tested; IsChainUnlocked also follows theirs.
    for (std::size_t i = 1; i < prerequisites->size(); ++i) {
        const std::uint16_t prerequisite = (*prerequisites)[i];
        if (prerequisite != 0 && GetEntryState(prerequisite) != 2) return false;
    }
    return true;
}

bool CUnlockTree::IsChainUnlocked(std::int32_t id, bool includeSelf) const {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return false;
    // The chain is both the work queue and the set of rows already seen: new ids go to the end,
    // and the find below keeps duplicates out. If 10 needs 4 and 7, and 7 needs 4, it grows to
    // {10, 4, 7} and stops there.
    std::vector<std::int32_t> chain{id};
    std::int32_t expanding = id;
    try {
        // The counter i is the number of expansions and also the index of the row to expand next,
        // so reaching the chain's size means nothing is left. Rows still waiting when the limit is
        // hit are not expanded, but they are tested below.
        for (int i = 1; expanding != 0 && i <= kMaxChainExpansions; ++i) {
            if (const auto prerequisites = table->GetPrerequisites(expanding))
                for (std::size_t p = 1; p < prerequisites->size(); ++p) {
                    const std::int32_t next = (*prerequisites)[p];
                    if (next != 0 && std::find(chain.begin(), chain.end(), next) == chain.end()) chain.push_back(next);
                }
            if (static_cast<std::size_t>(i) >= chain.size()) break;
            expanding = chain[static_cast<std::size_t>(i)];
        }
    } catch (const std::exception& e) {
        CScreenLogger::LogException(std::string(kChainErrorPrefix) + std::to_string(expanding), e);
    }
    // Index 0 holds the id itself, so starting at 1 leaves it out.
    for (std::size_t i = includeSelf ? 0 : 1; i < chain.size(); ++i)
        if (GetEntryState(chain[i]) != 2) return false;
    return true;
}

bool CUnlockTree::HasValue(std::int32_t id, std::uint8_t value, bool checkPrerequisites) const {
    const TUnlockEntry* entry = GetEntry(id);
    // A missing entry does not count as value 0: asking for 0 gives false here.
    if (!entry) return false;
    if (checkPrerequisites && !ArePrerequisitesUnlocked(id)) return false;
    return entry->value == value;
}

bool CUnlockTree::CheckLevel(std::uint8_t level, std::int32_t id, bool showMessage) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return false;
    if (table->GetRequiredLevel(id) <= level) return true;
    if (showMessage) ShowUnlockLevelTip();
    return false;
}

bool CUnlockTree::IsRowOpen(std::int32_t id) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(id) : nullptr;
    return row && row->Data().key3 == 0;
}

// The first check that fails decides. A failure at threshold B stays silent even with showMessage
// set. With a required level of 30, level 30 passes and 29 fails.
bool CUnlockTree::CanUnlock(std::uint8_t level, std::uint8_t valueA, std::uint8_t valueB, std::int32_t id,
                            bool showMessage) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(id) : nullptr;
    if (!row) return false;
    const TDataTable07Row& data = row->Data();
    if (data.requiredLevel > level) {
        if (showMessage) ShowUnlockLevelTip();
        return false;
    }
    const CPlayerInfo* player = AppGlobals::GetSession();
    // The mark comes from the session player's tree. Without a session the row counts as unmarked,
    // so threshold B applies.
    const bool marked = player && player->GetUnlockTree().IsMarked(id);
    if (!marked && valueB < data.thresholdB) return false;
    if (valueA >= data.thresholdA) return true;
    if (showMessage)
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CModule3Cmd103Window* window = hub->GetModule3Cmd103Window()) {
                window->SetFlag(true);
                window->SetValues(1, 0);
            }
    return false;
}

bool CUnlockTree::MatchesModule18Step(std::int32_t id) {
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(id) : nullptr;
    if (!row) return false;
    const TDataTable07Row& data = row->Data();
    if (data.pairKeyA == 0) return true;
    const CPlayerInfo* player = AppGlobals::GetSession();
    if (!player) return false;
    const CModule18Data& step = player->GetModule18State().GetData();
    // Only the low 16 bits of GateId take part in the comparison.
    return data.pairKeyB == static_cast<std::uint16_t>(step.GateId) && data.pairKeyA == step.StepId;
}

std::int32_t CUnlockTree::CountAvailable(bool onlyGroupRows) const {
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (!table) return 0;
    std::int32_t count = 0;
    // Serial numbers run from 1 up to and including RowCount, and the walk ends early once the
    // limit is reached.
    for (std::size_t serial = 1; serial <= table->RowCount() && count < kMaxAvailable; ++serial) {
        const CDataTable07Row* row = table->GetRowBySerial(static_cast<std::int32_t>(serial));
        if (!row) continue;
        const TDataTable07Row& data = row->Data();
        if (data.id == 0) continue;
        if (onlyGroupRows && data.key3 == 0) continue;
        // The prerequisites as the table gives them (16-bit ids).
        bool ready = true;
        if (const auto prerequisites = table->GetPrerequisites(data.id))
            for (std::size_t p = 1; p < prerequisites->size(); ++p)
                if ((*prerequisites)[p] != 0 && !IsChainUnlocked((*prerequisites)[p], true)) ready = false;
        // When the prerequisites' chains are unlocked, the row's own chain can fail only at the
        // row itself, so this test picks the rows not yet unlocked. A row with unlocked
        // prerequisites and no entry has state 0 and is counted.
        if (ready && data.closed == 0 && !IsChainUnlocked(data.id, true)) ++count;
    }
    return count;
}

// Unlocking sets the value to 0, for an existing entry as for a new one. Locking an existing entry
// erases it together with its value and returns before the refreshes below, so the caller has to
// follow with OnChanged, as the set command does.
void CUnlockTree::SetUnlocked(std::int32_t id, bool unlocked, bool refreshLayout) {
    if (released_) return;
    const CDataTable07* table = CTableRegistry::GetTable07();
    if (const CDataTable07Row* row = table ? table->GetRow(id) : nullptr) {
        // The key is taken from the table row, so an id unknown to table 07 creates no entry.
        const auto key = static_cast<std::uint32_t>(row->Data().id);
        const auto it = entries_.find(key);
        if (it != entries_.end()) {
            if (!unlocked) {
                entries_.erase(it);
                return;
            }
            it->second.value = 0;
            it->second.unlocked = true;
        } else if (unlocked) {
            entries_.emplace(key, TUnlockEntry{key, 0, true});
        }
    }
    CManagerHub* hub = AppGlobals::GetHub();
    if (hub)
        if (CRequestThrottle* throttle = hub->GetRequestThrottle()) throttle->ToggleMode(0);
    if (refreshLayout) RefreshUnlockLayout();
    if (hub) hub->RefreshMainWindow();
    // An id of table 14 joins the module 14 window's list and refreshes the
    // main window; the module 37 controller hears of every opened id.
    if (unlocked && hub)
        if (const CDataTable14* table14 = CTableRegistry::GetTable14(); table14 && table14->HasValue(id))
            if (CModule14Window* module14 = hub->GetModule14Window()) {
                module14->AddUnlocked(id);
                hub->RefreshMainWindow();
            }
    if (unlocked)
        if (CModule37Controller* module37 = CModule37Controller::Find()) module37->OnUnlockOpened(id);
}

// An entry exists while it is unlocked or its value is not 0. Setting 0 therefore erases a locked
// entry, only zeroes an unlocked one, and adds nothing for a missing id. The id is not checked
// against table 07 here; OnChanged leaves entries without a row out of the display order.
void CUnlockTree::SetValue(std::int32_t id, std::uint8_t value, bool refreshLayout) {
    if (released_) return;
    const auto key = static_cast<std::uint32_t>(id);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (value == 0 && !it->second.unlocked) {
            entries_.erase(it);
            return;
        }
        it->second.value = value;
    } else if (value != 0) {
        entries_.emplace(key, TUnlockEntry{key, value, false});
    }
    if (refreshLayout) RefreshUnlockLayout();
}

void CUnlockTree::SetMark(std::int32_t id, bool mark) {
    if (released_) return;
    const CDataTable07* table = CTableRegistry::GetTable07();
    const CDataTable07Row* row = table ? table->GetRow(id) : nullptr;
    if (!row) return;
    marks_[static_cast<std::uint32_t>(row->Data().id)] = mark;
}

void CUnlockTree::OnChanged() {
    orderedEntries_.clear();
    const CDataTable07* table = CTableRegistry::GetTable07();
    // Two passes put the unlocked entries first, and inside each pass the map gives ascending ids.
    // With 3 locked and 5 and 8 unlocked, the order is 5, 8, 3. The list holds copies, so a later
    // change to entries_ shows in it only after the next OnChanged.
    for (const bool unlocked : {true, false})
        for (const auto& [id, entry] : entries_) {
            if (entry.unlocked != unlocked) continue;
            const CDataTable07Row* row = table ? table->GetRow(static_cast<std::int32_t>(id)) : nullptr;
            if (row && row->Data().closed == 0) orderedEntries_.push_back(entry);
        }
    RefreshUnlockLayout();
    CManagerHub* hub = AppGlobals::GetHub();
    if (hub)
        if (CFeatureEntryButton* button = hub->GetFeatureEntryButton()) button->RefreshBadge();
    if (CPlayerInfo* player = AppGlobals::GetSession()) player->GetModule18State().OnUnlocksChanged();
    if (hub) hub->RefreshGameState();
}

// An exception ends the message part-way: changes already made stay, and the steps after the
// failure, such as OnChanged, do not run.
void CUnlockTree::OnModule7(std::string_view message) {
    try {
        HandleModule7(message);
    } catch (const std::exception& e) {
        CScreenLogger::LogException("CUnlockTree", e);
    }
}

void CUnlockTree::HandleModule7(std::string_view message) {
    // Byte 1 holds the command, so a shorter message is dropped.
    if (message.size() < 2) return;
    CPacketReader reader(message);
    switch (static_cast<std::uint8_t>(message[1])) {
    case kCommandSet: {
        const auto id = static_cast<std::int16_t>(reader.ReadUInt16());
        const std::uint8_t value = reader.ReadByte();
        const bool kind = reader.ReadBool();
        // The kind decides what the value means. When true, the value is a flag: non-zero unlocks
        // and 0 erases the entry. When false, it is the number SetValue stores.
        if (kind) SetUnlocked(id, value != 0, true);
        else SetValue(id, value, true);
        OnChanged();
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CIdOverlay* overlay = hub->GetIdOverlay()) overlay->RefreshShown();
        break;
    }
    case kCommandFullState: {
        const CDataTable07* table = CTableRegistry::GetTable07();
        // Unlocks must come before the values, because SetUnlocked zeroes the value of an existing
        // entry and would wipe out values read earlier. The layout refresh is off for the single
        // rows, as OnChanged does one for all of them.
        ReadUnlockSerialGroups(reader, table, [this](std::int32_t id) { SetUnlocked(id, true, false); });
        const std::uint8_t values = reader.ReadByteCount(3);
        for (std::uint8_t n = 0; n < values; ++n) {
            const auto id = static_cast<std::int16_t>(reader.ReadUInt16());
            SetValue(id, reader.ReadByte(), false);
        }
        ReadUnlockSerialGroups(reader, table, [this](std::int32_t id) { SetMark(id, true); });
        if (CManagerHub* hub = AppGlobals::GetHub())
            if (CStateRefresher* refresher = hub->GetStateRefresher()) refresher->SetUnlocksReceived(true);
        OnChanged();
        if (CMainController* mc = AppGlobals::GetMainController())
            if (CIdleMonitor* monitor = mc->GetIdleMonitor()) monitor->MarkActivity(CIdleMonitor::kChannelUnlockTree);
        break;
    }
    case kCommandCurrent:
        currentId_ = reader.ReadUInt16();
        break;
    case kCommandMark: {
        // Read in its own statement, because C++ does not fix the order in which a call's
        // arguments are evaluated.
        const auto id = static_cast<std::int16_t>(reader.ReadUInt16());
        SetMark(id, reader.ReadBool());
        break;
    }
    default:
        break;
    }
    if (CManagerHub* hub = AppGlobals::GetHub()) hub->ReloadModule31Window();
}

// Leaves released_ alone, so a released tree stays closed to changes even after another reset.
void CUnlockTree::Reset() {
    currentId_ = 0;
    entries_.clear();
    orderedEntries_.clear();
    marks_.clear();
    pendingGainId_ = 0;
}

void CUnlockTree::Release() {
    Reset();
    released_ = true;
}
