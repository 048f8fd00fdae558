#pragma once
// The guide controller's dialog state: the start conditions of the two
// dialog lessons (modes 4 and 5) and the steps that run them. Other parts of
// the game write the conditions; the server's guide flags block a lesson.
// The lessons send module 34 command 1 with the player's answer: 1 when the
// mode 4 lesson is accepted, 2 for a decline (the first decline after the
// state is made, and the first after each end of a mode 5 lesson, sends
// nothing).

#include <cstdint>
#include <string_view>

class CGuideController;

// Start conditions of mode 4: ready when condA and condC hold and it is not blocked.
struct TGuideGate4 {
    bool condA = false;
    bool blocked = true;
    bool condC = false;

    void Reset() noexcept { *this = TGuideGate4{}; }
    void Clear() noexcept { condA = condC = false; }
    bool IsReady() const noexcept { return condA && condC && !blocked; }
};

// Start conditions of mode 5: ready when condA, condC and condD hold and it is not blocked.
struct TGuideGate5 {
    bool condA = false;
    bool blocked = false;
    bool condC = false;
    bool condD = false;

    void Reset() noexcept { *this = TGuideGate5{}; }
    void Clear() noexcept { condA = condC = condD = false; }
    bool IsReady() const noexcept { return condA && condC && condD && !blocked; }
};

class CDialogState {
  public:
    static constexpr std::uint8_t kModule = 34;
    static constexpr std::uint8_t kCommand = 1;
    static constexpr std::uint8_t kAccept = 1;
    static constexpr std::uint8_t kDecline = 2;
    static constexpr std::int32_t kCaptionMode4First = 1900013;
    static constexpr std::int32_t kCaptionMode4Second = 1900014;
    static constexpr std::int32_t kCaptionMode5 = 1900015;
    // The windows two of the mode 5 choices open before the lesson goes on.
    static constexpr std::string_view kChoiceWindowA = "CModule14Window";
    static constexpr std::string_view kChoiceWindowB = "CModule43Window";
    static constexpr std::string_view kLogPrefix = "guide dialog: ";

    explicit CDialogState(CGuideController* owner) : owner(owner) {}

    TGuideGate4 gate4;
    TGuideGate5 gate5;
    CGuideController* owner = nullptr;
    bool declineSuppressed = true;

    // The gate of mode 4 or 5 cleared (its blocked flag kept); others nothing.
    void Clear(std::int32_t mode);
    bool IsReady(std::int32_t mode) const noexcept;
    // Both gates back to their start values (nothing without an owner).
    void ResetFor(CGuideController* newOwner);
    // Step `step` of dialog lesson `mode`; other steps do nothing.
    void RunStep(std::int32_t mode, std::int32_t step);
    void SetBlocked4(bool value);
    void SetBlocked5(bool value);
    // Gate 4's condA = v, gate 5's condA = not v.
    void SetCondA(bool value);
    // condC of both gates.
    void SetCondC(bool value);
    // Gate 5's condD = not v.
    void SetCondD(bool value);

    // The choice callbacks.
    void Decline();
    void Continue();
    void ContinueAfterWindow103();

  private:
    void RunMode4(std::int32_t step);
    void RunMode5(std::int32_t step);
    static void Log(std::string_view what, std::int32_t value);
    static void SendAnswer(std::uint8_t answer);
};
