#pragma once
// The module 26 controller: the paid draw. It checks a request's price and
// the free bag slots, sends it, follows it through the reveal (its bundle
// and the server's result, in either order, within 30 seconds) and keeps
// the feature's prices, counter, notice flag and result lists. The module 26
// window asks it for requests; the reveal panel reads the results from it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"
#include "engine/objects/Object.h"
#include "features/module17/CModule17State.h"
#include "features/module26/CModule26ResultEntry.h"

class CModule26RevealPanel;
class CModule26Window;
class CPacketReader;
namespace engine {
class GameObject;
}

class CModule26Controller : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule26Controller, engine::MonoBehaviour)
public:
    static constexpr std::uint8_t kModule = 26;
    static constexpr std::uint8_t kCmdResult = 5;
    static constexpr std::uint8_t kCmdFailed = 8;
    static constexpr std::uint8_t kCmdCounter = 9;
    static constexpr std::uint8_t kCmdNotice = 10;
    static constexpr std::uint8_t kCmdOwnedList = 11;
    static constexpr std::uint8_t kCmdPrices = 12;

    static constexpr std::int32_t kStateIdle = 0;
    static constexpr std::int32_t kStateWaiting = 1;
    static constexpr std::int32_t kStateReveal = 2;
    static constexpr std::int32_t kStateOffer = 3;

    static constexpr std::array<std::int32_t, 4> kDefaultPrices = {150, 750, 5000, 25000};
    // A type 7 draw without a ticket costs this much of currency 1, whatever the prices.
    static constexpr std::uint32_t kType7Price = 150;
    static constexpr std::int32_t kTicketItemId = 20003;
    static constexpr std::int32_t kOfferRowId = 40009;
    // Draws into inventory slots up to this number share a result entry.
    static constexpr std::uint16_t kLastSlotRef = 200;

    // The reveal prefab and the bundle that brings it.
    static constexpr std::string_view kRevealName = "Module26Reveal";
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kBundleCode = 23;
    static constexpr std::string_view kBagSeparator = "/";
    static constexpr float kGuardSeconds = 30.0f;

    static constexpr std::int32_t kShortCurrency1Tip = 500500;
    static constexpr std::int32_t kShortTicketTip = 500502;
    static constexpr std::int32_t kBagFullTip = 500503;
    static constexpr std::int32_t kFailedTip = 500518;
    static constexpr std::int32_t kShortCurrency2Text = 500519;
    static constexpr std::int32_t kNoBundleTip = 500523;
    static constexpr std::int32_t kTimedOutTip = 500524;

    // The hub's; none without the hub.
    static CModule26Controller* Find();

    CModule26Controller();
    ~CModule26Controller() override;

    // The window's accept: the request of the type after its checks; none
    // for type 0 or while the offer detail is open. Types other than 1, 2,
    // 3, 4 and 7 are only kept.
    void SendRequest(std::int32_t type);
    void RequestType1();
    void RequestType2();
    void RequestType3();
    void RequestType4();
    void RequestType7();

    // Every module 26 message, module byte first; failures are logged.
    void OnModule26Message(std::string_view message);
    // Completion code 23 of the bundle requests.
    void OnRevealBundleLoaded(std::string_view name);
    // Ends the reveal once its panel has finished (or when there is none).
    void EndReveal();
    // The module 17 records' values into the result entries, which go to the reveal panel.
    void ShowResultRows();
    // The records of a module 17 state in list order, placeholder first.
    void SetGainRecords(const CModule17State::TRecordList& records) { gainRecords_ = records; }
    const CModule17State::TRecordList& GetGainRecords() const noexcept { return gainRecords_; }
    // The message box's confirm: the offer detail of table 01 row 40009.
    void ShowOfferDetail();
    void OnOfferDetailClosed();
    // Back to idle; the reveal bundle unloaded and asked for again next time.
    void Reset();

    std::uint16_t GetResultItemId(std::int32_t index) const noexcept;
    std::int32_t CountResultItem(std::int32_t itemId) const noexcept;
    // Counts the tickets (item 20003 in the 3/69 list) and answers the count.
    std::int32_t GetTicketCount();
    // Counts the bag and answers "used/capacity".
    std::string GetBagUsageText();

    std::int32_t GetState() const noexcept { return state_; }
    void SetState(std::int32_t state) noexcept {
        state_ = state;
        WakeUpdate();
    }
    void ClearState() noexcept { state_ = kStateIdle; }
    bool IsIdle() const noexcept { return state_ == kStateIdle; }
    std::int32_t GetCounter() const noexcept { return counter_; }
    bool GetNoticeFlag() const noexcept { return noticeFlag_; }
    void SetNoticeFlag(bool on) noexcept { noticeFlag_ = on; }
    std::int32_t GetPrice1() const noexcept { return prices_[0]; }
    std::int32_t GetPrice2() const noexcept { return prices_[1]; }
    std::int32_t GetPrice3() const noexcept { return prices_[2]; }
    std::int32_t GetPrice4() const noexcept { return prices_[3]; }
    std::int32_t GetRequestType() const noexcept { return requestType_; }
    std::int32_t GetFreeSlots() const noexcept { return freeSlots_; }
    bool IsBundleRequested() const noexcept { return bundleRequested_; }
    bool IsBundleLoaded() const noexcept { return bundleLoaded_; }
    bool IsResultReceived() const noexcept { return resultReceived_; }
    const std::vector<std::uint16_t>& GetResultItemIds() const noexcept { return resultItemIds_; }
    const std::vector<CModule26ResultEntry>& GetResultEntries() const noexcept { return resultEntries_; }
    engine::GameObject* GetRevealObject() const { return revealObject_.get(); }
    CModule26RevealPanel* GetRevealPanel() const { return revealPanel_.get(); }

protected:
    void Awake() override;
    // The 30-second guard of a request in flight.
    void Update() override;

private:
    // Sends when the last count left enough free slots, else asks the inventory.
    void CheckSlotsAndSend(std::int32_t type, std::int32_t slotsNeeded);
    void SendType(std::int32_t type);
    void NotEnoughCurrency2();
    void OnResult(CPacketReader& in);
    // The first result entry of that reference; none without one.
    CModule26ResultEntry* FindEntry(std::uint16_t itemRef);
    void CreateReveal();
    void EndWait();
    // The reveal object when there is one, else the window's root.
    engine::GameObject* Anchor() const;

    std::int32_t ticketCount_ = 0;
    std::int32_t usedSlots_ = 0;
    std::int32_t capacity_ = 0;
    std::vector<std::uint16_t> resultItemIds_;
    std::vector<CModule26ResultEntry> resultEntries_;
    std::int32_t counter_ = 0;
    bool noticeFlag_ = false;
    std::array<std::int32_t, 4> prices_ = kDefaultPrices;
    std::int32_t requestType_ = 0;
    bool bundleRequested_ = false;
    bool bundleLoaded_ = false;
    bool resultReceived_ = false;
    engine::Ref<engine::GameObject> revealObject_;
    engine::Ref<CModule26RevealPanel> revealPanel_;
    float requestTime_ = 0.0f;
    CModule17State::TRecordList gainRecords_;
    std::int32_t freeSlots_ = 0;
    std::int32_t offerRowId_ = kOfferRowId;
    std::int32_t state_ = kStateIdle;
};
