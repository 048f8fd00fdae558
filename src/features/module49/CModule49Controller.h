#pragma once
// The player's module 49 store: up to 200 numbered entries the server fills
// and empties. A bag item goes in with 49/1 and an entry comes back to the
// bag with 49/2, one request at a time; the server answers with the changed
// entry or the removal and sends the whole store with 49/3. Tab 6 of the bag
// window shows it.

#include <array>
#include <cstdint>

#include "engine/objects/MonoBehaviour.h"

class CPacketReader;

struct TModule49Entry {
    // 0 marks an empty entry.
    std::int16_t Id = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::int32_t Value3 = 0;
    std::int32_t Value4 = 0;
    std::uint8_t ByteValue = 0;
};

class CModule49Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule49Controller, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 49;
    static constexpr std::int32_t kMaxEntries = 200;
    static constexpr std::int32_t kTextStored = 2400005;
    static constexpr std::int32_t kTextStoreFull = 2400002;
    static constexpr std::int32_t kTextBagFull = 2400001;

    // The main controller's; none without it.
    static CModule49Controller* Find();

    // Set by the first 49/3; until then no request goes out.
    bool GetFlag() const noexcept { return listReceived_ != 0; }
    bool IsRequestPending() const noexcept { return requestPending_ != 0; }
    void SetRequestPending(bool pending) noexcept { requestPending_ = pending ? 1 : 0; }
    void ClearRequestPending() noexcept { requestPending_ = 0; }
    // Entry 0 holds nothing; 1 to 200 are the store. Others raise IndexOutOfRangeError.
    const TModule49Entry& GetEntry(std::int32_t number) const;
    // The leading non-empty entries from entry 1, as last counted.
    std::int32_t GetUsedCount() const noexcept { return usedCount_; }
    std::int32_t CountUsed() const noexcept;
    bool HasFreeEntry() const noexcept;

    void HandleEntry(CPacketReader& in);
    void HandleRemoved(CPacketReader& in);
    void HandleList(CPacketReader& in);

    void RequestPut(std::uint16_t uniqueId);
    void RequestTake(std::uint16_t number);
    void Reset();

protected:
    void Awake() override;

private:
    static TModule49Entry ReadEntry(CPacketReader& in);
    TModule49Entry& EntryAt(std::int32_t number);
    // The store label refreshed and tab 6 reselected when shown; the bag
    // window must be there.
    static void RefreshBag();
    void Send(std::uint8_t command, std::uint16_t value);

    std::uint8_t listReceived_ = 0;
    std::array<TModule49Entry, kMaxEntries + 1> entries_{};
    std::uint8_t requestPending_ = 0;
    std::int32_t usedCount_ = 0;
};
