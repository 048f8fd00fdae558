#pragma once
// The module 17 presenter: shows a list of item ids one at a time in the
// hub's item reveal window behind a screen fade, then hands over to the
// module 17 controller, which presents the records of its current state.
// With nothing to show it starts the controller directly or ends at once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

// The presenter's two flags: the notice flag has the next Present show the
// inventory notice instead of the items; the second flag is kept for the
// event engine.
class CModule17PresentFlags {
public:
    std::uint8_t GetNoticeFlag() const noexcept { return noticeFlag_; }
    void SetNoticeFlag() noexcept { noticeFlag_ = 1; }
    void SetNoticeFlagValue(std::uint8_t value) noexcept { noticeFlag_ = value; }
    std::uint8_t GetSecondFlag() const noexcept { return secondFlag_; }
    void SetSecondFlag() noexcept { secondFlag_ = 1; }
    void SetSecondFlagValue(std::uint8_t value) noexcept { secondFlag_ = value; }
    void Clear() noexcept {
        noticeFlag_ = 0;
        secondFlag_ = 0;
    }

private:
    std::uint8_t noticeFlag_ = 0;
    std::uint8_t secondFlag_ = 0;
};

class CModule17Presenter : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CModule17Presenter, engine::MonoBehaviour)
public:
    using TCallback = std::function<void()>;
    using TIds = std::optional<std::vector<std::uint16_t>>;

    // The error line of an id without an item row: kMissingRowText, the id, kMissingRowTail.
    static constexpr std::string_view kMissingRowText = "module 17 presenter: item ";
    static constexpr std::string_view kMissingRowTail = " has no item row";
    // Shown when the inventory refuses its notice.
    static constexpr std::int32_t kNoticeRefusedText = 100288;
    static constexpr float kFadeDuration = 0.8f;
    static constexpr float kFadeDepth = -47.0f;
    // The inventory notice's mode.
    static constexpr bool kNoticeSilent = false;

    // The presenter on the main controller's object; none without them.
    static CModule17Presenter* Find();

    // Starts a presentation of the ids (none: the module 17 receiver's
    // complete records); the callback runs when it ends.
    void Present(TIds ids, TCallback callback);
    // Shows the next id, or ends the presentation after the last; the item
    // reveal window calls it whenever it is ready for the next item.
    void ShowNext();
    // With more than one id: straight to the end.
    void SkipToEnd();
    std::int32_t GetIdCount() const noexcept { return ids_ ? static_cast<std::int32_t>(ids_->size()) : 0; }
    std::int32_t GetIndex() const noexcept { return index_; }
    const TIds& GetIds() const noexcept { return ids_; }
    // Ends a presentation: the receiver's records dropped, the callback run.
    void Done();
    // The reveal window closed and the presentation ended without its callback.
    void Close();

    std::uint8_t GetValue() const noexcept { return busy_; }
    void SetValue(std::uint8_t value) noexcept {
        if (busy_ != value) busy_ = value;
    }
    CModule17PresentFlags& GetFlags() noexcept { return flags_; }
    const CModule17PresentFlags& GetFlags() const noexcept { return flags_; }
    void ClearFlags() noexcept { flags_.Clear(); }
    bool HasCallback() const noexcept { return static_cast<bool>(callback_); }

    // The callback the presenter hands the controller and the inventory
    // notice: when they end, it presents again what arrived meanwhile.
    TCallback MakeContinuation();
    static bool IsContinuation(const TCallback& callback) noexcept;

protected:
    void Awake() override;

private:
    struct TContinuation {
        void operator()() const;
    };

    static void LogMissingRow(std::uint16_t id);

    TIds ids_;
    TCallback callback_;
    std::int32_t index_ = 0;
    std::uint8_t busy_ = 0;
    CModule17PresentFlags flags_;
};
