#pragma once
// The confirmation panel of module 40's two offers (kind 1 and kind 2): the
// kind's title, the player's first amount and the minutes left of the
// controller's countdown; confirming asks for the offer (40/4 or 40/5) while
// the player has any of the first amount. The hub keeps it; every opening
// loads a fresh root and fills it from the kind and seconds given.

#include <cstdint>
#include <string_view>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UILabel;

class CModule40Panel : public CWindowBase {
    ENGINE_COMPONENT(CModule40Panel, CWindowBase)
public:
    static constexpr std::int32_t kTitleA = 2430001;
    static constexpr std::int32_t kTitleAKind1 = 2430002;
    static constexpr std::int32_t kTitleTail = 2430003;
    static constexpr std::int32_t kTimeFormat = 2430004;
    static constexpr std::int32_t kAmountFormat = 2430005;
    static constexpr std::int32_t kTitleB = 2430006;
    static constexpr std::int32_t kTitleBKind1 = 2430007;
    static constexpr std::int32_t kNoAmountTip = 100010;

    static constexpr std::string_view kContent = "Content";
    static constexpr std::string_view kTitleLabel = "TitleLabel";
    static constexpr std::string_view kAmountLabel = "AmountLabel";
    static constexpr std::string_view kTimeLabel = "TimeLabel";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kCancelButton = "CancelButton";

    // Keeps the kind and its countdown, then opens (loading the root when missing).
    void Open(std::uint8_t kind, std::uint16_t seconds);
    // The time label follows the controller's countdown of the kind.
    void RefreshTime();
    void Confirm();
    void Cancel() { RequestClose(); }
    // Closes; the game state is recomputed unless the module 23 window shows.
    void Close() override;
    void Init() override;

    std::uint8_t GetKind() const noexcept { return kind_; }
    std::uint16_t GetSeconds() const noexcept { return seconds_; }

protected:
    void Awake() override;

private:
    engine::Ref<UILabel> titleLabel_;
    engine::Ref<UILabel> amountLabel_;
    engine::Ref<UILabel> timeLabel_;
    std::uint8_t kind_ = 1;
    std::uint16_t seconds_ = 0;
};
