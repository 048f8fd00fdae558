#pragma once
// Runs the game's guided lessons on the guide overlay: a caption, a pointer
// at one control, only that control pressable, and the next step once the
// player did what the step asks. Modes 1 to 3 are the item lessons, started
// by a reported event token that stands for one of three guide codes; modes 4
// and 5 are the dialog lessons, started when their conditions hold and run
// by the dialog state. It owns the list of objects the UI camera lets a press
// through to while the input gate is armed.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/objects/MonoBehaviour.h"
#include "guide/CDialogState.h"

class CGuideOverlay;

class CGuideController : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CGuideController, engine::MonoBehaviour)
  public:
    // The item lesson ends once the guide stood idle this long.
    static constexpr float kIdleTimeout = 30.0f;
    static constexpr std::int32_t kGuideItem = 20001;
    // Guide codes of modes 1, 2 and 3 unless the scene sets others.
    static constexpr std::array<std::int32_t, 3> kDefaultGuideCodes = {910001, 910002, 910003};
    static constexpr std::string_view kStartLogPrefix = "guide: started for code ";
    static constexpr std::string_view kFlagsLogPrefix = "guide: server flags ";
    static constexpr std::string_view kStepFailed = "guide: a step failed; the lesson ends";
    static constexpr std::string_view kBattleLogPrefix = "guide: battle of type 0: ";

    // The three configured guide codes (a scene setting).
    std::array<std::int32_t, 3> guideCodes = kDefaultGuideCodes;

    CGuideController();
    CGuideController(const CGuideController& other);
    ~CGuideController() override;

    std::int32_t GetMode() const noexcept { return mode_; }
    std::int32_t GetStep() const noexcept { return step_; }
    bool IsActive() const noexcept { return active_; }
    void SetActive(bool value) noexcept { active_ = value; }
    float GetIdleTime() const noexcept { return idleTime_; }
    std::uint8_t GetServerFlags() const noexcept { return serverFlags_; }
    bool HasServerFlag(std::uint8_t mask) const noexcept { return (serverFlags_ & mask) != 0; }
    CDialogState* GetDialogState() const noexcept { return dialogState_.get(); }
    bool IsContinueHeld() const noexcept { return continueHeld_; }
    void SetContinueHeld(bool value) noexcept { continueHeld_ = value; }
    bool IsContinueRequested() const noexcept { return continueRequested_; }
    void SetContinueRequested(bool value) noexcept { continueRequested_ = value; }
    static bool IsGuideItem(std::int32_t itemId) noexcept { return itemId == kGuideItem; }
    // The battle watcher: whether the battle that just started is of type 0.
    void NoteBattleType(std::int32_t battleType);
    bool IsPlainBattle() const noexcept { return plainBattle_; }

    // The next step of the running lesson. A step whose actions fail is
    // logged and ends the lesson (Finish), so the gate never stays armed.
    void AdvanceStep();
    // The lesson again from step 1.
    void RestartSteps();
    // After an interruption: restart the running lesson, or end it when it
    // cannot go on.
    void ContinueOrFinish();
    // Ends the lesson from any step: gate disarmed, overlay closed.
    void Finish();
    // The end a dialog lesson uses: also hides the overlay's marker.
    void FinishFromDialog();
    // Tries the dialog lessons (modes 0 to 5 in order); failures are logged.
    void TryStartAll();
    void TryStartMode(std::int32_t mode);
    void OnOverlayReady();
    // Every reported event token: may start an item lesson.
    void CheckToken(std::string_view token);
    // The server's guide flags: bit 0 blocks mode 4, bit 1 mode 5.
    void SetServerFlags(std::uint8_t flags);
    // Module 34; command 1 carries the guide flags, others are ignored.
    void OnModule34(std::string_view message);

    // Adds the object when it is not listed yet; nothing for none.
    void AllowObject(engine::GameObject* object);
    // The item the third lesson feeds to the main item as its material.
    static constexpr std::int32_t kGuideMaterialItem = 20001;
    static bool IsGuideMaterialItem(std::int32_t itemId) noexcept { return itemId == kGuideMaterialItem; }
    bool IsAllowed(const engine::GameObject* object) const;
    // Set while the line-up's front row asks more than the player's capacity
    // and the capacity is below the cap.
    bool GetCapacityFlag() const noexcept { return capacityFlag_; }
    void SetCapacityFlag(bool on) noexcept { capacityFlag_ = on; }
    void ClearAllowed() noexcept { allowed_.clear(); }
    std::size_t CountAllowed() const noexcept { return allowed_.size(); }

    // The input gate: armed, a press reaches only allowed objects and a
    // click on the UI binding of `bindingId` advances the guide.
    static void ArmInput(std::int32_t bindingId);
    static void DisarmInput();

    // The hub's overlay, kept while it lives; none without it.
    CGuideOverlay* GetOverlay();

    // Texts, lesson item and overlay frame of an item lesson (modes 1 and 2).
    struct TItemLesson;

  protected:
    void Awake() override;
    void Update() override;

  private:
    using TItemStep = void (*)(CGuideController&, const TItemLesson&);
    using TPlainStep = void (*)(CGuideController&);
    static const TItemStep kItemSteps[];
    static const TPlainStep kMode3Steps[];

    void RunStep();
    CGuideOverlay& Overlay();
    static void ItemStep1(CGuideController&, const TItemLesson&);
    static void ItemStep2(CGuideController&, const TItemLesson&);
    static void ItemStep3(CGuideController&, const TItemLesson&);
    static void ItemStep4(CGuideController&, const TItemLesson&);
    static void ItemStep5(CGuideController&, const TItemLesson&);
    static void ItemStep6(CGuideController&, const TItemLesson&);
    static void ItemStep7(CGuideController&, const TItemLesson&);
    static void ItemStep8(CGuideController&, const TItemLesson&);
    static void Mode3Step1(CGuideController&);
    static void Mode3Step2(CGuideController&);
    static void Mode3Step3(CGuideController&);
    static void Mode3Step4(CGuideController&);
    static void Mode3Step5(CGuideController&);
    static void Mode3Step6(CGuideController&);
    static void Mode3Step7(CGuideController&);
    static void Mode3Step8(CGuideController&);
    static void Mode3Step9(CGuideController&);
    static void Mode3Step10(CGuideController&);
    static void Mode3Step11(CGuideController&);
    void EndLesson();

    std::int32_t mode_ = 0;
    std::int32_t step_ = 0;
    std::vector<engine::Ref<engine::GameObject>> allowed_;
    float idleTime_ = 0.0f;
    engine::Ref<CGuideOverlay> overlay_;
    bool active_ = false;
    std::uint8_t serverFlags_ = 0;
    std::unique_ptr<CDialogState> dialogState_;
    bool continueRequested_ = false;
    bool continueHeld_ = false;
    bool capacityFlag_ = false;
    bool plainBattle_ = false;
};
