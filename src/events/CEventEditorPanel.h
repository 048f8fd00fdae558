#pragma once
// The developer's event editor: one event of a chain field by field over a
// dimmed background, stepping through the chain, finding an event by id,
// locking the event manager, reloading or downloading the event files and
// writing the selected binding row. It exists only while the developer
// switch is on.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/objects/MonoBehaviour.h"
#include "events/TEventContent.h"

class CEventManager;

class CEventEditorPanel : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CEventEditorPanel, engine::MonoBehaviour)
public:
    static constexpr std::string_view kBackgroundName = "EventEditorBackground";
    static constexpr float kBackgroundAlpha = 0.5f;
    static constexpr std::string_view kToolPrefab = "EventEditorTool";
    static constexpr std::string_view kTitle = "Event chain of ";
    static constexpr std::string_view kBindingSeparator = " / event ";
    static constexpr std::string_view kLockOn = "Locked";
    static constexpr std::string_view kLockOff = "Unlocked";
    static constexpr std::string_view kNotFound = "event not found";
    static constexpr std::string_view kConfirm = "sent";
    static constexpr std::string_view kLinkUp = "linked";
    static constexpr std::string_view kLinkButton = "Link";
    static constexpr std::string_view kWriteRow = "Write row";
    static constexpr std::string_view kSendRow = "Send row";
    static constexpr std::string_view kReload = "Reload files";
    static constexpr std::string_view kEditMode = "Editing";
    static constexpr std::string_view kViewMode = "Viewing";
    static constexpr std::string_view kHostLabel = "Host: ";
    static constexpr std::string_view kBaseLabel = "Download base: ";
    static constexpr std::string_view kRowSeparator = ":";
    static constexpr std::string_view kDefaultFileName = "events";
    static constexpr std::int32_t kRowCount = 7;
    static constexpr std::int32_t kIdLength = 25;
    static constexpr std::int64_t kConfirmMilliseconds = 300;

    struct TRow {
        std::string_view label;
        engine::Rect labelRect;
        engine::Rect valueRect;
    };

    // Keeps the object and the chain; the shown event is the first one.
    void SetSelection(engine::GameObject* selected, std::vector<TEventContent> chain);
    void SetDock(std::int32_t mode);
    std::int32_t GetDock() const noexcept { return dock_; }
    bool GetEditMode() const noexcept { return editMode_; }
    void SetMessage(std::string text) { message_ = std::move(text); }
    const std::string& GetMessage() const noexcept { return message_; }
    std::int32_t GetEventId() const noexcept { return eventId_; }
    // The shown event's position in the chain; -1 without one.
    std::int32_t GetCurrentIndex() const noexcept { return current_; }
    void ShowPrevious();
    void ShowNext();

    static void DrawLabel(std::string_view text, const engine::Rect& rect);
    // 0 for an empty text or one that is not a decimal number.
    static std::int32_t SafeParseInt(std::string_view text) noexcept;
    static void OpenTool();

protected:
    void Start() override;
    void OnGUI() override;

private:
    void DrawControls();
    void DrawRows();

    CEventManager* manager_ = nullptr;
    std::int32_t eventId_ = 0;
    std::int32_t dock_ = 0;
    std::int64_t messageTime_ = 0;
    std::int32_t messageState_ = 0;
    engine::Ref<engine::GameObject> background_;
    std::string message_;
    std::array<TRow, kRowCount> rows_{};
    engine::Ref<engine::GameObject> selected_;
    std::vector<TEventContent> chain_;
    std::int32_t current_ = -1;
    bool editMode_ = false;
};
