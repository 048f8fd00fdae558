#pragma once
// The data side of module 27: the server sends row ids of design table 30;
// the controller builds one entry per id from the row and the local player's
// level and progress, lists the rows whose target is not yet reached first,
// keeps per account which rows are done (target reached) and hands the list
// to the module 27 window. Commands 3, 5 and 6 come here.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "player/TModule27Entry.h"

class CDataTable30Row;
class CItemSlot;
class CPacketReader;

class CModule27Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule27Controller, engine::MonoBehaviour)
public:
    using TEntryRule = std::function<bool(const TModule27Entry&)>;
    using TSlotRule = std::function<bool(const CItemSlot*)>;

    // The saved done ids: the account id and this name.
    static constexpr std::string_view kDoneIdsKey = "_module27_done";
    static constexpr char kDoneIdSeparator = ';';

    // The main controller's; none without it.
    static CModule27Controller* Find();

    // Each created empty on the first call; the same list from then on.
    std::vector<TModule27Entry>& GetEntries();
    std::vector<std::uint16_t>& GetServerIds();
    std::vector<std::uint16_t>& GetDoneIds();

    std::int32_t GetEntryCount() { return static_cast<std::int32_t>(GetEntries().size()); }
    bool IsValidIndex(std::int32_t index);
    // An empty entry outside the list.
    TModule27Entry GetEntryAt(std::int32_t index);
    bool IsListEnabled() const noexcept { return listEnabled_ != 0; }
    std::int32_t GetPendingId() const noexcept { return pendingId_; }
    void SetPendingId(std::int32_t id) noexcept { pendingId_ = id; }

    void HandleIdList(CPacketReader& in);
    void HandleListEnabled(CPacketReader& in);
    void HandleValueNotice(CPacketReader& in);

    void RebuildEntries();
    void ClearEntries() { GetEntries().clear(); }
    void RefreshWindow();
    void RebuildAndShow();
    // The local player's progress changed: the entry the player asked about
    // is built again and handed to the window.
    void RefreshPendingEntry();
    TModule27Entry BuildEntryById(std::uint16_t id);
    TModule27Entry BuildEntry(const CDataTable30Row& row);
    std::int32_t IndexOfEntry(std::int32_t id);
    TModule27Entry FindEntryById(std::uint16_t id);
    TModule27Entry FindEntryByProgressPosition(std::uint8_t position);
    void MarkDoneByProgressPosition(std::uint8_t position);
    void MarkDone(std::uint16_t id);
    void LoadDoneIds();
    void SaveDoneIds();

    // Rules for find, find-index and exists searches. An index outside the
    // captured list, a missing list or controller, and a missing table reach
    // the search's caller as errors.
    static TEntryRule MatchEntryAtIndex(const std::vector<TModule27Entry>* entries, std::int32_t index);
    static TEntryRule MatchDoneIdAtIndex(CModule27Controller* controller, std::int32_t index);
    static TEntryRule MatchEntryId(std::uint16_t id);
    static TEntryRule MatchEntryIdWide(std::int32_t value);
    static TSlotRule MatchSlotItemId(std::uint16_t itemId);
    // The entry's table 30 row has this progress position (never 0).
    static TEntryRule MatchRowGroup(std::uint8_t value);

protected:
    void Awake() override;

private:
    static std::string DoneIdsKey();

    std::unique_ptr<std::vector<TModule27Entry>> entries_;
    std::unique_ptr<std::vector<std::uint16_t>> serverIds_;
    std::unique_ptr<std::vector<std::uint16_t>> doneIds_;
    std::int32_t pendingId_ = -1;
    std::uint8_t listEnabled_ = 0;
};
