/*
 * Declares the component that holds one battle offer together with the handles, timers and flags
 * its panel runs on. A nonzero lineupId_ is what marks an offer as held. Begin and FlyToSlot each
 * take a completion callback, while the class has a single callback_ field, so the two operations
 * share one place for it. Scene objects are held through engine::Ref handles and handed out as
 * plain pointers.
 */
#pragma once
// The offer panel after a battle: the server's line-up offer (module 10
// command 12) is kept until the battle ends; then four bundles load, a short
// opening plays (drop, blink, flash, reveal, burst) and the offer's texts, a
// countdown and the accept, decline and slot-list buttons are shown. Accept
// sends module 10 command 13 with the offer's key, decline command 14.
//
// Names the battle controller's steps use for these operations:
//   HasLineup -> HasOffer   OnLineupMessage -> OnOfferMessage
//   StartNext -> Begin      PlayClosing -> FlyToSlot

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"

// Forward declarations are enough here because the header only names these types in pointers and
// engine::Ref handles. A source file that calls their members needs the full headers.
class CImageButton;
class CStatusBadge;
class UILabel;
class UISlider;
class UISprite;

class CLineupPanel : public engine::MonoBehaviour {
    // Repeats the class and its base, so a change of base class has to be made in both places.
    ENGINE_COMPONENT(CLineupPanel, engine::MonoBehaviour)
public:
    using Callback = std::function<void()>;

    static constexpr std::uint8_t kModule = 10;
    static constexpr std::uint8_t kOfferCommand = 12;
    static constexpr std::uint8_t kAcceptCommand = 13;
    static constexpr std::uint8_t kDeclineCommand = 14;
    static constexpr std::int32_t kBundleKind = 5;
    static constexpr std::int32_t kBundleParam = 21;
    static constexpr float kLoadTimeout = 10.0f;
    // 1800 seconds make 30 minutes. secondsLeft_ starts from this value, so it reads 1800 even
    // before an offer has come in.
    static constexpr std::int32_t kStartSeconds = 1800;

    static constexpr std::string_view kPanelBundle = "LineupPanel";
    static constexpr std::string_view kBackdropPrefix = "lineupbg_";
    static constexpr std::string_view kPictureSpriteName = "Picture";
    static constexpr std::string_view kFlashName = "Flash";
    static constexpr std::string_view kBaseName = "Base";
    static constexpr std::string_view kIntroName = "Intro";
    static constexpr std::string_view kBurstName = "Burst";
    static constexpr std::string_view kGlowName = "GlowHolder/Glow";
    static constexpr std::string_view kInfoName = "Info";
    // A slash separates parent and child, so this path begins with the text of kInfoName. Renaming
    // the Info object means changing that constant and both label paths. The Countdown and
    // Progress pairs are tied in the same way.
    static constexpr std::string_view kInfoLabel1Name = "Info/Label1";
    static constexpr std::string_view kInfoLabel2Name = "Info/Label2";
    static constexpr std::string_view kCountdownName = "Countdown";
    static constexpr std::string_view kCountdownLabelName = "Countdown/Label";
    static constexpr std::string_view kProgressName = "Progress";
    static constexpr std::string_view kProgressBarName = "Progress/Bar";
    static constexpr std::string_view kBoxSpriteName = "Pictures/Box";
    static constexpr std::string_view kItemSpriteName = "Pictures/ItemHolder/Item";
    static constexpr std::string_view kRevealName = "Reveal";
    static constexpr std::string_view kChoiceBarName = "ChoiceBar";
    static constexpr std::string_view kSlotListButtonName = "SlotListButton";
    static constexpr std::string_view kDeclineButtonName = "DeclineButton";
    static constexpr std::string_view kStatusBadgeName = "StatusBadge";
    static constexpr std::string_view kAcceptButtonName = "AcceptButton";
    static constexpr std::string_view kSlotListSpriteName = "Icon";
    // Normal, hover and child sprite, then pressed; the second pair from
    // mark list 2 on.
    static constexpr std::pair<std::string_view, std::string_view> kSlotListSprites1 = {"slotlist_a", "slotlist_a_on"};
    static constexpr std::pair<std::string_view, std::string_view> kSlotListSprites2 = {"slotlist_b", "slotlist_b_on"};
    static constexpr std::string_view kInfo1Prefix = "";
    static constexpr std::string_view kInfo2Prefix = "";
    static constexpr std::string_view kInfo2Infix = " x";
    static constexpr std::string_view kCountdownPrefix = "";
    static constexpr std::string_view kCountdownSeparator = ":";
    static constexpr std::string_view kDropSound = "lineup_drop";
    static constexpr std::string_view kFlashSound = "lineup_flash";
    static constexpr std::string_view kExpiredTip = "The offer has expired";
    // Spells the name of the method AutoAccept as text. The compiler does not link the two, so a
    // rename of one has to be carried over to the other by hand.
    static constexpr std::string_view kAutoAcceptMethod = "AutoAccept";
    // Six entries, so valid indexes run from 0 to 5, and entry 0 is the origin. Slot numbers such
    // as targetSlot_ are signed, and operator[] of std::array does no range check, so a negative
    // or larger number must be ruled out before it is used here.
    static constexpr std::array<engine::Vector3, 6> kSlotPositions = {
        engine::Vector3(0.0f, 0.0f, 0.0f),     engine::Vector3(105.0f, -70.0f, 0.0f),
        engine::Vector3(130.0f, -35.0f, 0.0f), engine::Vector3(105.0f, 15.0f, 0.0f),
        engine::Vector3(130.0f, 65.0f, 0.0f),  engine::Vector3(105.0f, 130.0f, 0.0f)};

