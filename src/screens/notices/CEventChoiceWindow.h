#pragma once
// Up to four choices that server-run events offer, one text line each. An
// event adds a choice for each content it receives; a tap closes the window
// and reports that line's event to the event engine. A marker follows the
// touched line. The window sits on a fixed object of the game scene's UI;
// its visibility follows that object.

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/CWindowBase.h"

class TEventContent;
class UILabel;
class UIWidget;

class CEventChoiceWindow : public CWindowBase {
    ENGINE_COMPONENT(CEventChoiceWindow, CWindowBase)
public:
    // The scene object that carries the window, its lines and its marker.
    static constexpr std::string_view kObjectName = "EventChoiceWindow";
    static constexpr std::string_view kLinePattern = "Choice{}";
    static constexpr std::string_view kMarkerName = "ChoiceMarker";
    static constexpr std::int32_t kSlots = 4;
    // The runner's step that moves an event on to its successor.
    static constexpr std::int32_t kStepToSuccessor = 3;
    static constexpr std::string_view kLogPrefix = "event choice window: ";

    // The scene's binder: the window on its fixed object below the window
    // host (root, kept on close), in the hub's slot; none without the object.
    static CEventChoiceWindow* BindSceneObject();
    // The same on the given object (got or added, its own root), set up.
    static CEventChoiceWindow* Bind(engine::GameObject* object);

    void Setup();
    std::int32_t IsOpen() const noexcept { return open_; }
    void SetOpen(bool open);
    void Show() override { SetOpen(true); }
    void Close() override { SetOpen(false); }
    void AddChoice(const TEventContent* content);
    void AddChoice(const TEventContent& content) { AddChoice(&content); }
    void OnChoiceClick(std::int32_t slot);
    void OnChoiceHighlight(std::int32_t slot);
    void OnChoiceUnhighlight(std::int32_t slot);
    void MoveMarkerTo(std::int32_t slot);
    void SetMarkerVisible(bool visible);
    void SetChoiceVisible(std::int32_t slot, bool visible);
    void ClearChoices();
    // The caption row of slot position + 1 while the ids show; else -1.
    std::int32_t GetChoiceCaption(std::int32_t position) const;

    std::int32_t GetChoiceEvent(std::int32_t slot) const;
    UILabel* GetLine(std::int32_t slot) const;
    UIWidget* GetMarker() const { return marker_.get(); }

private:
    std::int32_t open_ = 0;
    std::array<engine::Ref<UILabel>, 5> labels_;
    std::array<std::int32_t, 5> events_{};
    engine::Ref<UIWidget> marker_;
    std::array<std::int32_t, 5> captions_{};
};
