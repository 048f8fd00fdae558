#pragma once
// The item gain popup of the item gain queue: shows the queue's first gain
// (a design table 1 row and an amount) and claims it with one button (3/63
// sub-command 1); the entry store asks for the next gain once the server has
// answered. With no free place in the module 3/69 list a text popup says so
// instead. In auto mode the claim presses itself a second after a gain shows.

#include <cstdint>
#include <string_view>

#include "engine/math/Vector3.h"
#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class CStateBadge;
class UILabel;

class CModule3SubListWindow : public CWindowBase {
    ENGINE_COMPONENT(CModule3SubListWindow, CWindowBase)
public:
    // The name the queue opens the popup under through the window registry.
    static constexpr std::string_view kWindowName = "CModule3SubListWindow";
    static constexpr std::string_view kClaimButton = "ClaimButton";
    static constexpr std::string_view kDescriptionLabel = "DescriptionLabel";
    static constexpr std::string_view kNameLabel = "NameLabel";
    static constexpr std::string_view kAmountLabel = "AmountLabel";
    static constexpr std::string_view kIconPrefab = "shared_badge";
    static constexpr std::string_view kIconName = "shared_badge";
    static constexpr std::string_view kHiddenChild = "ListPanel";
    static constexpr std::string_view kClaimMethod = "Claim";
    static constexpr std::uint8_t kModule = 3;
    static constexpr std::uint8_t kCmdEntry = 63;
    static constexpr std::uint8_t kSubClaim = 1;
    static constexpr std::uint8_t kClaimCount = 1;
    // The full-list text, in this order, without separators.
    static constexpr std::int32_t kFullListTexts[] = {1800002, 1800003, 1600012, 1800004, 1800002, 1800005};
    static constexpr float kRootZ = -47.0f;
    static constexpr float kFadeAlpha = 0.8f;
    static constexpr float kAutoDelay = 1.0f;

    // The hub's; none without the hub or before the layout table placed it.
    static CModule3SubListWindow* Find();

    // Opened by the item gain queue as it begins.
    void EnsureOpen();
    void ShowNextIfOpen();
    void ShowNext();
    // The claim button's handler, also called by name by the automatic step.
    void Claim();
    void SetAutoMode(bool on);

    void Init() override;
    void Show() override;
    void Close() override;

    engine::Vector3 iconPos{0.0f, 45.0f, 0.0f};

    std::uint16_t GetItemId() const noexcept { return itemId_; }
    std::uint8_t GetAmount() const noexcept { return amount_; }
    std::int32_t GetReference() const noexcept { return reference_; }
    bool IsClaimSent() const noexcept { return claimSent_; }
    bool IsAutoMode() const noexcept { return autoMode_; }
    CStateBadge* GetIcon() const { return icon_.get(); }
    UILabel* GetNameLabel() const { return nameLabel_.get(); }
    UILabel* GetAmountLabel() const { return amountLabel_.get(); }
    UILabel* GetDescriptionLabel() const { return descriptionLabel_.get(); }

private:
    void Build();
    void Refresh();
    void ScheduleClaim();

    engine::Ref<UILabel> descriptionLabel_;
    engine::Ref<UILabel> nameLabel_;
    engine::Ref<UILabel> amountLabel_;
    engine::Ref<CStateBadge> icon_;
    std::uint16_t itemId_ = 0;
    std::uint8_t amount_ = 0;
    std::int32_t reference_ = 0;
    bool claimSent_ = false;
    bool autoMode_ = false;
    float autoDelay_ = kAutoDelay;
};
