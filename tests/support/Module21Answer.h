#pragma once
// The stand-in server's module 21 answers, from a readable fixture
// (content/devserver/module21.txt): the presence notice with true (21/2 1)
// gets the ranking in three parts (entries 1 to 60, 61 to 100, the end)
// and the featured list; a challenge (21/4) gets a battle fixture played
// as a module 21 battle. A reply file cannot tell the notice's true from
// its false, nor build a battle; the stand-in asks this before the reply files.
//
//   shown 7                                   the number shown beside the place
//   entry ID OWNER NAME ICON EXTRA COUNT      one entry
//   filler FIRST LAST OWNER NAME ICON EXTRA COUNT
//                                             every id of the range no entry line
//                                             names, owners OWNER + id, names NAME + id
//   featured ID ...                           the featured entries, in order

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class Module21Answer {
  public:
    struct TEntry {
        std::int32_t id = 0;
        std::int32_t owner = 0;
        std::string name;
        std::int32_t icon = 0;
        double extra = 0.0;
        std::uint16_t count = 0;
    };

    // Throws std::runtime_error naming the line it cannot read.
    static Module21Answer Parse(std::string_view text, std::string battle);
    // A missing fixture answers nothing.
    static Module21Answer Load(const std::filesystem::path& fixture, std::string battle);

    // None for any payload but 21/2 with true and 21/4.
    std::optional<std::vector<std::string>> Answer(std::string_view payload) const;
    // The 21/1 parts and the 21/3 list, in sending order.
    std::vector<std::string> Lists() const;

  private:
    std::uint16_t shown_ = 0;
    std::map<std::int32_t, TEntry> entries_;
    std::vector<std::int32_t> featured_;
    std::string battle_;
    bool loaded_ = false;
};

}  // namespace testing_support
