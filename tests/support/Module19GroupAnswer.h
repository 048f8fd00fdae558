#pragma once
// The stand-in server's answer to a module 19 group request (19/2 with a
// uint32 group id): the group's entries from a readable fixture file
// (content/devserver/module19.txt), one line a step:
//
//   # a comment
//   group 7                  the entries below belong to group 7
//   entry 1 1 0 40           entry id, item A shown, item B shown, progress
//
// A group the file does not hold is answered with no entries. The answer
// needs the request's group id, which a reply file cannot echo; the
// stand-in server and the tests' scripted server ask it before the reply
// files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class Module19GroupAnswer {
  public:
    struct TEntry {
        std::int32_t id = 0;
        std::uint8_t showA = 0;
        std::uint8_t showB = 0;
        std::uint8_t progress = 0;
    };

    // Throws std::runtime_error naming the source and the line that is not
    // a step, and an entry before any group. A missing file holds no group.
    static Module19GroupAnswer Parse(std::string_view text,
                                     std::string_view source = "module19.txt");
    static Module19GroupAnswer Load(const std::filesystem::path& file);

    // None for any payload but a group request.
    std::optional<std::vector<std::string>> Answer(std::string_view payload) const;
    // The group's entries message (19/2); no entries for a group not held.
    std::string GroupMessage(std::int32_t groupId) const;
    // Puts the entry at 100 in the group that holds it and gives that
    // group's id; 0 when no group holds it.
    std::int32_t Complete(std::int32_t entryId);
    std::size_t GroupCount() const noexcept { return groups_.size(); }

  private:
    std::map<std::int32_t, std::vector<TEntry>> groups_;
};

}  // namespace testing_support
