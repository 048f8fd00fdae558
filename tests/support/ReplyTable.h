#pragma once
// The stand-in server's answers to the feature modules' requests, read from
// readable fixture files (content/devserver/replies/*.txt), one line a step:
//
//   # a comment
//   on 17 3                  the sends below answer module 17 command 3
//   send 17 4 u8:1 text:"A sword" i32:250
//   ready                    the sends below follow the level-ready answer
//   send 19 1 u16:0
//   ready collector          ... of the logins of that account only
//
// A send's fields are written little-endian: u8 bool u16 i16 u32 i32 i64 f32
// f64, text (a byte count and the bytes), ltext (an int32 count and the
// bytes), hex (raw bytes). A text with spaces is quoted; \" and \\ escape.
// The stand-in server (tools/devserver) and the tests' scripted server both
// answer from it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace testing_support {

class ReplyTable {
  public:
    // Throws std::runtime_error naming `source` and the line that is not a
    // step, a field that does not fit its type, a send before any `on` or
    // `ready`, and a request answered twice.
    static ReplyTable Parse(std::string_view text, std::string_view source = "replies");
    // Every *.txt file of the folder, in name order; a missing folder is an
    // empty table. A request answered in two files is an error too.
    static ReplyTable LoadFolder(const std::filesystem::path& folder);
    // One message from "MODULE COMMAND FIELD...", as a send line holds it.
    static std::string MessageFromFields(std::string_view fields);

    // The answers to a payload, by its module and command; null when the
    // table has no rule for it.
    const std::vector<std::string>* Answer(std::string_view payload) const;
    const std::vector<std::string>& AfterLevelReady() const noexcept { return afterReady_; }
    // What follows the level-ready answer of that account's logins only.
    const std::unordered_map<std::string, std::vector<std::string>>& AfterLevelReadyByAccount() const noexcept {
        return afterReadyByAccount_;
    }
    std::size_t RuleCount() const noexcept { return rules_.size(); }

  private:
    void Merge(ReplyTable&& other, std::string_view source);

    std::unordered_map<std::uint16_t, std::vector<std::string>> rules_;  // module << 8 | command
    std::vector<std::string> afterReady_;
    std::unordered_map<std::string, std::vector<std::string>> afterReadyByAccount_;
};

}  // namespace testing_support
