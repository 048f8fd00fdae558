#pragma once
// The in-game chat window of module 22: receives every chat and notice line
// through OnListMessage. It takes its slot in the hub when it wakes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/MonoBehaviour.h"

class CDragListScreen : public engine::MonoBehaviour {
    ENGINE_COMPONENT(CDragListScreen, engine::MonoBehaviour)
public:
    struct TLine {
        std::int32_t type;
        std::string sender;
        std::string text;
    };

    // One received line of `type` (a module 22 command, or 5 for local
    // lines); `update` refreshes the log at once. The line is kept as it came:
    // its formatting and the log list land with the rest of the window.
    // joins: CChatLogList
    void OnListMessage(std::int32_t type, const std::string& sender, std::string& text, bool update);

    const std::vector<TLine>& lines() const noexcept { return lines_; }
    // Lines arrived since the window was last read.
    bool IsUnread() const noexcept { return unread_; }

protected:
    void Awake() override;

private:
    std::vector<TLine> lines_;
    bool unread_ = false;
};
