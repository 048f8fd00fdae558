#pragma once
// The feature ids the server has switched off (module 32, command 1); asking
// for a switched-off feature shows a notice and is refused.

#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

class CDisabledFeatureList {
public:
    static constexpr std::int32_t kRefusedTextId = 1000014;
    // The event kind whose parameter names a feature.
    static constexpr std::int32_t kFeatureEventKind = 48;

    CDisabledFeatureList() = default;

    void Clear() {
        ids_.clear();
        listed_.clear();
    }
    // Replaces the list with the message's ids (repeats dropped). A message
    // cut short is logged; the ids read before the fault stay.
    void HandleMessage(std::string_view message);
    // True unless the id is listed; a listed id shows the refusal notice
    // every time it is asked.
    bool IsAllowed(std::uint16_t id) const;
    // The test of a decoded event: only an event of kind 48 whose parameter
    // is a listed non-zero id is refused.
    bool IsEventAllowed(std::int32_t eventKind, std::uint16_t parameter) const;

    const std::vector<std::int16_t>& GetIds() const noexcept { return ids_; }
    void SetIds(std::vector<std::int16_t> ids);

private:
    bool Contains(std::int16_t id) const;

    std::vector<std::int16_t> ids_;          // in the message's order
    std::unordered_set<std::int16_t> listed_;  // the same ids, for the lookups
};
