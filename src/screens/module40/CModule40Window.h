#pragma once
// The module 40 window: one sender's pending entries, shown one at a time.
// So far what the module 40 controller hands it.
// joins: CModule40Window

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/CWindowBase.h"

class CModule40Window : public CWindowBase {
    ENGINE_COMPONENT(CModule40Window, CWindowBase)
public:
    // The number of the shown sender's entries still waiting.
    void SetMessageCount(std::int32_t count) noexcept { messageCount_ = count; }
    std::int32_t GetMessageCount() const noexcept { return messageCount_; }
    // An entry of (id, label) arrived. joins: CModule40Window (shows the count when it is that sender's)
    void ShowMessageCount(std::int32_t id, std::string_view label);
    // Opens in the mode on one entry. joins: CModule40Window (its root and labels)
    void OpenWith(std::int32_t mode, std::string_view label, std::int32_t id, std::string_view detail,
                  std::int32_t count);

    struct TShown {
        std::int32_t mode = 0;
        std::string label;
        std::int32_t id = 0;
        std::string detail;
        std::int32_t count = 0;
    };
    const TShown& GetShown() const noexcept { return shown_; }
    const std::string& GetLastAddedLabel() const noexcept { return lastAddedLabel_; }

protected:
    // Fills the hub's slot when it sits on the hub's object.
    void Awake() override;

private:
    std::int32_t messageCount_ = 0;
    TShown shown_;
    std::string lastAddedLabel_;
};
