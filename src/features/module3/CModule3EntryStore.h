#pragma once
// The module 3 entry store: the client's copy of the keyed entries the
// server keeps under module 3 (commands 60 to 66). It applies the server's
// list, update, take and removal messages, hands newly granted entries to
// the item gain queue (held in the module 17 context while a presentation
// runs), shows the notices the messages ask for and refreshes the views
// that show the list: the entry window, the main window's count and the
// module 17 receiver's pending trigger.

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

struct TModule3Entry {
    static constexpr std::uint8_t kKindTableRow = 1;
    static constexpr std::uint8_t kKindItem = 2;

    std::uint8_t Kind = 0;
    std::uint16_t Id = 0;
    std::uint8_t Count = 0;
    std::uint8_t Grade = 0;

    // Kind, id, count and grade as the messages write them.
    static TModule3Entry ReadFrom(CPacketReader& in);
};

class CModule3EntryStore : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule3EntryStore, engine::MonoBehaviour)
public:
    using TEntries = std::map<std::int32_t, TModule3Entry>;

    // The texts the index byte of 3/65 names.
    static constexpr std::array<std::int32_t, 3> kNoticeTextIds = {0, 1800002, 1800001};

    // The main controller's; none without them.
    static CModule3EntryStore* Find();

    // 3/60, 3/61, 3/63, 3/65 and 3/66, the whole message (module and command bytes first).
    void HandleMessage(std::string_view message);
    void OnEntryList(CPacketReader& in);
    void OnEntryUpdate(CPacketReader& in);
    void OnEntryTaken(CPacketReader& in);
    void OnNotice(CPacketReader& in);
    void OnEntryRemoved(CPacketReader& in);

    // The list emptied at a return to the start, the views refreshed.
    void Clear();
    const TEntries& GetEntries() const noexcept { return entries_; }
    TEntries& GetEntries() noexcept { return entries_; }
    // The entry window, the main window's count and the receiver's pending trigger.
    void RefreshViews();

protected:
    void Awake() override;

private:
    static void ShowGainTip(const TModule3Entry& entry, bool flag);

    TEntries entries_;
};
