#pragma once
// The data side of module 24: the player's contacts (accepting stops at
// 30), the requests other players sent and the candidates the server
// proposes, the entry last found by name, the count of unseen requests
// (kept on the device) and the texts the module 40 controller records per
// player. It reads the module 24 messages and sends the module's requests
// after their local checks.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "features/module24/CModule24Entry.h"
#include "features/module24/CModule24NoteStore.h"

class CModule40Entry;
class CModule24Window;
class CPacketReader;

class CModule24Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule24Controller, engine::MonoBehaviour)
public:
    using TList = std::vector<std::unique_ptr<CModule24Entry>>;

    static constexpr std::uint8_t kModule = 24;
    static constexpr std::int32_t kMaxContacts = 30;
    // Seconds between two sent requests of the rate-limited three.
    static constexpr float kRequestInterval = 2.0f;
    static constexpr float kCandidateListInterval = 1.0f;
    // Names of 15 characters or more are not searched for.
    static constexpr std::size_t kMaxNameLength = 15;
    // The saved keys of the unseen count: the owner key is this name and the
    // local player's id.
    static constexpr std::string_view kOwnerKey = "module24_owner_";
    static constexpr std::string_view kUnseenKey = "module24_unseen";
    static constexpr std::string_view kRequestCountKey = "module24_requests";
    // Around the contact's name in the removed and added tips.
    static constexpr std::string_view kNameBefore = " ";
    static constexpr std::string_view kNameAfter = " ";

    static constexpr std::int32_t kTextRenamed = 100268;
    static constexpr std::int32_t kTextContactBefore = 100182;
    static constexpr std::int32_t kTextContactRemoved = 100183;
    static constexpr std::int32_t kTextContactAdded = 100184;
    static constexpr std::int32_t kTextAlreadyContact = 100179;
    static constexpr std::int32_t kTextOwnName = 100181;
    static constexpr std::int32_t kTextRequestSent = 100185;
    static constexpr std::int32_t kTextCommand8 = 100186;
    static constexpr std::int32_t kTextRemovedBefore = 100215;
    static constexpr std::int32_t kTextRemovedAfter = 100187;
    static constexpr std::int32_t kTextAllCandidatesAsked = 100198;
    static constexpr std::int32_t kTextContactsFull = 100199;
    static constexpr std::int32_t kTextAllAccepted = 100206;
    static constexpr std::int32_t kTextAllRejected = 100207;
    static constexpr std::int32_t kTextTheirContactsFull = 100210;
    static constexpr std::int32_t kTextCandidatesFull = 100221;
    static constexpr std::int32_t kTextRemovalLocked = 100264;
    static constexpr std::int32_t kTextTooSoonCandidates = 100270;
    static constexpr std::int32_t kTextTooSoon = 100277;
    static constexpr std::int32_t kTextNameTooLong = 100017;
    static constexpr std::int32_t kTextRejected = 2600015;

    // The main controller's; none without it.
    static CModule24Controller* Find();

    CModule24NoteStore& GetNoteStore() noexcept { return *noteStore_; }
    CModule24Entry& GetCurrentEntry() noexcept { return *currentEntry_; }
    std::int32_t GetUnseenCount() const noexcept { return unseenCount_; }
    void SetUnseenCount(std::int32_t count) noexcept { unseenCount_ = count; }
    bool IsLoaded() const noexcept { return loaded_; }
    void SetLoaded(bool loaded) noexcept { loaded_ = loaded; }

    std::int32_t GetEntryCount() const noexcept { return static_cast<std::int32_t>(contacts_.size()); }
    std::int32_t GetRequestCount() const noexcept { return static_cast<std::int32_t>(requests_.size()); }
    std::int32_t GetSecondListCount() const noexcept { return static_cast<std::int32_t>(candidates_.size()); }
    // None for an index outside the list.
    CModule24Entry* GetEntryAt(std::int32_t index) const noexcept { return At(contacts_, index); }
    CModule24Entry* GetRequestAt(std::int32_t index) const noexcept { return At(requests_, index); }
    CModule24Entry* GetCandidateAt(std::int32_t index) const noexcept { return At(candidates_, index); }
    TList& GetContacts() noexcept { return contacts_; }
    TList& GetRequests() noexcept { return requests_; }
    TList& GetCandidates() noexcept { return candidates_; }
    // The first contact of the id (none for 0) or of the name (none for empty).
    CModule24Entry* FindEntry(std::int32_t id) const noexcept;
    CModule24Entry* FindByName(std::string_view name) const noexcept;
    // Fewer than 30 contacts and a request not yet seen.
    bool HasUnseen() const noexcept;

    static void ClearList(TList* list);
    // Removes the first entry of the id; its index, -1 for none, id 0 or no list.
    static std::int32_t RemoveById(TList* list, std::int32_t id);
    // Reads one entry record at the reader's position into the list, in its
    // place by the order keys; false when the record could not be read
    // (logged; nothing of it is kept).
    bool ParseEntry(TList* list, CPacketReader& in);

    std::int32_t LoadUnseen();
    void SaveUnseen();
    void ClearUnseen();

    // The module 40 controller's records per player.
    void RecordEntry(const CModule40Entry* entry) { noteStore_->AddOrReplace(entry); }
    std::string FindSecondText(std::int32_t id, std::string_view label) const;
    // A contact has the record's id and its name is the record's label.
    bool HasEntry(const CModule40Entry* entry) const noexcept;
    void RefreshWindowList();

    void Reset();

    // The whole module 24 message; the command byte picks the handler.
    void OnMessage(std::string_view message);

    // Requests; the int results are 1 when the message went out, else 0.
    std::int32_t RemoveContact(std::int32_t index);
    std::int32_t SendCmd4(std::int32_t id);
    // A negative index asks for the current entry.
    std::int32_t RequestCandidate(std::int32_t index);
    std::int32_t AcceptRequest(std::int32_t index);
    void RejectRequest(std::int32_t index);
    void SearchByName();
    std::int32_t RequestAllCandidates();
    std::int32_t SendCmd13();
    void AcceptAllRequests();
    void RejectAllRequests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static CModule24Entry* At(const TList& list, std::int32_t index) noexcept;
    void ReadList(TList& list, CPacketReader& in);
    void OnList(std::uint8_t command, std::string_view message);
    void OnContactRemoved(CPacketReader& in);
    void OnNewRequest(CPacketReader& in);
    void OnContactAdded(CPacketReader& in);
    void OnSearchResult(CPacketReader& in);
    void OnPlayerDetails(std::string_view message);
    void OnContactUpdated(CPacketReader& in);
    // The shared rate limit: false (with the tip) within `interval` of the
    // last sent request.
    bool PassRateLimit(float interval, std::int32_t refusedText);
    static CModule24Window* ShownWindow();
    static void Tip(std::int32_t textId);
    static void Send(const std::string& message);

    std::unique_ptr<CModule24NoteStore> noteStore_ = std::make_unique<CModule24NoteStore>();
    TList contacts_;
    TList requests_;
    TList candidates_;
    std::int32_t unseenCount_ = 0;
    std::unique_ptr<CModule24Entry> currentEntry_ = std::make_unique<CModule24Entry>();
    bool loaded_ = false;
    float lastAttemptTime_ = 0.0f;
    float lastRequestTime_ = 0.0f;
};
