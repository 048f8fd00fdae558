#pragma once
// The module 17 window: shows a queue of presentation entries one after
// another, each a design table 33 row's prefab for one variant with its
// title, stepped by one button or, in auto mode, every second. When the
// queue runs empty it closes and hands over to its opener's callback or to
// the item gain queue. The hub holds it on a child object.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Object.h"
#include "ui/CWindowBase.h"

class UILabel;

// An entry of the window's queue: the table 33 row key, the variant appended
// to its names, and a byte kept with it.
struct CModule17WindowEntry {
    std::uint8_t key = 0;
    std::uint8_t variant = 0;
    std::uint8_t extra = 0;
};

class CModule17Window : public CWindowBase {
    ENGINE_COMPONENT(CModule17Window, CWindowBase)
public:
    using TCallback = std::function<void()>;

    // The bundle completion code of the main controller's dispatcher.
    static constexpr std::int32_t kBundleCode = 29;
    static constexpr std::int32_t kWaitMode = 4;
    static constexpr std::string_view kStepButton = "NextButton";
    static constexpr std::string_view kTitleLabel = "TitleLabel";
    static constexpr std::string_view kPrefabSeparator = "_";
    static constexpr std::string_view kTitleSeparator = " ";
    static constexpr std::string_view kShowSound = "ui_reveal";
    static constexpr std::string_view kNextMethod = "Next";
    static constexpr float kRootZ = -47.0f;
    static constexpr float kAutoDelay = 1.0f;

    // The hub's; none without the hub.
    static CModule17Window* Find();
    // The same; a missing window is the caller's null-reference failure.
    static CModule17Window& Require();

    void AddEntry(std::uint8_t key, std::uint8_t variant, std::uint8_t extra);
    // How many entries wait; non-zero means something to show.
    std::int32_t IsAvailable() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
    // Opens the window for the opener's callback, or, with an empty queue,
    // closes at once so that the callback (or the gain queue) runs.
    void OpenFor(TCallback opener, bool useGainQueue);
    void OpenFor() { OpenFor(nullptr, false); }
    bool IsPresenting() const noexcept { return opened_; }
    void SetPresenting(bool opened) noexcept { opened_ = opened; }
    void SetAutoMode(bool on);
    bool IsAutoMode() const noexcept { return autoMode_; }

    void Init() override;
    void Show() override;
    void Close() override;
    void OnBundleLoaded(std::string_view name);
    // The step button's and the automatic step's handler.
    void Next();

    // The prefab name of the head entry (its title set on the way); empty
    // without entries or without the entry's row.
    std::string CurrentName();
    const std::vector<CModule17WindowEntry>& GetEntries() const noexcept { return entries_; }
    engine::GameObject* GetShown() const { return shown_.get(); }
    UILabel* GetTitleLabel() const { return titleLabel_.get(); }

protected:
    void OnEnable() override;

private:
    void ShowCurrent();
    void Display(std::string_view name);
    void ScheduleNext();
    void Resume();
    static bool IsHeldByModule19(std::string_view name);
    static void Unload(std::string_view name);

    std::vector<CModule17WindowEntry> entries_;
    engine::Ref<UILabel> titleLabel_;
    bool useGainQueue_ = false;
    engine::Ref<engine::GameObject> shown_;
    bool opened_ = false;
    TCallback opener_;
    bool autoMode_ = false;
    float autoDelay_ = kAutoDelay;
};
