/*
 * Parses the module 25 group messages into two lists of shared group records and keeps the group
 * window and the main window's badge in step with them. A handler reads one message, stores its
 * groups through the entry and member readers, then redraws the window only if it is open on a tab
 * the change can affect. A group leaves the general list either by being dropped or, when the
 * local player is a member, by moving to the front of the joined list. Errors are logged inside
 * the handlers, so a broken message does not throw into their caller.
 */
#include "player/CGroupListHandler.h"

#include <algorithm>

#include "core/AppGlobals.h"
#include "core/CMainController.h"
#include "core/CManagerHub.h"
#include "core/CScreenLogger.h"
#include "engine/objects/GameObject.h"
#include "net/CPacketReader.h"
#include "player/CPlayerInfo.h"
#include "screens/group/CGroupWindow.h"
#include "screens/main/CMainWindow.h"

ENGINE_REGISTER(CGroupListHandler, ENGINE_METHOD(Reset));

namespace {

std::int32_t LocalPlayerId() {
    const CPlayerInfo* player = AppGlobals::GetSession();
    return player ? player->playerId : 0;
}

// The returned pointer does not share ownership, so it holds only while the record is kept in a
// list or by another owner. Null entries are skipped because SetGroups and SetMemberGroups accept
// lists filled elsewhere. With duplicate ids the first one wins.
CGroupInfo* FindIn(const TGroupList& list, std::int32_t id) {
    for (const auto& group : list)
        if (group && group->Id == id) return group.get();
    return nullptr;
}

CGroupWindow* GroupWindow() {
    CManagerHub* hub = AppGlobals::GetHub();
    return hub ? hub->GetGroupWindow() : nullptr;
}

}  // namespace

CGroupListHandler* CGroupListHandler::Find() {
    CMainController* mc = AppGlobals::GetMainController();
    return mc ? mc->GetGroupListHandler() : nullptr;
}

void CGroupListHandler::Awake() {
    CMainController::RegisterPart(CMainController::EPart::GroupListHandler, this);
}

CGroupInfo* CGroupListHandler::FindGroup(std::int32_t id) const {
    return FindIn(groups_, id);
}

CGroupInfo* CGroupListHandler::FindJoinedGroup(std::int32_t id) const {
    return FindIn(joined_, id);
}