    // Has to be spelled out, because declaring the copy constructor below stops the compiler from
    // supplying a default one.
    CLineupPanel() = default;
    // Declaring this also removes the implicit move constructor, so moving a panel falls back to
    // copying it. Look at its definition whenever a field is added.
    CLineupPanel(const CLineupPanel& other);

    // The payload is a view that owns no text. Whatever must outlast the call has to be copied,
    // for example into a std::string field.
    void OnOfferMessage(std::string_view payload, std::int32_t position);
    // Id 0 is reserved for "no offer", so an offer carrying id 0 would count as none. Clearing
    // lineupId_ is enough to make this return false.
    bool HasOffer() const noexcept { return lineupId_ != 0; }
    bool HasRow() const;
    bool Begin(Callback done);
    bool FlyToSlot(Callback done);
    engine::GameObject* GetRoot() const noexcept { return root_.get(); }
    // The root is stored before WakeUpdate is called, so an update that follows already sees the
    // new object. The previous root is only let go by the handle; nothing here hides or destroys
    // it.
    void SetRoot(engine::GameObject* root) {
        root_ = root;
        WakeUpdate();
    }
    bool OnBundleLoaded(std::string_view name);
    void OnBundleFailed(std::string_view name);
    void RefreshBadgeValue();
    void RefreshBadgeItemCount();
    void OnRecoveryItemUsed();
    void OnRecoveryStep();
    void Decline();
    bool TryAccept();
    // Hands the offer to the mark lists and opens the line-up window, which
    // hides this panel while it shows and accepts the offer on a save.
    void OpenSlotList();
    void OnSlotListOpened();
    void OnSlotListClosed();
    void AutoAccept();
    void OnDropFinished();
    void OnRevealFinished();

    std::int32_t GetState() const noexcept { return state_; }
    std::uint16_t GetLineupId() const noexcept { return lineupId_; }
    std::int32_t GetSecondsLeft() const noexcept { return secondsLeft_; }
    std::int32_t GetTargetSlot() const noexcept { return targetSlot_; }
    std::int32_t GetBlinkCount() const noexcept { return blinkCount_; }
    // These three getters return references to the fields, not copies. A caller that needs a name
    // after the panel may have changed must copy it.
    const std::string& GetFirstPictureName() const noexcept { return firstPictureName_; }
    const std::string& GetSecondPictureName() const noexcept { return secondPictureName_; }
    const std::string& GetBackdropName() const noexcept { return backdropName_; }

protected:
    void Update() override;

private:
    bool BindParts();
    void HideParts();
    void Close(bool unloadBackdrop);
    void SendAccept();
    void SendDecline();
    // Takes the flag by reference, so one routine can serve each of the four ready flags below.
    void EnsureBundle(std::string_view name, bool& ready);
    void CountDown();
    void UpdateCountdownLabel();
    void RunCallback();
    void TakePicture(std::string_view bundle, UISprite* target, bool& found);
    void OnFlyFinished();
    void ShowBackdrop();
    float Now() const;

    std::uint16_t lineupId_ = 0;
    std::uint8_t offerByte_ = 0;
    std::int32_t offerKey_ = 0;
    std::int32_t valueA_ = 0;
    std::int32_t valueB_ = 0;
    // Signed, so a countdown step past 0 gives a negative number instead of wrapping to a huge
    // one.
    std::int32_t secondsLeft_ = kStartSeconds;
    bool restartTimerMark_ = false;
    bool pendingMark_ = false;
    // Same width as lineupId_, so an id can pass between the two without being cut.
    std::uint16_t pendingId_ = 0;
    // One decline message per offer.
    bool declineSent_ = false;

    std::string itemText_;
    // Empty until one is stored. Calling an empty std::function throws std::bad_function_call.
    Callback callback_;
    float loadStart_ = 0.0f;
    // One flag for each bundle, so progress can be recorded whatever order the loads finish in.
    bool panelReady_ = false, firstReady_ = false, secondReady_ = false, backdropReady_ = false;
    std::string firstPictureName_, secondPictureName_, backdropName_;
    engine::Ref<engine::GameObject> backdrop_;
    std::int32_t state_ = 0;
    engine::Ref<engine::GameObject> flash_, base_, intro_, burst_, info_, countdown_, progress_, reveal_, choiceBar_;
    engine::Ref<UISprite> glow_, box_, item_;
    engine::Ref<UILabel> info1_, info2_, countdownLabel_;
    engine::Ref<UISlider> progressBar_;
    engine::Ref<CStatusBadge> badge_;
    float burstStart_ = 0.0f, lastBlink_ = 0.0f, flashStart_ = 0.0f;
    std::int32_t blinkCount_ = 0;
    std::int32_t targetSlot_ = 0;
    float countdownStamp_ = 0.0f;
    float progressStart_ = 0.0f;
    bool autoAcceptScheduled_ = false;
    std::uint8_t recoveryKind_ = 0;
    // Starts at -1, which keeps "not set" apart from a count that has run down to 0.
    std::int32_t recoveryStepsLeft_ = -1;
    engine::Ref<engine::GameObject> root_;
    // Starts at -1, which differs from the initial secondsLeft_ of 1800, so a first comparison of
    // the two finds a change.
    std::int32_t shownSeconds_ = -1;
    // A plain pointer that does not own the label or keep it alive, unlike the handle in
    // countdownLabel_.
    const UILabel* shownLabel_ = nullptr;
};
