#pragma once
// The stand-in server's answers to the module 37 requests and to the
// progress choices of module 45, from a readable fixture file
// (content/devserver/module37.txt), one line a step:
//
//   # a comment
//   entry 1 5 2          entry 1 holds value type 5 with 2 items queued
//   countdown 60         the seconds a newly queued head item runs (37/2)
//   boost 30             the minutes a boost item starts (37/10 -> 37/4 selector 12)
//   tier 0               the player's module 37 level before the first level-up
//   node 17              the node a progress choice leads to (45/3 -> 45/2)
//
// A placement (37/1, 37/13) takes the entry's next free queue position
// (37/1) and, on an empty queue, starts the head's countdown (37/2); a
// refill (37/7, 37/11) fills the third gauge to 100 (37/4 selector 1); a
// boost item starts the boost countdown (37/4 selector 12); a collect
// (37/14) clears the collect count (37/4 selector 13); a level-up (37/12)
// raises the level (3/86 kind 25). A progress choice answers with the next
// node, a chapter choice with the chapter started. The answers need the
// requests' fields and the server's own count of queued items, which a
// reply file cannot hold.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class Module37Answer {
  public:
    static constexpr std::size_t kEntries = 10;
    static constexpr std::uint8_t kQueueLength = 8;

    struct TEntry {
        std::uint8_t valueType = 0;
        std::uint8_t queued = 0;
    };

    // Throws std::runtime_error naming the source and the line that is not
    // a step or names an entry outside 1 to 10. A missing file holds no entry.
    static Module37Answer Parse(std::string_view text, std::string_view source = "module37.txt");
    static Module37Answer Load(const std::filesystem::path& file);

    // None for any payload but a whole module 37 request or a module 45
    // choice; the answer's state (queues, level) moves on with it.
    std::optional<std::vector<std::string>> Answer(std::string_view payload);
    const TEntry& GetEntry(std::size_t index) const { return entries_.at(index); }
    std::uint8_t GetTier() const noexcept { return tier_; }

  private:
    std::vector<std::string> Place(std::uint8_t entry, std::uint16_t key);

    std::array<TEntry, kEntries + 1> entries_{};
    std::int16_t countdown_ = 60;
    std::uint32_t boostMinutes_ = 30;
    std::uint8_t tier_ = 0;
    std::int32_t node_ = 0;
};

}  // namespace testing_support