void CGroupListHandler::Reset() {
    try {
        // The lists are emptied before the window is touched, so they end up empty even when there
        // is no window or its reset throws.
        groups_.clear();
        joined_.clear();
        if (CGroupWindow* window = GroupWindow()) window->ResetClaimsAndText();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

// An existing record is reset and reused in place, so whoever already shares it sees the new data.
// A new record has no id yet: the caller must Set it before the next lookup. The reference
// survives later growth of the list, since the list holds pointers and not the records.
CGroupInfo& CGroupListHandler::Upsert(TGroupList& list, std::int32_t id) {
    if (CGroupInfo* found = FindIn(list, id)) {
        found->Reset();
        return *found;
    }
    list.push_back(std::make_shared<CGroupInfo>());
    return *list.back();
}

std::shared_ptr<CGroupInfo> CGroupListHandler::Take(TGroupList& list, std::int32_t id) {
    auto it =
        std::find_if(list.begin(), list.end(), [id](const auto& g) { return g && g->Id == id; });
    if (it == list.end()) return nullptr;
    // The copy keeps the record alive, as the erase may drop its last other owner.
    std::shared_ptr<CGroupInfo> taken = *it;
    list.erase(it);
    return taken;
}

// The reads follow the order of the message and must not be rearranged. All of them come before
// Upsert, so a read that throws leaves the list as it was.
CGroupInfo& CGroupListHandler::ReadEntryA(CPacketReader& in, TGroupList& list) {
    const bool category = in.ReadBool();
    const std::int32_t id = in.ReadInt32();
    const std::int32_t value1 = in.ReadInt32();
    std::string name = in.ReadText();
    const std::int32_t value2 = in.ReadInt32();
    const bool timerRunning = in.ReadBool();
    const std::int32_t typeId = in.ReadInt32();
    const bool marked = in.ReadBool();
    const std::int32_t secondsLeft = in.ReadInt32();
    const std::int32_t itemId = in.ReadInt32();
    const std::int32_t progressMax = in.ReadInt32();
    const std::int32_t progress = in.ReadInt32();
    const std::int32_t itemCount = in.ReadInt32();
    const std::int32_t entryKey = in.ReadInt32();
    std::string statusText = in.ReadText();
    CGroupInfo& group = Upsert(list, id);
    group.Set(id, value1, std::move(name), value2, typeId, marked, secondsLeft, itemId, progressMax,
              progress, itemCount, category, 0, 0, entryKey, std::string(), timerRunning,
              std::move(statusText));
    return group;
}

// Entry B has no category and no timer flag in the message, so they are fixed to true and false,
// and it carries a note that entry A lacks. As with A, the list is touched only after the last
// read.
CGroupInfo& CGroupListHandler::ReadEntryB(CPacketReader& in, TGroupList& list) {
    const std::int32_t id = in.ReadInt32();
    const std::int32_t value1 = in.ReadInt32();
    std::string name = in.ReadText();
    const std::int32_t value2 = in.ReadInt32();
    const std::int32_t typeId = in.ReadInt32();
    const bool marked = in.ReadBool();
    const std::int32_t secondsLeft = in.ReadInt32();
    const std::int32_t itemId = in.ReadInt32();
    const std::int32_t progressMax = in.ReadInt32();
    const std::int32_t progress = in.ReadInt32();
    const std::int32_t itemCount = in.ReadInt32();
    const std::int32_t entryKey = in.ReadInt32();
    std::string note = in.ReadText();
    std::string statusText = in.ReadText();
    CGroupInfo& group = Upsert(list, id);
    group.Set(id, value1, std::move(name), value2, typeId, marked, secondsLeft, itemId, progressMax,
              progress, itemCount, true, 0, 0, entryKey, std::move(note), false,
              std::move(statusText));
    return group;
}

// Every member entry is read, so the message stays aligned; only the first
// `keep` are stored.
void CGroupListHandler::ReadMembers(CPacketReader& in, CGroupInfo& group, std::int32_t count,
                                    std::int32_t keep) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t id = in.ReadInt32();
        const std::int32_t itemId = in.ReadInt32();
        std::string name = in.ReadText();
        const std::int32_t rankValue = in.ReadInt32();
        const std::int32_t value2 = in.ReadInt32();
        const bool flag1 = in.ReadBool();
        const bool confirmed = in.ReadBool();
        const bool flag3 = in.ReadBool();
        if (i >= keep) continue;
        // An id that is already a member is overwritten, so a repeated id does not give two
        // members. With count 35 and keep 30, entries 0 to 29 get here and 30 to 34 are read and
        // dropped.
        TGroupMember* member = group.FindMember(id);
        if (member) {
            member->Reset();
        } else {
            group.Members.push_back(std::make_shared<TGroupMember>());
            member = group.Members.back().get();
        }
        member->Set(id, itemId, std::move(name), rankValue, value2, flag1, confirmed, flag3);
    }
}

