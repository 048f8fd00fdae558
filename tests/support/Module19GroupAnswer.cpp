#include "support/Module19GroupAnswer.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace {

constexpr std::uint8_t kModule = 19;
constexpr std::uint8_t kGroupCommand = 2;
constexpr std::uint8_t kComplete = 100;

void AppendInt32(std::string& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xff);
}

template <class T>
bool ReadNumber(std::istringstream& in, T& value) {
    std::string word;
    if (!(in >> word)) return false;
    long long n = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), n);
    if (error != std::errc() || end != word.data() + word.size()) return false;
    if (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
        n > static_cast<long long>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(n);
    return true;
}

}  // namespace

Module19GroupAnswer Module19GroupAnswer::Parse(std::string_view text, std::string_view source) {
    Module19GroupAnswer answer;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<TEntry>* group = nullptr;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || word.starts_with('#')) continue;
        const auto fail = [&] {
            throw std::runtime_error(std::string(source) + " line " + std::to_string(number) +
                                     ": " + line);
        };
        std::string rest;
        if (word == "group") {
            std::int32_t id = 0;
            if (!ReadNumber(in, id) || (in >> rest)) fail();
            group = &answer.groups_[id];
        } else if (word == "entry") {
            TEntry entry;
            if (!group || !ReadNumber(in, entry.id) || !ReadNumber(in, entry.showA) ||
                !ReadNumber(in, entry.showB) || !ReadNumber(in, entry.progress) || (in >> rest))
                fail();
            group->push_back(entry);
        } else {
            fail();
        }
    }
    return answer;
}

Module19GroupAnswer Module19GroupAnswer::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

std::optional<std::vector<std::string>> Module19GroupAnswer::Answer(
    std::string_view payload) const {
    if (payload.size() != 6 || static_cast<std::uint8_t>(payload[0]) != kModule ||
        static_cast<std::uint8_t>(payload[1]) != kGroupCommand)
        return std::nullopt;
    std::uint32_t id = 0;
    for (int i = 0; i < 4; ++i)
        id |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(payload[2 + i])) << (8 * i);
    return std::vector<std::string>{GroupMessage(static_cast<std::int32_t>(id))};
}

std::string Module19GroupAnswer::GroupMessage(std::int32_t groupId) const {
    std::string message{static_cast<char>(kModule), static_cast<char>(kGroupCommand)};
    AppendInt32(message, groupId);
    const auto found = groups_.find(groupId);
    const std::size_t count = found == groups_.end() ? 0 : found->second.size();
    AppendInt32(message, static_cast<std::int32_t>(count));
    if (found != groups_.end())
        for (const TEntry& entry : found->second) {
            AppendInt32(message, entry.id);
            message += static_cast<char>(entry.showA);
            message += static_cast<char>(entry.showB);
            message += static_cast<char>(entry.progress);
        }
    return message;
}

std::int32_t Module19GroupAnswer::Complete(std::int32_t entryId) {
    for (auto& [id, entries] : groups_)
        for (TEntry& entry : entries)
            if (entry.id == entryId) {
                entry.progress = kComplete;
                return id;
            }
    return 0;
}

}  // namespace testing_support
