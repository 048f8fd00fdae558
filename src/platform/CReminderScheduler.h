#pragma once
// Where the game asks for a reminder to reach the player after a delay.
// This client delivers no reminders: every request answers that none was
// made.

#include <cstdint>
#include <string_view>

class CReminderScheduler {
public:
    static constexpr std::int32_t kNotCreated = -1;

    // kNotCreated, whatever the arguments; nothing else happens.
    static std::int32_t Schedule(std::string_view title, std::string_view text, std::int64_t delaySeconds,
                                 std::int32_t reminderId);
};
