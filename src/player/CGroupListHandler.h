#pragma once
// Keeps the groups the server told the client about: the group list (tabs 1
// and 2 of the group window), the groups the local player takes part in
// (tab 3) and the ids of groups whose confirmation is still awaited. The
// module 25 messages are the only writers besides the return to the start.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "player/CGroupInfo.h"

class CPacketReader;

using TGroupList = std::vector<std::shared_ptr<CGroupInfo>>;

class CGroupListHandler : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGroupListHandler, engine::MonoBehaviour)
  public:
    // A group of the group list keeps at most this many members.
    static constexpr std::int32_t kMaxListedMembers = 30;

    // The handler on the registered main controller's object; none before start-up step 29.
    static CGroupListHandler* Find();

    TGroupList& GetGroups() noexcept { return groups_; }
    void SetGroups(TGroupList groups) { groups_ = std::move(groups); }
    TGroupList& GetMemberGroups() noexcept { return joined_; }
    void SetMemberGroups(TGroupList groups) { joined_ = std::move(groups); }
    // The groups the player claimed whose confirmation is still awaited.
    std::vector<std::int32_t>& GetClaimedIds() noexcept { return pendingIds_; }
    void SetGroupOrder(std::vector<std::int32_t> ids) { pendingIds_ = std::move(ids); }

    CGroupInfo* FindGroup(std::int32_t id) const;
    CGroupInfo* FindJoinedGroup(std::int32_t id) const;

    // Empties both group lists; the group window then drops its claimed ids and its text.
    void Reset();

    // Module 25 commands 1, 3, 4, 5 and 7, given the whole message. Each
    // reports its own failure; what was stored before it stays.
    void OnGroupList(std::string_view message);
    void OnGroupMoved(std::string_view message);
    void OnJoinedGroup(std::string_view message);
    void OnConfirmed(std::string_view message);
    void OnGroupRemoved(std::string_view message);

  protected:
    void Awake() override;

  private:
    // Group entry A (commands 1 and 3) and B (command 4), stored into a list.
    CGroupInfo& ReadEntryA(CPacketReader& in, TGroupList& list);
    CGroupInfo& ReadEntryB(CPacketReader& in, TGroupList& list);
    // Reads `count` member entries and stores the first `keep` of them.
    static void ReadMembers(CPacketReader& in, CGroupInfo& group, std::int32_t count,
                            std::int32_t keep);
    static CGroupInfo& Upsert(TGroupList& list, std::int32_t id);
    static std::shared_ptr<CGroupInfo> Take(TGroupList& list, std::int32_t id);

    static bool IsWindowOpen();
    static std::int32_t WindowTab();
    static void RefreshWindow(std::int32_t tab);
    static void RefreshBadge();

    TGroupList groups_;
    TGroupList joined_;
    std::vector<std::int32_t> pendingIds_;
};