void CGroupListHandler::OnGroupList(std::string_view message) {
    try {
        // The message carries the full list, so the old one goes first; a count of zero leaves the
        // list empty.
        groups_.clear();
        CPacketReader in(message);
        const std::int32_t count = in.ReadInt32();
        for (std::int32_t g = 1; g <= count; ++g) {
            // A bad group is reported and the list goes on from where the
            // reading stopped; a message that has run out ends the list.
            if (in.Remaining() <= 0) {
                CScreenLogger::LogException(
                    this, engine::IndexOutOfRangeError("group list: message ends at group " +
                                                       std::to_string(g)));
                break;
            }
            try {
                CGroupInfo& group = ReadEntryA(in, groups_);
                const std::int32_t members = in.ReadInt32();
                // If this throws, the group stays in the list with the members stored so far.
                ReadMembers(in, group, members, kMaxListedMembers);
            } catch (const std::exception& e) {
                CScreenLogger::LogException(this, e);
            }
        }
        const std::int32_t tab = WindowTab();
        if (IsWindowOpen() && (tab == 1 || tab == 2)) RefreshWindow(tab);
        RefreshBadge();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CGroupListHandler::OnGroupMoved(std::string_view message) {
    try {
        CPacketReader in(message);
        const bool hasPrevious = in.ReadBool();
        // The id is in the message only when the flag is set; reading it regardless would shift
        // every later field.
        const std::int32_t previousId = hasPrevious ? in.ReadInt32() : 0;
        CGroupInfo& group = ReadEntryA(in, groups_);
        const std::int32_t members = in.ReadInt32();
        ReadMembers(in, group, members, members);
        group.Note = in.ReadText();
        // Decides which tab is redrawn: the new group's category, unless a previous group is found
        // below, whose category then replaces it.
        bool refreshKind = group.Category;
        if (hasPrevious && FindGroup(previousId)) {
            std::shared_ptr<CGroupInfo> previous = Take(groups_, previousId);
            refreshKind = previous->Category;
            if (TGroupMember* own = previous->FindMember(LocalPlayerId())) {
                // The player's own group moves to the front of the joined
                // list, in place of any older record of it.
                own->Confirmed = true;
                std::erase_if(joined_,
                              [previousId](const auto& g) { return g && g->Id == previousId; });
                joined_.insert(joined_.begin(), std::move(previous));
            } else {
                // The record has left the list, but others may still share it, so its content is
                // emptied too.
                previous->Reset();
            }
        }
        const std::int32_t tab = WindowTab();
        // Tab 1 goes with a false category and tab 2 with a true one. If the previous group had
        // category true, an open tab 2 is redrawn and tab 1 is not.
        if (IsWindowOpen() && ((tab == 1 && !refreshKind) || (tab == 2 && refreshKind)))
            RefreshWindow(tab);
        RefreshBadge();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CGroupListHandler::OnJoinedGroup(std::string_view message) {
    try {
        CPacketReader in(message);
        const std::int32_t lastSequence = in.ReadInt32();
        const std::int32_t sequence = in.ReadInt32();
        // The joined list comes as one group per message. With a last sequence of 2, message 0
        // clears the old list, 0 to 2 each add a group and only 2 redraws; a last sequence of 0
        // does both in one message.
        if (sequence == 0) joined_.clear();
        CGroupInfo& group = ReadEntryB(in, joined_);
        const std::int32_t members = in.ReadInt32();
        ReadMembers(in, group, members, members);
        if (sequence != lastSequence) return;
        if (IsWindowOpen() && WindowTab() == 3) RefreshWindow(3);
        RefreshBadge();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CGroupListHandler::OnConfirmed(std::string_view message) {
    try {
        CPacketReader in(message);
        const std::int32_t count = in.ReadInt32();
        // Checks room for all ids of 4 bytes up front, so a message that is too short changes
        // nothing.
        in.RequireRemaining(count, 4);
        const std::int32_t localId = LocalPlayerId();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t id = in.ReadInt32();
            // The id stops being awaited even if its group is no longer in the list.
            std::erase(pendingIds_, id);
            if (CGroupInfo* group = FindGroup(id))
                if (TGroupMember* own = group->FindMember(localId)) own->Confirmed = true;
        }
        if (IsWindowOpen()) RefreshWindow(WindowTab());
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

void CGroupListHandler::OnGroupRemoved(std::string_view message) {
    try {
        CPacketReader in(message);
        const std::int32_t id = in.ReadInt32();
        std::shared_ptr<CGroupInfo> removed = Take(groups_, id);
        // An unknown id changes nothing, so neither the window nor the badge is redrawn.
        if (!removed) return;
        removed->Reset();
        if (IsWindowOpen()) RefreshWindow(WindowTab());
        RefreshBadge();
    } catch (const std::exception& e) {
        CScreenLogger::LogException(this, e);
    }
}

bool CGroupListHandler::IsWindowOpen() {
    const CGroupWindow* window = GroupWindow();
    const engine::GameObject* root = window ? window->GetRoot() : nullptr;
    return root && root->activeSelf();
}

// Yields 0 without a window, which matches none of the tabs the handlers compare with.
std::int32_t CGroupListHandler::WindowTab() {
    const CGroupWindow* window = GroupWindow();
    return window ? window->GetTab() : 0;
}

void CGroupListHandler::RefreshWindow(std::int32_t tab) {
    if (CGroupWindow* window = GroupWindow()) window->ShowTab(tab);
}

void CGroupListHandler::RefreshBadge() {
    // The main window's group badge follows the lists.
    if (CManagerHub* hub = AppGlobals::GetHub())
        if (CMainWindow* main = hub->GetMainWindow()) main->RefreshGroupBadge();
}
