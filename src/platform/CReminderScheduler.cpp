/*
 * Gives every reminder request the same answer; the parameters stay unnamed because none is read.
 */
#include "platform/CReminderScheduler.h"

std::int32_t CReminderScheduler::Schedule(std::string_view, std::string_view, std::int64_t, std::int32_t) {
    return kNotCreated;
}
